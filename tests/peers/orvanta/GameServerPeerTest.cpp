/*
 * Tests of the game-server peer and of its script: a plain blocking socket client writes
 * hand-built client records (sender 77) and reads back the bytes the peer writes. They check that
 * records split byte by byte or joined in one segment come out whole, that one-time, standing and
 * scripted replies are written in order, that a closed connection is followed by the next, and
 * that the place check names each record that speaks for the wrong place. Because the peer's
 * thread does all socket work, tests wait on WaitForRecords or AllSent before reading its state.
 */
#include "GameServerPeer.h"
#include "GameServerScript.h"
#include "support/ChildProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// A plain blocking client socket on the peer's port.
class RawClient {
public:
  // The connect result is kept rather than asserted, so each test decides how to fail; the
  // 2-second SO_RCVTIMEO makes a recv with nothing to read return -1 instead of hanging, so a
  // missing reply shows as a short read that fails the comparison.
  explicit RawClient(unsigned short port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    timeval timeout{2, 0};
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  }
  ~RawClient() { ::close(m_fd); }
  bool Connected() const { return m_connected; }
  // ASSERT_EQ here returns only from Write, not from the test; a short send still marks the test
  // failed.
  void Write(const std::string& bytes) { ASSERT_EQ(::send(m_fd, bytes.data(), bytes.size(), 0), (ssize_t)bytes.size()); }
  // Reads until at least count bytes came or the stream ends.
  std::string ReadAtLeast(std::size_t count) {
    std::string all;
    char buffer[1024];
    // A receive timeout or error (n < 0) or the end of the stream (n == 0) stops the loop, so the
    // result can be shorter than count.
    while (all.size() < count) {
      const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
      if (n <= 0)
        break;
      all.append(buffer, static_cast<std::size_t>(n));
    }
    return all;
  }
  // True when the server ended the stream.
  bool Ended() {
    char byte;
    // recv returns 0 only at an orderly end; a pending byte is consumed and gives false, and a
    // timeout gives -1, also false.
    return ::recv(m_fd, &byte, 1, 0) == 0;
  }

private:
  int m_fd{-1};
  bool m_connected{false};
};

// The length field is the payload's byte count: ClientRecord(1, 8, "|a|", "\x01") is ESC TAB
// "77/3/1/8/" then the flag byte, "/|a|", ESC LF, and an empty payload gives "77/0/...".
std::string ClientRecord(int major, int minor, const std::string& payload, const std::string& flag = "1") {
  return "\x1b\t77/" + std::to_string(payload.size()) + "/" + std::to_string(major) + "/" + std::to_string(minor) +
         "/" + flag + "/" + payload + "\x1b\n";
}

