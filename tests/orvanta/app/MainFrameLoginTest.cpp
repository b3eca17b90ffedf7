// The main frame logging in against the game-server peer: the login dialog, the bytes on the
// wire, the profile, and the frame's answers to refusals, "already logged in" and the resume
// question.

#include "orvanta/app/MainFrameFixture.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "orvanta/connection/SessionRecord.h"
#include "orvanta/lobby/NoticeDlg.h"
#include "peers/orvanta/RecordFlood.h"
#include "platform/display/XvfbServer.h"
// Last: it brings in Xlib, whose macros would clash with the names above.
#include "platform/dialogs/ScreenPerson.h"

namespace {

// The memory the program holds, in KiB: its resident size, or under the address sanitizer (whose
// quarantine keeps what was freed resident for a while) the heap it has allocated and not freed.
long HeldKiB() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
#endif
}

class MainFrameLoginTest : public MainFrameTest {
protected:
  // From the moment the refusal is shown the server sends chat at full speed, and goes on.
  void FloodFromTheRefusal(const std::string& refusal) {
    script.onMessageBox = [this, refusal](const std::string& text) {
      if (text != refusal || m_flood) return;
      m_before = HeldKiB();
      m_flood = std::make_unique<RecordFlood>(
          peer.ShareConnection(),
          [](long n) { return GameServerPeer::Record(3, 4, "|R1|x|amy|a|b|flood " + std::to_string(n) + "|"); }, 7u);
      m_answered = std::chrono::steady_clock::now();
    };
  }
  // The answered refusal's link ends within a second with memory where it was, and Connect then
  // logs in on a new connection.
  void ExpectTheLinkToEndAndConnectToLogInAgain() {
    ASSERT_TRUE(PumpUntil([&] { return m_flood && m_flood->Finished(); }, 5000));
    EXPECT_LT(std::chrono::steady_clock::now() - m_answered, std::chrono::seconds(1));
    EXPECT_GT(m_flood->Records(), 0);
    EXPECT_LT(HeldKiB() - m_before, 5 * 1024) << "KiB held when the refusal was shown " << m_before;
    EXPECT_FALSE(frame->IsConnected());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);  // the login's wait ended with it
    m_flood.reset();
    const int connections = peer.ConnectionCount();
    script.logins.push_back({"carol", "pw9", 0, IDOK});
    frame->SendMessage(WM_COMMAND, CMainFrame::kConnectCommand);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsConnected() && Pairs(connections).size() >= 6; }));
    EXPECT_EQ(Pairs(connections), (std::vector<std::string>{"0,1", "1,1", "1,11", "0,3", "0,2", "3,6"}));
  }

  std::unique_ptr<RecordFlood> m_flood;
  long m_before{0};
  std::chrono::steady_clock::time_point m_answered;
};

TEST_F(MainFrameLoginTest, TypedIdAndPasswordGoOutWithTheHelloAndThePostLoginRequests) {
  LogIn();
  const auto records = peer.Records();
  ASSERT_EQ(Pairs(), (std::vector<std::string>{"0,1", "1,1", "1,11", "0,3", "0,2", "3,6"}));
  const std::string sender = senderNumber();
  EXPECT_EQ(records[0].raw, "\x1b\t" + sender + "/8/0/1/1/|OB_1.5|\x1b\n");
  EXPECT_EQ(records[1].raw, "\x1b\t" + sender + "/11/1/1/1/|carol|pw9|\x1b\n");
  EXPECT_EQ(records[2].raw, "\x1b\t" + sender + "/4/1/11/1/|15|\x1b\n");
  EXPECT_EQ(records[3].raw, "\x1b\t" + sender + "/4/0/3/1/|00|\x1b\n");
  EXPECT_EQ(records[4].raw, "\x1b\t" + sender + "/0/0/2/1/\x1b\n");
  EXPECT_EQ(records[5].raw, "\x1b\t" + sender + "/0/3/6/1/\x1b\n");

  EXPECT_FALSE(frame->IsConnecting());
  EXPECT_EQ(frame->GetConnectImage(), CMainFrame::kConnectedImage);
  EXPECT_EQ(frame->GetNotice(), "Welcome");
  ASSERT_NE(frame->GetLoginRecord(), nullptr);
  EXPECT_EQ(frame->GetLoginRecord()->m_strRole, "3");
  EXPECT_EQ(frame->GetLoginRecord()->m_strId, "carol");
  EXPECT_TRUE(script.shown.empty());
}

