/*
 * Checks how server records are split and numbered, and how CServerDispatcher turns a group of
 * records into calls on a CRecordingFrameActions, which logs each call as a "Name:args" string in
 * `calls`. Each test builds wire records with Rec and sets flags on the recording frame
 * (deferring, closing, gameRoomActive, loginRecord and others) to pick a branch. It then
 * dispatches the group and compares the logged calls with the expected order, including where each
 * Flush falls. FailedReplyTest adds a scripted message-box answerer, so failure replies that ask a
 * question can be answered, and can run further dispatches from inside the box as a modal loop
 * would.
 */
#include "orvanta/connection/ServerDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <platform/msgbox.h>
#include <platform/uiscript.h>
#include <platform/windows.h>

#include "orvanta/connection/ServerLink.h"
#include "orvanta/connection/ServerRecord.h"
#include "orvanta/connection/SessionRecord.h"
#include "orvanta/connection/RecordingFrameActions.h"

namespace {

// Builds one record as the dispatcher reads it: ESC TAB, sender 7, payload byte count, major,
// minor, flag, payload, ESC LF. For example, Rec("0", "2", "|a|") gives ESC TAB "7/3/0/2/1/|a|"
// ESC LF. The string form lets tests send majors such as "2" or "x" exactly as written, and a flag
// other than the default "1" marks a failure reply.
std::string Rec(const std::string& major, const std::string& minor, const std::string& payload,
                const std::string& flag = "1") {
  // The length is the payload's size in bytes, which is what lets a payload carrying slashes reach
  // its action whole.
  return "\x1b\t7/" + std::to_string(payload.size()) + "/" + major + "/" + minor + "/" + flag + "/" + payload +
         "\x1b\n";
}

// Numeric form of Rec; the numbers are written in plain decimal with no padding.
std::string Rec(int major, int minor, const std::string& payload, const std::string& flag = "1") {
  return Rec(std::to_string(major), std::to_string(minor), payload, flag);
}

// Answers message boxes from a list and remembers what they showed.
class CAnsweringScript : public platform::UiScript {
public:
  // Logs what each box showed, with a null caption stored as empty text. whileOpen then stands in
  // for the box's message loop, after which the next scripted answer is returned, or none once the
  // list has run out.
  std::optional<int> OnMessageBox(const char* text, const char* caption, UINT style) override {
    shown.push_back(text);
    captions.push_back(caption ? caption : "");
    styles.push_back(style);
    // The box's loop goes on delivering what the server sends.
    if (whileOpen)
      whileOpen(text);
    // The answer is taken only after whileOpen has run, so boxes opened by records dispatched
    // inside this box use up the front answers first; that is how {IDRETRY, IDOK} reaches the
    // inner box before the outer one.
    if (answers.empty())
      return std::nullopt;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // Called with the box's text, so a test can feed new groups to one particular box only.
  std::function<void(const std::string&)> whileOpen;
  std::deque<int> answers;
  std::vector<std::string> shown;
  std::vector<std::string> captions;
  std::vector<UINT> styles;
};

// frame is declared before dispatcher because the dispatcher is built on it. login is attached to
// the frame only in tests that set frame.loginRecord.
class ServerDispatcherTest : public ::testing::Test {
protected:
  void Dispatch(const std::string& group) { dispatcher.DispatchServerFrames(CString(group)); }
  // Counts logged calls by their name part, e.g. CountCalls("Flush").
  int CountCalls(const std::string& name) const { return static_cast<int>(frame.CallsNamed(name).size()); }

  CSessionRecord login{"alice", "pw1"};
  CRecordingFrameActions frame;
  CServerDispatcher dispatcher{frame};
};

// MessageCode joins the decimal digits of major and minor: "5","13" gives 513, "10","1" gives 101
// and "0","1" gives 1. Only a major of exactly "2" or "4" folds, to 3 and 5, so "2","31" becomes
// 331 and "4","13" becomes 513, while "24","1" stays 241. A non-numeric major gives 0.
TEST(ServerRecordTest, CodesFoldMajorsTwoAndFourOnly) {
  EXPECT_EQ(CServerRecord::MessageCode("5", "13"), 513);
  EXPECT_EQ(CServerRecord::MessageCode("1", "12"), 112);
  EXPECT_EQ(CServerRecord::MessageCode("0", "1"), 1);
  EXPECT_EQ(CServerRecord::MessageCode("10", "1"), 101);
  EXPECT_EQ(CServerRecord::MessageCode("7", "10"), 710);
  EXPECT_EQ(CServerRecord::MessageCode("2", "31"), 331);
  EXPECT_EQ(CServerRecord::MessageCode("4", "13"), 513);
  EXPECT_EQ(CServerRecord::MessageCode("24", "1"), 241);
  EXPECT_EQ(CServerRecord::MessageCode("x", "1"), 0);
}

// ParseNumber saturates at the int limits rather than wrapping. It skips leading spaces, stops at
// the first non-digit ("  12ab" is 12), and yields 0 for empty or non-numeric text.
TEST(ServerRecordTest, NumbersClampInsteadOfOverflowing) {
  EXPECT_EQ(CServerRecord::ParseNumber("99999999999999999999"), 2147483647);
  EXPECT_EQ(CServerRecord::ParseNumber("-99999999999999999999"), -2147483647 - 1);
  EXPECT_EQ(CServerRecord::ParseNumber("  12ab"), 12);
  EXPECT_EQ(CServerRecord::ParseNumber(""), 0);
  EXPECT_EQ(CServerRecord::ParseNumber("\x01"), 0);
}

TEST(ServerRecordTest, SplitsJoinedRecordsAndStopsAtOneWithoutEnd) {
  // The third record has its length and fields but no closing ESC LF, so splitting stops there and
  // only the first two come back. 0,2 joins to code 2 and 3,4 to 34.
  const std::string group = Rec(0, 2, "|a|") + Rec(3, 4, "|b/c|") + "\x1b\t7/3/5/6/1/|x|";
  const auto records = CServerRecord::SplitGroup(CString(group));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].m_nCode, 2);
  EXPECT_EQ(records[0].m_strPayload, "|a|");
  EXPECT_EQ(records[1].m_nCode, 34);
  EXPECT_EQ(records[1].m_strPayload, "|b/c|");
  EXPECT_EQ(records[1].m_strFlag, "1");
}

