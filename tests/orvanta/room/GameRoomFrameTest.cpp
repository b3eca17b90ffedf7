// The game room played end to end: the game-server peer on loopback, the main frame's link and
// dispatcher, the frame's room actions, the room and a real board model. The game clock moves
// only with the manual clock.

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <platform/sound.h>
#include <platform/time.h>

#include "FrameRoomFixture.h"
#include "orvanta/connection/SessionRecord.h"
#include "orvanta/lobby/OpenRoomDlg.h"
#include "orvanta/lobby/ReceivedMessageDlg.h"
#include "orvanta/lobby/UserRecordDlg.h"
#include "orvanta/room/RoomChat.h"
#include "peers/orvanta/PeerAnswers.h"

namespace {

// ModelBoard is the board; the frame is the room's host.
class GameRoomFrameTest : public FrameRoomTest {
protected:

  // Waits for the next room request (major 4) with minor and flag after the ones already waited
  // for, and returns its payload.
  std::string WaitFor(int minor, const std::string& flag = "1") {
    std::size_t& taken = m_taken[std::to_string(minor) + "/" + flag];
    std::string found;
    const bool arrived = PumpUntil([&] {
      std::size_t seen = 0;
      for (const PeerRecord& r : peer.Records())
        if (r.minor == std::to_string(minor) && r.flag == flag && r.major == "4" && seen++ == taken)
          found = r.payload;
      return seen > taken;
    });
    if (arrived) ++taken;
    return found;
  }
  std::map<std::string, std::size_t> m_taken;
  void Enter(const std::string& role) {
    Server(52, "|12|");
    Server(53, "|12|hc|carol|Carol|3k|1|" + role + "|1|");
    // The frame's own room view (its board control is not registered here) must not take over.
    ASSERT_EQ(&*m_room, frame->GetGameRoom());
    ASSERT_EQ("|k|12|POM|", WaitFor(11));
  }
  void Clock(int seconds) { platform::Clock::Advance(static_cast<std::uint64_t>(seconds) * 1000); }
  std::string Pane(int pane) { return room().GetPaneText(pane).str(); }
  std::string Saved(const std::string& name) const {
    std::ifstream in(m_folder.Path() + "/gibo/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

};

constexpr const char* kEvenStart = "|a|b|1|hc|carol|c3|3k|hl|lee|l3|4k|0|6.5|60|10|2|";

}  // namespace

TEST_F(GameRoomFrameTest, AWholeEvenGameThroughTheServer) {
  Enter("3");
  EXPECT_EQ(CMainFrame::kGameRoomView, frame->GetActiveViewId());
  EXPECT_EQ(0x42, room().GetRoomState());
  Server(510, "||");
  EXPECT_FALSE(frame->IsDeferringMoves());

  Server(512, kEvenStart);
  EXPECT_EQ("Even(6.5)", Pane(CGameRoom::kCondition));
  EXPECT_EQ("The match has started.", Pane(CGameRoom::kMessage));
  EXPECT_EQ("|k|12|O|", WaitFor(11));
  EXPECT_EQ(0x42, room().GetRoomState());

  // The user's click goes to the server as the move record; the server's echo places it.
  room().OnBoardPosition(3, 15);
  EXPECT_EQ("|k|12|B[pd]|BL[80]|", WaitFor(14));
  Server(514, "|a|b|1|B[pd]|BL[80]|");
  Server(514, "|a|b|2|W[aa]|WL[78]|");
  Server(514, "|a|b|3|B[ba]|BL[79]|");
  Server(514, "|a|b|4|W[dd]|WL[77]|");
  Server(514, "|a|b|5|B[ab]|BL[75]|");
  ASSERT_TRUE(PumpUntil([&] { return room().GetMoveCounter() == 5; }));
  EXPECT_EQ(2, board.Cell(3, 15));
  EXPECT_EQ(0, board.Cell(0, 0));
  EXPECT_EQ("1", Pane(CGameRoom::kWhiteCaptured));
  EXPECT_EQ("am.wav", platform::SoundCalls().back().sound);

  // White's clock runs through its main time into the periods.
  Clock(57);
  EXPECT_EQ("0", Pane(CGameRoom::kWhiteMain));
  EXPECT_EQ("9s ", Pane(CGameRoom::kWhiteSeconds));
  Clock(10);
  EXPECT_EQ(" 1 **", Pane(CGameRoom::kWhitePeriods));
  Server(514, "|a|b|6|W[tt]|WL[7]|");
  room().SendPass();
  ASSERT_TRUE(PumpUntil([&] { return Payloads(14).size() == 2; }));
  EXPECT_EQ("|k|12|B[tt]|BL[75]|", Payloads(14)[1]);
  Server(514, "|a|b|7|B[tt]|BL[75]|");

  std::string owners(361, '0');
  Server(545, "|a|b|1|RE[B+4.5]|" + owners + "|60|3|50|2|6.5|");
  ASSERT_TRUE(PumpUntil([&] { return room().GetRoomState() == 0x50; }));
  EXPECT_TRUE(Shown("Counting is completed.\n"));
  EXPECT_NE(std::string::npos, room().GetChatText().str().find("Result:B won by 4.5\r\n"));
  // The finished game's file, byte for byte: its lines end with CR LF.
  EXPECT_EQ("(;FF[4]GM[1]SZ[19]\r\n"
            "PB[hc:carol:c3:3k]\r\n"
            "PW[hl:lee:l3:4k]\r\n"
            "RE[B+4.5]\r\n"
            "TM[60]OT[10:2]DT[2026-12-09]KM[6.5]HA[0]\r\n"
            ";B[pd]BL[80];W[aa]WL[78];B[ba]BL[79];W[dd]WL[77]\r\n"
            ";B[ab]BL[75];W[tt]WL[7];B[tt]BL[75])",
            Saved("carol_lee"));

  // A second game against lee in the same room: its record gets a name of its own, and the first
  // stays whole beside it.
  const std::string first = Saved("carol_lee");
  Server(510, "||");
  Server(512, kEvenStart);
  Server(514, "|a|b|1|B[qq]|BL[80]|");
  ASSERT_TRUE(PumpUntil([&] { return room().GetMoveCounter() == 1; }));
  script.answers["Do you wish to resign without counting?"] = IDYES;
  frame->AskResign();
  EXPECT_EQ("|k|12|", WaitFor(43));
  Server(543, "|a|b|x|carol|");
  ASSERT_TRUE(PumpUntil([&] { return room().GetRoomState() == 0x50; }));
  EXPECT_EQ(first, Saved("carol_lee"));
  CGiboRecord second;
  ASSERT_TRUE(second.SetText(Saved("carol_lee(2)").c_str()));
  EXPECT_STREQ("RE[W+R]", second.GetResult());
  EXPECT_STREQ(";B[qq]BL[80]", second.GetMoves());
}

TEST_F(GameRoomFrameTest, UndoRefusedAndAccepted) {
  Enter("3");
  Server(510, "||");
  Server(512, kEvenStart);
  Server(514, "|a|b|1|B[pd]|BL[80]|");
  Server(514, "|a|b|2|W[dd]|WL[80]|");
  ASSERT_TRUE(PumpUntil([&] { return room().GetMoveCounter() == 2; }));

  // The opponent asks; the user says no.
  script.answers["Opponent requests undo(retraction).\nDo you agree?"] = IDNO;
  Server(516, "|a|b|");
  EXPECT_EQ("|a|b|0|", WaitFor(16, "2"));
  EXPECT_TRUE(room().IsClockRunning());

  // The user asks; the server refuses, then agrees to take the white move back.
  script.answers["Do you wish to request undoing your last move?"] = IDYES;
  frame->AskUndo();
  EXPECT_EQ("|k|12|", WaitFor(15));
  EXPECT_FALSE(room().IsClockRunning());
  Server(515, "|a|b|0|");
  EXPECT_EQ("Request for retraction has been rejected.", Pane(CGameRoom::kMessage));
  EXPECT_TRUE(room().IsClockRunning());
  EXPECT_FALSE(frame->IsUndoPending());
  frame->AskUndo();
  Server(515, "|a|b|1|2|");
  ASSERT_TRUE(PumpUntil([&] { return room().GetMoveCounter() == 1; }));
  EXPECT_EQ(0, board.Cell(3, 3));
  EXPECT_EQ(";B[pd]BL[80]", std::string(record.GetMoves()));

  // An undo agreed between the user's move and its echo takes the move with it: the echo will
  // not come, and the user's next move goes out.
  Server(514, "|a|b|2|W[dd]|WL[80]|");
  room().OnBoardPosition(15, 15);
  ASSERT_TRUE(PumpUntil([&] { return Payloads(14).size() == 1; }));
  Server(515, "|a|b|1|2|");
  ASSERT_TRUE(PumpUntil([&] { return room().GetMoveCounter() == 1; }));
  room().OnBoardPosition(15, 16);
  EXPECT_TRUE(PumpUntil([&] { return Payloads(14).size() == 2; }));
}

TEST_F(GameRoomFrameTest, PauseContinueAndResignation) {
  Enter("3");
  Server(510, "||");
  Server(512, kEvenStart);
  script.answers["Opponent requests a pause game.\nDo you agree?"] = IDYES;
  Server(524, "|a|b|");
  EXPECT_EQ("|a|b|1|", WaitFor(24, "2"));
  Server(523, "|a|b|1|");
  EXPECT_TRUE(frame->IsPaused());
  EXPECT_EQ("In Recess", Pane(CGameRoom::kStatus));
  EXPECT_FALSE(room().IsClockRunning());

  script.answers["Do you wish to continue the game?"] = IDYES;
  frame->AskPauseOrContinue();
  EXPECT_EQ("|k|12||0|", WaitFor(25));
  Server(525, "|a|b|1|");
  EXPECT_FALSE(frame->IsPaused());
  EXPECT_EQ(0x42, room().GetRoomState());
  EXPECT_TRUE(room().IsClockRunning());

  script.answers["Do you wish to resign without counting?"] = IDYES;
  frame->AskResign();
  EXPECT_EQ("|k|12|", WaitFor(43));
  Server(543, "|a|b|x|carol|");
  ASSERT_TRUE(PumpUntil([&] { return room().GetRoomState() == 0x50; }));
  EXPECT_EQ("W won by KO.", Pane(CGameRoom::kStatus));
  EXPECT_TRUE(Shown("lee won without counting."));
  CGiboRecord back;
  ASSERT_TRUE(back.SetText(Saved("carol_lee").c_str()));
  EXPECT_STREQ("RE[W+R]", back.GetResult());

  // The next game ends while lee's request for a pause is still asked: the question is moot, and
  // neither an answer goes out nor the clock starts again.
  Server(510, "||");
  Server(512, kEvenStart);
  const std::size_t answers = Payloads(24).size();
  peer.SendOnCue("pause asked", {{GameServerPeer::Record(5, 43, "|a|b|x|lee|"), 0}});
  script.onMessageBox = [&](const std::string& text) {
    if (text != "Opponent requests a pause game.\nDo you agree?") return;
    peer.Cue("pause asked");
    PumpUntil([&] { return room().GetRoomState() == 0x50; });
  };
  Server(524, "|a|b|");
  ASSERT_TRUE(PumpUntil([&] { return Shown("carol won without counting."); }));
  PumpFor(100);
  EXPECT_EQ(answers, Payloads(24).size());
  EXPECT_FALSE(room().IsClockRunning());
  script.onMessageBox = nullptr;
}

TEST_F(GameRoomFrameTest, AnObserverGetsTheMovesSoFarAndMovesThatArriveWhileLoading) {
  Enter("2");
  EXPECT_EQ(0x102, room().GetRoomState());
  EXPECT_TRUE(frame->IsDeferringMoves());
  Server(511, "|POM|A|hb|kim|k3|5d|hw|lee|l3|6d|1|hc|carol|Carol|3k|3|");
  EXPECT_EQ("kim", Pane(CGameRoom::kBlackName));

  // Twenty moves arrive before the room's data: none is lost, and they play in order after it.
  const char* points[] = {"qq", "cc", "qc", "cq", "jj", "dj", "pj", "jd", "jp", "fc",
                          "nc", "cf", "cn", "fq", "nq", "qf", "qn", "kk", "hh", "hk"};
  for (int i = 0; i < 20; ++i) {
    std::string colour = i % 2 == 0 ? "W" : "B";
    Server(514, "|a|b|" + std::to_string(i + 4) + "|" + colour + "[" + points[i] + "]|" + colour + "L[60]|");
  }
  ASSERT_TRUE(PumpUntil([&] { return frame->GetDeferredMoveCount() == 20; }));
  EXPECT_EQ(0, room().GetMoveCounter());

  Server(59, "|FF[4];GM[1];SZ[19];PB[hb:kim:k3:5d];PW[hw:lee:l3:6d];RE[?];TM[60];OT[10:2];DT[2026-12-09];"
             "KM[6.5];HA[0]|");
  Server(510, "|;B[pd]BL[80];W[dd]WL[70];B[pp]BL[75]|");
  ASSERT_TRUE(PumpUntil([&] { return room().GetMoveCounter() == 3; }));
  EXPECT_EQ(2, board.Cell(15, 15));
  EXPECT_FALSE(frame->IsDeferringMoves());
  Clock(1);  // the deferred-move timer
  ASSERT_TRUE(PumpUntil([&] { return room().GetMoveCounter() == 23; }));
  EXPECT_EQ(4, board.Cell(16, 16));   // the first queued move
  EXPECT_EQ(2, board.Cell(10, 7));    // the last queued move
  EXPECT_EQ(23, record.GetTotalMoves());
  EXPECT_EQ("", Pane(CGameRoom::kMessage));  // observers get no turn texts

  // A memo question, then the operator's notice, comes in one read with the game's next moves:
  // the moves are on the board while it is open, not once it is read.
  const char* more[] = {"ab", "ba", "as", "sb", "bs", "rr"};
  int moves = 23;
  int seenWhileOpen = -1;
  const auto watch = [&] {
    PumpUntil([&] { return room().GetMoveCounter() == moves; }, 2000);
    seenWhileOpen = room().GetMoveCounter();
  };
  CSlowReader reader(script);
  platform::ScopedUiScript slow(&reader);
  reader.whileOpen = [&](const std::string&) { watch(); };
  script.answerDialog = [&](UINT, CWnd*) -> INT_PTR { return watch(), IDOK; };
  for (std::string read :
       {GameServerPeer::Record(1, 13, "|1|d1|kim|Kim|hello|"), GameServerPeer::Record(1, 6, "|1|o|x|y|Soon.|")}) {
    for (int i = 0; i < 3; ++i) {
      const std::string colour = moves++ % 2 ? "W" : "B";
      read += GameServerPeer::Record(5, 14, "|a|b|" + std::to_string(moves) + "|" + colour + "[" + more[moves - 24] + "]|" +
                                                colour + "L[50]|");
    }
    seenWhileOpen = -1;
    peer.Send({{read, 0}});
    ASSERT_TRUE(PumpUntil([&] { return seenWhileOpen >= 0 && room().GetMoveCounter() == moves; }));
    EXPECT_EQ(moves, seenWhileOpen);
  }
}

TEST_F(GameRoomFrameTest, FullScreenInTheGameRoomOnlyMaximisesElsewhere) {
  EXPECT_EQ(768, CMainFrame::FullScreenHeight(1024));
  EXPECT_EQ(600, CMainFrame::FullScreenHeight(800));
  // Outside the game room F11 maximises and restores.
  frame->ToggleFullScreen();
  EXPECT_TRUE(::IsZoomed(frameHandle()));
  frame->ToggleFullScreen();
  EXPECT_FALSE(::IsZoomed(frameHandle()));
  EXPECT_FALSE(frame->IsFullScreen());
  // Maximised by the window manager's button, the first F11 restores it.
  ::ShowWindow(frameHandle(), SW_SHOWMAXIMIZED);
  frame->ToggleFullScreen();
  EXPECT_FALSE(::IsZoomed(frameHandle()));

  Enter("3");
  CRect before;
  frame->GetWindowRect(&before);
  // The frame's menu bar goes with the caption and comes back with it.
  const HMENU menu = ::GetMenu(frameHandle());
  ASSERT_NE(nullptr, menu);
  const int items = ::GetMenuItemCount(menu);
  frame->ToggleFullScreen();
  EXPECT_TRUE(frame->IsFullScreen());
  EXPECT_EQ(0u, frame->GetStyle() & WS_CAPTION);
  EXPECT_EQ(nullptr, ::GetMenu(frameHandle()));
  CRect full;
  frame->GetWindowRect(&full);
  int width = ::GetSystemMetrics(SM_CXFULLSCREEN);
  EXPECT_EQ(CRect(0, 0, width, CMainFrame::FullScreenHeight(width)), full);
  // No border is left around the room: the client area is the whole screen.
  CRect client;
  frame->GetClientRect(&client);
  EXPECT_EQ(full.Size(), client.Size());
  // Ended in Big Screen, the program starts again at the size it goes back to.
  EXPECT_EQ(CSettingFiles::FormatFrameSize(FALSE, before.Width(), before.Height()), frame->GetPresentSizeSetting());
  frame->ToggleFullScreen();
  CRect after;
  frame->GetWindowRect(&after);
  EXPECT_EQ(before, after);
  EXPECT_NE(0u, frame->GetStyle() & WS_CAPTION);
  EXPECT_NE(0u, frame->GetStyle() & WS_THICKFRAME);
  EXPECT_EQ(menu, ::GetMenu(frameHandle()));
  EXPECT_EQ(items, ::GetMenuItemCount(menu));

  // Maximised, Big Screen and back: maximised again, over the size it had before.
  ::ShowWindow(frameHandle(), SW_SHOWMAXIMIZED);
  CRect maximised;
  frame->GetWindowRect(&maximised);
  frame->ToggleFullScreen();
  ASSERT_TRUE(frame->IsFullScreen());
  frame->ToggleFullScreen();
  EXPECT_TRUE(::IsZoomed(frameHandle()));
  frame->GetWindowRect(&after);
  EXPECT_EQ(maximised, after);
  WINDOWPLACEMENT placement{};
  ::GetWindowPlacement(frameHandle(), &placement);
  EXPECT_EQ(before, CRect(placement.rcNormalPosition));

  // The link lost in Big Screen: the start screen comes with its caption and menu bar (File >
  // connect is there), in the frame's former state, and F11 there restores the former size.
  frame->ToggleFullScreen();
  ASSERT_TRUE(frame->IsFullScreen());
  peer.CloseConnection();
  ASSERT_TRUE(PumpUntil([&] { return !frame->IsConnected() && frame->GetActiveViewId() == CMainFrame::kStartView; }));
  EXPECT_FALSE(frame->IsFullScreen());
  EXPECT_NE(0u, frame->GetStyle() & WS_CAPTION);
  EXPECT_EQ(menu, ::GetMenu(frameHandle()));
  EXPECT_TRUE(::IsZoomed(frameHandle()));
  frame->ToggleFullScreen();
  EXPECT_FALSE(::IsZoomed(frameHandle()));
  frame->GetWindowRect(&after);
  EXPECT_EQ(before, after);
}

TEST_F(GameRoomFrameTest, DrawAndPassFromTheMenuButtons) {
  Enter("3");
  Server(510, "||");
  Server(512, kEvenStart);
  // The invite button asks for the users of the waiting room the room was joined from.
  frame->OnMenuButton(1201);
  ASSERT_TRUE(PumpUntil([&] {
    for (const PeerRecord& r : peer.Records())
      if (r.Is(3, 3)) return true;
    return false;
  }));
  EXPECT_EQ("|k|5|", peer.Records().back().payload);
  // The pass button sends the pass node with the time left.
  frame->OnMenuButton(1245);
  frame->OnMenuButton(1245);  // pressed twice before the echo: one pass goes out
  EXPECT_EQ("|k|12|B[tt]|BL[80]|", WaitFor(14));
  // Its echo passes the turn: a second press while white is to play sends nothing, and once
  // white has moved the button passes again.
  Server(514, "|a|b|1|B[tt]|BL[80]|");
  frame->OnMenuButton(1245);
  EXPECT_EQ("It is not your turn.", Pane(CGameRoom::kMessage));
  Server(514, "|a|b|2|W[dd]|WL[80]|");
  frame->OnMenuButton(1245);
  ASSERT_TRUE(PumpUntil([&] { return Payloads(14).size() == 2; }));
  EXPECT_EQ("|k|12|B[tt]|BL[80]|", Payloads(14)[1]);
  // The opponent asks for a draw: refused, the clock runs on.
  script.answers["Opponent asks a drawn game.\nDo you agree?"] = IDNO;
  Server(520, "|a|b|");
  EXPECT_EQ("|a|b|0|", WaitFor(20, "2"));
  EXPECT_TRUE(room().IsClockRunning());
  // The user asks through the draw button; the clock stops until the answer.
  script.answers["Do you wish to ask a drawn play?"] = IDYES;
  frame->OnMenuButton(1035);
  EXPECT_EQ("|k|12|", WaitFor(19));
  EXPECT_FALSE(room().IsClockRunning());
  Server(519, "|a|b|1|");
  ASSERT_TRUE(PumpUntil([&] { return room().GetRoomState() == 0x50; }));
  EXPECT_EQ("Drawn Game", Pane(CGameRoom::kStatus));
  EXPECT_TRUE(Shown("The match is drawn."));
  EXPECT_NE(std::string::npos, Saved("carol_lee").find("RE[V]"));
  // In the next match the opponent asks and resigns while the question is open: nothing answers
  // a game that is over. The match after asks again, and the Yes goes out.
  CSlowReader reader(script);
  platform::ScopedUiScript slow(&reader);
  reader.whileOpen = [&](const std::string& text) {
    if (text == "Opponent asks a drawn game.\nDo you agree?") Server(543, "|a|b|x|lee|");
  };
  Server(512, kEvenStart);
  Server(520, "|a|b|");
  reader.whileOpen = nullptr;
  EXPECT_FALSE(room().IsClockRunning());
  Server(512, kEvenStart);
  script.answers["Opponent asks a drawn game.\nDo you agree?"] = IDYES;
  Server(520, "|c|d|");
  EXPECT_EQ("|c|d|1|", WaitFor(20, "2"));
}

// The room's questions are put while the server goes on: a room the user is taken out of while
// one is open takes the question with it, and nothing goes out for the answer. Back in a room,
// the same command asks and sends again.
TEST_F(GameRoomFrameTest, ARoomLeftWhileItsQuestionIsOpenGetsNoRequest) {
  CSlowReader reader(script);
  platform::ScopedUiScript slow(&reader);
  const struct {
    const char* question;
    std::function<void()> ask;
    const char* minor;
  } commands[] = {
      {"Do you wish to ask a drawn play?", [&] { frame->AskDraw(); }, "19"},
      {"Do you wish to resign without counting?", [&] { frame->AskResign(); }, "43"},
      {"Do you wish to request undoing your last move?", [&] { frame->AskUndo(); }, "15"},
      {"Do you wish to designate captured stones?", [&] { frame->AskEnd(); }, "21"},
      {"Do you wish to request a pause play?", [&] { frame->AskPauseOrContinue(); }, "23"},
      {"Do you want counting?", [&] { frame->AskCounting(); }, "44"},
      {"Do you wish to leave the game room?", [&] { frame->LeaveRoom(); }, "4"},
  };
  int number = 20;
  const auto enter = [&] {
    const std::string room = std::to_string(++number);
    Server(52, "|" + room + "|");
    Server(53, "|" + room + "|hc|carol|Carol|3k|1|3|1|");
    Server(510, "||");
    Server(512, kEvenStart);
    return PumpUntil([&] { return frame->IsInRoom(); });
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.question);
    script.answers[command.question] = IDYES;
    ASSERT_TRUE(enter());
    // A new match begun in the same room while the question is open takes the question with it:
    // the Yes asks nothing of the new game.
    const std::size_t matched = peer.RecordCount();
    reader.whileOpen = [&](const std::string& text) {
      if (text == command.question) Server(512, kEvenStart);
    };
    command.ask();
    reader.whileOpen = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
      for (const PeerRecord& r : peer.RecordsSince(matched))
        if (r.minor == "11") return true;  // the new match's "O"
      return false;
    }));
    PumpFor(100);
    for (const PeerRecord& r : peer.RecordsSince(matched)) EXPECT_NE(command.minor, r.minor) << r.payload;
    if (std::string(command.minor) != "4") {
      // The game ends while its question is open (the opponent resigns): the Yes asks nothing of
      // a game that is over; the next match takes the room on.
      const std::size_t resigned = peer.RecordCount();
      reader.whileOpen = [&](const std::string& text) {
        if (text != command.question) return;
        Server(543, "|a|b|x|lee|");
        PumpUntil([&] { return room().GetRoomState() == 0x50; });
      };
      command.ask();
      reader.whileOpen = nullptr;
      PumpFor(100);
      for (const PeerRecord& r : peer.RecordsSince(resigned)) EXPECT_NE(command.minor, r.minor) << r.payload;
      const std::size_t rematched = peer.RecordCount();
      Server(512, kEvenStart);
      ASSERT_TRUE(PumpUntil([&] {
        for (const PeerRecord& r : peer.RecordsSince(rematched))
          if (r.minor == "11") return true;  // the next match's "O"
        return false;
      }));
    }
    const std::size_t before = peer.RecordCount();
    reader.whileOpen = [&](const std::string& text) {
      if (text != command.question) return;
      peer.Send({{GameServerPeer::Record(5, 4, "|" + std::to_string(number) + "||3|carol|"), 0}});
      PumpUntil([&] { return !frame->IsInRoom(); });
    };
    command.ask();
    reader.whileOpen = nullptr;
    // The user is on his way back to the waiting room; nothing went to the room he left, nor
    // does an invitation from the room's window that is still open.
    ASSERT_TRUE(PumpUntil([&] { return peer.RecordCount() > before; }));
    frame->SendInvite("5", "cy", "a game?", "");
    frame->FlushRequests();
    PumpFor(100);
    for (const PeerRecord& r : peer.RecordsSince(before)) EXPECT_EQ("3", r.major) << r.minor << " " << r.payload;
    // In the next room the command's request (beside the entry's own) names that room.
    ASSERT_TRUE(enter());
    const std::string prefix = "|k|" + std::to_string(number) + "|";
    const std::size_t again = peer.RecordCount();
    command.ask();
    EXPECT_TRUE(PumpUntil([&] {
      for (const PeerRecord& r : peer.RecordsSince(again))
        if (r.payload.rfind(prefix, 0) == 0 && r.minor != "9" && r.minor != "10" && r.minor != "11") return true;
      return false;
    }));
    if (std::string(command.question) == "Do you wish to leave the game room?") {
      // On the way out, before the server's word, the room's chat and its invite button go
      // nowhere.
      frame->SendChatLine((prefix + "bye|").c_str());
      frame->OnMenuButton(1201);
      frame->FlushRequests();
      PumpFor(100);
      for (const PeerRecord& r : peer.RecordsSince(again)) EXPECT_TRUE(r.minor != "6" && r.minor != "3") << r.payload;
    }
    Server(54, prefix + "3|carol|");
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsInRoom(); }));
  }
}

