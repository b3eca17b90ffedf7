// The login exchange over a real link against the game-server peer on loopback: the bytes the
// client writes, and how the dispatcher handles what the server answers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <platform/messageloop.h>
#include <platform/msgbox.h>
#include <platform/registry.h>
#include <platform/resources.h>
#include <platform/uiscript.h>

#include "orvanta/app/ConnectDlg.h"
#include "orvanta/app/LoginProfile.h"
#include "orvanta/connection/LoginRequests.h"
#include "orvanta/connection/RecordingFrameActions.h"
#include "orvanta/connection/ServerDispatcher.h"
#include "orvanta/connection/ServerLink.h"
#include "orvanta/connection/SessionRecord.h"
#include "peers/orvanta/GameServerPeer.h"

namespace {

// Owns the link the way the main frame does: hello on connect, one group read and dispatched on
// every data event, failure replies handled, and the actions of the login exchange sent for real.
class CLoginHarness : public CWnd, public CRecordingFrameActions {
public:
  // Creates a small overlapped window for the link to be bound to, since the link is built with
  // this object and its socket notifications arrive through the message map below.
  CLoginHarness() { CreateEx(0, nullptr, "frame", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr); }
  // The link goes first, while its window still exists, and only then the window.
  ~CLoginHarness() override {
    m_link.reset();
    DestroyWindow();
  }

  // Each call replaces the session record and the link, and points loginRecord at the new record
  // so the dispatcher reads these credentials through GetLoginRecord. The link starts with no
  // socket; the hello is not sent here but when the connected notification comes back.
  void Connect(unsigned short port, const CString& id = "alice", const CString& password = "pw1") {
    m_login = CSessionRecord(id, password);
    loginRecord = &m_login;
    m_link = std::make_unique<CServerLink>(this, INVALID_SOCKET);
    m_link->Connect("127.0.0.1", port);
  }

  // The base class logs the request first and may keep it in queued, but its answer is ignored:
  // the request goes on the wire only when a link exists and is connected, and FALSE comes back
  // otherwise.
  BOOL QueueRequest(int major, int minor, const CString& payload, const CString& flag) override {
    CRecordingFrameActions::QueueRequest(major, minor, payload, flag);
    if (!m_link || !m_link->IsConnected())
      return FALSE;
    m_link->QueueFrame(0, major, minor, payload, flag);
    return TRUE;
  }
  // Logs "Flush", then pushes every queued frame out on the link, if there is one.
  void FlushRequests() override {
    CRecordingFrameActions::FlushRequests();
    if (m_link)
      m_link->FlushFrames();
  }
  // After logging the reply, the options go out at once: "|15|" becomes the record 4/1/11/1/|15|,
  // the third of the six the first test expects.
  BOOL OnLoginReply(const CString& payload) override {
    CRecordingFrameActions::OnLoginReply(payload);
    Requests().SendOptions("|15|");
    return TRUE;
  }
  // These three send the post-login requests for real; in the order the dispatcher calls them they
  // give the records 0,3 with "|00|", then 0,2, then 3,6.
  void RequestAdvertInfo() override { Requests().RequestAdvertInfo("00"); }
  void RequestWaitRoomList() override { Requests().RequestWaitRoomList(); }
  void SendPostLoginRequest() override { Requests().SendPostLoginRequest(); }
  // Sends the release for the stored id; the already-logged-in test sees it as record 1,8 with
  // flag "\x01" and payload "|alice|".
  void AskLoginRelease() override {
    CRecordingFrameActions::AskLoginRelease();
    Requests().SendLoginRelease(m_login.m_strId);
  }
  // Queues the login again with the stored id and password and flushes at once, which gives the
  // second 1,1 record in the already-logged-in test.
  void OnRelogin() override {
    CRecordingFrameActions::OnRelogin();
    Requests().QueueLogin(m_login.m_strId, m_login.m_strPassword);
    FlushRequests();
  }
  // The logout goes out as record 1,2, the third record in the cancelled-login test.
  void SendLogout() override {
    CRecordingFrameActions::SendLogout();
    Requests().SendLogout(0);
  }

  // The low word of every socket notification, in the order they arrived; the last test looks here
  // for the closed event.
  std::vector<WORD> events;
  int groupsRead{0};

protected:
  DECLARE_MESSAGE_MAP()

  LRESULT OnSocketNotify(WPARAM, LPARAM lParam) {
    // Only the low word of lParam carries the event; the rest is not looked at.
    const WORD event = LOWORD(static_cast<DWORD_PTR>(lParam));
    events.push_back(event);
    // A connected event sends the hello (record 0,1, "|OB_1.5|"); a received event is read only
    // while the link is still connected.
    if (event == CWndSocket::kNotifyConnected)
      Requests().SendHello(0);
    else if (event == CWndSocket::kNotifyReceived && m_link && m_link->IsConnected())
      ReadAndDispatch();
    return 0;
  }

private:
  // Built anew on each call over whatever link is current, so it follows the link that Connect put
  // in place.
  CLoginRequests Requests() { return CLoginRequests(m_link.get()); }
  // An empty group is skipped and not counted; only a group that holds something reaches the
  // dispatcher.
  void ReadAndDispatch() {
    const CString group = m_link->ReadFrames();
    if (group.IsEmpty())
      return;
    ++groupsRead;
    m_dispatcher.DispatchServerFrames(group);
  }