TEST(ServerRecordTest, MatchesTheLinkWriterRecordForRecord) {
  // What the link writes for sending must split back into the same payload and code. An empty
  // group and a bare ESC TAB give no records.
  const CString written = CServerLink::FormatFrame(1234, 0, 1, "|OB_1.5|", "1");
  const auto records = CServerRecord::SplitGroup(written);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].m_strPayload, "|OB_1.5|");
  EXPECT_EQ(records[0].m_nCode, 1);
  EXPECT_TRUE(CServerRecord::SplitGroup("").empty());
  EXPECT_TRUE(CServerRecord::SplitGroup("\x1b\t").empty());
}

// The hello answer (code 1) queues record 1,1 with the login's name and password as its payload.
// That record is flushed before the group's next record, the waiting room list, is handled, and
// the group then ends with its own Flush.
TEST_F(ServerDispatcherTest, HelloAnswerSendsTheLoginAtOnceAndTheRestOfTheGroupFollows) {
  frame.loginRecord = &login;
  Dispatch(Rec(0, 1, "|OK|") + Rec(0, 2, "|1|room|"));
  ASSERT_EQ(frame.queued.size(), 1u);
  EXPECT_EQ(frame.queued[0].major, 1);
  EXPECT_EQ(frame.queued[0].minor, 1);
  EXPECT_EQ(frame.queued[0].payload, "|alice|pw1|");
  EXPECT_EQ(frame.queued[0].flag, "1");
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"QueueRequest:1,1:|alice|pw1|", "Flush",
                                                   "OnWaitingRoomList:|1|room|", "Flush"}));
}

// With no login record attached, the hello answer has nothing to send.
TEST_F(ServerDispatcherTest, HelloAnswerWithoutLoginRecordSendsNothing) {
  Dispatch(Rec(0, 1, "|OK|"));
  EXPECT_TRUE(frame.queued.empty());
}

// Code 11 runs the post-login calls in exactly this order and hands its code and payload to
// UpdateButtons before the closing Flush.
TEST_F(ServerDispatcherTest, LoginAcceptedRunsThePostLoginSequence) {
  Dispatch(Rec(1, 1, "|3|Hello|"));
  const std::vector<std::string> expected = {"OnLoginReply:|3|Hello|", "RequestAdvertInfo", "RequestWaitRoomList",
                                             "SendPostLoginRequest",   "SetConnectButton",  "UpdateButtons:11:|3|Hello|",
                                             "Flush"};
  EXPECT_EQ(frame.calls, expected);
}


// Failure replies (flag not "1") for 59 and 510 turn deferring off, while a failure reply for 511
// leaves it on.
TEST_F(ServerDispatcherTest, FailureOfMovesOrConditionsStopsDeferringMoves) {
  frame.deferring = TRUE;
  Dispatch(Rec(5, 9, "|a|b|", "0"));
  EXPECT_FALSE(frame.deferring);
  frame.deferring = TRUE;
  Dispatch(Rec(5, 10, "|a|b|", "3"));
  EXPECT_FALSE(frame.deferring);
  frame.deferring = TRUE;
  Dispatch(Rec(5, 11, "|a|b|", "0"));
  EXPECT_TRUE(frame.deferring);
}

TEST_F(ServerDispatcherTest, PayloadWithSlashesReachesTheActionWhole) {
  Dispatch(Rec(3, 4, "|see http://x.example/a/b|"));
  EXPECT_EQ(frame.CallsNamed("OnWaitRoomChat"), std::vector<std::string>{"OnWaitRoomChat:|see http://x.example/a/b|"});
}

// The majors "2" and "4" are folded before dispatch: 2,10 reaches the 310 action and 4,13 the 513
// one. Unlike 512's payload, the 513 payload keeps field two.
TEST_F(ServerDispatcherTest, MajorTwoAndFourReachTheirFoldedCodes) {
  Dispatch(Rec("2", "10", "|n|"));
  Dispatch(Rec("4", "13", "|a|b|1|"));
  EXPECT_EQ(CountCalls("OnNegotiationAgreed"), 1);
  EXPECT_EQ(frame.CallsNamed("OnMatchMessage"), std::vector<std::string>{"OnMatchMessage:513:|a|b|1|:1"});
}

