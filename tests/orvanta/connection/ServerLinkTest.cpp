/*
 * Exercises CServerLink over a real loopback connection, together with its record writer and the
 * CPendingGroup that turns received blocks into groups of whole records. CLinkOwner is a real
 * window that receives the link's notify message, unpacks an event and a value from its lParam and
 * logs them. In the fixture it reads a group on each receive event, as the frame would. Tests pump
 * the message loop with WaitFor or Settle until the server, the owner's log or the link's counters
 * reach the expected state. Bytes of unfinished records are held in a pending area reached through
 * CWndSocket class calls, so SetUp empties it before each test.
 */
#include "orvanta/connection/ServerLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <platform/messageloop.h>

#include "orvanta/connection/PendingGroup.h"
#include "peers/orvanta/LoopbackServer.h"

namespace {

// ESC, which opens each record together with TAB and closes it together with LF.
const std::string kEsc = "\x1b";

// Stands in for the main frame: records the link's notifications and, like the frame, reads a
// group on every event 1.
class CLinkOwner : public CWnd {
public:
  // A real window is needed because the link reports by sending its notify message to it; the
  // window is created without WS_VISIBLE.
  CLinkOwner() { CreateEx(0, nullptr, "link owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr); }
  ~CLinkOwner() override { DestroyWindow(); }

  // Number of logged events of one kind, e.g. how many errors reached the owner.
  int Count(WORD event) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [event](auto& e) { return e.first == event; }));
  }
  // Position of the first event of a kind, or -1, so that tests can compare the order of two
  // kinds.
  int IndexOf(WORD event) const {
    auto found = std::find_if(events.begin(), events.end(), [event](auto& e) { return e.first == event; });
    return found == events.end() ? -1 : static_cast<int>(found - events.begin());
  }
  // Position of the last event of a kind, or -1; used to show that every receive came before the
  // close.
  int LastIndexOf(WORD event) const {
    for (int i = static_cast<int>(events.size()) - 1; i >= 0; --i)
      if (events[static_cast<std::size_t>(i)].first == event)
        return i;
    return -1;
  }
  // Value carried by the first event of a kind, or 0 when there is none. For the sent event it is
  // the byte count, and for an error it is the socket error code.
  WORD ValueOf(WORD event) const {
    auto found = std::find_if(events.begin(), events.end(), [event](auto& e) { return e.first == event; });
    return found == events.end() ? 0 : found->second;
  }

  std::vector<std::pair<WORD, WORD>> events;
  // Optional hook run after logging, where a test decides how the owner reacts to an event.
  std::function<void(WORD event, WORD value)> onEvent;

protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnLinkEvent(WPARAM, LPARAM lParam) {
    // The low word is the event and the high word is its value.
    const WORD event = LOWORD(static_cast<DWORD_PTR>(lParam));
    const WORD value = HIWORD(static_cast<DWORD_PTR>(lParam));
    events.emplace_back(event, value);
    if (onEvent)
      onEvent(event, value);
    return 0;
  }
};

BEGIN_MESSAGE_MAP(CLinkOwner, CWnd)
  ON_MESSAGE(CWndSocket::kNotifyMessage, OnLinkEvent)
END_MESSAGE_MAP()

bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000) {
  return platform::RunUntil(condition, timeoutMs);
}

// Pumps the loop for a fixed time, since the condition never holds; used to show that something
// did not happen.
void Settle(int ms = 100) { platform::RunUntil([] { return false; }, ms); }

// Built with the link's own FormatFrame, so expected bytes match what the link writes.
std::string Record(int sender, int major, int minor, const std::string& payload, const std::string& flag = "1") {
  return CServerLink::FormatFrame(sender, major, minor, CString(payload), CString(flag)).str();
}

// A payload that makes a record of exactly recordLength bytes.
std::string PayloadForRecord(int recordLength, char fill = 'p') {
  // An empty payload gives a 14-byte record: ESC TAB, "7/0/3/4/1/" and ESC LF.
  const int overhead = static_cast<int>(Record(7, 3, 4, "").size());
  std::string payload(static_cast<std::size_t>(recordLength - overhead), fill);
  // The length field grows with the payload; trim until the record fits exactly.
  while (static_cast<int>(Record(7, 3, 4, payload).size()) > recordLength)
    payload.pop_back();
  return payload;
}

// Empty groups are included, so the result is every byte handed out, in order.
std::string Joined(const std::vector<CString>& groups) {
  std::string all;
  for (const CString& group : groups)
    all += group.str();
  return all;
}

// The groups read, without the empty reads of blocks that ended no group.
std::vector<std::string> Read(const std::vector<CString>& groups) {
  std::vector<std::string> read;
  for (const CString& group : groups)
    if (!group.IsEmpty())
      read.push_back(group.str());
  return read;
}

