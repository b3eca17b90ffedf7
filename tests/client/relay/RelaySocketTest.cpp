/*
 * Drives CRelaySocket against a local RelayPeer and a scripted subclass to pin down its line
 * protocol. The protocol covers logging in with a '|'-joined ua line, splitting received bytes
 * into lines handed to an owner window as WM_SOCKET_EVENT messages, reading raw blocks right after
 * a line, and reporting time-outs and Winsock failures through GetErrorCode and GetErrorText. The
 * fixture gives the socket an OwnerWnd that copies the socket's current line on each event, so
 * tests compare the lines the owner saw, in order. Waits that must expire run under
 * platform::ManualClockScope, so kWaitLimitMs is checked without real waiting. WaitForPending
 * first polls real time until the peer's bytes have arrived, so the frozen clock never races the
 * network.
 */
#include "client/relay/RelaySocket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "peers/client/RelayPeer.h"
#include "platform/messageloop.h"
#include "platform/time.h"
#include "platform/windows.h"

namespace {

// One owner notice: event is the wParam code, success the lParam, and line a copy of the socket's
// line at that moment, taken by length so carriage returns and zero bytes survive.
struct SocketEvent {
  int event;
  int success;
  std::string line;
};

// The socket's owner: records each event with the line the socket held while it was handled.
class OwnerWnd : public CWnd {
public:
  // The line is copied before onLine runs, so a callback that reads a block or closes the socket
  // cannot change what was recorded. Requires socket to be set, which SetUp does.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_SOCKET_EVENT) return CWnd::WindowProc(message, wParam, lParam);
    events.push_back({static_cast<int>(wParam), static_cast<int>(lParam),
                      std::string(socket->GetLine(), static_cast<size_t>(socket->GetLineLength()))});
    // Runs only for line events and after the event is stored, so LinesSeen already includes this
    // line inside the callback.
    if (onLine && wParam == CRelaySocket::kEventLine) onLine(events.back().line);
    return 0;
  }

  // Dereferenced without a check in WindowProc, so it must be set before any socket event can
  // arrive.
  CRelaySocket* socket{nullptr};
  std::function<void(const std::string&)> onLine;
  std::vector<SocketEvent> events;
};

class RelaySocketTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Drops messages queued by an earlier test so they cannot reach this test's owner.
    platform::ResetMessageQueue();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    owner.socket = &socket;
  }
  void TearDown() override {
    // The socket is closed while its owner window still exists, and the queue is cleared last so
    // nothing queued is left for the next test.
    socket.Close();
    owner.DestroyWindow();
    platform::ResetMessageQueue();
  }

  void ConnectAndLogin() {
    ASSERT_TRUE(socket.Connect(&owner, "127.0.0.1", peer.Port())) << socket.GetErrorText().GetString();
    ASSERT_TRUE(socket.Login("alice", "pw1")) << socket.GetErrorText().GetString();
  }
  // Waits in real time until the socket holds at least count unread bytes.
  void WaitForPending(int count) {
    // At most 400 polls of 5 ms, about 2 s of real time. The assertion after the loop fails the
    // test if the bytes never come.
    for (int i = 0; i < 400 && socket.GetPendingBytes() < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(socket.GetPendingBytes(), count);
  }
  std::vector<std::string> LinesSeen() const {
    std::vector<std::string> lines;
    for (const SocketEvent& e : owner.events) {
      // Only successful line events count; the code-32 notices and failed events are skipped.
      if (e.event == CRelaySocket::kEventLine && e.success == 1) lines.push_back(e.line);
    }
    return lines;
  }
  bool PumpUntilLines(size_t count) {
    // Pumps messages until count lines are seen; returns false if the 3000 limit passes first.
    return platform::RunUntil([&] { return LinesSeen().size() >= count; }, 3000);
  }

  // Members are destroyed in reverse order: socket, then owner, then peer.
  RelayPeer peer;
  OwnerWnd owner;
  CRelaySocket socket;
};

TEST_F(RelaySocketTest, LoginSendsTheLoginLineAndAcceptsOk) {
  ConnectAndLogin();
  ASSERT_TRUE(peer.WaitForLines(1, 2000));
  // The login line is ua, user, password and a final C, joined with '|'.
  EXPECT_EQ(peer.Received()[0], "ua|alice|pw1|C");
  EXPECT_EQ(socket.GetErrorCode(), 0u);
}

