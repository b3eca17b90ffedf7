/*
 * Splits the server's text into records, queues them and hands each one to the frame's actions. A
 * record whose flag is not 1 goes to the failure-reply handling. A record with flag 1 is looked up
 * first in the plain table, then in the answer table (where field 2 "0" means refused), then in
 * the special-case switch, and otherwise reaches only the buttons update. The queue, the depth
 * counter and the current code are shared across nested calls: an action that opens a modal
 * question can bring a new read, and that read is dispatched while the outer record is still being
 * handled. Requests queued by actions are sent when the outermost drain ends, or earlier for rows
 * marked to flush.
 */
#include "orvanta/connection/ServerDispatcher.h"

#include <platform/msgbox.h>
#include <platform/windows.h>

#include "orvanta/connection/LoginRequests.h"
#include "orvanta/connection/ServerRecord.h"
#include "orvanta/connection/SessionRecord.h"

namespace {

using PayloadAction = void (CFrameActions::*)(CFieldTokenizer&);

// A code whose whole work is one frame action on its payload.
struct PlainRow {
  // The server's major and minor read as one number, as in the request ledger's codes.
  int code;
  // Receives the payload unchanged, field 2 included.
  PayloadAction action;
  // When true, the buttons update runs after the action and gets the same payload.
  bool updateButtons;
  bool flushNow;  // what the action queued leaves before the next record is handled
};

// Several codes share one action, so a change to one action's behaviour reaches every code that
// points to it.
const PlainRow kPlainRows[] = {
    {2, &CFrameActions::OnWaitingRoomList, false, false},
    {3, &CFrameActions::OnAdvertInfo, false, false},
    {14, &CFrameActions::OnUserSearchResult, false, false},
    {15, &CFrameActions::OnUserMessage, false, false},
    {16, &CFrameActions::OnOperatorNotice, false, false},
    {19, &CFrameActions::OnMailTo, false, false},
    {33, &CFrameActions::OnWaitRoomUsers, true, false},
    {34, &CFrameActions::OnWaitRoomChat, false, false},
    {36, &CFrameActions::OnPostLoginNotice, true, false},
    {39, &CFrameActions::OnNegotiationRefused, false, false},
    {51, &CFrameActions::OnRoomLists, true, false},
    {54, &CFrameActions::OnLeftGameRoom, true, false},
    {55, &CFrameActions::OnChatBan, false, false},
    {56, &CFrameActions::OnRoomChat, false, false},
    {57, &CFrameActions::OnRoomInformation, false, false},
    {58, &CFrameActions::OnRoomCode58, true, false},
    {59, &CFrameActions::OnGameInProgress, false, false},
    {61, &CFrameActions::OnRecordListPage, true, false},
    {62, &CFrameActions::OnRecordSearchResult, true, false},
    {63, &CFrameActions::OnRecordText, true, false},
    {71, &CFrameActions::OnForumList, true, false},
    {72, &CFrameActions::OnForumMenu, false, false},
    {73, &CFrameActions::OnForumJoined, false, false},
    {74, &CFrameActions::OnForumSeceded, false, false},
    {101, &CFrameActions::OnRankList, true, false},
    {102, &CFrameActions::OnRankPage, true, false},
    {103, &CFrameActions::OnUserRecord, false, false},
    {104, &CFrameActions::OnRankPage2, true, false},
    {112, &CFrameActions::OnInvitation, false, false},
    {113, &CFrameActions::OnMemoCount, false, true},
    {115, &CFrameActions::OnMemoNotice, false, true},
    {118, &CFrameActions::OnInvitationRefused, false, false},
    {119, &CFrameActions::OnNegotiationRequest, false, false},
    {310, &CFrameActions::OnNegotiationAgreed, false, false},
    {399, &CFrameActions::OnWaitingRoomUserChange, false, false},
    {510, &CFrameActions::OnRoomMoves, false, false},
    {516, &CFrameActions::OnUndoMessage, false, false},
    {518, &CFrameActions::OnDesignationMessage, true, false},
    {520, &CFrameActions::OnDrawMessage, true, false},
    {522, &CFrameActions::OnFinishMessage, true, false},
    {524, &CFrameActions::OnPauseMessage, true, false},
    {526, &CFrameActions::OnContinueMessage, true, false},
    {528, &CFrameActions::OnReviewMessage, true, false},
    {529, &CFrameActions::OnReplayStep, false, false},
    {530, &CFrameActions::OnReplayStep, false, false},
    {531, &CFrameActions::OnReplayStep, false, false},
    {532, &CFrameActions::OnReplayStep, false, false},
    {533, &CFrameActions::OnObserverAdvice, false, false},
    {535, &CFrameActions::OnFinishMessage, true, false},
    {536, &CFrameActions::OnReplayDlgMessage, false, false},
    {537, &CFrameActions::OnReplayStep, false, false},
    {538, &CFrameActions::OnTimeOver, true, false},
    {539, &CFrameActions::OnReplayStep, true, false},
    {540, &CFrameActions::OnReplayStep, true, false},
    {542, &CFrameActions::OnResumeMessage, true, false},
    {544, &CFrameActions::OnCountMessage, true, false},
    {547, &CFrameActions::OnStalemateAnswer, true, false},
    {551, &CFrameActions::OnClockStart, true, false},
    {555, &CFrameActions::OnLeaveCountdown, false, false},
    {556, &CFrameActions::OnWinWithoutCounting, true, false},
    {599, &CFrameActions::OnWaitingRoomRoomChange, false, false},
    {710, &CFrameActions::OnBoardPostList, true, false},
    {711, &CFrameActions::OnBoardPost, false, false},
    {712, &CFrameActions::OnPostAdded, false, false},
    {713, &CFrameActions::OnPostDeleted, false, false},
    {714, &CFrameActions::OnReadCount, false, false},
};

// A linear search that returns the first match. A null result sends the code on to the answer and
// special tables.
const PlainRow* FindPlainRow(int code) {
  for (const PlainRow& row : kPlainRows)
    if (row.code == code)
      return &row;
  return nullptr;
}

// A room request the other side answered: the code, its refusal text, whether what a refusal
// queued leaves at once, and the action an agreement goes to (with the answer word removed).
struct AnswerRow {
  // The code of the answer. Only codes without their own case in the special switch belong here.
  int code;
  // Shown as the game room's notice, and also returned by GetRefusalText.
  const char* refusal;
  bool refusalFlushes;
  PayloadAction action;
};

// Each row's request runs through the same path. A refusal goes to ApplyRefusal; an agreement
// calls the action on the payload without field 2, then updates the buttons with the full payload.
const AnswerRow kAnswerRows[] = {
    {515, "Request for retraction has been rejected.", false, &CFrameActions::OnUndoMessage},
    {517, "Ask for designating captured stones is rejected.", false, &CFrameActions::OnDesignationMessage},
    {521, "The request to end has been rejected.", true, &CFrameActions::OnFinishMessage},
    {523, "Request for pause play is rejected.", true, &CFrameActions::OnPauseMessage},
    {525, "Request for continued play is rejected.", true, &CFrameActions::OnContinueMessage},
    {527, "Request for step-by-step replay has been rejected.", true, &CFrameActions::OnReviewMessage},
    {534, "Request for continued play is rejected.", true, &CFrameActions::OnFinishMessage},
    {541, "Continued play has been rejected.", true, &CFrameActions::OnResumeMessage},
};

const AnswerRow* FindAnswerRow(int code) {
  for (const AnswerRow& row : kAnswerRows)
    if (row.code == code)
      return &row;
  return nullptr;
}

// Field 2 of an answer holds the other side's word. Only the exact text "0" counts as a refusal;
// anything else counts as agreement.
bool IsRefused(CFieldTokenizer& payload) { return payload.GetField(2) == "0"; }

// Builds a fresh tokenizer from the text with field 2 removed, so the agreed action sees the
// fields that follow the answer word one position earlier.
CFieldTokenizer WithoutAnswer(const CFieldTokenizer& payload) {
  return CFieldTokenizer(CServerDispatcher::DropAnswerField(payload.GetText()));
}

}  // namespace