TEST_F(ServerDispatcherTest, RefusedDrawTellsTheRoomAndTheRecordsAfterItFollow) {
  // Code 519 with "0" in field two is a refused draw. Inside the game room it shows the notice,
  // ends request 519 as refused and updates no buttons, and the chat record after it is still
  // handled.
  frame.gameRoomActive = TRUE;
  Dispatch(Rec(5, 19, "|a|b|0|") + Rec(5, 6, "|chat|"));
  EXPECT_EQ(frame.CallsNamed("ShowRoomNotice"),
            std::vector<std::string>{"ShowRoomNotice:Request for drawn play is rejected."});
  // The draw request ends refused: the frame gives back the clock it stopped.
  EXPECT_EQ(frame.endedRequests, std::vector<std::string>{"519:refused"});
  EXPECT_EQ(CountCalls("OnRoomChat"), 1);
  EXPECT_EQ(CountCalls("UpdateButtons"), 0);
  EXPECT_EQ(CountCalls("OnDrawMessage"), 0);
}

TEST_F(ServerDispatcherTest, RefusalOutsideTheGameRoomLeavesTheRoomAlone) {
  // The same refusal shape for 515 outside the game room gives no notice and no clock start, but
  // the request still ends as refused.
  Dispatch(Rec(5, 15, "|a|b|0|") + Rec(5, 6, "|chat|"));
  EXPECT_EQ(CountCalls("ShowRoomNotice"), 0);
  EXPECT_EQ(CountCalls("StartRoomClock"), 0);
  EXPECT_EQ(frame.endedRequests, std::vector<std::string>{"515:refused"});
  // A refused undo does not end the group.
  EXPECT_EQ(CountCalls("OnRoomChat"), 1);
}

TEST_F(ServerDispatcherTest, AgreedDrawGetsThePayloadWithoutItsAnswerWord) {
  // "|a|b|1|c|" carries "1", the agreed answer, in field two. That word is removed, leaving
  // "|a|b|c|" for UpdateButtons and then OnDrawMessage, in that order.
  Dispatch(Rec(5, 19, "|a|b|1|c|"));
  const std::vector<std::string> expected = {"UpdateButtons:519:|a|b|c|", "OnDrawMessage:|a|b|c|", "Flush"};
  EXPECT_EQ(frame.calls, expected);
}

TEST_F(ServerDispatcherTest, AgreedAnswersDropTheAnswerWord) {
  // 521, 512 and 545 each drop the answer word the same way before reaching their actions.
  Dispatch(Rec(5, 21, "|a|b|1|z|"));
  Dispatch(Rec(5, 12, "|a|b|1|z|"));
  Dispatch(Rec(5, 45, "|a|b|1|z|"));
  EXPECT_EQ(frame.CallsNamed("OnFinishMessage"), std::vector<std::string>{"OnFinishMessage:|a|b|z|"});
  EXPECT_EQ(frame.CallsNamed("OnMatchMessage"), std::vector<std::string>{"OnMatchMessage:512:|a|b|z|:1"});
  EXPECT_EQ(frame.CallsNamed("OnCountMessage"), std::vector<std::string>{"OnCountMessage:|a|b|z|"});
}

TEST_F(ServerDispatcherTest, RefusedNegotiationClearsItsFlag) {
  // A refused 512 clears the pending negotiation instead of reaching OnMatchMessage, and the group
  // goes on to the chat record.
  Dispatch(Rec(5, 12, "|a|b|0|") + Rec(3, 4, "|x|"));
  EXPECT_EQ(CountCalls("ClearNegotiationPending"), 1);
  EXPECT_EQ(CountCalls("OnMatchMessage"), 0);
  EXPECT_EQ(CountCalls("OnWaitRoomChat"), 1);
}

TEST_F(ServerDispatcherTest, DeferredMovesAreQueuedInOrderAndTheReadGoesOn) {
  // While the frame defers, each 514 move goes to QueueDeferredText in arrival order instead of
  // being played. Once deferring is off, the same moves reach OnOpponentMove.
  frame.deferring = TRUE;
  Dispatch(Rec(5, 14, "|B|dd|30|") + Rec(5, 14, "|W|pp|29|") + Rec(3, 4, "|x|"));
  EXPECT_EQ(frame.CallsNamed("QueueDeferredText"),
            (std::vector<std::string>{"QueueDeferredText:|B|dd|30|", "QueueDeferredText:|W|pp|29|"}));
  EXPECT_EQ(CountCalls("OnOpponentMove"), 0);
  EXPECT_EQ(CountCalls("OnWaitRoomChat"), 1);
  frame.deferring = FALSE;
  Dispatch(Rec(5, 14, "|B|dd|30|") + Rec(5, 14, "|W|pp|29|"));
  EXPECT_EQ(CountCalls("OnOpponentMove"), 2);
}

// A logout ends the session: what the server sent after it in the same read belongs to none.
TEST_F(ServerDispatcherTest, TheRecordsAfterALogoutAreLeft) {
  // With the frame closing, the logout reply is the last thing handled and nothing is flushed.
  // With the frame open and its link up, a Flush follows the reply, but the chat after it is still
  // left.
  frame.closing = TRUE;
  Dispatch(Rec(1, 2, "") + Rec(3, 4, "|x|"));
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"SetLogoutReceived", "OnLogoutReply"}));
  frame.calls.clear();
  frame.closing = FALSE;
  frame.linkOpen = TRUE;
  Dispatch(Rec(1, 2, "") + Rec(3, 4, "|x|"));
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"SetLogoutReceived", "OnLogoutReply", "Flush"}));
}