class ServerLinkLoopback : public ::testing::Test {
protected:
  void SetUp() override {
    // Bytes held from an earlier test's link would otherwise prefix this test's first group.
    CWndSocket::ClearPendingArea();
    // Default owner: read one group on each receive notice while a link exists.
    owner.onEvent = [this](WORD event, WORD) {
      if (event == CWndSocket::kNotifyReceived && link)
        groups.push_back(link->ReadFrames());
    };
  }
  void TearDown() override {
    // The link is destroyed first, so anything it reports while closing is counted. expectedErrors
    // is raised only by tests that provoke an error.
    link.reset();
    EXPECT_EQ(owner.Count(CWndSocket::kNotifyError), expectedErrors) << "no error may reach the owner";
  }

  // Connects a new link to the server and waits for event 16.
  void ConnectLink(const char* host = "127.0.0.1") {
    link = std::make_unique<CServerLink>(&owner, INVALID_SOCKET);
    // Connect must return true at once, even though the connection itself completes later in the
    // loop.
    ASSERT_TRUE(link->Connect(host, server.Port()));
    // A name is connected only once the loop has delivered the lookup's answer.
    if (inet_addr(host) == INADDR_NONE) {
      ASSERT_TRUE(WaitFor([&] { return owner.Count(CWndSocket::kNotifyResolved) == 1; })) << DescribeEvents();
    }
    // The server accepts only after the link has started connecting.
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(WaitFor([&] { return owner.Count(CWndSocket::kNotifyConnected) == 1; })) << DescribeEvents();
    ASSERT_TRUE(link->IsConnected());
  }

  std::string DescribeEvents() const {
    std::string text = "events:";
    for (auto& e : owner.events)
      text += " " + std::to_string(e.first) + "(" + std::to_string(e.second) + ")";
    return text;
  }

  // Copies out only the groups that carry at least one record.
  std::vector<CString> NonEmptyGroups() const {
    std::vector<CString> result;
    std::copy_if(groups.begin(), groups.end(), std::back_inserter(result), [](const CString& g) { return !g.IsEmpty(); });
    return result;
  }

  CLinkOwner owner;
  LoopbackServer server;
  std::unique_ptr<CServerLink> link;
  std::vector<CString> groups;
  int expectedErrors{0};
};

}  // namespace

TEST(ServerLinkFrame, RecordBytesFollowTheWireFormat) {
  // The fields are sender, payload byte count, major, minor and flag, each followed by a slash.
  // The flag is written as given, even a control byte, and an empty payload has length 0.
  EXPECT_EQ(Record(1234, 0, 1, "|OB_1.5|"), kEsc + "\t1234/8/0/1/1/|OB_1.5|" + kEsc + "\n");
  EXPECT_EQ(Record(5, 1, 8, "|alice|", "\x01"), kEsc + "\t5/7/1/8/\x01/|alice|" + kEsc + "\n");
  EXPECT_EQ(Record(5, 3, 6, ""), kEsc + "\t5/0/3/6/1/" + kEsc + "\n");
  // The length counts bytes: a double-byte character counts two.
  EXPECT_EQ(Record(5, 2, 9, "\xb0\xa1/x"), kEsc + "\t5/4/2/9/1/\xb0\xa1/x" + kEsc + "\n");
}

TEST_F(ServerLinkLoopback, QueuedRecordsWaitForTheFlushAndSenderZeroIsTheOwnerWindow) {
  ConnectLink();
  // Sender 0 is written as the owner window's handle taken as a number, which ownerNumber computes
  // below.
  link->QueueFrame(0, 0, 1, "|OB_1.5|", "1");
  link->QueueFrame(99, 0, 2, "", "1");
  Settle(50);
  // Queued records stay in the send buffer until FlushFrames is called.
  EXPECT_EQ(server.ReceivedSize(), 0u);
  // FlushFrames returns 1 when it sent something, and leaves the buffer empty.
  EXPECT_EQ(link->FlushFrames(), 1);
  EXPECT_EQ(link->GetSendBufferLength(), 0);

  const int ownerNumber = static_cast<int>(reinterpret_cast<std::intptr_t>(owner.GetSafeHwnd()));
  const std::string expected = Record(ownerNumber, 0, 1, "|OB_1.5|") + Record(99, 0, 2, "");
  ASSERT_TRUE(WaitFor([&] { return server.ReceivedSize() == expected.size(); }));
  EXPECT_EQ(server.Received(), expected);
  ASSERT_TRUE(WaitFor([&] { return owner.Count(CWndSocket::kNotifySent) == 1; }));
  // One sent event covers both records, and its value is their total byte count.
  EXPECT_EQ(owner.ValueOf(CWndSocket::kNotifySent), expected.size());
}

TEST_F(ServerLinkLoopback, FlushOfAnEmptyBufferSendsNothing) {
  ConnectLink();
  // With nothing buffered, FlushFrames returns 0 and no sent event follows.
  EXPECT_EQ(link->FlushFrames(), 0);
  Settle();
  EXPECT_EQ(server.ReceivedSize(), 0u);
  EXPECT_EQ(owner.Count(CWndSocket::kNotifySent), 0);
}