// Records are queued before the depth check. At the limit this call returns at once, and its
// records wait for the drain of the call that is already running.
void CServerDispatcher::DispatchServerFrames(const CString& text) {
  // Set by SplitGroup when the text ends inside a record.
  bool unterminated = false;
  for (CServerRecord& record : CServerRecord::SplitGroup(text, &unterminated))
    m_queue.push_back(std::move(record));
  if (IsAtDepthLimit())
    return;
  ++m_nDepth;
  // An action of the record being handled outside reads the code again once its question closes.
  const int outerCode = m_nCurrentCode;
  const bool linkOpen = DrainQueue();
  m_nCurrentCode = outerCode;
  // Only a nested call has an outer action still running, so only then is the frame told that
  // action's code again.
  if (m_nDepth > 1)
    m_frame.SetDispatchCode(outerCode);
  --m_nDepth;
  // A record without its end stops the dispatch there, and what was queued waits.
  if (linkOpen && !unterminated)
    m_frame.FlushRequests();
}

// Returns false once the frame's link is no longer open. The records left in the queue are then
// dropped, and the caller skips its flush.
bool CServerDispatcher::DrainQueue() {
  while (!m_queue.empty()) {
    const CServerRecord record = std::move(m_queue.front());
    m_queue.pop_front();
    // Tells the frame before dispatch, so that a question opened by this record's action lets the
    // waiting records be handled while it is open.
    if (!m_queue.empty())
      m_frame.NoteRecordsWaiting();
    DispatchOne(record);
    // The records after a logout, a closed link or a link given up belong to no session.
    if (!m_frame.IsLinkOpen()) {
      m_queue.clear();
      return false;
    }
  }
  return true;
}