// A record cut before its ESC LF stops the dispatch: the records before it are handled, nothing
// after it is, and what they queued is not flushed. A group-ending record before the cut still
// flushes.
TEST_F(ServerDispatcherTest, ARecordWithoutItsEndStopsWithoutFlushing) {
  // One chat is handled and no Flush follows, because the group never reached its end.
  Dispatch(Rec(3, 4, "|a|") + "\x1b\t7/3/3/4/1/|b|");
  EXPECT_EQ(CountCalls("OnWaitRoomChat"), 1);
  EXPECT_EQ(CountCalls("Flush"), 0);
  // With the cut record at the head of the group, one more chat is counted and still nothing is
  // flushed.
  Dispatch("\x1b\t7/3/3/4/1/|b|" + Rec(3, 4, "|c|"));
  EXPECT_EQ(CountCalls("OnWaitRoomChat"), 2);
  EXPECT_EQ(CountCalls("Flush"), 0);
  // Code 113 flushes as soon as it is handled, so its Flush appears even though the cut record
  // stops the group after it.
  Dispatch(Rec(1, 13, "|3|") + "\x1b\t7/3/3/4/1/|b|");
  EXPECT_EQ(CountCalls("Flush"), 1);
  // A whole group afterwards flushes at its end as usual, so the cut left nothing stuck.
  Dispatch(Rec(3, 4, "|d|"));
  EXPECT_EQ(CountCalls("Flush"), 2);
}

// Code 53 updates the buttons only when no room entry is pending; OnEnterGameRoom gets the code 53
// and the payload.
TEST_F(ServerDispatcherTest, RoomEntryUpdatesButtonsOnlyWithoutPendingEntry) {
  frame.entryPending = TRUE;
  Dispatch(Rec(5, 3, "|r|"));
  EXPECT_EQ(CountCalls("UpdateButtons"), 0);
  frame.entryPending = FALSE;
  Dispatch(Rec(5, 3, "|r|"));
  EXPECT_EQ(CountCalls("UpdateButtons"), 1);
  EXPECT_EQ(frame.CallsNamed("OnEnterGameRoom")[0], "OnEnterGameRoom:53:|r|");
}

TEST_F(ServerDispatcherTest, RoomOpenedLeavesTheWaitingRoomAndJoinsTheNewRoomWithItsPassword) {
  // The second SetEntry argument is what SendJoinRoom sends after the room number taken from the
  // payload, giving "17|secret".
  CSessionRecord login("me", "pw");
  login.SetEntry("title", "secret", "Wait", "1");
  frame.loginRecord = &login;
  Dispatch(Rec(5, 2, "|17|"));
  // Leaving the waiting room is flushed on its own before the new room is handled, and
  // UpdateButtons runs both before and after the join.
  const std::vector<std::string> expected = {"SendWaitRoomLeave",     "Flush",
                                             "OnRoomOpened:|17|",     "UpdateButtons:52:|17|",
                                             "SendJoinRoom:17|secret", "UpdateButtons:52:|17|",
                                             "Flush"};
  EXPECT_EQ(frame.calls, expected);
  // Without a login there is no room to join.
  frame.loginRecord = nullptr;
  frame.calls.clear();
  Dispatch(Rec(5, 2, "|18|"));
  EXPECT_EQ(frame.CallsNamed("SendJoinRoom").size(), 0u);
}

// Code 99 has no action of its own, so only the buttons update and the group's Flush are logged.
TEST_F(ServerDispatcherTest, UnknownCodesOnlyReachTheButtonsUpdate) {
  Dispatch(Rec(9, 9, "|q|"));
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"UpdateButtons:99:|q|", "Flush"}));
}