TEST_F(MainFrameLoginTest, TheLoginsWaitEndsWithTheServersNoticeShownOnce) {
  LogIn();
  EXPECT_EQ(CWnd::GetCapture(), frame);
  std::vector<std::string> noticeTexts;
  script.answerDialog = [&](UINT templateId, CWnd* dialog) -> INT_PTR {
    CString text;
    dialog->GetDlgItemText(static_cast<int>(CNoticeDlg::kTextEdit), text);
    if (templateId == CNoticeDlg::kTemplateId)
      noticeTexts.push_back(text.str());
    return IDOK;
  };
  peer.Send({{GameServerPeer::Record(3, 6, "|0|"), 0}});
  ASSERT_TRUE(PumpUntil([&] { return Pairs().back() == "1,13"; }));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(noticeTexts, std::vector<std::string>{"Welcome"});
  EXPECT_EQ(frame->GetCurrentWaitRoom(), -1);
  // The start screen asks again each time it comes back; the notice is not shown again.
  const std::size_t sent = peer.RecordCount();
  peer.Send({{GameServerPeer::Record(3, 6, "|0|"), 0}});
  PumpFor(100);
  EXPECT_EQ(noticeTexts.size(), 1u);
  EXPECT_EQ(peer.RecordCount(), sent);
}

TEST_F(MainFrameLoginTest, ThePasswordIsKeptOnlyWhenSaveIsChecked) {
  LogIn(/*save=*/0);
  EXPECT_EQ(profile.GetProfileString("USER", "ID"), "carol");
  EXPECT_EQ(profile.GetProfileString("USER", "PassWord"), CLoginProfile::kDefaultPassword);
  EXPECT_EQ(profile.GetProfileString("USER", "Save"), "0");

  script.logins.push_back({"carol", "pw9", 1, IDOK});
  frame->RunLoginPass();
  EXPECT_EQ(profile.GetProfileString("USER", "PassWord"), "pw9");
  EXPECT_EQ(profile.GetProfileString("USER", "Save"), "1");

  // The next pass shows what was saved: the ID, the password and the checked box.
  frame->RunLoginPass();
  ASSERT_EQ(script.dialogs.size(), 3u);
  EXPECT_EQ(script.dialogs[1].id, "carol");
  EXPECT_EQ(script.dialogs[1].password, "");
  EXPECT_EQ(script.dialogs[2].id, "carol");
  EXPECT_EQ(script.dialogs[2].password, "pw9");
  EXPECT_EQ(script.dialogs[2].save, 1);
}

TEST_F(MainFrameLoginTest, EntriesTheDialogRefusesSendNothing) {
  script.logins.push_back({"", "pw9", 0, IDOK});
  script.logins.push_back({"ca|rol", "pw9", 0, IDOK});
  script.logins.push_back({"carol", "", 0, IDOK});
  script.logins.push_back({"carol", "p/w", 0, IDOK});
  for (int pass = 0; pass < 4; ++pass)
    frame->RunLoginPass();
  PumpFor(100);
  EXPECT_EQ(script.shown, (std::vector<std::string>{
                              "You did not enter ID.",
                              "You have entered a special character.\nSpecial characters are not available.",
                              "You did not enter PASSWORD.",
                              "You have entered a special character.\nSpecial characters are not available."}));
  EXPECT_EQ(peer.ConnectionCount(), 0);
  EXPECT_EQ(frame->GetServerLink(), nullptr);
  EXPECT_FALSE(frame->IsConnecting());
}

TEST_F(MainFrameLoginTest, CancellingTheLoginDialogConnectsNothing) {
  script.logins.push_back({"carol", "pw9", 1, IDCANCEL});
  frame->RunLoginPass();
  PumpFor(50);
  EXPECT_EQ(peer.ConnectionCount(), 0);
  // Nothing typed is stored either.
  EXPECT_EQ(profile.GetProfileString("USER", "ID"), "");
}