TEST(GameServerPeerTest, ReadsRecordsSplitAnywhereAndJoinedTogether) {
  GameServerPeer peer;
  // Silences the pairs the peer would otherwise answer by itself (the next test reads a hello and
  // a login reply it never scripted); this client never reads.
  peer.NoReply(0, 1);
  peer.NoReply(1, 1);
  RawClient client(peer.Port());
  ASSERT_TRUE(client.Connected());
  const std::string stream = ClientRecord(0, 1, "|OB_1.5|") + ClientRecord(1, 1, "|a/b|c|") +
                             ClientRecord(1, 8, "|a|", "\x01");
  // One byte at a time, the ESC of each end split from its LF.
  for (char byte : stream) {
    client.Write(std::string(1, byte));
    // The pause gives each byte a good chance of leaving as its own segment, so the peer must join
    // the record across many reads.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(peer.WaitForRecords(3));
  const auto records = peer.Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_TRUE(records[0].Is(0, 1));
  EXPECT_EQ(records[0].sender, "77");
  EXPECT_EQ(records[1].payload, "|a/b|c|");
  EXPECT_EQ(records[2].flag, "\x01");
  EXPECT_EQ(records[2].raw, ClientRecord(1, 8, "|a|", "\x01"));
  // Joined in one segment.
  client.Write(ClientRecord(3, 6, "") + ClientRecord(0, 2, ""));
  ASSERT_TRUE(peer.WaitForRecords(5));
  EXPECT_TRUE(peer.Records()[4].Is(0, 2));
}

TEST(GameServerPeerTest, AnswersHelloAndLoginAndScriptedReplies) {
  GameServerPeer peer;
  // Only the first login is refused; the second falls back to the peer's standard accepted reply,
  // as the reads below expect.
  peer.ReplyOnce(1, 1, {{GameServerPeer::LoginRefused("204", "busy"), 0}});
  RawClient client(peer.Port());
  client.Write(ClientRecord(0, 1, "|OB_1.5|"));
  EXPECT_EQ(client.ReadAtLeast(GameServerPeer::HelloReply().size()), GameServerPeer::HelloReply());
  client.Write(ClientRecord(1, 1, "|a|b|"));
  const std::string refused = GameServerPeer::LoginRefused("204", "busy");
  EXPECT_EQ(client.ReadAtLeast(refused.size()), refused);
  client.Write(ClientRecord(1, 1, "|a|b|"));
  const std::string accepted = GameServerPeer::LoginAccepted();
  EXPECT_EQ(client.ReadAtLeast(accepted.size()), accepted);
  // With the defaults role "3" and notice "Welcome" the payload "|3|Welcome|" is 11 bytes, hence
  // length 11, sender 0 and flag 1.
  EXPECT_EQ(accepted, std::string("\x1b\t0/11/1/1/1/|3|Welcome|\x1b\n"));
}

TEST(GameServerPeerTest, ClosesAndServesTheNextConnection) {
  GameServerPeer peer;
  {
    RawClient first(peer.Port());
    ASSERT_TRUE(first.Connected());
    first.Write(ClientRecord(3, 6, ""));
    ASSERT_TRUE(peer.WaitForRecords(1));
    peer.Send({{GameServerPeer::Record(3, 6, "|hi|"), 0}});
    // The close waits for the queued notice, so the client reads the notice first and only then
    // the end of the stream.
    peer.CloseConnection();
    const std::string notice = GameServerPeer::Record(3, 6, "|hi|");
    EXPECT_EQ(first.ReadAtLeast(notice.size()), notice);
    EXPECT_TRUE(first.Ended());
  }
  RawClient second(peer.Port());
  second.Write(ClientRecord(0, 2, ""));
  ASSERT_TRUE(peer.WaitForRecords(2));
  // Connections are numbered from 0, so the second connection's record carries 1.
  EXPECT_EQ(peer.Records()[1].connection, 1);
  EXPECT_EQ(peer.ConnectionCount(), 2);
}

TEST(GameServerScriptTest, RepliesFillTheClientsFieldsAndTakeTurns) {
  std::istringstream text(
      "# a comment\n"
      "on 1 1 send 1 1 1 |3|hello {id}|\n"
      "on 4 14 send 5 14 1 |a|b|{2n-1}|{2}|{3}|{9}|\n"
      "turn 2 4 14 send 5 14 1 |a|b|{2n}|W[cc]|{x}|\n");
  // In the script {N} is field N of the client's record counted from 0 ("|k|7|B[pd]|BL[80]|" gives
  // {2} = B[pd], {3} = BL[80], and {9} is empty), {2n-1} uses the record's ordinal (1, then 3),
  // {id} is the login's first field, and {x} stays as written.
  GameServerScript script;
  std::string error;
  ASSERT_TRUE(script.Load(text, error)) << error;
  GameServerPeer peer;
  peer.SetPlaceCheck(GameServerPeer::PlaceCheck::kOff);  // moves with no room: only the replies count here
  script.Install(peer);
  RawClient client(peer.Port());
  client.Write(ClientRecord(1, 1, "|amy|pw|"));
  const std::string login = GameServerPeer::Record(1, 1, "|3|hello amy|");
  EXPECT_EQ(client.ReadAtLeast(login.size()), login);
  client.Write(ClientRecord(4, 14, "|k|7|B[pd]|BL[80]|"));
  const std::string first = GameServerPeer::Record(5, 14, "|a|b|1|B[pd]|BL[80]||");
  EXPECT_EQ(client.ReadAtLeast(first.size()), first);
  // The second move gets its echo and the turn's own answer, in that order.
  client.Write(ClientRecord(4, 14, "|k|7|B[dp]|BL[70]|"));
  const std::string second =
      GameServerPeer::Record(5, 14, "|a|b|3|B[dp]|BL[70]||") + GameServerPeer::Record(5, 14, "|a|b|4|W[cc]|{x}|");
  EXPECT_EQ(client.ReadAtLeast(second.size()), second);

  for (const char* bad : {"on 1 1 send 1 1\n", "turn 0 4 14 send 5 14 1 |x|\n", "reply 1 1 send 1 1 1 |x|\n"}) {
    std::istringstream wrong(std::string("\n") + bad);
    GameServerScript other;
    EXPECT_FALSE(other.Load(wrong, error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

TEST(GameServerScriptTest, LinesForOneUserAnswerOnlyThatUsersConnection) {
  std::istringstream text(
      "on 1 1 send 1 1 1 |3|hello|\n"
      "as hana on 1 1 send 1 1 1 |3|back|1|7|7|2|\n"
      "on 5 14 send 5 14 1 |a|b|{2n-1}|{2}|\n"
      "as hana on 5 14 send 5 14 1 |a|b|{2n+5}|{2}|\n"
      "as hana turn 1 5 14 send 5 14 1 |a|b|8|W[qq]|\n");
  // The "as hana" lines apply only on a connection whose login names hana: her first move gets
  // {2n+5} = 7 and then the turn-1 line's 8 W[qq], while amy gets the general {2n-1} = 1 and
  // nothing more.
  GameServerScript script;
  std::string error;
  ASSERT_TRUE(script.Load(text, error)) << error;
  GameServerPeer peer;
  peer.SetPlaceCheck(GameServerPeer::PlaceCheck::kOff);
  script.Install(peer);
  {
    RawClient hana(peer.Port());
    hana.Write(ClientRecord(1, 1, "|hana|pw|"));
    const std::string login = GameServerPeer::Record(1, 1, "|3|back|1|7|7|2|");
    EXPECT_EQ(hana.ReadAtLeast(login.size()), login);
    hana.Write(ClientRecord(5, 14, "|1|7|B[pp]|BL[60]|"));
    const std::string move =
        GameServerPeer::Record(5, 14, "|a|b|7|B[pp]|") + GameServerPeer::Record(5, 14, "|a|b|8|W[qq]|");
    EXPECT_EQ(hana.ReadAtLeast(move.size()), move);
  }
  // Both of hana's records (login and move) must be recorded before the next connection starts.
  ASSERT_TRUE(peer.WaitForRecords(2));
  // Anyone else gets the general lines only.
  RawClient amy(peer.Port());
  amy.Write(ClientRecord(1, 1, "|amy|pw|"));
  const std::string login = GameServerPeer::Record(1, 1, "|3|hello|");
  EXPECT_EQ(amy.ReadAtLeast(login.size()), login);
  amy.Write(ClientRecord(5, 14, "|1|7|B[pp]|BL[60]|"));
  const std::string move = GameServerPeer::Record(5, 14, "|a|b|1|B[pp]|");
  EXPECT_EQ(amy.ReadAtLeast(move.size()), move);
  // Bad "as" lines: no user, no rule after the user, and an unknown word after it.
  for (const char* bad : {"as\n", "as hana\n", "as hana reply 1 1 send 1 1 1 |x|\n"}) {
    std::istringstream wrong(bad);
    GameServerScript other;
    EXPECT_FALSE(other.Load(wrong, error)) << bad;
  }
}

// A client walked by raw records through the places the peer puts it in: every record that names
// the user's place passes, and each that names another is a fault that says what was expected.
TEST(GameServerPeerTest, ThePlaceCheckFollowsTheUserAndNamesEachRecordForAnotherPlace) {
  GameServerPeer peer;
  // Faults are only kept, so the test reads them from PlaceFaults instead of failing through
  // ReportPlaceFault.
  peer.SetPlaceCheck(GameServerPeer::PlaceCheck::kKeep);
  // The start screen's reply has count 2 and room keys at fields 2 and 5, so the model offers
  // waiting rooms 1 and 2 and nothing else.
  peer.ReplyAlways(3, 6, {{GameServerPeer::Record(3, 6, "|2|1|1|Hanbit|1|2|Eunha|"), 0}});
  peer.ReplyAlways(3, 1, {{GameServerPeer::Record(3, 1, "|x|"), 0}});
  // Field 6 is "3", so the model seats amy as Black in room 7; the reply to 4,4 names amy in field
  // 3, which ends her stay.
  peer.ReplyAlways(4, 3, {{GameServerPeer::Record(5, 3, "|7|h1|amy|amy|5K|1|3|0|"), 0}});
  peer.ReplyAlways(4, 4, {{GameServerPeer::Record(5, 4, "|1|7|3|amy|"), 0}});
  peer.ReplyAlways(7, 1, {{GameServerPeer::Record(7, 1, "|1|10|Club|1|"), 0}});
  // Forum 10 has two entries of five fields: kind 2 with target B10 (a board) and kind 4 with
  // target K10 (a waiting room), which is why entering B10 as a waiting room is the last step's
  // fault.
  peer.ReplyAlways(7, 2, {{GameServerPeer::Record(7, 2, "|10|Club|2|2|Board|2|0|B10|3|Room|4|0|K10|"), 0}});
  peer.ReplyAlways(7, 10, {{GameServerPeer::Record(7, 10, "|10|2|-1|0|"), 0}});
  RawClient client(peer.Port());
  std::size_t sent = 0;
  // Each step: a client record, and the fault it must make ("" for none).
  auto step = [&](const std::string& record, const std::string& fault) {
    client.Write(record);
    // The peer writes its replies before it lets a waiter see the record.
    ASSERT_TRUE(peer.WaitForRecords(++sent));
    const std::vector<std::string> faults = peer.PlaceFaults();
    if (fault.empty()) {
      EXPECT_TRUE(faults.empty()) << record << ": " << (faults.empty() ? "" : faults.back());
    } else {
      ASSERT_EQ(faults.size(), 1u) << record;
      EXPECT_NE(faults[0].find(fault), std::string::npos) << faults[0];
    }
  };
  auto steps = [&](std::initializer_list<std::pair<std::string, std::string>> list) {
    for (const auto& [record, fault] : list) {
      step(record, fault);
      // The first fault ends the list, so later steps are not judged against a model that has
      // already gone wrong.
      if (testing::Test::HasFatalFailure() || !peer.PlaceFaults().empty())
        return;
    }
  };
  steps({{ClientRecord(1, 1, "|amy|pw|"), ""},
         {ClientRecord(3, 6, ""), ""},
         {ClientRecord(3, 1, "|1|"), ""},
         {ClientRecord(3, 3, "|1|5|"), ""},
         {ClientRecord(3, 2, "|1|"), ""},
         {ClientRecord(4, 3, "|1|7||"), ""},
         {ClientRecord(4, 11, "|1|7|POM|"), ""}});
  // An entry naming another room while the user sits in room 7 is taken as a re-entry: the user
  // stays in room 7.
  peer.Send({{GameServerPeer::Record(0, 53, "|\xff\xfe|\xb0|"), 0}});
  // Waits until the entry has been written, so it is in the model before the next client record is
  // checked.
  ASSERT_TRUE(testsupport::ChildProcess::WaitUntil([&] { return peer.AllSent(); }, 3000));
  steps({{ClientRecord(4, 6, "|1|7|hello|"), ""},
         {ClientRecord(4, 4, "|1|7|"), ""},
         {ClientRecord(3, 1, "|1|"), ""},
         {ClientRecord(3, 2, "|1|"), ""},
         {ClientRecord(7, 1, ""), ""},
         {ClientRecord(7, 2, "|10|"), ""},
         {ClientRecord(7, 10, "|10|2|-1|10|LS|||"), ""},
         {ClientRecord(7, 11, "|10|2|5|"), ""},
         {ClientRecord(3, 6, ""), ""},
         {ClientRecord(3, 1, "|B10|"), "enters a forum's board as a waiting room"}});
  // Each fault on a connection of its own.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{ClientRecord(3, 1, "|1|"), ClientRecord(3, 2, "|1|"), ClientRecord(3, 3, "|1|5|")},
       "after waiting room 1 was left"},
      {{ClientRecord(3, 1, "|1|"), ClientRecord(3, 3, "|2|5|")}, "expected waiting room 1"},
      {{ClientRecord(3, 1, "|9|")}, "the start screen offers no waiting room 9"},
      {{ClientRecord(3, 1, "|1|"), ClientRecord(3, 2, "|1|"), ClientRecord(4, 3, "|B10|7||")},
       "a join names the waiting room it is made from (1)"},
      {{ClientRecord(3, 1, "|1|"), ClientRecord(3, 2, "|1|"), ClientRecord(4, 3, "|1|7||"),
        ClientRecord(4, 14, "|1|7|B[dd]|BL[0]|")},
       "a move before the game of room 7 started"},
      {{ClientRecord(3, 1, "|1|"), ClientRecord(3, 2, "|1|"), ClientRecord(4, 3, "|1|7||"),
        ClientRecord(4, 4, "|1|7|"), ClientRecord(4, 6, "|1|7|hi|")},
       "a room request after game room 7 was left"},
      {{ClientRecord(3, 1, "|1|"), ClientRecord(3, 2, "|1|"), ClientRecord(4, 3, "|1|7||"),
        ClientRecord(3, 4, "||7|")},
       "expected game room 7 of waiting room 1"},
  };
  // Each case starts a fresh connection with a login and the start-screen request, then expects
  // exactly one new fault naming the case's text.
  for (const auto& [records, fault] : cases) {
    SCOPED_TRACE(fault);
    peer.CloseConnection();
    RawClient next(peer.Port());
    // Faults build up across connections, so each case counts only the ones it adds.
    const std::size_t before = peer.PlaceFaults().size();
    std::size_t count = peer.RecordCount();
    for (const std::string& record : {ClientRecord(1, 1, "|amy|pw|"), ClientRecord(3, 6, "")}) {
      next.Write(record);
      ASSERT_TRUE(peer.WaitForRecords(++count));
    }
    for (const std::string& record : records) {
      next.Write(record);
      ASSERT_TRUE(peer.WaitForRecords(++count));
    }
    const std::vector<std::string> faults = peer.PlaceFaults();
    ASSERT_EQ(faults.size(), before + 1);
    EXPECT_NE(faults.back().find(fault), std::string::npos) << faults.back();
  }
  // Only the peer's agreement (54) ends a stay: a leave it fails keeps the user in the room, and
  // one it has not answered yet holds the room's requests.
  peer.CloseConnection();
  RawClient last(peer.Port());
  const std::size_t before = peer.PlaceFaults().size();
  std::size_t count = peer.RecordCount();
  const auto write = [&](const std::string& record) {
    last.Write(record);
    ASSERT_TRUE(peer.WaitForRecords(++count));
  };
  for (const std::string& record : {ClientRecord(1, 1, "|amy|pw|"), ClientRecord(3, 6, ""), ClientRecord(3, 1, "|1|"),
                                    ClientRecord(3, 2, "|1|"), ClientRecord(4, 3, "|1|7||")})
    write(record);
  // A failure reply (flag 0) to the leave puts the model back from leaving to seated in room 7, so
  // the chat that follows is not a fault.
  peer.ReplyOnce(4, 4, {{GameServerPeer::Record(5, 4, "|0|You cannot leave now.|", "0"), 0}});
  write(ClientRecord(4, 4, "|1|7|"));
  write(ClientRecord(4, 6, "|1|7|still here|"));
  EXPECT_EQ(peer.PlaceFaults().size(), before);
  // Left unanswered, the next leave keeps the model in the leaving state, so the following chat is
  // the one expected fault.
  peer.NoReply(4, 4);
  write(ClientRecord(4, 4, "|1|7|"));
  write(ClientRecord(4, 6, "|1|7|bye|"));
  ASSERT_EQ(peer.PlaceFaults().size(), before + 1);
  EXPECT_NE(peer.PlaceFaults().back().find("while the leave of game room 7 is unanswered"), std::string::npos)
      << peer.PlaceFaults().back();
}

#ifdef ORVANTA_PEER_SCRIPTS
TEST(GameServerScriptTest, TheDemoScriptLoads) {
  std::ifstream file(ORVANTA_PEER_SCRIPTS "/demo.txt");
  ASSERT_TRUE(file);
  GameServerScript script;
  std::string error;
  EXPECT_TRUE(script.Load(file, error)) << error;
}
#endif

}  // namespace