// Every code of the table reaches the action it names, with or without the buttons update.
TEST_F(ServerDispatcherTest, EveryCodeReachesItsAction) {
  // update says whether UpdateButtons is expected for that code in addition to its action.
  struct Row {
    int major, minor;
    const char* action;
    bool update;
  };
  const Row rows[] = {
      {0, 2, "OnWaitingRoomList", false}, {0, 3, "OnAdvertInfo", false}, {1, 4, "OnUserSearchResult", false},
      {1, 5, "OnUserMessage", false}, {1, 6, "OnOperatorNotice", false}, {1, 8, "OnRelogin", true},
      {1, 9, "OnMailTo", false}, {3, 1, "UpdateTitle", true}, {3, 3, "OnWaitRoomUsers", true},
      {3, 4, "OnWaitRoomChat", false}, {3, 6, "OnPostLoginNotice", true}, {3, 9, "OnNegotiationRefused", false},
      {5, 1, "OnRoomLists", true}, {5, 4, "OnLeftGameRoom", true}, {5, 5, "OnChatBan", false},
      {5, 6, "OnRoomChat", false}, {5, 7, "OnRoomInformation", false}, {5, 8, "OnRoomCode58", true},
      {5, 9, "OnGameInProgress", false}, {6, 1, "OnRecordListPage", true}, {6, 2, "OnRecordSearchResult", true},
      {6, 3, "OnRecordText", true}, {7, 1, "OnForumList", true}, {7, 2, "OnForumMenu", false},
      {7, 3, "OnForumJoined", false}, {7, 4, "OnForumSeceded", false}, {10, 1, "OnRankList", true},
      {10, 2, "OnRankPage", true}, {10, 3, "OnUserRecord", false}, {10, 4, "OnRankPage2", true},
      {1, 12, "OnInvitation", false}, {1, 15, "OnMemoNotice", false}, {1, 19, "OnNegotiationRequest", false},
      {3, 99, "OnWaitingRoomUserChange", false}, {5, 10, "OnRoomMoves", false}, {5, 11, "OnRoomEntered", false},
      {5, 15, "OnUndoMessage", true}, {5, 16, "OnUndoMessage", false}, {5, 17, "OnDesignationMessage", true},
      {5, 18, "OnDesignationMessage", true}, {5, 20, "OnDrawMessage", true}, {5, 22, "OnFinishMessage", true},
      {5, 23, "OnPauseMessage", true}, {5, 24, "OnPauseMessage", true}, {5, 25, "OnContinueMessage", true},
      {5, 26, "OnContinueMessage", true}, {5, 27, "OnReviewMessage", true}, {5, 28, "OnReviewMessage", true},
      {5, 29, "OnReplayStep", false}, {5, 32, "OnReplayStep", false}, {5, 33, "OnObserverAdvice", false},
      {5, 34, "OnFinishMessage", true}, {5, 35, "OnFinishMessage", true}, {5, 36, "OnReplayDlgMessage", false},
      {5, 37, "OnReplayStep", false}, {5, 38, "OnTimeOver", true}, {5, 39, "OnReplayStep", true},
      {5, 40, "OnReplayStep", true}, {5, 41, "OnResumeMessage", true}, {5, 42, "OnResumeMessage", true},
      {5, 43, "OnResignResult", true}, {5, 44, "OnCountMessage", true}, {5, 46, "OnStalemateAnswer", true},
      {5, 47, "OnStalemateAnswer", true}, {5, 51, "OnClockStart", true}, {5, 55, "OnLeaveCountdown", false},
      {5, 56, "OnWinWithoutCounting", true}, {5, 99, "OnWaitingRoomRoomChange", false},
      {7, 10, "OnBoardPostList", true}, {7, 11, "OnBoardPost", false}, {7, 12, "OnPostAdded", false},
      {7, 13, "OnPostDeleted", false}, {7, 14, "OnReadCount", false},
  };
  // Each row gets a new frame and dispatcher, so no call or state carries over from one code to
  // the next. The "1" in field two of the payload sends answer codes down their agreed path.
  for (const Row& row : rows) {
    CRecordingFrameActions target;
    CServerDispatcher one(target);
    one.DispatchServerFrames(CString(Rec(row.major, row.minor, "|a|b|1|")));
    // The streamed major and minor name the row that failed.
    EXPECT_EQ(target.CallsNamed(row.action).size(), 1u) << row.major << "," << row.minor;
    EXPECT_EQ(!target.CallsNamed("UpdateButtons").empty(), row.update) << row.major << "," << row.minor;
  }
}

// Fields count from zero after the leading bar, so in "|a|b|0|c|" field two is "0". A payload with
// fewer than three fields comes back unchanged, and an empty one comes back as a single bar.
TEST(DropAnswerFieldTest, RemovesFieldTwoOnly) {
  EXPECT_EQ(CServerDispatcher::DropAnswerField("|a|b|0|c|"), "|a|b|c|");
  EXPECT_EQ(CServerDispatcher::DropAnswerField("|a|b|1|"), "|a|b|");
  EXPECT_EQ(CServerDispatcher::DropAnswerField("|a|b|"), "|a|b|");
  EXPECT_EQ(CServerDispatcher::DropAnswerField("|a||0||e|"), "|a|||e|");
  EXPECT_EQ(CServerDispatcher::DropAnswerField(""), "|");
  EXPECT_EQ(CServerDispatcher::DropAnswerField("|"), "|");
}

class FailedReplyTest : public ServerDispatcherTest {
protected:
  // Calls OnFailedReply directly, with a tokenizer over the payload and a writable copy of the
  // code, so no record parsing is involved.
  void Fail(int code, const std::string& payload) {
    CFieldTokenizer tokens{CString(payload)};
    int c = code;
    dispatcher.OnFailedReply(&tokens, &c);
  }
  // script is declared before scoped, so it exists for as long as ScopedUiScript routes message
  // boxes to it.
  CAnsweringScript script;
  platform::ScopedUiScript scoped{&script};
};