void CServerDispatcher::DispatchOne(const CServerRecord& record) {
  m_nCurrentCode = record.m_nCode;
  CFieldTokenizer payload(record.m_strPayload);
  // Any flag other than 1 is treated as a failure reply, whatever the code.
  if (record.GetFlagValue() != 1) {
    // A failed 59 or 510 ends the room sync that incoming moves were waiting for. Without this,
    // later 514 moves would keep being deferred.
    if (record.m_nCode == 59 || record.m_nCode == 510)
      m_frame.SetDeferringMoves(FALSE);
    int code = record.m_nCode;
    OnFailedReply(&payload, &code);
  } else if (DispatchRecord(record.m_nCode, payload) == Outcome::FlushNow) {
    m_frame.FlushRequests();
  }
}

// Tells the frame the code before any action runs. This lets room handlers that share one action
// for a request and its agreed event tell the two apart.
CServerDispatcher::Outcome CServerDispatcher::DispatchRecord(int code, CFieldTokenizer& payload) {
  Outcome outcome = Outcome::Continue;
  m_frame.SetDispatchCode(code);
  if (const PlainRow* row = FindPlainRow(code)) {
    (m_frame.*(row->action))(payload);
    if (row->updateButtons)
      UpdateButtons(code, payload);
    return row->flushNow ? Outcome::FlushNow : Outcome::Continue;
  }
  // Each helper returns true once it has taken the code and writes its outcome by reference.
  if (DispatchAnswer(code, payload, outcome) || DispatchSpecial(code, payload, outcome))
    return outcome;
  // Codes without a row of their own only reach the buttons update, which ignores unknown ones.
  UpdateButtons(code, payload);
  return outcome;
}

// Returns false only when the code has no answer row.
bool CServerDispatcher::DispatchAnswer(int code, CFieldTokenizer& payload, Outcome& outcome) {
  const AnswerRow* row = FindAnswerRow(code);
  if (!row)
    return false;
  if (IsRefused(payload)) {
    ApplyRefusal(code);
    outcome = row->refusalFlushes ? Outcome::FlushNow : Outcome::Continue;
    return true;
  }
  CFieldTokenizer agreed = WithoutAnswer(payload);
  (m_frame.*(row->action))(agreed);
  // Gets the original payload with the answer word still in it, unlike the action.
  UpdateButtons(code, payload);
  return true;
}