TEST_F(ServerLinkLoopback, RecordThatWouldOverfillTheBufferFlushesItFirst) {
  ConnectLink();
  const std::string big = Record(7, 3, 4, PayloadForRecord(4000));
  ASSERT_EQ(big.size(), 4000u);
  // 4000 bytes fit in the send buffer.
  link->QueueFrame(7, 3, 4, CString(PayloadForRecord(4000)), "1");
  EXPECT_EQ(link->GetSendBufferLength(), 4000);

  const std::string small = Record(7, 3, 4, PayloadForRecord(100, 'q'));
  ASSERT_EQ(small.size(), 100u);
  // 4000 + 100 bytes would overfill the buffer, so the 4000 buffered bytes go out first and the
  // new record starts the buffer again.
  link->QueueFrame(7, 3, 4, CString(PayloadForRecord(100, 'q')), "1");
  EXPECT_EQ(link->GetSendBufferLength(), 100) << "the 100 bytes stay buffered";
  ASSERT_TRUE(WaitFor([&] { return server.ReceivedSize() == 4000; }));
  Settle(50);
  EXPECT_EQ(server.Received(), big);

  // The remaining 100 bytes leave only on this explicit flush.
  link->FlushFrames();
  ASSERT_TRUE(WaitFor([&] { return server.ReceivedSize() == 4100; }));
  EXPECT_EQ(server.Received(), big + small);
}

TEST_F(ServerLinkLoopback, RecordLongerThanTheBufferLeavesWholeAndInOrder) {
  ConnectLink();
  const std::string first = Record(1, 0, 1, "|first|");
  // A 10000-byte record, larger than the buffer, goes out whole between its two neighbours.
  const std::string huge = Record(1, 0, 2, std::string(10000, 'h'));
  const std::string last = Record(1, 0, 3, "|last|");
  link->QueueFrame(1, 0, 1, "|first|", "1");
  link->QueueFrame(1, 0, 2, CString(std::string(10000, 'h')), "1");
  link->QueueFrame(1, 0, 3, "|last|", "1");
  link->FlushFrames();
  const std::string expected = first + huge + last;
  ASSERT_TRUE(WaitFor([&] { return server.ReceivedSize() >= expected.size(); }));
  EXPECT_EQ(server.Received(), expected);
}

TEST_F(ServerLinkLoopback, BurstFromTheClientLeavesCompletelyWithoutAnotherRequest) {
  ConnectLink();
  std::string expected;
  // 2000 records of about 100 bytes each, more than the socket takes in one send.
  for (int i = 0; i < 2000; ++i) {
    std::string payload = "|" + std::to_string(i) + "|" + std::string(80, 'b') + "|";
    expected += Record(3, 1, 5, payload);
    link->QueueFrame(3, 1, 5, CString(payload), "1");
  }
  // One flush is enough: the records all reach the server without another call, and the send queue
  // ends empty.
  link->FlushFrames();
  ASSERT_GT(expected.size(), 200000u);
  ASSERT_TRUE(WaitFor([&] { return server.ReceivedSize() == expected.size(); }));
  EXPECT_EQ(server.Received(), expected);
  EXPECT_EQ(link->GetSendQueueLength(), 0);
}

TEST_F(ServerLinkLoopback, BlocksLeftAfterShortSendsStillLeave) {
  // The server stops reading before the connection is made, and the link's send buffer is cut to
  // 4096 bytes, so sends fall short and blocks are left behind.
  server.PauseReading(true);
  ConnectLink();
  int small = 4096;
  ASSERT_EQ(setsockopt(link->GetSocket(), SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&small), sizeof small), 0);
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    std::string payload = "|" + std::to_string(i) + "|" + std::string(100, 'w') + "|";
    expected += Record(3, 1, 5, payload);
    link->QueueFrame(3, 1, 5, CString(payload), "1");
  }
  link->FlushFrames();
  Settle(100);
  // Once the server reads again, the blocks left behind must still reach it, in order.
  server.PauseReading(false);
  ASSERT_TRUE(WaitFor([&] { return server.ReceivedSize() == expected.size(); })) << server.ReceivedSize();
  EXPECT_EQ(server.Received(), expected);
}

TEST_F(ServerLinkLoopback, TwoRecordsInOneSegmentAreOneGroup) {
  ConnectLink();
  const std::string both = Record(0, 3, 1, "|a|b|") + Record(0, 3, 2, "|c|");
  // Two records in one send arrive as one group, not as one group per record.
  server.Send(both);
  ASSERT_TRUE(WaitFor([&] { return !groups.empty(); }));
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].str(), both);
}

TEST_F(ServerLinkLoopback, NulByteDoesNotCutTheGroupShort) {
  ConnectLink();
  // The NUL byte is inside the payload; the group is handled as counted bytes, so it does not cut
  // the group short and the record after it still arrives.
  const std::string both = Record(0, 3, 1, std::string("|a\0b|", 5)) + Record(0, 3, 2, "|after|");
  server.Send(both);
  ASSERT_TRUE(WaitFor([&] { return !groups.empty(); }));
  EXPECT_EQ(groups[0].str(), both);
}