TEST_F(FailedReplyTest, AlreadyLoggedInAskedAndReleasedOnOk) {
  script.answers = {IDOK};
  // Code 11 with 204 in field zero asks an OK/Cancel question captioned "Inform" that shows field
  // one. OK asks for the login to be released; Cancel drops the connection and ends the refused
  // login with 0.
  Fail(11, "|204|You are already logged in.|");
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0], "You are already logged in.");
  EXPECT_EQ(script.captions[0], "Inform");
  EXPECT_EQ(script.styles[0] & MB_TYPEMASK, MB_OKCANCEL);
  EXPECT_EQ(CountCalls("AskLoginRelease"), 1);
  EXPECT_EQ(CountCalls("SetConnected"), 0);
  script.answers = {IDCANCEL};
  Fail(11, "|204|You are already logged in.|");
  EXPECT_EQ(CountCalls("AskLoginRelease"), 1);
  EXPECT_EQ(frame.CallsNamed("SetConnected"), std::vector<std::string>{"SetConnected:0"});
  // Nobody reads a refused login's link again: it goes, with nothing sent.
  EXPECT_EQ(frame.CallsNamed("EndRefusedLogin"), std::vector<std::string>{"EndRefusedLogin:0"});
}

TEST_F(FailedReplyTest, RefusedLoginRetryClosesTheLinkWithoutFlushing) {
  // Any other login refusal asks Retry/Cancel. Retry only disconnects and closes the link, and
  // nothing is flushed.
  script.answers = {IDRETRY};
  Fail(11, "|7|Wrong password.|");
  EXPECT_EQ(script.styles[0] & MB_TYPEMASK, MB_RETRYCANCEL);
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"SetConnected:0", "CloseLink"}));
}

TEST_F(FailedReplyTest, RefusedLoginCancelLogsOut) {
  // Cancel sends a logout, flushes it, and ends the refused login with 1 rather than the 0 of the
  // already-logged-in path.
  script.answers = {IDCANCEL};
  Fail(11, "|7|Wrong password.|");
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"SetConnected:0", "SendLogout", "SetConnectButton", "Flush",
                                                   "EndRefusedLogin:1"}));
}

TEST_F(FailedReplyTest, UpgradeStartsWithoutFlushing) {
  // Code 1 shows a fixed upgrade text rather than field one, hands the whole payload to
  // StartUpgrade, and does not flush.
  Fail(1, "|99|http://x|");
  EXPECT_EQ(script.shown, std::vector<std::string>{" You must upgrade your program.\n Starting upgrade."});
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"SetUpgradeFlag", "StartUpgrade:|99|http://x|"}));
}

TEST_F(FailedReplyTest, SilentCodesShowNothing) {
  // 3 and 510 neither show nor log anything, while 32 shows nothing but still flushes.
  Fail(3, "|1|x|");
  Fail(510, "|1|x|");
  EXPECT_TRUE(script.shown.empty());
  EXPECT_TRUE(frame.calls.empty());
  Fail(32, "|1|x|");
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(frame.calls, std::vector<std::string>{"Flush"});
}

TEST_F(FailedReplyTest, FailedRoomEntryReturnsToTheWaitingRoom) {
  // After a refused 53, room text 1 is emptied and room text 3 is set to NotAvailableText. The
  // waiting room is then entered again in the listed order.
  frame.loginRecord = &login;
  login.SetEntry("t2", "t1", "t3", "t5");
  Fail(53, "|0|Room is full.|");
  EXPECT_EQ(script.shown, std::vector<std::string>{"Room is full."});
  EXPECT_EQ(login.m_strRoomText1, "");
  EXPECT_EQ(login.m_strRoomText3, CSessionRecord::NotAvailableText());
  const std::vector<std::string> expected = {"EndWaitCapture", "ClearRoomEntryFlag", "SendWaitRoomEnter",
                                             "ClearRoomSubState", "Flush"};
  EXPECT_EQ(frame.calls, expected);
}

TEST_F(FailedReplyTest, RefusedCountingSetsTheBoardModeAndSaysSo) {
  // 545 shows its own fixed text whatever field one says, and sets board game mode 8192.
  Fail(545, "|0|whatever|");
  EXPECT_EQ(script.shown, std::vector<std::string>{"Counting is rejected."});
  EXPECT_EQ(frame.CallsNamed("SetBoardGameMode"), std::vector<std::string>{"SetBoardGameMode:8192"});
}

TEST_F(FailedReplyTest, OtherCodesShowFieldOne) {
  // Codes without a case of their own show field one, and 31 also resets the current waiting room
  // to -1.
  Fail(31, "|0|No such room.|");
  Fail(777, "|0|Odd.|");
  EXPECT_EQ(script.shown, (std::vector<std::string>{"No such room.", "Odd."}));
  EXPECT_EQ(frame.CallsNamed("SetCurrentWaitRoom"), std::vector<std::string>{"SetCurrentWaitRoom:-1"});
}

TEST_F(FailedReplyTest, InvitationFailureDependsOnTheActiveView) {
  // 112 goes to OnInviteUser from the waiting room and to ClearInvitationPending while the game
  // room is active.
  Fail(112, "|0|busy|");
  EXPECT_EQ(CountCalls("OnInviteUser"), 1);
  frame.gameRoomActive = TRUE;
  Fail(112, "|0|busy|");
  EXPECT_EQ(CountCalls("ClearInvitationPending"), 1);
}