TEST_F(RelaySocketTest, LoginReplyInCapitalsIsAccepted) {
  peer.SetLoginReply("UA|OK\n");
  ConnectAndLogin();
  // The capital reply is accepted, and GetLine is expected to hold it in lower case.
  EXPECT_STREQ(socket.GetLine(), "ua|ok");
}

TEST_F(RelaySocketTest, RefusedOrOddRepliesFailWith1502) {
  // A refusal, a reply that keeps its carriage return, and a reply longer than ok all end in
  // kLoginFailed with the same text.
  for (const char* reply : {"ua|cancel\n", "ua|ok\r\n", "ua|okay\n"}) {
    // A fresh peer and socket for each reply keep every login independent of the one before.
    RelayPeer refusing;
    refusing.SetLoginReply(reply);
    CRelaySocket s;
    ASSERT_TRUE(s.Connect(&owner, "127.0.0.1", refusing.Port()));
    EXPECT_FALSE(s.Login("bob", "bad")) << reply;
    EXPECT_EQ(s.GetErrorCode(), CRelaySocket::kLoginFailed) << reply;
    EXPECT_EQ(s.GetErrorText(), "Confirm user's id and password.");
  }
}

TEST_F(RelaySocketTest, LinesAheadOfTheReplyGoToTheOwnerFirst) {
  // Both lines sent ahead are expected at the owner in order, the capital UA|CANCEL as a plain
  // line, while ConnectAndLogin still asserts that the login succeeds.
  peer.SetBeforeReply("am|001|b|dd|1|000000|000000\nUA|CANCEL\n");
  ConnectAndLogin();
  EXPECT_EQ(LinesSeen(), (std::vector<std::string>{"am|001|b|dd|1|000000|000000", "UA|CANCEL"}));
}

TEST_F(RelaySocketTest, NoReplyWithinSixtySecondsOnTheManualClockIs1502) {
  peer.SetLoginReply("");
  ASSERT_TRUE(socket.Connect(&owner, "127.0.0.1", peer.Port()));
  // Entered after Connect, so only the login's wait runs on the manual clock.
  platform::ManualClockScope clock;
  const DWORD start = GetTickCount();
  EXPECT_FALSE(socket.Login("alice", "pw1"));
  EXPECT_EQ(socket.GetErrorCode(), CRelaySocket::kLoginFailed);
  // DWORD subtraction is unsigned, so the elapsed time stays right even across a tick-count wrap.
  EXPECT_GT(GetTickCount() - start, CRelaySocket::kWaitLimitMs);
  EXPECT_LT(GetTickCount() - start, CRelaySocket::kWaitLimitMs + 1000);
}

TEST_F(RelaySocketTest, LinesKeepTheirCarriageReturn) {
  ConnectAndLogin();
  // Only the line feed ends a line: the first line keeps its \r and is 17 bytes, 16 visible plus
  // the \r.
  peer.Send("sr|010000|010000\r\nte|1|hi\n");
  ASSERT_TRUE(PumpUntilLines(2));
  EXPECT_EQ(LinesSeen(), (std::vector<std::string>{"sr|010000|010000\r", "te|1|hi"}));
  EXPECT_EQ(owner.events[0].line.size(), 17u);
}

TEST_F(RelaySocketTest, LineOf65536BytesWithoutLineFeedEndsThere) {
  ConnectAndLogin();
  // kMaxLine bytes without a line feed are cut off as one full line, and the following "yz"
  // becomes its own line.
  peer.Send(std::string(CRelaySocket::kMaxLine, 'x') + "yz\n");
  ASSERT_TRUE(PumpUntilLines(2));
  const std::vector<std::string> lines = LinesSeen();
  EXPECT_EQ(lines[0], std::string(CRelaySocket::kMaxLine, 'x'));
  EXPECT_EQ(lines[1], "yz");
}

