#pragma once
// CRequestLedger: the person's requests that wait for the server's answer. A request is opened
// when it goes out and records what it holds meanwhile (the game clock it stopped, the room's or
// the waiting room's other requests, the next move, the wait capture); it is ended once, by
// whichever comes first of the agreement, the refusal in the answer's own field, the failure
// reply (flag 0), the room's or the game's reset and the lost link. The table in the source names,
// for every kind, the request sent and the code its answer and its failure reply come under.

#include <array>
#include <cstddef>
#include <optional>

#include <platform/types.h>

// The kinds of request that wait for an answer.
enum class ERequest {
  kMove,           // a move or a pass (room 14): the next move waits for its echo
  kLeaveRoom,      // leaving the game room (room 4)
  kUndo,           // room 15
  kDraw,           // room 19
  kEnd,            // room 21: the end of the game, designating captured stones
  kPause,          // room 23
  kContinue,       // room 25
  kReview,         // room 27: the step-by-step replay
  kResign,         // room 43
  kCounting,       // room 44
  kOpenRoom,       // a new game room from the waiting room (2)
  kLeaveWaitingRoom,  // the waiting room's leave (3,2); the server sends no answer of its own
  kRecordList,     // the record list's first page (6,1)
};
inline constexpr std::size_t kRequestKinds = static_cast<std::size_t>(ERequest::kRecordList) + 1;

// How a request ended.
enum class ERequestEnd { kAgreed, kRefused, kFailed, kReset, kLinkLost };

// What an open request holds until it ends.
namespace RequestHold {
inline constexpr unsigned kClock = 1;         // it stopped the game clock (started again on a refusal or failure)
inline constexpr unsigned kRoom = 2;          // no other request of the game room goes out
inline constexpr unsigned kMoves = 4;         // no other move goes out
inline constexpr unsigned kWaitingRoom = 8;   // no other request of the waiting room goes out
inline constexpr unsigned kCapture = 16;      // the wait cursor and the mouse capture are on
}  // namespace RequestHold

// One kind: the request that opens it and the code its answer and failure reply come under.
struct SRequestRow {
  ERequest kind;
  const char* name;
  const char* sent;  // major,minor of the request ("room,14": the room's category)
  short minor;       // the room request's minor code (0: not a room request)
  int code;          // the code of the answer, its refusal (answer field "0") and its failure reply
  int failureCode;   // a second code its failure reply may come under (0: none)
  unsigned holds;    // RequestHold bits
  bool ofRoom;       // ended by the game room's reset
};

class CRequestLedger {
public:
  // What an open request held, as the ledger gives it back when it ends.
  struct SOpen {
    ERequest kind;
    BOOL clockWasRunning;  // the game clock ran when the request went out
  };

  static const SRequestRow& Row(ERequest kind);
  // The kind whose answer or failure reply comes under code (the server's major and minor read
  // as one number), or none.
  static std::optional<ERequest> KindOfCode(int code);

  // The request of kind goes out; a second one before the first ended keeps the first's clock.
  void Open(ERequest kind, BOOL clockRunning);
  BOOL IsOpen(ERequest kind) const;
  // Some open request holds what (RequestHold bits).
  BOOL Holds(unsigned what) const;
  // Ends the request of kind: what it held, or none when it was not open.
  std::optional<SOpen> End(ERequest kind);

private:
  std::array<std::optional<SOpen>, kRequestKinds> m_open{};
};