TEST_F(FailedReplyTest, EveryFailureReplyEndsItsRequestBeforeItsOwnHandling) {
  // A refused leave, move, list, undo or pause gives back what it held, whatever else its code does.
  for (int code : {54, 514, 61, 515, 519, 523, 545})
    Fail(code, "|0|No.|");
  // Each code ends its request as "failed", in the order the replies were handled.
  EXPECT_EQ(frame.endedRequests, (std::vector<std::string>{"54:failed", "514:failed", "61:failed", "515:failed",
                                                           "519:failed", "523:failed", "545:failed"}));
  EXPECT_EQ(CountCalls("StartRoomClock"), 0);  // the frame, not the dispatcher, knows which clock was stopped
}

TEST_F(FailedReplyTest, NullArgumentsAreHandled) {
  // A null tokenizer and a null code still show one box, with empty text.
  dispatcher.OnFailedReply(nullptr, nullptr);
  EXPECT_EQ(script.shown, std::vector<std::string>{""});
}

// A failure reply in the middle of a read is handled in its place, its own flush included.
TEST_F(FailedReplyTest, FailureReplyIsHandledInItsPlace) {
  script.answers = {IDOK};
  // The 11 failure sits between two good records. Its OK answer and its Flush come before the
  // chat, which then gets the group's own Flush.
  Dispatch(Rec(0, 2, "|1|r|") + Rec(1, 1, "|204|Already|", "0") + Rec(3, 4, "|chat|"));
  EXPECT_EQ(script.shown, std::vector<std::string>{"Already"});
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"OnWaitingRoomList:|1|r|", "AskLoginRelease", "Flush",
                                                   "OnWaitRoomChat:|chat|", "Flush"}));
}

TEST_F(FailedReplyTest, AnyFlagOtherThanOneIsAFailureReply) {
  // Flags "2", "" and "abc" all count as failures and show field one. "01" counts as one, so the
  // flag is not compared as text.
  Dispatch(Rec(3, 4, "|0|two|", "2") + Rec(3, 4, "|0|empty|", "") + Rec(3, 4, "|0|word|", "abc") +
           Rec(3, 4, "|0|one|", "01"));
  EXPECT_EQ(script.shown, (std::vector<std::string>{"two", "empty", "word"}));
  EXPECT_EQ(frame.CallsNamed("OnWaitRoomChat"), std::vector<std::string>{"OnWaitRoomChat:|0|one|"});
}

// No record is lost to where a read ended: after each record that used to end its group (and
// every failure reply) the records behind it are handled, in order, once. Where the record's
// answer must leave at once it is flushed before the next record is handled.
TEST_F(FailedReplyTest, TheRecordsAfterAnyRecordOfTheReadAreHandledInOrder) {
  struct Row {
    std::string record;
    bool flushedBefore;  // a flush comes between the record's handling and the next record
    // answer is the scripted reply for whatever box the record opens.
    int answer{IDOK};
  };
  // The rows cover success records that used to end a group and failure replies with each form of
  // flag. The 514 row relies on target.deferring being set below.
  const Row rows[] = {
      {Rec(0, 1, "|OK|"), true},
      {Rec(1, 13, "|1|d|id|n|memo|"), true, IDNO},
      {Rec(1, 15, "|1|"), true},
      {Rec(1, 18, "|a|bob|"), false},
      {Rec(5, 12, "|a|b|0|"), true},
      {Rec(5, 14, "|B|dd|30|"), true},  // while moves are deferred
      {Rec(5, 19, "|a|b|0|"), true},
      {Rec(5, 21, "|a|b|0|"), true},
      {Rec(5, 23, "|a|b|0|"), true},
      {Rec(5, 25, "|a|b|0|"), true},
      {Rec(5, 27, "|a|b|0|"), true},
      {Rec(5, 34, "|a|b|0|"), true},
      {Rec(5, 41, "|a|b|0|"), true},
      {Rec(5, 45, "|a|b|0|"), true},
      {Rec(5, 46, "|a|b|0|"), true},
      // Failure replies: any flag but 1.
      {Rec(0, 2, "|0|No list.|", "0"), true},
      {Rec(1, 1, "|204|Already in.|", "0"), true},
      {Rec(0, 1, "|99|http://x|", "0"), false},
      {Rec(5, 10, "|0|x|", "2"), false},
      {Rec(5, 12, "|0|Busy.|", ""), true, IDCANCEL},
      {Rec(3, 4, "|0|x|", "abc"), true},
  };
  for (const Row& row : rows) {
    // Drops the leading ESC TAB so the trace reads as text.
    SCOPED_TRACE(row.record.substr(2));
    CRecordingFrameActions target;
    target.loginRecord = &login;
    // Set on every row, so that the hello answer has a login to send and 514 is deferred.
    target.deferring = TRUE;
    CServerDispatcher one(target);
    script.answers = {row.answer};
    // Two chats follow each record: |after| must come right after the record's handling, and
    // |last| right after |after|.
    one.DispatchServerFrames(CString(row.record + Rec(3, 4, "|after|") + Rec(3, 4, "|last|")));
    const auto& calls = target.calls;
    const auto after = std::find(calls.begin(), calls.end(), "OnWaitRoomChat:|after|");
    ASSERT_NE(after, calls.end());
    ASSERT_EQ(after + 1, std::find(calls.begin(), calls.end(), "OnWaitRoomChat:|last|"));
    // The call just before |after| is a Flush exactly when the row says the record's answer leaves
    // at once.
    EXPECT_EQ(after != calls.begin() && *(after - 1) == "Flush", row.flushedBefore);
    EXPECT_EQ(calls.back(), "Flush");
    EXPECT_EQ(target.CallsNamed("OnWaitRoomChat").size(), 2u);
  }
  // A failure reply whose handling closes the link ends the read: the records after it would
  // reach a session that is gone.
  CRecordingFrameActions target;
  CServerDispatcher one(target);
  // Retry closes the link, so the |after| chat is never handled.
  script.answers = {IDRETRY};
  one.DispatchServerFrames(CString(Rec(1, 1, "|7|Wrong.|", "0") + Rec(3, 4, "|after|")));
  EXPECT_EQ(target.calls, (std::vector<std::string>{"SetConnected:0", "CloseLink"}));
  // So does a refused login answered Cancel, once its logout has gone out.
  CRecordingFrameActions cancelled;
  CServerDispatcher other(cancelled);
  script.answers = {IDCANCEL};
  other.DispatchServerFrames(CString(Rec(1, 1, "|7|Wrong.|", "0") + Rec(3, 4, "|after|")));
  EXPECT_EQ(cancelled.calls, (std::vector<std::string>{"SetConnected:0", "SendLogout", "SetConnectButton", "Flush",
                                                      "EndRefusedLogin:1"}));
}