  // Defaults to alice/pw1, the credentials the tests expect; Connect overwrites them.
  CSessionRecord m_login{"alice", "pw1"};
  std::unique_ptr<CServerLink> m_link;
  // The dispatcher is handed this object as its frame, so every action it takes lands in the
  // overrides above and in the recorded calls.
  CServerDispatcher m_dispatcher{*this};
};

// Routes the link's notification message to OnSocketNotify.
BEGIN_MESSAGE_MAP(CLoginHarness, CWnd)
  ON_MESSAGE(CWndSocket::kNotifyMessage, OnSocketNotify)
END_MESSAGE_MAP()

class CButtonScript : public platform::UiScript {
public:
  // Answers every modal dialog, whatever its template, by typing carol and pw9 into the login
  // fields and pressing OK.
  std::optional<INT_PTR> OnModalDialog(UINT, CDialog*, HWND dialog) override {
    CWnd::FromHandle(dialog)->SetDlgItemText(CLoginProfile::kIdEdit, "carol");
    CWnd::FromHandle(dialog)->SetDlgItemText(CLoginProfile::kPasswordEdit, "pw9");
    return IDOK;
  }
  // Keeps each message box text and returns the answer set by the test; IDOK, IDCANCEL and IDRETRY
  // steer the paths the refusal tests take.
  std::optional<int> OnMessageBox(const char* text, const char*, UINT) override {
    shown.push_back(text);
    return answer;
  }
  int answer{IDOK};
  std::vector<std::string> shown;
};

// Renders each record as "major,minor" (the hello is "0,1") so that the order of records can be
// compared in one line.
std::vector<std::string> Pairs(const std::vector<PeerRecord>& records) {
  std::vector<std::string> pairs;
  for (const PeerRecord& record : records)
    pairs.push_back(record.major + "," + record.minor);
  return pairs;
}

// Pumps messages for at most 5000 ms and returns false on timeout, which the ASSERTs turn into a
// failure.
bool PumpUntil(const std::function<bool()>& condition) { return platform::RunUntil(condition, 5000); }

// Members are destroyed in reverse order, so the frame and its link go before the script scope and
// the peer.
class LoginExchangeTest : public ::testing::Test {
protected:
  GameServerPeer peer;
  CButtonScript script;
  platform::ScopedUiScript scoped{&script};
  CLoginHarness frame;
};

// The six records must come in this order, and every one carries the same non-zero sender.
TEST_F(LoginExchangeTest, HelloLoginAndThePostLoginRequestsInOrder) {
  frame.Connect(peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return peer.RecordCount() >= 6; }));
  const auto records = peer.Records();
  EXPECT_EQ(Pairs(records), (std::vector<std::string>{"0,1", "1,1", "1,11", "0,3", "0,2", "3,6"}));
  const std::string sender = records[0].sender;
  EXPECT_NE(sender, "0");
  // After the sender come the payload length, major, minor and a 1, then the payload; for example
  // "|OB_1.5|" has 8 characters and "|alice|pw1|" has 11, and an empty payload gives 0.
  EXPECT_EQ(records[0].raw, "\x1b\t" + sender + "/8/0/1/1/|OB_1.5|\x1b\n");
  EXPECT_EQ(records[1].raw, "\x1b\t" + sender + "/11/1/1/1/|alice|pw1|\x1b\n");
  EXPECT_EQ(records[2].raw, "\x1b\t" + sender + "/4/1/11/1/|15|\x1b\n");
  EXPECT_EQ(records[3].raw, "\x1b\t" + sender + "/4/0/3/1/|00|\x1b\n");
  EXPECT_EQ(records[4].raw, "\x1b\t" + sender + "/0/0/2/1/\x1b\n");
  EXPECT_EQ(records[5].raw, "\x1b\t" + sender + "/0/3/6/1/\x1b\n");
  EXPECT_EQ(frame.CallsNamed("OnLoginReply"), std::vector<std::string>{"OnLoginReply:|3|Welcome|"});
}