// Every request a person makes in the game room, refused in its answer's own field where the
// answer has one and then failed by a failure reply: after each the room works on (a clock the
// request stopped runs again), and the person's chat line, his move on his turn and the same
// request again go out, the peer checking each against the room it keeps him in. Then the same
// in the waiting room he goes back to: a chat line and the same request again.
TEST_F(GameRoomFrameTest, EveryRequestRefusedOrFailedLeavesThePersonAbleToGoOn) {
  struct Row {
    const char* name;
    int minor;         // the request's minor
    bool answerField;  // its answer can refuse it in field 2
    bool stopsClock;
    std::function<void()> ask;
  };
  int moves = 0;
  const auto point = [](int k, bool white) {
    return std::pair<short, short>{static_cast<short>(4 * (k / 19) + (white ? 2 : 0)), static_cast<short>(k % 19)};
  };
  const Row rows[] = {
      {"move", 14, false, false, [&] { room().OnBoardPosition(point(moves, false).first, point(moves, false).second); }},
      {"pass", 14, false, false, [&] { frame->OnMenuButton(1245); }},
      {"undo", 15, true, true, [&] { frame->OnMenuButton(1037); }},
      {"draw", 19, true, true, [&] { frame->OnMenuButton(1035); }},
      {"end", 21, true, true, [&] { frame->OnMenuButton(1203); }},
      {"pause", 23, true, true, [&] { frame->OnMenuButton(1209); }},
      {"replay", 27, true, false, [&] { frame->OnMenuButton(1208); }},
      {"resign", 43, false, false, [&] { frame->OnMenuButton(1202); }},
      {"counting", 44, true, false, [&] { frame->OnMenuButton(1205); }},
      {"leave", 4, false, true, [&] { frame->OnMenuButton(1212); }},
  };
  for (const char* question :
       {"Do you wish to ask a drawn play?", "Do you wish to resign without counting?",
        "Do you wish to request undoing your last move?", "Do you wish to designate captured stones?",
        "Do you wish to request a pause play?", "Do you want counting?", "Do you wish to leave the game room?"})
    script.answers[question] = IDYES;
  script.answers["Not now."] = IDRETRY;  // a failed open asks whether to try again
  // Waiting room 1 is shown when the server seats the person in room 12 (as a match does, without
  // a join of his): it is the room's home, which he goes back to.
  frame->RememberWaitingRoom(1, "k", "Free");
  frame->GetLoginRecord()->m_strRoomText5 = "12";
  Server(53, "|12|hc|carol|Carol|3k|1|3|1|");
  ASSERT_EQ("|k|12|POM|", WaitFor(11));
  Server(510, "||");
  Server(512, kEvenStart);
  // The person's requests (major, minor); major 4 stands for the room's category, 4 or 5.
  const auto records = [&](int major, int minor) {
    std::vector<PeerRecord> found;
    for (const PeerRecord& r : peer.Records()) {
      const bool room = major == 4 && (r.major == "4" || r.major == "5");
      if ((room || std::to_string(major) == r.major) && std::to_string(minor) == r.minor && r.flag == "1")
        found.push_back(r);
    }
    return found;
  };
  const auto count = [&](int minor) { return static_cast<long>(records(4, minor).size()); };
  // The request went out; the peer's copy of it.
  const auto asked = [&](int minor, long before) {
    if (!PumpUntil([&] { return count(minor) > before; })) return PeerRecord();
    return records(4, minor).back();
  };
  // The person's chat line and his move on his turn go out; the server echoes the move and white
  // answers it.
  const auto goOn = [&](const std::string& trace) {
    SCOPED_TRACE(trace);
    const long chats = count(6);
    frame->SendChatLine(CRoomChat::Payload(frame->GetRoomPrefix(), "still here"));
    frame->FlushRequests();
    EXPECT_TRUE(PumpUntil([&] { return count(6) > chats; }));
    const long sent = count(14);
    const auto [row, column] = point(moves, false);
    room().OnBoardPosition(row, column);
    ASSERT_TRUE(PumpUntil([&] { return count(14) > sent; }));
    const std::string black = "B[" + CRoomMessages::PointText(column, row).str() + "]";
    const auto [wrow, wcolumn] = point(moves, true);
    const std::string white = "W[" + CRoomMessages::PointText(wcolumn, wrow).str() + "]";
    Server(514, "|a|b|" + std::to_string(2 * moves + 1) + "|" + black + "|BL[80]|");
    Server(514, "|a|b|" + std::to_string(2 * moves + 2) + "|" + white + "|WL[80]|");
    ++moves;
    EXPECT_TRUE(PumpUntil([&] { return room().GetMoveCounter() == 2 * moves; }));
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const bool failure : {false, true}) {
      if (!failure && !row.answerField) continue;
      const long before = count(row.minor);
      row.ask();
      const PeerRecord request = asked(row.minor, before);
      ASSERT_FALSE(request.minor.empty()) << (failure ? "asked again after its refusal" : "asked");
      if (row.stopsClock) {
        EXPECT_FALSE(room().IsClockRunning());
      }
      peer.Send({{failure ? FailureOf(request, "Not now.") : RefusalOf(request), 0}});
      if (failure) {
        EXPECT_TRUE(PumpUntil([&] { return Shown("Not now."); }));
        script.shown.clear();
      }
      EXPECT_TRUE(PumpUntil([&] { return room().IsClockRunning(); })) << "the clock runs again";
      EXPECT_TRUE(frame->IsInRoom());
      goOn(failure ? "after the failure reply" : "after the refusal");
    }
    // The same request once more goes out, and is failed again to leave the room as it was.
    const long before = count(row.minor);
    row.ask();
    const PeerRecord request = asked(row.minor, before);
    ASSERT_FALSE(request.minor.empty()) << "asked a third time";
    peer.Send({{FailureOf(request, "Not now."), 0}});
    EXPECT_TRUE(PumpUntil([&] { return room().IsClockRunning() && Shown("Not now."); }));
    script.shown.clear();
  }

  // Seated in the room, the person looks into another waiting room: no second room opens from
  // there, and the way back into the room leaves it.
  script.answerDialog = [](UINT templateId, CWnd* dialog) -> INT_PTR {
    if (templateId != COpenRoomDlg::kTemplateId) return IDCANCEL;
    dialog->SetDlgItemText(COpenRoomDlg::kTitleEdit, "Again");
    return IDOK;
  };
  frame->OnMenuButton(1192);
  frame->EnterRoomFromStartView("1", "2", "Dan");
  ASSERT_TRUE(PumpUntil([&] { return records(3, 1).size() == 1; }));
  Server(31, "|2|");
  ASSERT_EQ(CMainFrame::kWaitingRoomView, frame->GetActiveViewId());
  frame->OnMenuButton(1196);
  PumpFor(100);
  EXPECT_TRUE(records(4, 2).empty());
  frame->OnMenuButton(1195);
  ASSERT_EQ(CMainFrame::kGameRoomView, frame->GetActiveViewId());

  // Out of the room, back into its waiting room.
  frame->OnMenuButton(1212);
  asked(4, count(4));
  Server(54, "|12||3|carol|");
  ASSERT_TRUE(PumpUntil([&] { return records(3, 1).size() == 2; }));
  Server(31, "|k|");
  ASSERT_EQ(CMainFrame::kWaitingRoomView, frame->GetActiveViewId());
  const struct {
    const char* name;
    int major;  // 4: the room's category
    int minor;
    std::function<void()> ask;
  } lobbyRows[] = {
      {"open a room", 4, 2, [&] { frame->OnMenuButton(1196); }},
      {"record list", 6, 1, [&] { frame->OnMenuButton(1193); }},
  };
  for (const auto& row : lobbyRows) {
    SCOPED_TRACE(row.name);
    for (int round = 0; round < 2; ++round) {
      const std::size_t before = records(row.major, row.minor).size();
      row.ask();
      ASSERT_TRUE(PumpUntil([&] { return records(row.major, row.minor).size() > before; })) << "round " << round;
      const std::size_t entries = records(3, 1).size();
      peer.Send({{FailureOf(records(row.major, row.minor).back(), "Not now."), 0}});
      EXPECT_TRUE(PumpUntil([&] { return Shown("Not now."); }));
      script.shown.clear();
      // A waiting room left for the list is entered again; the server says it is.
      if (row.major == 6) {
        ASSERT_TRUE(PumpUntil([&] { return records(3, 1).size() > entries; }));
        Server(31, "|k|");
      }
      EXPECT_EQ(CMainFrame::kWaitingRoomView, frame->GetActiveViewId());
      const std::size_t chats = records(3, 4).size();
      frame->SendChatLine("|k|still here|");
      frame->FlushRequests();
      EXPECT_TRUE(PumpUntil([&] { return records(3, 4).size() > chats; })) << "round " << round;
    }
  }
  EXPECT_TRUE(peer.PlaceFaults().empty());
}