TEST_F(RelaySocketTest, PhotographBlockIsReadWholeRightAfterItsLine) {
  ConnectAndLogin();
  // The block holds a line feed, a carriage return and a zero byte, so it must be read as raw
  // bytes. The explicit length keeps the zero in the string.
  std::string photo("\xFF\xD8\n\r\x00\x01", 6);
  std::string block;
  // The block is read inside the bp line's handler, while its bytes directly follow that line. The
  // next line then starts after the six block bytes.
  owner.onLine = [&](const std::string& line) {
    if (line != "bp|6") return;
    // Prefilled with '?' so a read that writes nothing still shows as a mismatch.
    block.assign(6, '?');
    EXPECT_TRUE(socket.ReceiveBlock(block.data(), 6));
  };
  peer.Send("bp|6\n" + photo + "te|1|after\n");
  ASSERT_TRUE(PumpUntilLines(2));
  EXPECT_EQ(block, photo);
  EXPECT_EQ(LinesSeen().back(), "te|1|after");
}

TEST_F(RelaySocketTest, ShortBlockTimesOutWith1503) {
  ConnectAndLogin();
  peer.Send("bp|10\nabc");
  // All 9 bytes (6 for "bp|10\n", 3 for "abc") must be in before the clock is frozen, so the
  // time-out comes from the short block, not from bytes in flight.
  WaitForPending(9);
  platform::ManualClockScope clock;
  ASSERT_TRUE(socket.ReadLine());
  EXPECT_STREQ(socket.GetLine(), "bp|10");
  char buffer[10];
  // Only 3 of the 10 bytes ever come, so the read waits out the limit on the manual clock and
  // fails with kReceiveTimeout.
  EXPECT_FALSE(socket.ReceiveBlock(buffer, 10));
  EXPECT_EQ(socket.GetErrorCode(), CRelaySocket::kReceiveTimeout);
  EXPECT_EQ(socket.GetErrorText(), "Receiving time exceed, Retry connection.");
}

TEST_F(RelaySocketTest, MissingLineFeedTimesOutWith1503) {
  ConnectAndLogin();
  peer.Send("te|1|no end");
  // All 11 bytes, none of them a line feed.
  WaitForPending(11);
  platform::ManualClockScope clock;
  EXPECT_FALSE(socket.ReadLine());
  EXPECT_EQ(socket.GetErrorCode(), CRelaySocket::kReceiveTimeout);
}

TEST_F(RelaySocketTest, OversizedOrNegativeBlockIsRefusedWithoutReading) {
  ConnectAndLogin();
  peer.Send("abcd\n");
  WaitForPending(5);
  char byte = 0;
  // A size above kMaxBlockBytes fails with WSAEMSGSIZE and a negative size fails too. Neither
  // takes any of the 5 pending bytes, as the two checks after show.
  EXPECT_FALSE(socket.ReceiveBlock(&byte, CRelaySocket::kMaxBlockBytes + 1));
  EXPECT_EQ(socket.GetErrorCode(), static_cast<DWORD>(WSAEMSGSIZE));
  EXPECT_FALSE(socket.ReceiveBlock(&byte, -1));
  EXPECT_EQ(socket.GetPendingBytes(), 5);
  ASSERT_TRUE(socket.ReadLine());
  EXPECT_STREQ(socket.GetLine(), "abcd");
}

TEST_F(RelaySocketTest, QuestionIsSentAsQcLine) {
  ConnectAndLogin();
  EXPECT_TRUE(socket.SendQuestion("who wins?"));
  // The login line is the first received, the question the second.
  ASSERT_TRUE(peer.WaitForLines(2, 2000));
  EXPECT_EQ(peer.Received()[1], "qc|who wins?");
}

TEST_F(RelaySocketTest, ServerCloseReachesTheOwnerAfterTheLastLine) {
  ConnectAndLogin();
  peer.Send("eh\n");
  peer.CloseClient();
  // Waits until the last event carries code 32, the notice this test expects after the final line.
  ASSERT_TRUE(platform::RunUntil([&] { return !owner.events.empty() && owner.events.back().event == 32; }, 3000));
  EXPECT_EQ(LinesSeen(), (std::vector<std::string>{"eh"}));
  EXPECT_EQ(owner.events.back().success, 1);
  socket.AsyncSelect(0);
  EXPECT_FALSE(socket.ReadLine());
  EXPECT_EQ(socket.GetErrorText(), "WinSock error 10101: Disconnect");
}