TEST_F(LoginExchangeTest, TheIdAndPasswordTypedInTheLoginDialogGoOnTheWire) {
  // Static, so the resource module is created once per process; the scoped home keeps the
  // profile's writes away from the real one.
  static platform::ResourceModule& module = platform::CreateResourceModule("login-exchange-tests");
  platform::AddDialogTemplate(module, CConnectDlg::kTemplateId, CConnectDlg::BuildTemplate());
  platform::ResourceScope scope(module.Handle());
  platform::ScopedPlatformHome home;
  platform::Profile profile("Orvanta");
  CLoginProfile remembered(profile);
  CString id;
  CString password;
  // The script fills in carol and pw9 and presses OK, so these are the credentials that Connect
  // then sends.
  ASSERT_TRUE(CConnectDlg::RunLoginPass(&frame, remembered, id, password));
  frame.Connect(peer.Port(), id, password);
  ASSERT_TRUE(PumpUntil([&] { return peer.RecordCount() >= 2; }));
  EXPECT_EQ(peer.Records()[1].payload, "|carol|pw9|");
  // Nothing saved before: "Save" reads 0, so the box starts off and the password is not kept.
  EXPECT_EQ(profile.GetProfileString("USER", "PassWord"), CLoginProfile::kDefaultPassword);
}

TEST_F(LoginExchangeTest, ARecordSplitOverTwoSegmentsIsDispatchedOnceWhole) {
  // The accepted record is cut after its ninth byte, and the rest follows 50 ms later, in a second
  // segment.
  const std::string accepted = GameServerPeer::LoginAccepted("1", "split notice");
  peer.ReplyOnce(1, 1, {{accepted.substr(0, 9), 0}, {accepted.substr(9), 50}});
  frame.Connect(peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return !frame.CallsNamed("OnLoginReply").empty(); }));
  // A further 100 ms of pumping gives a second, duplicate dispatch time to show up before the
  // count is checked.
  platform::RunUntil([] { return false; }, 100);
  EXPECT_EQ(frame.CallsNamed("OnLoginReply"), std::vector<std::string>{"OnLoginReply:|1|split notice|"});
}

TEST_F(LoginExchangeTest, AlreadyLoggedInReleasesTheOldLoginAndLogsInAgain) {
  // The login is refused once with code 204, and every release request gets a 1,8 reply.
  peer.ReplyOnce(1, 1, {{GameServerPeer::LoginRefused("204", "Already logged in."), 0}});
  peer.ReplyAlways(1, 8, {{GameServerPeer::Record(1, 8, "|alice|"), 0}});
  script.answer = IDOK;
  frame.Connect(peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return peer.RecordCount() >= 8; }));
  const auto records = peer.Records();
  // Eight records: hello, login, release, the repeated login, then the same four post-login
  // records as a plain start.
  EXPECT_EQ(Pairs(records), (std::vector<std::string>{"0,1", "1,1", "1,8", "1,1", "1,11", "0,3", "0,2", "3,6"}));
  EXPECT_EQ(records[2].flag, "\x01");
  EXPECT_EQ(records[2].payload, "|alice|");
  EXPECT_EQ(records[3].payload, "|alice|pw1|");
  EXPECT_EQ(script.shown, std::vector<std::string>{"Already logged in."});
}

// The session never began: once the logout has gone out, the rest of the read is dropped with it.
TEST_F(LoginExchangeTest, RefusedLoginCancelledLogsOutAndTheRestOfTheReadIsDropped) {
  // Both records go out in one segment, so the room list sits in the same read as the refusal.
  peer.ReplyOnce(1, 1, {{GameServerPeer::LoginRefused("3", "Wrong password.") +
                             GameServerPeer::WaitingRoomList({"room one"}), 0}});
  script.answer = IDCANCEL;
  frame.Connect(peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return peer.RecordCount() >= 3; }));
  // 100 ms more with nothing waited for shows that nothing follows the logout.
  platform::RunUntil([] { return false; }, 100);
  EXPECT_EQ(Pairs(peer.Records()), (std::vector<std::string>{"0,1", "1,1", "1,2"}));
  EXPECT_EQ(frame.CallsNamed("OnWaitingRoomList").size(), 0u);
  EXPECT_EQ(frame.CallsNamed("EndRefusedLogin"), std::vector<std::string>{"EndRefusedLogin:1"});
  EXPECT_EQ(script.shown, std::vector<std::string>{"Wrong password."});
}

TEST_F(LoginExchangeTest, RefusedLoginRetriedClosesTheLink) {
  // Retry, unlike cancel, sends no logout: the frame is marked not connected and the link is
  // closed.
  peer.ReplyOnce(1, 1, {{GameServerPeer::LoginRefused("3", "Wrong password."), 0}});
  script.answer = IDRETRY;
  frame.Connect(peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return !frame.CallsNamed("CloseLink").empty(); }));
  EXPECT_EQ(frame.CallsNamed("SetConnected"), std::vector<std::string>{"SetConnected:0"});
  EXPECT_TRUE(frame.CallsNamed("SendLogout").empty());
}

// Once the normal start is through, the peer drops the connection and the closed event has to
// reach the notification handler.
TEST_F(LoginExchangeTest, TheServerClosingTheConnectionReachesTheFrame) {
  frame.Connect(peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return peer.RecordCount() >= 6; }));
  peer.CloseConnection();
  ASSERT_TRUE(PumpUntil([&] {
    return std::find(frame.events.begin(), frame.events.end(), CWndSocket::kNotifyClosed) != frame.events.end();
  }));
}

}  // namespace