TEST_F(GameRoomFrameTest, TheRoomClockMessageAndTheSoundCommand) {
  Enter("3");
  Server(510, "||");
  Server(512, kEvenStart);
  ::SendMessage(frameHandle(), CMainFrame::kRoomClockMessage, 0, 0);
  EXPECT_EQ("0 hr 0 min 59 sec", Pane(CGameRoom::kBlackMain));
  // The room's sound command silences the stones; the menu's "Sound" item leaves the room alone.
  ::SendMessage(frameHandle(), WM_COMMAND, CMainFrame::kRoomSoundCommand, 0);
  EXPECT_FALSE(room().IsSoundOn());
  platform::ClearSoundCalls();
  Server(514, "|a|b|1|B[pd]|BL[80]|");
  ASSERT_TRUE(PumpUntil([&] { return room().GetMoveCounter() == 1; }));
  EXPECT_TRUE(platform::SoundCalls().empty());
  // The menu's "Sound" item shows the setting: unchecked while the stones are silent.
  EXPECT_EQ(0, platform::QueryCommandState(frame, CMainFrame::kSoundCommand).check);
  ::SendMessage(frameHandle(), WM_COMMAND, CMainFrame::kSoundCommand, 0);
  EXPECT_TRUE(frame->IsSoundOn());
  EXPECT_FALSE(room().IsSoundOn());
  EXPECT_EQ(1, platform::QueryCommandState(frame, CMainFrame::kSoundCommand).check);

  // A message from lee is open while lee plays on: his move, the room's chat and a user's
  // information are shown at once and carol's turn begins; closed, her move and chat go to room 12.
  peer.SendOnCue("message open",
                 {{GameServerPeer::Record(5, 14, "|a|b|2|W[dd]|WL[78]|"), 0},
                  {GameServerPeer::Record(5, 6, "|a|b|c|lee|e|f|your move|"), 0},
                  {GameServerPeer::Record(10, 3, "|x|12|3400|lee|y|3D|20261209134501|10|1|2|3|0|1|4|2|0|40|6|9||1500|"), 0}});
  bool infoShown = false;
  int movesWhileOpen = -1;
  std::string chatWhileOpen;
  std::string turnWhileOpen;
  script.answerDialog = [&](UINT id, CWnd*) -> INT_PTR {
    if (id == CUserRecordDlg::kTemplateId) infoShown = true;
    if (id != CReceivedMessageDlg::kTemplateId) return IDCANCEL;
    peer.Cue("message open");
    PumpUntil([&] {
      return infoShown && room().GetMoveCounter() == 2 && room().GetChatText().Find("your move") >= 0;
    });
    movesWhileOpen = room().GetMoveCounter();
    chatWhileOpen = room().GetChatText().str();
    turnWhileOpen = Pane(CGameRoom::kMessage);
    return IDCANCEL;
  };
  Server(15, "|2|lee|x|y|read this|");
  ASSERT_TRUE(PumpUntil([&] { return movesWhileOpen >= 0; }));
  EXPECT_EQ(2, movesWhileOpen);
  EXPECT_NE(std::string::npos, chatWhileOpen.find("your move"));
  EXPECT_TRUE(infoShown);
  EXPECT_EQ("It is your turn.", turnWhileOpen);
  room().OnBoardPosition(15, 3);
  ASSERT_TRUE(PumpUntil([&] { return Payloads(14).size() == 1; }));
  EXPECT_EQ(0u, Payloads(14)[0].rfind("|k|12|B[", 0)) << Payloads(14)[0];
  frame->SendChatLine("|k|12|thanks|");
  frame->FlushRequests();
  EXPECT_TRUE(PumpUntil([&] {
    const std::vector<PeerRecord> sent = peer.Records();
    return std::any_of(sent.begin(), sent.end(), [](const PeerRecord& r) { return r.minor == "6" && r.payload == "|k|12|thanks|"; });
  }));

  // A server that sends more moves than any game has: the move is refused, the user told, and
  // the link ends.
  while (record.AppendMove("W[aa]", "WL[1]")) {
  }
  int movesWhenTold = -1;
  script.onMessageBox = [&](const std::string& text) {
    if (text == "The game's record is longer than any game can be.\nThe connection is closed.")
      movesWhenTold = record.GetTotalMoves();
  };
  Server(514, "|a|b|5001|W[ee]|WL[70]|");
  ASSERT_TRUE(PumpUntil([&] { return peer.ClientClosed(); }));
  EXPECT_EQ(CGiboRecord::kNodeLimit, movesWhenTold);
  EXPECT_TRUE(Shown(kDisconnectedMessage));
  script.onMessageBox = nullptr;
}