TEST_F(RelaySocketTest, LinesThatCameWithTheLoginReplyAreDeliveredAfterLogin) {
  // Lines that share the reply's packet are not delivered during Login; they reach the owner only
  // when messages are pumped afterwards.
  peer.SetLoginReply("ua|ok\nte|1|a\nte|2|b\n");
  ConnectAndLogin();
  EXPECT_TRUE(LinesSeen().empty());
  ASSERT_TRUE(PumpUntilLines(2));
  EXPECT_EQ(LinesSeen(), (std::vector<std::string>{"te|1|a", "te|2|b"}));
}

TEST_F(RelaySocketTest, BurstThenCloseDeliversEveryLineOnceInOrderBeforeTheClose) {
  ConnectAndLogin();
  std::string burst;
  std::vector<std::string> expected;
  // 500 lines sent in one piece and followed at once by the close.
  for (int i = 0; i < 500; ++i) {
    expected.push_back("te|" + std::to_string(i) + "|x");
    burst += expected.back() + "\n";
  }
  peer.Send(burst);
  peer.CloseClient();
  ASSERT_TRUE(platform::RunUntil([&] { return !owner.events.empty() && owner.events.back().event == 32; }, 5000));
  EXPECT_EQ(LinesSeen(), expected);
  // One more pump catches anything queued late: 500 lines plus the closing notice make exactly 501
  // events.
  platform::PumpMessages();
  EXPECT_EQ(owner.events.size(), 501u);  // no line twice, nothing after the close
}

TEST_F(RelaySocketTest, OwnerClosingInsideALineStopsDelivery) {
  ConnectAndLogin();
  owner.onLine = [&](const std::string& line) {
    // Closing inside the second line's handler must keep the third, already sent line from ever
    // being delivered; GetPendingBytes then reports -1.
    if (line == "te|2|b") socket.Close();
  };
  peer.Send("te|1|a\nte|2|b\nte|3|c\n");
  ASSERT_TRUE(PumpUntilLines(2));
  // A condition that never holds, so this only pumps for the full 200, giving a late third line a
  // chance to show.
  platform::RunUntil([] { return false; }, 200);
  EXPECT_EQ(LinesSeen(), (std::vector<std::string>{"te|1|a", "te|2|b"}));
  EXPECT_FALSE(socket.IsOpen());
  EXPECT_EQ(socket.GetPendingBytes(), -1);
}

TEST_F(RelaySocketTest, RefusedConnectionGivesTheWinsockText) {
  unsigned short port = 0;
  {
    // The peer is destroyed at the end of this scope, leaving its port with nothing listening, so
    // the connect gets error 10061.
    RelayPeer gone;
    port = gone.Port();
  }
  EXPECT_FALSE(socket.Connect(&owner, "127.0.0.1", port));
  EXPECT_EQ(socket.GetErrorText(), "WinSock error 10061: Connection refused");
  EXPECT_FALSE(socket.Connect(&owner, "not.an.address", port));
}

TEST_F(RelaySocketTest, LoginAndQuestionTextsCannotAddProtocolLinesOrFields) {
  ASSERT_TRUE(socket.Connect(&owner, "127.0.0.1", peer.Port()));
  // '|', '\r' and '\n' are dropped from user, password and question, so each yields one line with
  // only its own fields: "p|w\r\n1" is sent as "pw1".
  ASSERT_TRUE(socket.Login("al|ice\nqc|x", "p|w\r\n1"));
  EXPECT_TRUE(socket.SendQuestion("who|wins?\nua|mallory|pw|C\n"));
  ASSERT_TRUE(peer.WaitForLines(2, 2000));
  EXPECT_EQ(peer.Received(), (std::vector<std::string>{"ua|aliceqcx|pw1|C", "qc|whowins?uamallorypwC"}));
}

