// The main frame's side of the person's requests that wait for an answer: each is opened in the
// ledger as it goes out, takes what it holds (the clock, the wait capture), and ends in one place,
// EndRequest, however its answer comes.

#include <cstddef>

#include "orvanta/app/MainFrame.h"
#include "orvanta/lobby/AssociationView.h"
#include "orvanta/lobby/PlacardView.h"
#include "orvanta/lobby/TirvoGiboView.h"
#include "orvanta/lobby/TirvoRankView.h"
#include "orvanta/room/GameRoom.h"

BOOL CMainFrame::SendAwaited(ERequest kind, const CString& extra) {
  if (!MaySendRoomRequest()) return FALSE;
  if (!QueueRequest(GetRoomCategory(), CRequestLedger::Row(kind).minor, GetRoomPrefix() + extra, "1")) return FALSE;
  OpenRequest(kind);
  FlushRequests();
  return TRUE;
}

void CMainFrame::OpenRequest(ERequest kind, BOOL stopClock) {
  const unsigned holds = CRequestLedger::Row(kind).holds;
  CGameRoom* room = ShownRoom();
  stopClock = stopClock && (holds & RequestHold::kClock) != 0;
  m_requests.Open(kind, stopClock && room && room->IsClockRunning());
  if (stopClock) StopRoomClock();
  if (holds & RequestHold::kCapture) BeginWaitCapture();
}

void CMainFrame::EndRequest(ERequest kind, ERequestEnd how) {
  const std::optional<CRequestLedger::SOpen> open = m_requests.End(kind);
  if (!open) return;
  const unsigned holds = CRequestLedger::Row(kind).holds;
  if ((holds & RequestHold::kCapture) && !m_requests.Holds(RequestHold::kCapture)) EndWaitCapture();
  if (how != ERequestEnd::kRefused && how != ERequestEnd::kFailed) return;
  if ((holds & RequestHold::kClock) && open->clockWasRunning) StartRoomClock();
  // The waiting room was left for a list that did not come: the person goes back into it.
  if (kind == ERequest::kRecordList && IsShownWaitingRoomLeft()) {
    SendWaitRoomEnter();
    FlushRequests();
  }
  // A next page that did not come may be asked for again.
  if (kind == ERequest::kRecordList)
    if (CTirvoGiboView* records = GetRecordListView()) records->ClearRequestPending();
}

void CMainFrame::EndRequestOfCode(int code, ERequestEnd how) {
  if (const std::optional<ERequest> kind = CRequestLedger::KindOfCode(code)) EndRequest(*kind, how);
  // A failure reply answers whatever request put the wait cursor up (a forum, a board, a list):
  // the cursor goes unless a request the ledger keeps still waits for its own answer.
  if (how == ERequestEnd::kFailed && !m_requests.Holds(RequestHold::kCapture)) EndWaitCapture();
  if (how == ERequestEnd::kFailed) ReleaseFailedAsk(code);
}

void CMainFrame::ReleaseFailedAsk(int code) {
  // A screen that asked for a page or a forum's menu waits for it before it asks again: a failed
  // one is not coming.
  switch (code) {
    case 72:
      if (CAssociationView* forum = GetForumView()) forum->ForgetAskedForum();
      break;
    case 62:  // the record list's own first page (61) ends in its ledger row
      if (CTirvoGiboView* records = GetRecordListView()) records->ClearRequestPending();
      break;
    case 101:
    case 102:
      if (CTirvoRankView* rank = GetRankView()) rank->ClearRequestPending();
      break;
    case 710:
      if (CPlacardView* board = GetBoardView()) board->ClearRequestPending();
      break;
    default:
      break;
  }
}

void CMainFrame::EndRequests(ERequestEnd how, BOOL roomOnly) {
  for (std::size_t i = 0; i < kRequestKinds; ++i) {
    const ERequest kind = static_cast<ERequest>(i);
    if (!roomOnly || CRequestLedger::Row(kind).ofRoom) EndRequest(kind, how);
  }
}

void CMainFrame::EndGameRequests() {
  for (std::size_t i = 0; i < kRequestKinds; ++i) {
    const ERequest kind = static_cast<ERequest>(i);
    if (CRequestLedger::Row(kind).ofRoom && kind != ERequest::kLeaveRoom) EndRequest(kind, ERequestEnd::kReset);
  }
}