TEST_F(MainFrameLoginTest, ARefusedLoginCancelledSendsTheLogoutAndDropsTheRestOfItsGroup) {
  peer.ReplyOnce(1, 1, {{GameServerPeer::LoginRefused("3", "Wrong password.") +
                             GameServerPeer::WaitingRoomList({"room one"}), 0}});
  peer.ReplyOnce(1, 2, {{GameServerPeer::Record(1, 2, "||"), 0}});
  script.answers["Wrong password."] = IDCANCEL;
  script.logins.push_back({"carol", "pw9", 0, IDOK});
  frame->RunLoginPass();
  ASSERT_TRUE(PumpUntil([&] { return peer.RecordCount() >= 3; }));
  PumpFor(100);
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"0,1", "1,1", "1,2"}));
  EXPECT_EQ(script.shown, std::vector<std::string>{"Wrong password."});
  EXPECT_FALSE(frame->IsConnected());
  EXPECT_FALSE(HasPending("OnWaitingRoomList:|1|1|room one|"));
  for (const CString& call : frame->GetPendingCalls())
    EXPECT_NE(call.Find("OnWaitingRoomList"), 0) << call.str();
  // The logout's reply is read, and the session and its link go with it.
  ASSERT_TRUE(PumpUntil([&] { return peer.ClientClosed(); }, 1000));
  EXPECT_EQ(frame->GetServerLink(), nullptr);
  EXPECT_EQ(frame->GetLoginRecord(), nullptr);
  EXPECT_EQ(script.shown, std::vector<std::string>{"Wrong password."});

  // Refused again; this time no reply comes and the server sends on: the link goes all the same.
  peer.ReplyOnce(1, 1, {{GameServerPeer::LoginRefused("3", "Wrong password."), 0}});
  peer.NoReply(1, 2);
  FloodFromTheRefusal("Wrong password.");
  script.logins.push_back({"carol", "pw9", 0, IDOK});
  frame->SendMessage(WM_COMMAND, CMainFrame::kConnectCommand);
  ExpectTheLinkToEndAndConnectToLogInAgain();
  EXPECT_EQ(Pairs(1), (std::vector<std::string>{"0,1", "1,1", "1,2"}));
}


TEST_F(MainFrameLoginTest, ARefusedLoginRetriedClosesTheLinkAndAsksForTheLoginAgain) {
  peer.ReplyOnce(1, 1, {{GameServerPeer::LoginRefused("3", "Wrong password."), 0}});
  script.answers["Wrong password."] = IDRETRY;
  script.logins.push_back({"carol", "pw9", 0, IDOK});
  script.logins.push_back({"carol", "pw10", 0, IDOK});
  frame->RunLoginPass();
  ASSERT_TRUE(PumpUntil([&] { return peer.ConnectionCount() == 2 && peer.RecordCount() >= 8; }));
  EXPECT_EQ(script.shown, (std::vector<std::string>{"Wrong password.", kDisconnectedMessage}));
  EXPECT_EQ(Pairs(0), (std::vector<std::string>{"0,1", "1,1"}));
  EXPECT_EQ(Pairs(1), (std::vector<std::string>{"0,1", "1,1", "1,11", "0,3", "0,2", "3,6"}));
  EXPECT_EQ(peer.Records()[3].payload, "|carol|pw10|");
  // The closed link went away once its own notification was over.
  EXPECT_EQ(frame->GetRetiredLinkCount(), 0);
}

