#include "orvanta/connection/RequestLedger.h"

namespace {

using namespace RequestHold;

// Every request that waits for its answer. "code" is the server's answer to it: the agreement
// (or, for a move, its echo), the refusal when the answer's field 2 is "0", and the failure reply
// (flag 0) under the same major and minor. What a refusal or a failure gives back: a stopped
// clock runs again, the wait capture ends, the room or waiting room takes requests again.
//
//  kind               request      answer  failure   holds                 ended also by
const SRequestRow kRows[] = {
    {ERequest::kMove, "move or pass", "room,14", 14, 514, 0, kMoves, true},                // any move read, undo (515), reset
    {ERequest::kLeaveRoom, "leave the room", "room,4", 4, 54, 0, kRoom | kClock | kCapture, true},  // the person's own 54
    {ERequest::kUndo, "undo", "room,15", 15, 515, 0, kClock, true},
    {ERequest::kDraw, "draw", "room,19", 19, 519, 0, kClock, true},
    {ERequest::kEnd, "end the game", "room,21", 21, 521, 0, kClock, true},
    {ERequest::kPause, "pause", "room,23", 23, 523, 0, kClock, true},
    {ERequest::kContinue, "continue", "room,25", 25, 525, 0, 0, true},
    {ERequest::kReview, "step-by-step replay", "room,27", 27, 527, 0, 0, true},
    {ERequest::kResign, "resign", "room,43", 43, 543, 0, 0, true},
    {ERequest::kCounting, "counting", "room,44", 44, 545, 544, 0, true},                   // agreed or refused in 545
    {ERequest::kOpenRoom, "open a room", "wait,2", 0, 52, 53, kCapture, false},            // the owner's entry (53)
    {ERequest::kLeaveWaitingRoom, "leave the waiting room", "wait,2", 0, 32, 0, kWaitingRoom, false},  // a waiting room entered (31), another screen
    {ERequest::kRecordList, "record list", "6,1", 0, 61, 0, kCapture, false},
};

static_assert(sizeof(kRows) / sizeof(kRows[0]) == kRequestKinds, "one row for every kind");

}  // namespace

const SRequestRow& CRequestLedger::Row(ERequest kind) { return kRows[static_cast<std::size_t>(kind)]; }

std::optional<ERequest> CRequestLedger::KindOfCode(int code) {
  for (const SRequestRow& row : kRows)
    if (row.code == code || (row.failureCode != 0 && row.failureCode == code))
      return row.kind;
  return std::nullopt;
}

void CRequestLedger::Open(ERequest kind, BOOL clockRunning) {
  std::optional<SOpen>& open = m_open[static_cast<std::size_t>(kind)];
  if (open)
    open->clockWasRunning = open->clockWasRunning || clockRunning;
  else
    open = SOpen{kind, clockRunning};
}

BOOL CRequestLedger::IsOpen(ERequest kind) const { return m_open[static_cast<std::size_t>(kind)].has_value(); }

BOOL CRequestLedger::Holds(unsigned what) const {
  for (const std::optional<SOpen>& open : m_open)
    if (open && (Row(open->kind).holds & what) != 0)
      return TRUE;
  return FALSE;
}

std::optional<CRequestLedger::SOpen> CRequestLedger::End(ERequest kind) {
  std::optional<SOpen>& open = m_open[static_cast<std::size_t>(kind)];
  const std::optional<SOpen> ended = open;
  open.reset();
  return ended;
}