TEST_F(ServerLinkLoopback, SplitRecordIsDeliveredOnlyWithItsSecondPart) {
  ConnectLink();
  const std::string first = Record(0, 3, 1, "|done|");
  const std::string split = Record(0, 3, 2, "|x/y/z|");
  // The first record plus the first 9 bytes of the next go out in one send.
  server.Send(first + split.substr(0, 9));
  ASSERT_TRUE(WaitFor([&] { return groups.size() == 1; }));
  EXPECT_EQ(groups[0].str(), first) << "the record that ended goes on at once";
  // The 9 bytes of the unfinished record are held, not handed on.
  EXPECT_EQ(CWndSocket::GetPendingLength(), 9);

  server.Send(split.substr(9));
  ASSERT_TRUE(WaitFor([&] { return groups.size() == 2; }));
  // The held bytes and the rest together form the second group, and nothing stays held.
  EXPECT_EQ(groups[1].str(), split);
  EXPECT_EQ(CWndSocket::GetPendingLength(), 0);
}

// A server streaming small records without pause, every write ending inside a record: each read
// hands on the records that ended, nothing more than one record's bytes is held, and the owner
// sees every record once, in order.
TEST_F(ServerLinkLoopback, RecordsCutAcrossEveryReadReachTheOwnerAsTheyEnd) {
  ConnectLink();
  std::string stream;
  // Records of about 40 bytes, sent below in 1000-byte pieces that mostly end inside a record.
  for (int i = 0; i < 3000; ++i)
    stream += Record(0, 3, 4, "|1|x|2|u" + std::to_string(i) + "|3|chat line " + std::to_string(i) + "|");
  std::size_t mostHeld = 0;
  owner.onEvent = [&](WORD event, WORD) {
    if (event == CWndSocket::kNotifyReceived && link) {
      groups.push_back(link->ReadFrames());
      // Samples the held bytes after each read, to show they never approach a whole record's size.
      mostHeld = std::max(mostHeld, static_cast<std::size_t>(CWndSocket::GetPendingLength()));
    }
  };
  for (std::size_t at = 0; at < stream.size(); at += 1000)
    server.Send(stream.substr(at, 1000));
  ASSERT_TRUE(WaitFor([&] { return Joined(groups).size() == stream.size(); })) << Joined(groups).size();
  EXPECT_EQ(Joined(groups), stream);
  EXPECT_LT(mostHeld, 100u);
  // More than one non-empty group shows that records were handed on as they ended, not all at the
  // end.
  EXPECT_GT(Read(groups).size(), 1u) << "records were handed on while the stream went on";
}

// While the owner is still handling what it was told of (a question it asked is open, and the
// question's loop runs), what arrives meanwhile reaches it there, in order.
TEST_F(ServerLinkLoopback, BytesArrivingWhileTheOwnerHandlesEarlierOnesReachItThere) {
  ConnectLink();
  const std::string first = Record(0, 1, 13, "|2|");
  const std::string later = Record(0, 3, 4, "|later|");
  std::vector<std::string> order;
  owner.onEvent = [&](WORD event, WORD) {
    if (event != CWndSocket::kNotifyReceived || !link)
      return;
    const CString group = link->ReadFrames();
    order.push_back(group.str());
    // While handling the first group, the owner has the server send more and waits in a nested
    // loop, as a modal question would. The later group must reach the handler from inside that
    // wait.
    if (group.str() == first) {
      // The question is open for a while; the server sends more meanwhile.
      server.Send(later);
      WaitFor([&] { return order.size() == 2; });
      order.push_back("answered");
    }
  };
  server.Send(first);
  ASSERT_TRUE(WaitFor([&] { return order.size() == 3; })) << order.size();
  EXPECT_EQ(order, (std::vector<std::string>{first, later, "answered"}));
}

// An owner that never reads costs at most the socket's limit: past it the server is held back by
// the connection, and once the owner reads, everything comes, whole and in order.
TEST_F(ServerLinkLoopback, AnOwnerThatNeverReadsHoldsTheServerBackAtTheLimit) {
  ConnectLink();
  // With no handler nobody reads, so received bytes stay unread in the link.
  owner.onEvent = nullptr;
  std::string all;
  // Six times the unread limit, made of records about 1 KiB long.
  for (int i = 0; all.size() < 6u * CWndSocket::kUnreadLimit; ++i)
    all += Record(0, 3, 4, "|" + std::to_string(i) + "|" + std::string(1000, 'f') + "|");
  server.Send(all);
  // The link stops at exactly kUnreadLimit unread bytes and stays there, leaving the rest on the
  // server side.
  ASSERT_TRUE(WaitFor([&] { return link->GetUnreadBytes() == CWndSocket::kUnreadLimit; })) << link->GetUnreadBytes();
  Settle(300);
  EXPECT_EQ(link->GetUnreadBytes(), CWndSocket::kUnreadLimit);
  EXPECT_FALSE(server.AllSent()) << "the rest waits on the server's side";
  // Normal reading resumes for whatever the socket reads from here on.
  owner.onEvent = [this](WORD event, WORD) {
    if (event == CWndSocket::kNotifyReceived && link)
      groups.push_back(link->ReadFrames());
  };
  // The owner catches up: what is held first, then what the socket reads on.
  while (link->GetUnreadBytes() > 0)
    groups.push_back(link->ReadFrames());
  ASSERT_TRUE(WaitFor([&] { return Joined(groups).size() == all.size(); }, 20000)) << Joined(groups).size();
  EXPECT_EQ(Joined(groups), all);
}