// A box opened by a record runs the message loop, where the next groups arrive: their records
// are handled there, after the records still queued before them, and the outer dispatch goes
// on with what is left. Boxes inside boxes nest only so deep; deeper groups wait their turn.
TEST_F(FailedReplyTest, RecordsArrivingWhileABoxIsOpenAreHandledThereInOrder) {
  // The first group mixes a chat and a move, and the second is a lone chat; both are fed to the
  // first box that opens.
  std::vector<std::string> arriving = {Rec(3, 4, "|b|") + Rec(5, 14, "|B|dd|30|"), Rec(3, 4, "|c|")};
  script.whileOpen = [&](const std::string&) {
    frame.calls.push_back("box");
    std::vector<std::string> now;
    // The waiting groups are swapped out before dispatching, so each is delivered once even if a
    // nested box calls whileOpen again.
    now.swap(arriving);
    for (const std::string& group : now)
      Dispatch(group);
  };
  // The failure reply opens the box, yet |a|, already queued behind it, is handled before the
  // groups that arrived while the box was open.
  Dispatch(Rec(0, 2, "|0|No list.|", "0") + Rec(3, 4, "|a|"));
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"box", "OnWaitRoomChat:|a|", "OnWaitRoomChat:|b|",
                                                   "OnOpponentMove:|B|dd|30|", "Flush", "OnWaitRoomChat:|c|", "Flush",
                                                   "Flush", "Flush"}));

  // Every box opens another: groups past the depth wait for the innermost box to close.
  CRecordingFrameActions deep;
  CServerDispatcher nested(deep);
  // open counts the boxes currently inside whileOpen, mostOpen records its peak, and sent counts
  // the extra groups fed so far.
  int open = 0;
  int mostOpen = 0;
  int sent = 0;
  script.whileOpen = [&](const std::string&) {
    mostOpen = std::max(mostOpen, ++open);
    // Each box feeds one more failure reply until 40 have gone, so without a limit the boxes would
    // nest 41 deep.
    if (sent < 40) {
      ++sent;
      nested.DispatchServerFrames(CString(Rec(0, 2, "|0|" + std::to_string(sent) + "|", "0")));
    }
    --open;
  };
  nested.DispatchServerFrames(CString(Rec(0, 2, "|0|0|", "0")));
  // shown[0] is "No list." from the first part, so the nested boxes fill indices 1 to 41, showing
  // "0" to "40" in order.
  EXPECT_EQ(mostOpen, CServerDispatcher::kMaxDepth);
  ASSERT_EQ(script.shown.size() - 1, 41u);
  for (int i = 0; i <= 40; ++i)
    EXPECT_EQ(script.shown[static_cast<std::size_t>(i) + 1], std::to_string(i));
  // When the outermost dispatch returns, nothing is left queued.
  EXPECT_EQ(nested.GetQueuedCount(), 0);

  // A record handled inside a box that closes the link drops what waits behind it.
  CRecordingFrameActions closing;
  CServerDispatcher inner(closing);
  // The inner box is answered first.
  script.answers = {IDRETRY, IDOK};
  // Only the box showing "x" feeds the closing group, so the Retry box opened inside it does not
  // feed another.
  script.whileOpen = [&](const std::string& text) {
    if (text == "x")
      inner.DispatchServerFrames(CString(Rec(1, 1, "|7|Wrong.|", "0") + Rec(3, 4, "|late|")));
  };
  // The outer group's failure opens box "x", and |queued| waits behind it while the box's own
  // group arrives.
  inner.DispatchServerFrames(CString(Rec(0, 2, "|0|x|", "0") + Rec(3, 4, "|queued|")));
  // What came before the box's group is handled first; what came with the closing record is not.
  EXPECT_EQ(closing.CallsNamed("OnWaitRoomChat"), std::vector<std::string>{"OnWaitRoomChat:|queued|"});
  EXPECT_EQ(closing.CallsNamed("CloseLink").size(), 1u);
  // |late| was dropped rather than kept, so the queue ends empty.
  EXPECT_EQ(inner.GetQueuedCount(), 0);
}

}  // namespace
