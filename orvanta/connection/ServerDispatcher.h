#pragma once
// CServerDispatcher: the main frame's reader of server groups. It cuts a group into records and
// handles each in order: its code's actions for a normal record, the failure handling for a
// failure reply (a flag that is not 1). Every record of the group is handled, whatever its code,
// unless an action closed the link the group came on.
//
// The records wait in one queue, each taken from its front before its action runs. An action
// that asks the user runs the message loop, where the next group arrives: it is dispatched there,
// after the records still queued, so the user sees the server's records while the question is
// open and in the order they were sent; the outer dispatch then goes on with whatever is left.
// The records of the question's own read do not wait for another read to arrive: the frame is
// told before each action that records wait, and hands them back to be handled in that loop.

#include <deque>

#include <platform/strings.h>

#include "orvanta/connection/ServerRecord.h"

#include "orvanta/connection/FieldTokenizer.h"
#include "orvanta/connection/FrameActions.h"

class CServerDispatcher {
public:
  explicit CServerDispatcher(CFrameActions& frame) : m_frame(frame) {}

  // Dispatches run inside one another at most this deep (each level is a question open on
  // screen); deeper, groups wait until a question closes.
  static constexpr int kMaxDepth = 16;

  // Queues the records of a group behind those still waiting and handles the queue in order;
  // what their actions queued leaves at the end (and at once after the records whose answer
  // must not wait). A record whose action closed the link drops the records behind it; a record
  // without its end is dropped with what follows it in its group, and nothing is sent for it.
  void DispatchServerFrames(const CString& text);
  // Handles the records still queued (those a question's loop finds waiting behind it).
  void DispatchQueued() { DispatchServerFrames(CString()); }
  // Whether another group read now would only wait (kMaxDepth dispatches are running).
  bool IsAtDepthLimit() const { return m_nDepth >= kMaxDepth; }
  // Forgets the records still queued: the link they came on is gone.
  void DropQueuedRecords() { m_queue.clear(); }
  int GetQueuedCount() const { return static_cast<int>(m_queue.size()); }
  // Handles one failure reply: its code and payload.
  void OnFailedReply(CFieldTokenizer* payload, int* code);

  // The "|"-list without its field 2 (the answer word): |a|b|0|c| gives |a|b|c|, no field gives |.
  static CString DropAnswerField(const CString& list);
  // The notice shown when the other side refuses a request of this code; "" for other codes.
  static CString GetRefusalText(int code);

private:
  // After a record: go on, or send what is queued first and then go on.
  enum class Outcome { Continue, FlushNow };

  // Handles queued records until none is left; false when an action closed the link.
  bool DrainQueue();
  // One record, normal or failure reply.
  void DispatchOne(const CServerRecord& record);

  // One normal record: its actions and the buttons update the table gives it.
  Outcome DispatchRecord(int code, CFieldTokenizer& payload);
  // Codes whose actions are more than one call on the payload.
  bool DispatchSpecial(int code, CFieldTokenizer& payload, Outcome& outcome);
  // Codes whose field 2 is the other side's answer.
  bool DispatchAnswer(int code, CFieldTokenizer& payload, Outcome& outcome);
  // The room's side of a refusal; flags of the frame are cleared whatever view is shown.
  void ApplyRefusal(int code);
  void QueueLoginRecord();
  void UpdateButtons(int code, CFieldTokenizer& payload);

  // Failure replies of the login and of room requests. OnLoginFailed: false when the link was
  // closed or given up and nothing more may be sent.
  bool OnLoginFailed(CFieldTokenizer& payload);
  void OnRoomJoinFailed(CFieldTokenizer& payload);
  void OnEnterFailed(CFieldTokenizer& payload);
  // Shows text with the frame's caption "Inform" and returns the button pressed.
  int AskInform(const CString& text, UINT type);

  CFrameActions& m_frame;
  std::deque<CServerRecord> m_queue;  // records received and not yet taken, oldest first
  int m_nDepth{0};                    // dispatches running, one inside the other
  int m_nCurrentCode{0};              // the code of the record the innermost dispatch handles
};