TEST_F(ServerLinkLoopback, RecordCutBetweenItsEndBytesIsNotStranded) {
  ConnectLink();
  const std::string record = Record(0, 3, 3, "|cut|");
  // Everything but the final LF is sent: the ESC alone does not end the record.
  server.Send(record.substr(0, record.size() - 1));
  ASSERT_TRUE(WaitFor([&] { return groups.size() == 1; }));
  // The read gives an empty group while the record waits for its LF.
  EXPECT_EQ(groups[0], "");
  server.Send("\n");
  ASSERT_TRUE(WaitFor([&] { return groups.size() == 2; }));
  EXPECT_EQ(groups[1].str(), record);
}

TEST_F(ServerLinkLoopback, LongRecordArrivesIntact) {
  ConnectLink();
  const std::string record = Record(0, 9, 9, std::string(10000, 'L'));
  server.Send(record);
  ASSERT_TRUE(WaitFor([&] { return Joined(groups).size() == record.size(); }));
  auto complete = NonEmptyGroups();
  // A record longer than one read arrives as one group only.
  ASSERT_EQ(complete.size(), 1u) << "never handed out in pieces";
  EXPECT_EQ(complete[0].str(), record);
}

TEST_F(ServerLinkLoopback, BurstFromTheServerArrivesIntactInOrderAndInWholeRecords) {
  ConnectLink();
  std::string all;
  for (int i = 0; i < 2000; ++i)
    all += Record(0, 5, i % 100, "|" + std::to_string(i) + "|" + std::string(90, 's') + "|");
  // The 2000 records are sent in pieces of 777, then 5939, then 6069 bytes and so on, each size
  // following piece*7 % 9001 + 500.
  ASSERT_GT(all.size(), 200000u);
  // Pieces of odd sizes, so that segments end inside records.
  for (std::size_t at = 0, piece = 777; at < all.size(); at += piece, piece = piece * 7 % 9001 + 500)
    server.Send(all.substr(at, piece));
  ASSERT_TRUE(WaitFor([&] { return Joined(groups).size() == all.size(); }));
  EXPECT_EQ(Joined(groups), all);
  for (const CString& group : NonEmptyGroups()) {
    // Every non-empty group starts with ESC TAB and ends with ESC LF.
    EXPECT_EQ(group.str().substr(0, 2), kEsc + "\t");
    EXPECT_EQ(group.str().substr(group.GetLength() - 2), kEsc + "\n");
  }
}

TEST_F(ServerLinkLoopback, WouldBlockInAnEventIsNoErrorAndStaleNoticesAreIgnored) {
  ConnectLink();
  // The select message carries the socket in wParam and MAKELPARAM(event, error) in lParam, so
  // notices can be sent by hand.
  const WPARAM socket = static_cast<WPARAM>(link->GetSocket());
  ::SendMessage(link->GetSafeHwnd(), CWndSocket::kSelectMessage, socket, MAKELPARAM(FD_READ, WSAEWOULDBLOCK));
  ::SendMessage(link->GetSafeHwnd(), CWndSocket::kSelectMessage, socket, MAKELPARAM(FD_WRITE, WSAENOBUFS));
  // Would-block on a read and no-buffers on a write are not reported as errors.
  EXPECT_EQ(owner.Count(CWndSocket::kNotifyError), 0);

  // A notice for another (an earlier, closed) socket must not touch this connection.
  ::SendMessage(link->GetSafeHwnd(), CWndSocket::kSelectMessage, socket + 4, MAKELPARAM(FD_CLOSE, WSAECONNRESET));
  // A notice for socket + 4, which is not this link's socket, is ignored, and the link stays
  // connected.
  EXPECT_EQ(owner.Count(CWndSocket::kNotifyError), 0);
  EXPECT_TRUE(link->IsConnected());

  ::SendMessage(link->GetSafeHwnd(), CWndSocket::kSelectMessage, socket, MAKELPARAM(FD_CLOSE, WSAECONNRESET));
  // A reset on this socket reaches the owner once, with its code as the value.
  EXPECT_EQ(owner.Count(CWndSocket::kNotifyError), 1);
  EXPECT_EQ(owner.ValueOf(CWndSocket::kNotifyError), WSAECONNRESET);
  // The notices of the broken socket still queued (read, write) tell of the same failure: the
  // owner, who may be showing it in a box meanwhile, hears of it once.
  ::SendMessage(link->GetSafeHwnd(), CWndSocket::kSelectMessage, socket, MAKELPARAM(FD_READ, WSAECONNRESET));
  ::SendMessage(link->GetSafeHwnd(), CWndSocket::kSelectMessage, socket, MAKELPARAM(FD_WRITE, WSAECONNABORTED));
  // Later error notices for the same socket are not reported again.
  EXPECT_EQ(owner.Count(CWndSocket::kNotifyError), 1);
  // The one error is expected, so TearDown accepts it.
  expectedErrors = 1;
}