TEST_F(MainFrameLoginTest, AlreadyLoggedInAnsweredOkReleasesTheOldLoginAndLogsInAgain) {
  peer.ReplyOnce(1, 1, {{GameServerPeer::LoginRefused("204", "Already logged in."), 0}});
  peer.ReplyAlways(1, 8, {{GameServerPeer::Record(1, 8, "|carol|"), 0}});
  script.answers["Already logged in."] = IDOK;
  script.logins.push_back({"carol", "pw9", 0, IDOK});
  frame->RunLoginPass();
  ASSERT_TRUE(PumpUntil([&] { return peer.RecordCount() >= 8; }));
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"0,1", "1,1", "1,8", "1,1", "1,11", "0,3", "0,2", "3,6"}));
  const auto records = peer.Records();
  EXPECT_EQ(records[2].raw, "\x1b\t" + senderNumber() + "/7/1/8/\x01/|carol|\x1b\n");
  EXPECT_EQ(records[3].payload, "|carol|pw9|");
  EXPECT_EQ(script.shown, std::vector<std::string>{"Already logged in."});
  EXPECT_TRUE(frame->IsConnected());
}

TEST_F(MainFrameLoginTest, AlreadyLoggedInCancelledStaysOffline) {
  peer.ReplyOnce(1, 1, {{GameServerPeer::LoginRefused("204", "Already logged in."), 0}});
  script.answers["Already logged in."] = IDCANCEL;
  script.logins.push_back({"carol", "pw9", 0, IDOK});
  // The server sends on from the refusal; nobody would read the link again, so it goes.
  FloodFromTheRefusal("Already logged in.");
  frame->RunLoginPass();
  ASSERT_TRUE(PumpUntil([&] { return !script.shown.empty(); }));
  ExpectTheLinkToEndAndConnectToLogInAgain();
  EXPECT_EQ(Pairs(0), (std::vector<std::string>{"0,1", "1,1"}));
}


// The same refusal on screen, answered by a person's click on Cancel while the server streams:
// the click gets through, and the link ends though the server never stops on its own.
TEST_F(MainFrameLoginTest, AlreadyLoggedInCancelledOnScreenDuringAStreamEndsTheLink) {
  const std::string& display = platform::testing::TestDisplayName();
  if (display.empty())
    GTEST_SKIP() << "no X server";
  peer.ReplyOnce(1, 1, {{GameServerPeer::LoginRefused("204", "Already logged in."), 0}});
  script.logins.push_back({"carol", "pw9", 0, IDOK});
  frame->RunLoginPass();
  ASSERT_TRUE(platform::display::UseX11Display(display.c_str()));
  frame->ShowWindow(SW_SHOW);
  screentest::ScreenPerson person(display);
  ASSERT_TRUE(person.Ready());
  std::atomic<bool> stoppedUnanswered{false};
  std::thread watchdog;
  person.Then([] { return screentest::ShownMessageBox() != nullptr; }, [&] {
    m_flood = std::make_unique<RecordFlood>(
        peer.ShareConnection(),
        [](long n) { return GameServerPeer::Record(3, 4, "|R1|x|amy|a|b|flood " + std::to_string(n) + "|"); }, 11u);
    // A starved click would leave the stream running for ever: it is stopped after a while, and
    // the test fails.
    watchdog = std::thread([&, flood = m_flood.get()] {
      for (int i = 0; i < 300 && !flood->Finished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!flood->Finished()) {
        stoppedUnanswered = true;
        flood->Stop();
      }
    });
  });
  // Clicked once the stream has filled the socket and the frame is reading it.
  person.Then([&] { return m_flood && m_flood->Records() > 2000; },
              [&] { person.Click(screentest::ChildWithText(screentest::ShownMessageBox(), "Cancel")); });
  EXPECT_TRUE(person.Drive([&] { PumpUntil([&] { return m_flood && m_flood->Finished(); }, 30000); }));
  watchdog.join();
  EXPECT_TRUE(m_flood && m_flood->Finished());
  EXPECT_FALSE(stoppedUnanswered) << "the click on Cancel waited for the stream to stop";
  EXPECT_EQ(screentest::ShownMessageBox(), nullptr);
  EXPECT_FALSE(frame->IsConnected());
  EXPECT_EQ(Pairs(0), (std::vector<std::string>{"0,1", "1,1"}));
  m_flood.reset();
  platform::display::UseHeadless();
}