bool CServerDispatcher::DispatchSpecial(int code, CFieldTokenizer& payload, Outcome& outcome) {
  switch (code) {
    case 1:
      // Returns without queueing when there is no login record, but the outcome still asks for a
      // flush.
      QueueLoginRecord();
      outcome = Outcome::FlushNow;
      return true;
    case 11:
      // A false result means the link went while the reply was being answered. The follow-up
      // requests are then skipped.
      if (!m_frame.OnLoginReply(payload.GetText()))
        return true;
      m_frame.RequestAdvertInfo();
      m_frame.RequestWaitRoomList();
      m_frame.SendPostLoginRequest();
      m_frame.SetConnectButton();
      UpdateButtons(code, payload);
      return true;
    case 12:
      m_frame.SetLogoutReceived();
      m_frame.OnLogoutReply();
      // While the frame is closing, nothing more is sent after the logout reply.
      outcome = m_frame.IsClosing() ? Outcome::Continue : Outcome::FlushNow;
      return true;
    case 18:
      m_frame.OnRelogin();
      UpdateButtons(code, payload);
      return true;
    case 31:
      m_frame.UpdateTitle();
      m_frame.SendWaitRoomQuery("5");
      m_frame.SendGameListRequest();
      UpdateButtons(code, payload);
      return true;
    // No action and no buttons update. The record is taken here only so that it does not fall
    // through to the buttons update.
    case 32:
      return true;
    case 52:
      // The leave goes out before the room-opened handling, so the server sees it ahead of the
      // join queued below.
      m_frame.SendWaitRoomLeave();
      m_frame.FlushRequests();
      m_frame.OnRoomOpened(payload);
      UpdateButtons(code, payload);
      // The room just opened (its number is the room text the reply set) with its password.
      if (CSessionRecord* record = m_frame.GetLoginRecord())
        m_frame.SendJoinRoom(record->m_strRoomText5, record->m_strRoomText1);
      UpdateButtons(code, payload);
      return true;
    case 53:
      m_frame.OnEnterGameRoom(code, payload);
      // While an entry is still pending, the buttons keep their state.
      if (!m_frame.IsEntryPending())
        UpdateButtons(code, payload);
      return true;
    case 511:
      m_frame.OnRoomEntered(code, payload);
      return true;
    case 512: {
      if (IsRefused(payload)) {
        ApplyRefusal(code);
        outcome = Outcome::FlushNow;
        return true;
      }
      // The answer word is read before it is removed, so the match handler gets both the word and
      // the remaining fields.
      const CString answer = payload.GetField(2);
      CFieldTokenizer agreed = WithoutAnswer(payload);
      m_frame.OnMatchMessage(code, agreed, answer);
      UpdateButtons(code, payload);
      return true;
    }
    // Unlike 512, the payload is passed whole, with no refusal check.
    case 513: {
      const CString answer = payload.GetField(2);
      m_frame.OnMatchMessage(code, payload, answer);
      UpdateButtons(code, payload);
      return true;
    }
    case 514:
      // A move that arrives while the room loads waits for the room's data; the records behind it
      // in the same read are still handled, so a second move is never lost.
      if (m_frame.IsDeferringMoves()) {
        m_frame.QueueDeferredText(payload.GetText());
        // Flushing here sends whatever the frame had queued without waiting for the rest of the
        // read.
        m_frame.FlushRequests();
        return true;
      }
      m_frame.OnOpponentMove(payload);
      return true;
    case 519:
    case 545: {
      // The buttons are set once, before the action, in these two answers.
      if (IsRefused(payload)) {
        ApplyRefusal(code);
        outcome = Outcome::FlushNow;
        return true;
      }
      CFieldTokenizer agreed = WithoutAnswer(payload);
      // The draw's buttons update gets the payload without the answer word. The counting's update
      // gets the full payload.
      if (code == 519) {
        UpdateButtons(code, agreed);
        m_frame.OnDrawMessage(agreed);
      } else {
        UpdateButtons(code, payload);
        m_frame.OnCountMessage(agreed);
      }
      return true;
    }
    // Buttons are updated both before and after the resign handling, so the frame sees the state
    // on both sides of it.
    case 543:
      UpdateButtons(code, payload);
      m_frame.OnResignResult(payload);
      UpdateButtons(code, payload);
      return true;
    case 546:
      if (IsRefused(payload)) {
        ApplyRefusal(code);
        outcome = Outcome::FlushNow;
        return true;
      }
      m_frame.OnStalemateAnswer(payload);
      UpdateButtons(code, payload);
      return true;
    default:
      return false;
  }
}

