#pragma once
// CDeferredMoves: moves that arrive while the game room is still loading, kept in arrival order
// until the room can take them. Nothing is dropped; no more are kept than a game's record takes.

#include <deque>

#include <platform/strings.h>

#include "orvanta/room/GiboRecord.h"

class CDeferredMoves {
public:
  // FALSE, and nothing kept, once a whole game's record of moves waits.
  bool Push(const CString& payload) {
    if (m_moves.size() >= static_cast<std::size_t>(CGiboRecord::kNodeLimit)) return false;
    m_moves.push_back(payload);
    return true;
  }
  // The oldest move; FALSE when none waits.
  bool Pop(CString& payload);
  void Clear() { m_moves.clear(); }
  bool IsEmpty() const { return m_moves.empty(); }
  int GetCount() const { return static_cast<int>(m_moves.size()); }

private:
  std::deque<CString> m_moves;
};