TEST_F(GameRoomFrameTest, AHandicapGameLostOnTime) {
  Enter("4");
  EXPECT_EQ(0x82, room().GetRoomState());
  Server(510, "||");
  Server(512, "|a|b|1|hl|lee|l3|4k|hc|carol|c3|3k|2|0.5|2|2|1|");
  EXPECT_EQ("2Stones", Pane(CGameRoom::kCondition));
  Server(514, "|a|b|0|B[pd]|BL[0]|");
  Server(514, "|a|b|0|B[dp]|BL[0]|");
  Server(514, "|a|b|1|W[qf]|WL[4]|");
  Server(514, "|a|b|2|B[dd]|BL[4]|");
  ASSERT_TRUE(PumpUntil([&] { return room().GetMoveCounter() == 4; }));
  // The end is agreed, then cancelled: the game restarts from its record, the handicap stones
  // first, with White's clock running again where it stood.
  Server(521, "|a|b|1|");
  ASSERT_TRUE(PumpUntil([&] { return frame->IsEndRequested(); }));
  EXPECT_FALSE(room().IsClockRunning());
  Server(534, "|a|b|1|");
  ASSERT_TRUE(PumpUntil([&] { return !frame->IsEndRequested(); }));
  EXPECT_EQ("Restarting match.", Pane(CGameRoom::kMessage));
  EXPECT_EQ("In Playing", Pane(CGameRoom::kStatus));
  EXPECT_EQ(0x82, room().GetRoomState());
  EXPECT_EQ(4, room().GetMoveCounter());
  EXPECT_EQ((std::vector<int>{2, 2, 4, 2}),
            (std::vector<int>{board.Cell(3, 15), board.Cell(15, 3), board.Cell(5, 16), board.Cell(3, 3)}));
  EXPECT_TRUE(room().IsClockRunning());
  // White's two seconds of main time and two of its only period run out: the client says so.
  Clock(4);
  EXPECT_TRUE(Payloads(38).empty());
  Clock(1);
  EXPECT_EQ("|k|12|2|", WaitFor(38));
  EXPECT_FALSE(room().IsClockRunning());
  Server(538, "|a|b|x|hc|carol|");
  ASSERT_TRUE(PumpUntil([&] { return room().GetRoomState() == 0x90; }));
  EXPECT_EQ("B won by time", Pane(CGameRoom::kStatus));
  CGiboRecord back;
  ASSERT_TRUE(back.SetText(Saved("lee_carol").c_str()));
  EXPECT_STREQ("RE[B+T]", back.GetResult());
  EXPECT_STREQ("AB[pd][dp]", back.GetSetup());
  EXPECT_EQ(4, back.GetTotalMoves());
}