TEST_F(MainFrameLoginTest, AnOutdatedClientIsToldToUpgradeAndSendsNoLogin) {
  peer.ReplyOnce(0, 1, {{GameServerPeer::Record(0, 1, "|99|1.6|http://up.example/|", "0"), 0}});
  script.logins.push_back({"carol", "pw9", 0, IDOK});
  frame->RunLoginPass();
  ASSERT_TRUE(PumpUntil([&] { return !script.shown.empty(); }));
  PumpFor(50);
  EXPECT_EQ(script.shown, std::vector<std::string>{" You must upgrade your program.\n Starting upgrade."});
  EXPECT_EQ(commandLines, std::vector<std::string>{"DownLoad.exe -s \"|1.6|http://up.example/|\""});
  EXPECT_FALSE(::IsWindow(frameHandle()));  // closed without its question
  EXPECT_EQ(Pairs(), std::vector<std::string>{"0,1"});
}

TEST_F(MainFrameLoginTest, ALoginReplyAfterAnUnfinishedGameAsksToResumeIt) {
  const std::string question = "Match was concluded improperly\nDo you wish to move directly to the game room?";
  peer.ReplyOnce(1, 1, {{GameServerPeer::Record(1, 1, "|2|Back again|5|77|12|Room title|"), 0}});
  script.answers[question] = IDYES;
  LogIn();
  ASSERT_TRUE(PumpUntil([&] { return peer.RecordCount() >= 7; }));
  EXPECT_EQ(script.shown, std::vector<std::string>{question});
  EXPECT_TRUE(frame->IsResuming());
  const CSessionRecord* record = frame->GetLoginRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_strRole, "2");
  EXPECT_EQ(record->m_strRoomText7, "5");
  EXPECT_EQ(record->m_strRoomText6, "77");
  EXPECT_EQ(record->m_strRoomText4, "12");
  EXPECT_EQ(record->m_strRoomText1, "Room title");
  EXPECT_EQ(record->m_nRoomNumber, 77);
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"0,1", "1,1", "1,11", "1,13", "0,3", "0,2", "3,6"}));

  // The server's notice after the login takes the user back into the game's room; the memo list,
  // asked for with the login reply, is not asked for again.
  peer.Send({{GameServerPeer::Record(3, 6, "|0|"), 0}});
  ASSERT_TRUE(PumpUntil([&] { return peer.RecordCount() >= 8; }));
  PumpFor(100);
  const auto records = peer.Records();
  EXPECT_EQ(records[7].major + "," + records[7].minor + " " + records[7].payload, "5,3 |5|77|12|");
  EXPECT_EQ(records.size(), 8u);
  EXPECT_FALSE(frame->IsResuming());
  EXPECT_TRUE(frame->IsNoticeShown());

  // The game is chosen again on the next link, which goes before the notice: the session after it
  // joins no room and shows its own notice with its memos.
  peer.ReplyOnce(1, 1, {{GameServerPeer::Record(1, 1, "|2|Back again|5|77|12|Room title|"), 0}});
  LoseLinkAndLogInAgain();
  ASSERT_TRUE(PumpUntil([&] { return frame->IsResuming(); }));
  LoseLinkAndLogInAgain();
  ASSERT_TRUE(PumpUntil([&] { return Pairs(2).size() >= 6; }));
  peer.Send({{GameServerPeer::Record(3, 6, "|0|"), 0}});
  ASSERT_TRUE(PumpUntil([&] { return Pairs(2).size() >= 7; }));
  PumpFor(50);
  EXPECT_EQ(Pairs(2), (std::vector<std::string>{"0,1", "1,1", "1,11", "0,3", "0,2", "3,6", "1,13"}));
  EXPECT_EQ(script.dialogs.back().templateId, CNoticeDlg::kTemplateId);
}