TEST_F(ServerLinkLoopback, DottedAddressConnectsWithoutALookup) {
  // A dotted address skips the lookup: there is no resolved event, and the select mask is the
  // connected one.
  ConnectLink("127.0.0.1");
  EXPECT_EQ(owner.Count(CWndSocket::kNotifyResolved), 0);
  EXPECT_EQ(link->GetSelectMask(), CWndSocket::kConnectedSelection);
}

TEST_F(ServerLinkLoopback, NameIsResolvedBeforeTheConnect) {
  ConnectLink("localhost");
  ASSERT_EQ(owner.Count(CWndSocket::kNotifyResolved), 1);
  // With a name, the resolved event comes before the connected one.
  EXPECT_LT(owner.IndexOf(CWndSocket::kNotifyResolved), owner.IndexOf(CWndSocket::kNotifyConnected));
}

TEST_F(ServerLinkLoopback, RefusedConnectionIsReportedAsAnError) {
  link = std::make_unique<CServerLink>(&owner, INVALID_SOCKET);
  // Connecting to a port nobody listens on still returns true; the refusal arrives later as an
  // error event.
  ASSERT_TRUE(link->Connect("127.0.0.1", LoopbackServer::UnusedPort()));
  ASSERT_TRUE(WaitFor([&] { return owner.Count(CWndSocket::kNotifyError) == 1; }));
  EXPECT_EQ(owner.ValueOf(CWndSocket::kNotifyError), WSAECONNREFUSED);
  // The link's last error holds the same code as the event.
  EXPECT_EQ(link->GetLastError(), WSAECONNREFUSED);
  EXPECT_EQ(owner.Count(CWndSocket::kNotifyConnected), 0);
  EXPECT_FALSE(link->IsConnected());
  expectedErrors = 1;
}

TEST_F(ServerLinkLoopback, EveryByteIsReadBeforeTheCloseEvent) {
  ConnectLink();
  std::string all;
  for (int i = 0; i < 300; ++i)
    all += Record(0, 3, 7, "|" + std::string(200, 'c') + "|");
  server.Send(all);
  // The server closes right after its last byte.
  server.CloseAfterSending();
  ASSERT_TRUE(WaitFor([&] { return owner.Count(CWndSocket::kNotifyClosed) == 1; }));
  EXPECT_EQ(Joined(groups), all);
  // Every receive notice comes before the close notice, and the link's socket is gone afterwards.
  EXPECT_LT(owner.LastIndexOf(CWndSocket::kNotifyReceived), owner.IndexOf(CWndSocket::kNotifyClosed));
  EXPECT_EQ(link->GetSocket(), INVALID_SOCKET);
  EXPECT_FALSE(link->IsConnected());
}

TEST_F(ServerLinkLoopback, NewConnectionStartsWithAnEmptyPendingArea) {
  ConnectLink();
  // Eight bytes of a record, which the link holds as unfinished.
  server.Send(Record(0, 1, 1, "|stale|").substr(0, 8));
  ASSERT_TRUE(WaitFor([&] { return CWndSocket::GetPendingLength() == 8; }));
  link.reset();

  LoopbackServer second;
  groups.clear();
  link = std::make_unique<CServerLink>(&owner, INVALID_SOCKET);
  ASSERT_TRUE(link->Connect("127.0.0.1", second.Port()));
  // Connect clears the held bytes, so they cannot prefix the new server's first record.
  EXPECT_EQ(CWndSocket::GetPendingLength(), 0);
  ASSERT_TRUE(second.Accept());
  const std::string fresh = Record(0, 0, 1, "|fresh|");
  second.Send(fresh);
  ASSERT_TRUE(WaitFor([&] { return !groups.empty(); }));
  EXPECT_EQ(groups[0].str(), fresh);
}

TEST_F(ServerLinkLoopback, CloseStillSendsWhatWasQueued) {
  ConnectLink();
  // One record is flushed and one is only buffered when Close is called.
  link->QueueFrame(0, 1, 9, "|room|", "1");
  link->FlushFrames();
  link->QueueFrame(0, 1, 2, "", "1");
  const int ownerNumber = static_cast<int>(reinterpret_cast<std::intptr_t>(owner.GetSafeHwnd()));
  // Close reports the close to the owner before returning, and both records still reach the server
  // before it sees the peer close.
  EXPECT_TRUE(link->Close());
  EXPECT_EQ(owner.Count(CWndSocket::kNotifyClosed), 1);
  EXPECT_EQ(link->GetSocket(), INVALID_SOCKET);
  ASSERT_TRUE(WaitFor([&] { return server.PeerClosed(); }));
  EXPECT_EQ(server.Received(), Record(ownerNumber, 1, 9, "|room|") + Record(ownerNumber, 1, 2, ""));
}