// Ends the request first, so the stopped clock and held requests come back even when the game room
// is not shown. The pending flags of 512 and 517 are cleared in the same case.
void CServerDispatcher::ApplyRefusal(int code) {
  // The refused request ends, and gives back what it held (the clock it stopped runs again).
  m_frame.EndRequestOfCode(code, ERequestEnd::kRefused);
  if (code == 512)
    m_frame.ClearNegotiationPending();
  else if (code == 517)
    m_frame.ClearDesignationPending();
  // The notice and the board's mode changes apply only while the game room is shown.
  if (!m_frame.IsGameRoomActive())
    return;
  m_frame.ShowRoomNotice(GetRefusalText(code));
  switch (code) {
    case 517:
      m_frame.LeaveDesignationMode();
      break;
    case 545:
      m_frame.LeaveCountingMode();
      break;
    case 546:
      m_frame.ClearStalemateArea();
      break;
    default:
      break;
  }
}

// Queues the login request with flag "1". Without a login record nothing is queued.
void CServerDispatcher::QueueLoginRecord() {
  const CSessionRecord* record = m_frame.GetLoginRecord();
  if (!record)
    return;
  m_frame.QueueRequest(1, 1, CLoginRequests::LoginPayload(record->m_strId, record->m_strPassword), "1");
}

void CServerDispatcher::UpdateButtons(int code, CFieldTokenizer& payload) {
  m_frame.UpdateButtonsForEvent(code, payload.GetText());
}

// The answer table is checked first. Codes in neither the table nor the switch get an empty text.
CString CServerDispatcher::GetRefusalText(int code) {
  if (const AnswerRow* row = FindAnswerRow(code))
    return row->refusal;
  switch (code) {
    case 512: return "Your play negotiation is rejected.";
    case 519: return "Request for drawn play is rejected.";
    case 545: return "Request for counting is rejected.";
    case 546: return "Designating of stalemate area is rejected.";
    default: return CString();
  }
}