TEST_F(MainFrameLoginTest, DecliningToResumeKeepsOnlyTheRoleAndTheNotice) {
  const std::string question = "Match was concluded improperly\nDo you wish to move directly to the game room?";
  peer.ReplyOnce(1, 1, {{GameServerPeer::Record(1, 1, "|2|Back\tagain|5|77|12|Room title|"), 0}});
  script.answers[question] = IDNO;
  LogIn();
  PumpFor(100);
  EXPECT_FALSE(frame->IsResuming());
  EXPECT_EQ(frame->GetNotice(), "Backagain");
  EXPECT_EQ(frame->GetLoginRecord()->m_strRoomText6, "");
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"0,1", "1,1", "1,11", "0,3", "0,2", "3,6"}));
  // The notice after the login joins no room.
  peer.Send({{GameServerPeer::Record(3, 6, "|0|"), 0}});
  ASSERT_TRUE(PumpUntil([&] { return frame->IsNoticeShown(); }));
  PumpFor(50);
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"0,1", "1,1", "1,11", "0,3", "0,2", "3,6", "1,13"}));

  // The next login offers the game again and the link goes while the question is open: the Yes
  // resumes nothing and asks nothing, on no link, and the person is offline.
  peer.ReplyOnce(1, 1, {{GameServerPeer::Record(1, 1, "|2|Back again|5|77|12|Room title|"), 0}});
  script.answers[question] = IDYES;
  script.onMessageBox = [&](const std::string& text) {
    if (text != question) return;
    peer.CloseConnection();
    PumpUntil([&] { return !frame->IsConnected(); });
  };
  script.logins.push_back({"carol", "pw9", 0, IDOK});
  script.shown.clear();
  peer.CloseConnection();  // the login runs again after the disconnection
  ASSERT_TRUE(PumpUntil([&] { return peer.ConnectionCount() == 2 && Shown(question); }));
  script.onMessageBox = nullptr;
  PumpFor(100);
  // The options went out with the reply, before the question; nothing of the rest of the login.
  for (const std::string& pair : Pairs(1)) EXPECT_TRUE(pair == "0,1" || pair == "1,1" || pair == "1,11") << pair;
  EXPECT_FALSE(frame->IsResuming());
  EXPECT_FALSE(frame->IsConnected());
}

TEST_F(MainFrameLoginTest, APostLoginNoticeAsksForMemosOnlyWithANoticeToShow) {
  peer.ReplyOnce(1, 1, {{GameServerPeer::LoginAccepted("1", ""), 0}});
  LogIn();
  peer.Send({{GameServerPeer::Record(3, 6, "|0|"), 0}});
  ASSERT_TRUE(PumpUntil([&] {
    CString title;
    ::GetWindowText(frameHandle(), title.GetBuffer(64), 64);
    title.ReleaseBuffer();
    return title == "Orvanta 1.5";
  }));
  PumpFor(50);
  // No notice: no dialog, and the memo list is not asked for.
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"0,1", "1,1", "1,11", "0,3", "0,2", "3,6"}));
  EXPECT_FALSE(frame->IsNoticeShown());
  EXPECT_TRUE(script.dialogs.size() == 1);  // the login dialog only
  // A memo arriving afterwards still brings the list.
  peer.Send({{GameServerPeer::Record(1, 15, "|1|"), 0}});
  ASSERT_TRUE(PumpUntil([&] { return Pairs().size() == 7; }));
  EXPECT_EQ(Pairs().back(), "1,13");
}

TEST_F(MainFrameLoginTest, ALoginReplySplitOverTwoSegmentsIsDispatchedOnceWhole) {
  const std::string accepted = GameServerPeer::LoginAccepted("1", "split notice");
  peer.ReplyOnce(1, 1, {{accepted.substr(0, 9), 0}, {accepted.substr(9), 50}});
  LogIn();
  PumpFor(100);
  EXPECT_EQ(frame->GetNotice(), "split notice");
  EXPECT_EQ(frame->GetLoginRecord()->m_strRole, "1");
  // One dispatch of the reply: the options and the three post-login requests once each.
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"0,1", "1,1", "1,11", "0,3", "0,2", "3,6"}));
}

TEST_F(MainFrameLoginTest, RecordsAfterTheHelloAnswerInItsGroupAreDropped) {
  peer.ReplyOnce(0, 1, {{GameServerPeer::HelloReply() + GameServerPeer::WaitingRoomList({"room one"}), 0}});
  LogIn();
  PumpFor(50);
  for (const CString& call : frame->GetPendingCalls())
    EXPECT_NE(call.Find("OnWaitingRoomList"), 0) << call.str();
}

}  // namespace