TEST_F(ServerLinkLoopback, OwnerMayDeleteTheLinkWhileHandlingItsEvents) {
  ConnectLink();
  // The link is deleted from inside its own close notice; the group sent before the close must
  // still have been read exactly once.
  owner.onEvent = [this](WORD event, WORD) {
    if (event == CWndSocket::kNotifyReceived && link)
      groups.push_back(link->ReadFrames());
    if (event == CWndSocket::kNotifyClosed)
      link.reset();
  };
  server.Send(Record(0, 1, 12, "|bye|"));
  server.CloseAfterSending();
  // link becomes null only through the close handler.
  ASSERT_TRUE(WaitFor([&] { return link == nullptr; }));
  Settle();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].str(), Record(0, 1, 12, "|bye|"));
}

TEST_F(ServerLinkLoopback, OwnerMayDeleteTheLinkOnAnError) {
  link = std::make_unique<CServerLink>(&owner, INVALID_SOCKET);
  owner.onEvent = [this](WORD event, WORD) {
    // Closing and then deleting the link inside the error notice reports the close exactly once.
    if (event == CWndSocket::kNotifyError) {
      link->Close();
      link.reset();
    }
  };
  ASSERT_TRUE(link->Connect("127.0.0.1", LoopbackServer::UnusedPort()));
  ASSERT_TRUE(WaitFor([&] { return link == nullptr; }));
  EXPECT_EQ(owner.Count(CWndSocket::kNotifyClosed), 1);
  expectedErrors = 1;
}

TEST_F(ServerLinkLoopback, DestroyingALinkClosesItsSocketQuietly) {
  ConnectLink();
  const auto before = owner.events.size();
  // Destroying the link closes its socket, so the server sees the close but the owner gets no
  // event.
  link.reset();
  ASSERT_TRUE(WaitFor([&] { return server.PeerClosed(); }));
  Settle();
  EXPECT_EQ(owner.events.size(), before) << "a destroyed link tells nobody";
}

TEST_F(ServerLinkLoopback, NothingIsQueuedOrReadWithoutAConnection) {
  link = std::make_unique<CServerLink>(&owner, INVALID_SOCKET);
  // Without a connection, queuing, flushing, sending and reading all do nothing.
  link->QueueFrame(0, 0, 1, "|OB_1.5|", "1");
  EXPECT_EQ(link->FlushFrames(), 0) << "the refusal is reported";
  EXPECT_EQ(link->GetSendQueueLength(), 0);
  EXPECT_FALSE(link->Send("x", 1));
  EXPECT_EQ(link->ReadFrames(), "");
}

TEST_F(ServerLinkLoopback, ConnectEmptiesTheSendBuffer) {
  link = std::make_unique<CServerLink>(&owner, INVALID_SOCKET);
  // This record is queued before Connect is called.
  link->QueueFrame(0, 0, 1, "|left over|", "1");
  ASSERT_GT(link->GetSendBufferLength(), 0);
  ASSERT_TRUE(link->Connect("127.0.0.1", server.Port()));
  // Connect empties the send buffer, so the earlier record is never sent.
  EXPECT_EQ(link->GetSendBufferLength(), 0);
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(WaitFor([&] { return owner.Count(CWndSocket::kNotifyConnected) == 1; }));
}