// Rebuilds the list with a leading "|" and a "|" after each kept field. Fields A, B, 1, C come
// back as |A|B|C|.
CString CServerDispatcher::DropAnswerField(const CString& list) {
  CFieldTokenizer fields(list);
  const int count = fields.GetCount();
  CString result = "|";
  for (int i = 0; i < count; ++i) {
    const CString field = fields.NextField();
    if (i != 2)
      result += field + "|";
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// Failure replies

void CServerDispatcher::OnFailedReply(CFieldTokenizer* payloadArg, int* codeArg) {
  // A null payload reads as empty fields and a null code as 0, which reaches the default message
  // box.
  CFieldTokenizer empty;
  CFieldTokenizer& payload = payloadArg ? *payloadArg : empty;
  const int code = codeArg ? *codeArg : 0;
  // Field 0 holds the reason code and field 1 the text shown to the person.
  const CString reason = payload.GetField(0);
  const CString explanation = payload.GetField(1);
  // The failed request ends whatever the code's own handling below: a leave, a move, a list or a
  // request that stopped the clock gives back what it held.
  m_frame.EndRequestOfCode(code, ERequestEnd::kFailed);
  // Every case except 3, 510, the upgrade, and a login failure that returns false ends with the
  // flush at the bottom.
  switch (code) {
    case 1:
      if (reason == "99") {
        m_frame.SetUpgradeFlag();
        AfxMessageBox(" You must upgrade your program.\n Starting upgrade.");
        m_frame.StartUpgrade(payload);
        return;
      }
      AfxMessageBox(explanation);
      break;
    case 3:
    // Both end silently, with no message and no flush.
    case 510:
      return;
    case 11:
      // OnLoginFailed returns false when the link is closed or given up. There is then nothing to
      // flush.
      if (!OnLoginFailed(payload))
        return;
      break;
    case 31:
      AfxMessageBox(explanation);
      m_frame.SetCurrentWaitRoom(-1);
      break;
    case 32:
      break;
    case 39:
      m_frame.CloseNegotiationWindow();
      AfxMessageBox(explanation);
      break;
    case 52:
      OnRoomJoinFailed(payload);
      break;
    case 53:
      OnEnterFailed(payload);
      break;
    case 59:
      m_frame.EndWaitCapture();
      break;
    case 62:
      m_frame.SetStatusText("");
      AfxMessageBox(explanation);
      break;
    case 112:
      AfxMessageBox(explanation);
      if (m_frame.IsGameRoomActive())
        m_frame.ClearInvitationPending();
      else
        m_frame.OnInviteUser();
      break;
    case 512: {
      // The pending flag is cleared whichever button is pressed, so a retry starts from a clear
      // state.
      const int answer = AskInform(explanation, MB_RETRYCANCEL);
      m_frame.ClearNegotiationPending();
      if (answer == IDRETRY)
        m_frame.RetryNegotiation();
      break;
    }
    case 517:
      if (AskInform(explanation, MB_OK | MB_ICONEXCLAMATION) == IDOK)
        m_frame.ClearDesignationPending();
      break;
    case 545:
      m_frame.SetBoardGameMode(0x2000);
      AfxMessageBox("Counting is rejected.");
      break;
    default:
      AfxMessageBox(explanation);
      break;
  }
  m_frame.FlushRequests();
}

// Returns true only when code 204 is answered OK. The release request queued then is sent by the
// caller's flush.
bool CServerDispatcher::OnLoginFailed(CFieldTokenizer& payload) {
  if (payload.GetField(0) == "204") {
    if (AskInform(payload.GetField(1), MB_OKCANCEL) == IDOK) {
      m_frame.AskLoginRelease();
      return true;
    }
    // Marks the frame disconnected before the link goes.
    m_frame.SetConnected(FALSE);
    // Nobody would read the link again: it goes, or the server's sending would pile up unread.
    m_frame.EndRefusedLogin(FALSE);
    return false;
  }
  m_frame.SetConnected(FALSE);
  // For any reason other than 204, the frame counts as disconnected before the question opens.
  if (AskInform(payload.GetField(1), MB_RETRYCANCEL) == IDRETRY) {
    // Closing brings the login dialog again through the link's close event.
    m_frame.CloseLink();
    return false;
  }
  // After Cancel, the logout is flushed before EndRefusedLogin(TRUE), so its reply can arrive
  // within the moment it is given.
  m_frame.SendLogout();
  m_frame.SetConnectButton();
  m_frame.FlushRequests();
  m_frame.EndRefusedLogin(TRUE);
  return false;
}

// The entry flag is cleared whichever button is pressed. Retry clears the session's room, while
// Cancel reopens the room dialog.
void CServerDispatcher::OnRoomJoinFailed(CFieldTokenizer& payload) {
  m_frame.ClearRoomEntryFlag();
  if (AskInform(payload.GetField(1), MB_RETRYCANCEL) == IDRETRY) {
    if (CSessionRecord* record = m_frame.GetLoginRecord())
      record->ClearRoom();
  } else {
    m_frame.OnOpenRoom();
  }
}

// Unwinds the failed entry and then sends the enter request for the waiting room. The request goes
// out with the flush at the end of OnFailedReply.
void CServerDispatcher::OnEnterFailed(CFieldTokenizer& payload) {
  AfxMessageBox(payload.GetField(1));
  m_frame.EndWaitCapture();
  m_frame.ClearRoomEntryFlag();
  if (CSessionRecord* record = m_frame.GetLoginRecord())
    record->ClearRoom();
  m_frame.SendWaitRoomEnter();
  m_frame.ClearRoomSubState();
}

// A modal box titled "Inform", owned by the frame window. It returns the button pressed, which the
// callers compare with IDOK or IDRETRY.
int CServerDispatcher::AskInform(const CString& text, UINT type) {
  return MessageBox(m_frame.GetFrameHandle(), text, "Inform", type);
}