TEST_F(GameRoomFrameTest, APlayerLeavesAndTheUserComesBackIntoTheRecess) {
  Enter("3");
  Server(510, "||");
  Server(512, kEvenStart);
  Server(511, "|O|1|hx|xu|Xu|5k|");
  EXPECT_EQ(1u, room().GetObservers().size());
  // White leaves: the game goes into recess and the clock stops.
  Server(54, "|a|b|hl|lee|x|y|");
  EXPECT_EQ(0x4A, room().GetRoomState());
  EXPECT_FALSE(room().IsSeatTaken(4));
  EXPECT_FALSE(room().IsClockRunning());
  // The observer leaves the list only.
  Server(54, "|a|b|hx|xu|x|y|");
  EXPECT_TRUE(room().GetObservers().empty());
  EXPECT_EQ(0x4A, room().GetRoomState());
  // The user's own entry message again: a re-entry into a game in recess continues it.
  Server(53, "|12|hc|carol|Carol|3k|1|3|1|");
  EXPECT_EQ(0x42, room().GetRoomState());
  EXPECT_TRUE(room().IsClockRunning());
  // The buttons follow the room's phase afterwards, and the status line says so.
  EXPECT_EQ("Playing", Pane(CGameRoom::kMessage));
  EXPECT_TRUE(frame->IsInRoom());
  // The user's own leave message resets the room.
  Server(54, "|a|b|3|carol|x|y|");
  EXPECT_EQ(1, room().GetRoomState());
  EXPECT_FALSE(frame->IsInRoom());
  EXPECT_EQ("", Pane(CGameRoom::kBlackName));
}