// Replies are told apart by their length: "ua|cancel" (9 bytes) is read as six letters, "ua|ok"
// (5 bytes) as two. Neither may wait for the clock, nor reach the owner as a relay line.
TEST_F(RelaySocketTest, ReplyBoundariesAreDecidedWithoutWaiting) {
  const struct {
    const char* reply;
    bool loggedIn;
    bool deliveredAsLine;
  } cases[] = {
      {"ua|cancel\n", false, false}, {"UA|Cancel\n", false, false}, {"ua|ok\n", true, false},
      {"ua|OK\n", true, false},      {"ua|o\n", false, true},        {"ua|cance\n", false, true},
  };
  for (const auto& c : cases) {
    // The reply is in before the login starts: the manual clock never races the peer.
    RelayPeer replying;
    // The peer sends the reply without waiting for a login line, so the whole reply is pending
    // before Login starts.
    replying.SkipLogin();
    replying.Send(c.reply);
    CRelaySocket s;
    owner.events.clear();
    ASSERT_TRUE(s.Connect(&owner, "127.0.0.1", replying.Port()));
    const int length = static_cast<int>(std::strlen(c.reply));
    for (int i = 0; i < 400 && s.GetPendingBytes() < length; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(s.GetPendingBytes(), length);
    platform::ManualClockScope clock;
    const DWORD start = GetTickCount();
    // Login returns a BOOL; comparing it with TRUE turns it into a bool for the check.
    EXPECT_EQ(s.Login("bob", "pw") == TRUE, c.loggedIn) << c.reply;
    EXPECT_EQ(!owner.events.empty(), c.deliveredAsLine) << c.reply;
    // A line that is no reply makes the login wait out the limit; a reply ends it at once.
    EXPECT_EQ(GetTickCount() - start > CRelaySocket::kWaitLimitMs, c.deliveredAsLine) << c.reply;
  }
}

TEST_F(RelaySocketTest, ReadNoticeWithNothingWaitingReadsNothingAndWaitsForNothing) {
  ConnectAndLogin();
  platform::PumpMessages();
  owner.events.clear();
  platform::ManualClockScope clock;
  const DWORD start = GetTickCount();
  // A read notice with nothing pending must deliver no event and not advance the manual clock,
  // leaving the socket open with no error.
  socket.DispatchEvent(FD_READ, 0);
  EXPECT_TRUE(owner.events.empty());
  EXPECT_EQ(GetTickCount(), start);
  EXPECT_EQ(socket.GetErrorCode(), 0u);
  EXPECT_TRUE(socket.IsOpen());
}

TEST_F(RelaySocketTest, BytesReadAheadNeverReachTheNextConnection) {
  ConnectAndLogin();
  socket.AsyncSelect(0);
  peer.Send("te|1|old\nte|2|old\n");
  // 18 bytes: two lines of 9 bytes each.
  WaitForPending(18);
  ASSERT_TRUE(socket.ReadLine());
  EXPECT_STREQ(socket.GetLine(), "te|1|old");  // "te|2|old" now waits in the read-ahead

  RelayPeer next;
  next.SetLoginReply("ua|ok\nte|1|new\n");
  // Reconnecting must drop the read-ahead line: no bytes are pending, and only the new peer's line
  // reaches the owner.
  ASSERT_TRUE(socket.Connect(&owner, "127.0.0.1", next.Port()));
  EXPECT_EQ(socket.GetPendingBytes(), 0);
  ASSERT_TRUE(socket.Login("alice", "pw1"));
  ASSERT_TRUE(PumpUntilLines(1));
  EXPECT_EQ(LinesSeen(), (std::vector<std::string>{"te|1|new"}));
}

// A socket fed by a script on the manual clock: each piece becomes receivable at its time.
class ScriptedSocket : public CRelaySocket {
public:
  struct Piece {
    DWORD atMs;
    std::string bytes;
  };
  // m_start is read at construction, so each piece's atMs counts from the socket's creation on the
  // current clock.
  explicit ScriptedSocket(std::vector<Piece> script) : m_script(std::move(script)), m_start(GetTickCount()) {}

  int Receive(void* buffer, int length, int flags) override {
    (void)flags;
    // Before the next piece's time, or once the script is used up, reports WSAEWOULDBLOCK the way
    // a non-blocking socket with no data does.
    if (m_next == m_script.size() || GetTickCount() - m_start < m_script[m_next].atMs) {
      WSASetLastError(WSAEWOULDBLOCK);
      return SOCKET_ERROR;
    }
    const std::string& bytes = m_script[m_next++].bytes;
    // Each call returns at most one piece, cut to length.
    const int count = std::min(length, static_cast<int>(bytes.size()));
    std::memcpy(buffer, bytes.data(), static_cast<size_t>(count));
    return count;
  }

private:
  std::vector<Piece> m_script;
  size_t m_next{0};
  DWORD m_start;
};

// Every wait counts once for the whole line, block or reply, however the bytes trickle in: a
// server that sends a byte every 5 s gets its time-out 60 s after the wait began, not never.
TEST(RelaySocketWaitTest, EachWaitCountsOnceForTheWholeLineBlockOrReply) {
  platform::ManualClockScope clock;
  using Piece = ScriptedSocket::Piece;
  std::vector<Piece> trickle;  // one byte every 5 s, never a line end
  // Pieces at 0, 5000, …, 200000: 41 single bytes. Only 13 fall within 60 s, so a per-byte wait
  // would never expire.
  for (DWORD at = 0; at <= 200000; at += 5000) trickle.push_back({at, "x"});
  enum class Read { Line, Block, Reply };
  const struct {
    const char* name;
    Read read;
    std::vector<Piece> script;
    DWORD failCode;  // 0: the read succeeds
    // Bytes a block case asks for. The trickled block asks for 40: they would all arrive by
    // 195000, so success there would show the wait restarting with each byte.
    int blockBytes{6};
  } cases[] = {
      {"line in 50 s", Read::Line, {{0, "a"}, {25000, "b"}, {50000, "c\n"}}, 0},
      {"line over 150 s", Read::Line, {{0, "a"}, {50000, "b"}, {100000, "c"}, {150000, "\n"}},
       CRelaySocket::kReceiveTimeout},
      {"trickled line", Read::Line, trickle, CRelaySocket::kReceiveTimeout},
      {"block in 59 s", Read::Block, {{0, "ab"}, {30000, "cd"}, {59000, "ef"}}, 0},
      {"block over 100 s", Read::Block, {{0, "ab"}, {50000, "cd"}, {100000, "ef"}}, CRelaySocket::kReceiveTimeout},
      {"trickled block", Read::Block, trickle, CRelaySocket::kReceiveTimeout, 40},
      // Lines that are not the reply, each well within a minute, never make the reply's wait longer.
      {"reply behind lines", Read::Reply, {{0, "te|1|a\n"}, {40000, "te|1|b\n"}, {80000, "ua|ok\n"}},
       CRelaySocket::kReceiveTimeout},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built per case, so each script's times start from this case's clock reading.
    ScriptedSocket s(c.script);
    const DWORD start = GetTickCount();
    // Large enough for the 40-byte trickled case.
    char block[40];
    BOOL ok = FALSE;
    switch (c.read) {
      case Read::Line: ok = s.ReadLine(); break;
      case Read::Block: ok = s.ReceiveBlock(block, c.blockBytes); break;
      case Read::Reply: ok = s.ReadReply(); break;
    }
    EXPECT_EQ(ok == FALSE, c.failCode != 0);
    EXPECT_EQ(s.GetErrorCode(), c.failCode);
    if (c.failCode != 0) {
      // A failing read ends no more than 100 past the limit, even while a trickle keeps sending.
      EXPECT_LE(GetTickCount() - start, CRelaySocket::kWaitLimitMs + 100);
    } else if (c.read == Read::Line) {
      EXPECT_STREQ(s.GetLine(), "abc");
    } else {
      EXPECT_EQ(std::string(block, 6), "abcdef");
    }
  }
}

TEST(RelaySocketErrorTest, TextsOfErrors) {
  // A number with no known text gets a fixed text; known numbers are written as "WinSock error N:
  // text".
  EXPECT_EQ(CRelaySocket::WinsockErrorText(10100), "Not a WinSock error");
  EXPECT_EQ(CRelaySocket::WinsockErrorText(11004),
            "WinSock error 11004: Valid name, no data record of requested type");
  CRelaySocket socket;
  EXPECT_FALSE(socket.IsOpen());
  // Sending on a socket that was never opened fails but records no error: code 0 and empty text.
  EXPECT_FALSE(socket.Send("x", 1));
  EXPECT_EQ(socket.GetErrorCode(), 0u);
  EXPECT_EQ(socket.GetErrorText(), "");
  // With kWinsockError, the Winsock number passed as detail is what GetErrorText formats.
  socket.SetError(CRelaySocket::kWinsockError, 10035);
  EXPECT_EQ(socket.GetErrorText(), "WinSock error 10035: Operation would block");
}

}  // namespace