namespace {

// The resident memory of this process, in KiB.
long ResidentKiB() {
  // Reads the VmRSS line of /proc/self/status, a Linux file. atol skips the spaces after the label
  // and stops at the unit; the result is -1 when no such line is found.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0)
      return std::atol(line.c_str() + 6);
  return -1;
}


// A server that streams a record without its end holds the link to a record's worth of bytes:
// the record is broken and dropped, the link stays up, and the records that follow are read.
TEST_F(ServerLinkLoopback, ARecordThatNeverEndsIsDroppedAndTheRecordsAfterItAreRead) {
  ConnectLink();
  const long before = ResidentKiB();
  std::size_t mostHeld = 0;
  const std::string chunk(64 * 1024, 'z');
  // The start of a record whose payload never ends.
  server.Send("\x1b\t0/9/3/7/1/|");
  for (int i = 0; i < 160; ++i) {  // 10 MiB, without an end mark
    server.Send(chunk);
    // Every 16 chunks (1 MiB), waits until the server has sent everything and the link's receive
    // queue is empty, sampling the held bytes meanwhile.
    if (i % 16 == 15) {
      ASSERT_TRUE(WaitFor([&] {
        mostHeld = std::max(mostHeld, static_cast<std::size_t>(CWndSocket::GetPendingLength()));
        return server.AllSent() && link->GetReceiveQueueLength() == 0;
      })) << i;
    }
  }
  // Held bytes never pass one record's limit, no group comes out of the flood, and memory stays
  // below twice its starting size.
  EXPECT_LE(mostHeld, CPendingGroup::kRecordLimit);
  EXPECT_TRUE(Read(groups).empty());
  EXPECT_LT(ResidentKiB(), 2 * before);

  // The next record, right after the flood, is read whole; so is one after the broken record's end.
  const std::string next = Record(0, 3, 6, "|1|1|7|Hall|");
  server.Send(next);
  ASSERT_TRUE(WaitFor([&] { return !Read(groups).empty(); }));
  EXPECT_EQ(Read(groups), std::vector<std::string>{next});
  // 70000 stray bytes, then the ESC LF that ends the broken record, then a good record.
  server.Send(std::string(70000, 'y') + "\x1b\n" + next);
  ASSERT_TRUE(WaitFor([&] { return Read(groups).size() == 2; }));
  EXPECT_EQ(Read(groups).back(), next);
  // Nothing stays held, and the link is still up.
  EXPECT_EQ(CWndSocket::GetPendingLength(), 0);
  EXPECT_TRUE(link->IsConnected());
}

// How held bytes become groups, block by block.
TEST(PendingGroupTest, BlocksBecomeGroupsAndOverlongRecordsAreDropped) {
  // a and b are small whole records used as building blocks.
  const std::string a = Record(0, 1, 1, "|a|");
  const std::string b = Record(0, 1, 2, "|b|");
  // big is long enough to pass the record limit on its own.
  const std::string big(CPendingGroup::kRecordLimit, 'x');
  // exact and over are single records exactly at the limit and one byte past it.
  const std::string exact = Record(0, 3, 4, PayloadForRecord(static_cast<int>(CPendingGroup::kRecordLimit)));
  const std::string over = Record(0, 3, 4, PayloadForRecord(static_cast<int>(CPendingGroup::kRecordLimit) + 1));
  ASSERT_EQ(exact.size(), CPendingGroup::kRecordLimit);
  ASSERT_EQ(over.size(), CPendingGroup::kRecordLimit + 1);
  // An unfinished record whose last plain byte, an ESC, is the limit's last byte.
  const std::string upToLimit = b.substr(0, 5) + std::string(CPendingGroup::kRecordLimit - 6, 'x') + "\x1b";
  // blocks are fed one at a time, groups is what Take hands out, and held is what Size reports
  // after the last block.
  struct Case {
    const char* name;
    std::vector<std::string> blocks;
    std::vector<std::string> groups;
    std::size_t held;
  };
  // upToLimit is b's first 5 bytes, kRecordLimit - 6 filler bytes and an ESC, exactly kRecordLimit
  // bytes in all. So the TAB that opens a.substr(1) completes a record start that straddles the
  // limit, whether it comes in the same block or the next.
  const Case cases[] = {
      {"whole record", {a}, {a}, 0},
      {"split between ESC and LF", {a.substr(0, a.size() - 1), "\n"}, {a}, 0},
      {"two records, the second unfinished", {a + b.substr(0, 5)}, {a}, 5},
      {"records cut inside in every block", {a + b.substr(0, 5), b.substr(5) + a.substr(0, 1), a.substr(1) + b},
       {a, b, a + b}, 0},
      {"an unfinished record gives way to the next record's start", {b.substr(0, 7), a}, {a}, 0},
      {"a record of exactly the limit is whole", {exact.substr(0, 9), exact.substr(9)}, {exact}, 0},
      {"a record one byte longer is dropped, its end mark with it", {over.substr(0, 9), over.substr(9), a}, {a}, 0},
      {"unfinished past the limit: the ended records go on, the rest dropped", {a + b.substr(0, 5) + big, b},
       {a, b}, 0},
      {"dropped up to its end mark", {b.substr(0, 5) + big, "tail\x1b", "\n" + a}, {a}, 0},
      {"dropped up to the next record's start", {b.substr(0, 5) + big + "\x1b", a.substr(1)}, {a}, 0},
      {"an ESC at the limit, the next record's TAB in the same block", {upToLimit + a.substr(1)}, {a}, 0},
      {"an ESC at the limit ending its block", {upToLimit, a.substr(1)}, {a}, 0},
      {"garbage before a record start is dropped with the overflow", {big + "zz" + a.substr(0, 4), a.substr(4)},
       {a}, 0},
  };
  // Each case starts with its own CPendingGroup.
  for (const Case& c : cases) {
    CPendingGroup pending;
    std::vector<std::string> groups;
    for (const std::string& block : c.blocks) {
      std::string group;
      // Take returns true only when the block completed at least one record, and then fills group
      // with the finished records.
      if (pending.Take(block, group))
        groups.push_back(group);
    }
    EXPECT_EQ(groups, c.groups) << c.name;
    EXPECT_EQ(pending.Size(), c.held) << c.name;
  }
}

}  // namespace
