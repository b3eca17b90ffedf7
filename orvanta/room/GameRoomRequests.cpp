// The game room: requests, answers, counting and the ends of a game.
#include "orvanta/room/GameRoom.h"

#include <algorithm>
#include <cstdlib>

#include <platform/files.h>
#include <platform/msgbox.h>
#include <platform/time.h>

#include "orvanta/room/CapturedStoneList.h"
#include "orvanta/room/GameRoomShared.h"
#include "orvanta/room/GiboFileName.h"
#include "orvanta/room/GiboRecord.h"
#include "orvanta/room/ResultText.h"
#include "orvanta/room/RoomBoard.h"
#include "orvanta/room/RoomHost.h"

using namespace gameroom;

// ---------------------------------------------------------------------------------------------
// Requests and answers

BOOL CGameRoom::IsSeatedPlayer() const { return m_myColour == kBlack || m_myColour == kWhite; }

// Splits the payload and echoes its first two fields back under the given minor code, with the
// verdict appended: fields "a" and "b" answered yes give "|a|b|1|", answered no give "|a|b|0|".
void CGameRoom::Answer(short minor, const CString& payload, BOOL yes) {
  std::vector<CString> fields = CRoomMessages::Split(payload);
  m_host.SendAnswer(minor, "|" + Field(fields, 0) + "|" + Field(fields, 1) + (yes ? "|1|" : "|0|"));
}

// TRUE only when the user picks Yes; any other button, or a closed box, counts as no.
BOOL CGameRoom::AskYesNo(const CString& text, UINT icon) {
  return m_host.AskUser(text, "Inform", MB_YESNO | icon) == IDYES;
}

// Code 516 is the opponent's question, answered under minor 16 with the clock stopped while it is
// open; every other code is handled as 515, the server's result of an agreed undo.
void CGameRoom::OnUndoRequest(int code, const CString& payload) {
  if (code == 516) {
    if (!IsSeatedPlayer()) return;
    StopClock();
    // The weak pointer is taken before the modal question; if Gone reports it ended while the box
    // was open, nothing is sent and the clock is left alone.
    const std::weak_ptr<int> life = QuestionLife();
    const BOOL yes = AskYesNo("Opponent requests undo(retraction).\nDo you agree?", MB_ICONQUESTION);
    if (Gone(life)) return;
    Answer(16, payload, yes);
    StartClock();
    return;
  }
  // 515: the server's move number after the undo; the moves above it come off.
  // The number comes from the server: bounded, so the arithmetic below stays in range.
  const long oldNumber = std::clamp<long>(ToInt(GetPaneText(kMoveNumber)), 0, 32767);
  // The server's number leaves out the handicap stones, so they are added back: with server number
  // 10 and handicap 2, next is 12 and the pane shows 11.
  const long next = std::clamp<long>(ToInt(Field(CRoomMessages::Split(payload), 2)), 0, 32767) + m_handicap;
  SetPane(kMoveNumber, Number(next - 1));
  StartClock();
  // A move sent before the undo was agreed is taken back with it: its echo will not come.
  m_host.EndRequest(ERequest::kMove, ERequestEnd::kReset);
  // Moves taken back, clamped between zero and the moves played after the handicap. Pane at 14,
  // server number 10, handicap 2: next is 12, so 14 + 1 - 12 = 3 moves come off.
  const int takeBack =
      static_cast<int>(std::clamp<long>(oldNumber + 1 - next, 0, std::max<long>(m_moveCounter - m_handicap, 0)));
  short last = 0;
  for (int i = 0; i < takeBack; ++i) {
    --m_moveCounter;
    // Read before the removal, so it is the colour of the stone about to come off.
    last = m_board.GetLastColor();
    m_record.RemoveLastMove();
    m_board.RemoveStone(-1);
    short changed = m_board.GetChangedCount();
    // changed counts the removed stone plus the stones put back, so changed - 1 of them were
    // captures; a count of 3 returns two stones.
    if (changed > 1) {
      // The stones the move had captured are back on the board.
      if (last & kWhite) {
        m_capturedBlack -= changed - 1;
      } else {
        m_capturedWhite -= changed - 1;
      }
      ShowCaptured();
    }
  }
  // The colour now on top decides the turn; if it is the user's own, the opponent moves next.
  last = m_board.GetLastColor();
  if (m_myColour == kBlack || m_myColour == kWhite) SetMessage(m_myColour == last ? "It's not yout turn." : "It's your turn.");
  m_host.ClearUndoPending();
}

// Below kModeTerritory the mode is replaced by check-stone alone; at or above it, the check-stone
// bit is added to the bits already set.
void CGameRoom::AddCheckStoneMode() {
  LONG mode = m_board.GetGameMode();
  m_board.SetGameMode(mode >= CRoomState::kModeTerritory ? mode | CRoomState::kModeCheckStone
                                                         : CRoomState::kModeCheckStone);
}

// Indexes are row-major on a 19-wide board: index / 19 goes as the first argument and index % 19
// as the second, so 45 gives (2, 7).
void CGameRoom::MarkStones(const std::vector<int>& points, short mask) {
  for (int index : points) m_board.SetStone(static_cast<short>(index / 19), static_cast<short>(index % 19), mask);
}

void CGameRoom::ShowDeadStones(const CRoomMessages::DeadStones& stones) {
  MarkStones(stones.points, stones.black ? kBlack | kDieMask : kWhite | kDieMask);
}

// Spectators have no marks of their own and get an empty list; a seated player gets the points
// currently marked on the board.
std::vector<int> CGameRoom::OwnDesignation() {
  if (m_myColour != kBlack && m_myColour != kWhite) return {};
  return PointsOf(CCapturedStoneList::Read(m_board).list);
}

// Any colour other than kBlack, a spectator's included, gets kBlack.
short CGameRoom::OpponentColour() const { return m_myColour == kBlack ? kWhite : kBlack; }

void CGameRoom::RemoveDeadStones(const CRoomMessages::DeadStones& stones, const std::vector<int>& kept) {
  ShowDeadStones(stones);
  // The removal takes every marked stone: the user's own marks that were not agreed step aside
  // for it and are marked again after it.
  MarkStones(kept, OpponentColour());
  // Every stone carrying the die bit goes, which at this point means only the agreed ones.
  m_board.RemoveStone(kDieMask);
  MarkStones(kept, OpponentColour() | kDieMask);
}

// Code 518 is the opponent's proposal, answered under minor 18; every other code is handled as
// 517, the agreed designation.
void CGameRoom::OnDesignationMessage(int code, const CString& payload) {
  CRoomMessages::DeadStones stones = CRoomMessages::ReadDeadStones(payload);
  if (code == 518) {
    if (!IsSeatedPlayer()) return;
    if (m_host.IsStonesDesignated()) {
      m_host.BuildBoardText();
      m_host.ClearDesignation();
    }
    // The user's own marks, shown again should he refuse the opponent's.
    const std::vector<int> own = OwnDesignation();
    // The mode is kept so that the check-stone view added for the dialog is taken back once the
    // answer is sent.
    LONG mode = m_board.GetGameMode();
    AddCheckStoneMode();
    ShowDeadStones(stones);
    const std::weak_ptr<int> life = QuestionLife();
    BOOL yes = m_host.RunCapturedStonesDlg("Do you agree to designating captured stones?");
    if (Gone(life)) return;
    Answer(18, payload, yes);
    m_board.SetGameMode(mode);
    if (yes) {
      SetMessage("You agree to designating captured stones.");
    } else {
      // On refusal the opponent's die marks come off, and the user's own marks saved before the
      // dialog are put back.
      m_host.ClearDesignation();
      m_board.UnCheckStone(kDieMask);
      MarkStones(own, OpponentColour() | kDieMask);
      m_board.Redraw(-1, -1);
      SetMessage("Ask for designating captured stones is rejected.");
    }
    return;
  }
  // 517: the dead stones count as captured ones of their colour.
  // Only the agreed stones leave the board; the user's own pending marks stay shown.
  std::vector<int> own = OwnDesignation();
  // An agreed point is dropped from the user's marks, so it is not marked again after the stones
  // leave the board.
  std::erase_if(own, [&](int index) { return std::find(stones.points.begin(), stones.points.end(), index) != stones.points.end(); });
  (stones.black ? m_deadBlack : m_deadWhite) += static_cast<int>(stones.points.size());
  ShowCaptured();
  RemoveDeadStones(stones, own);
  m_host.ClearDesignation();
  AddCheckStoneMode();
  m_board.Redraw(-1, -1);
  m_state.SetSubStatus(CRoomState::kDeadAgreed);
}

// Codes 522 and 535 are questions, answered under minors 22 and 35. Code 521 starts counting for
// every viewer, seated or not. Code 534 restarts play from the record. Any other code is ignored.
void CGameRoom::OnFinishMessage(int code, const CString& payload) {
  switch (code) {
    case 522: {
      if (!IsSeatedPlayer()) return;
      const std::weak_ptr<int> life = QuestionLife();
      BOOL yes = AskYesNo("Opponent requests designating captured stones.\nDo you agree?", MB_ICONQUESTION);
      if (Gone(life)) return;
      Answer(22, payload, yes);
      // A refused finish resumes play, so the clock runs again and the finish button comes back.
      if (!yes) {
        StartClock();
        m_host.EnableFinishButton();
      }
      return;
    }
    case 535: {
      if (!IsSeatedPlayer()) return;
      const std::weak_ptr<int> life = QuestionLife();
      const BOOL yes = AskYesNo("Opponent cancels finishing game.\nDo you agree?", MB_ICONQUESTION);
      if (!Gone(life)) Answer(35, payload, yes);
      return;
    }
    case 521:
      if (m_myColour == kBlack || m_myColour == kWhite) {
        SetMessage("Send after designating your opponent's captured stones.");
      } else {
        SetMessage("Game is finished.");
      }
      // Counting begins for spectators too; only the message they see differs.
      m_state.BeginCounting(m_myColour);
      m_board.SetGameMode(CRoomState::kModeCheckStone);
      m_state.SetSubStatus(CRoomState::kDesignating);
      StopClock();
      StopBlink();
      SetStatus("Move complete");
      m_host.ClearReconnecting();
      m_host.ToggleEndRequested();
      return;
    case 534:
      SetMessage("Restarting match.");
      m_state.BeginPlaying(m_myColour);
      m_board.SetGameMode(CRoomState::kModePlay);
      // All four tallies go back to zero, so no capture or dead count from before carries into the
      // restarted play.
      m_capturedBlack = m_capturedWhite = m_deadBlack = m_deadWhite = 0;
      ShowCaptured();
      RedrawFromRecord();
      StartClock();
      m_host.ToggleEndRequested();
      m_host.UpdateRoomButtons();
      SetStatus("In Playing");
      return;
    default:
      return;
  }
}

// Code 524 is the opponent's question, answered under minor 24 with the clock stopped while it is
// open; every other code means the pause took effect.
void CGameRoom::OnPauseMessage(int code, const CString& payload) {
  if (code == 524) {
    if (!IsSeatedPlayer()) return;
    StopClock();
    const std::weak_ptr<int> life = QuestionLife();
    BOOL yes = AskYesNo("Opponent requests a pause game.\nDo you agree?", MB_ICONQUESTION);
    if (Gone(life)) return;
    Answer(24, payload, yes);
    // Only a refusal restarts the clock; when the answer is yes it stays stopped for the recess.
    if (!yes) StartClock();
    return;
  }
  m_board.SetGameMode(CRoomState::kModeNone);
  m_state.SetSubStatus(CRoomState::kInRecess);
  StopClock();
  SetStatus("In Recess");
  SetMessage("It's in recess.");
}

// Code 526 is a question answered under minor 26, and 527 reports a player entering. Anything else
// resumes play: with exactly two fields the paused game simply continues, while a longer payload
// carries a game for RestoreGame.
void CGameRoom::OnContinueMessage(int code, const CString& payload) {
  std::vector<CString> fields = CRoomMessages::Split(payload);
  if (code == 526) {
    if (!IsSeatedPlayer()) return;
    const std::weak_ptr<int> life = QuestionLife();
    const BOOL yes = AskYesNo("There is a request for continued play.\nDo you accept?", MB_ICONQUESTION);
    if (!Gone(life)) Answer(26, payload, yes);
    return;
  }
  if (code == 527) {
    CString who = Field(fields, 2);
    // A name that matches neither player pane only produces the message; no seat flag is set.
    if (who == GetPaneText(kBlackName)) m_bBlackSeated = TRUE;
    if (who == GetPaneText(kWhiteName)) m_bWhiteSeated = TRUE;
    SetMessage(who + " has entered the room.");
    return;
  }
  if (fields.size() == 2) {
    m_board.SetGameMode(CRoomState::kModePlay);
    // Only the recess bit comes off: a pause never set it, and the colour bits must stay.
    m_state.ClearRecess();
    StartClock();
  } else {
    RestoreGame(payload);
  }
  m_state.SetSubStatus(CRoomState::kInPlay);
  SetStatus("In Playing");
  SetMessage("Game is processing again.");
  // After resuming, both seats are counted as present.
  m_bBlackSeated = m_bWhiteSeated = TRUE;
}

// Code 542 is the opponent's question, answered under minor 42; every other code carries a game
// for RestoreGame.
void CGameRoom::OnResumeRequest(int code, const CString& payload) {
  if (code == 542) {
    if (!IsSeatedPlayer()) return;
    const std::weak_ptr<int> life = QuestionLife();
    const BOOL yes = AskYesNo("Opponent requests to continue the game.\nDo you agree?", MB_ICONINFORMATION);
    if (!Gone(life)) Answer(42, payload, yes);
    return;
  }
  RestoreGame(payload);
  SetStatus("In Playing");
  SetMessage("Play is started.");
}

// The owners text has one character per point, read row by row: '1' marks black and '2' white.
// Point 45 is drawn at x 7, y 2.
void CGameRoom::ShowOwners(const CString& owners) {
  m_board.SetGameMode(CRoomState::kModeNone | CRoomState::kModeResult);
  // Every point gets its entry, so no point keeps a value from before; a point of neither side
  // (and one the text leaves out) shows no mark at all.
  for (int i = 0; i < kBoardPoints; ++i) {
    char owner = i < owners.GetLength() ? owners[i] : '0';
    short mask = owner == '1' ? kBlack : owner == '2' ? kWhite : 0;
    m_board.SetStone(static_cast<short>(i % 19), static_cast<short>(i / 19), mask);
  }
  m_board.Redraw(-1, -1);
}

// Both codes store the result and show the owners first. Code 544 is a proposal answered under
// minor 45. Every other code is the final count: it is written to the chat, the game ends and the
// record is saved.
void CGameRoom::OnCountResult(int code, const CString& payload) {
  CRoomMessages::Count count = CRoomMessages::ReadCount(payload);
  m_record.SetResult(count.result);
  ShowOwners(count.owners);
  CString words = CResultText::FormatResult(count.result);
  SetStatus(words);
  if (code == 544) {
    SetStatus("In Counting");
    if (!IsSeatedPlayer()) return;
    CString question = CResultText::CountProposal(count.blackPoints, count.blackStones, count.whitePoints,
                                                  count.whiteStones, count.komi, count.result);
    // The question stands on a line of its own under the result.
    const std::weak_ptr<int> life = QuestionLife();
    BOOL yes = m_host.RunCapturedStonesDlg(question + "\nDo you agree?");
    if (Gone(life)) return;
    Answer(45, payload, yes);
    if (!yes) SetStatus("In Couting");
    return;
  }
  SetMessage("Counting is finished.");
  AppendChat(CResultText::CountChat(count.blackPoints, count.blackStones, count.whitePoints, count.whiteStones,
                                    count.komi, count.result));
  // If Gone reports the life ended while the notice was open, the game is neither ended nor saved
  // here.
  const std::weak_ptr<int> life = Life();
  m_host.AskUser("Counting is completed.\n", "Inform", MB_OK | MB_ICONINFORMATION);
  if (Gone(life)) return;
  m_state.EndGame(m_myColour);
  SaveRecordToGiboFolder();
}

// Spectators ignore the proposal. A seated user's own area marks are cleared before the opponent's
// points (field 2) are drawn. The answer goes under minor 47, and afterwards the user's stored
// area is drawn again.
void CGameRoom::OnStalemateArea(const CString& payload) {
  if (!IsSeatedPlayer()) return;
  if (m_host.HasOwnStalemateArea()) m_board.UnCheckStone(kBlackStalemate);
  LONG mode = m_board.GetGameMode();
  // The territory bit is added only when the mode is below it; a mode at or above kModeTerritory
  // is left as it is.
  if (mode < CRoomState::kModeTerritory) m_board.SetGameMode(mode + CRoomState::kModeTerritory);
  for (int index : CRoomMessages::ReadPointList(payload, 2)) m_board.SetBigPos(static_cast<short>(index), -1);
  m_board.Redraw(-1, -1);
  const std::weak_ptr<int> life = QuestionLife();
  BOOL yes = m_host.RunCapturedStonesDlg("Do you agree to designation of stalemate area?");
  if (Gone(life)) return;
  Answer(47, payload, yes);
  if (yes) {
    m_host.Flush();
  } else {
    // On refusal the proposed points come off the board.
    m_board.UnCheckStone(kOwnStalemate);
    m_board.Redraw(-1, -1);
  }
  if (m_host.HasOwnStalemateArea()) {
    for (int index : PointsOf(m_host.GetStalemateText()))
      m_board.SetBigPos(static_cast<short>(index), 0);
  }
}

// Spectators draw the agreed points from payload field 3. Seated users turn either the stored area
// text or their own marks into agreed points, keeping any kBlackStalemate points as the new stored
// text. The territory bit is then subtracted.
void CGameRoom::OnStalemateAgreed(const CString& payload) {
  if (m_myColour != kBlack && m_myColour != kWhite) {
    for (int index : CRoomMessages::ReadPointList(payload, 3)) {
      m_board.SetBigPos(static_cast<short>(index), -1);
      m_board.SetBigPos(static_cast<short>(index), 1);
    }
  }
  if (!m_host.HasOwnStalemateArea()) {
    for (int index : PointsOf(m_host.GetStalemateText())) m_board.SetBigPos(static_cast<short>(index), 1);
    m_host.SetStalemateText(CString());
  } else {
    for (int index : PointsOf(m_board.GetBigPos(kOwnStalemate))) m_board.SetBigPos(static_cast<short>(index), 1);
    CString kept = m_board.GetBigPos(kBlackStalemate);
    m_host.SetStalemateText(kept);
    for (int index : PointsOf(kept)) m_board.SetBigPos(static_cast<short>(index), 0);
  }
  m_board.Redraw(-1, -1);
  LONG mode = m_board.GetGameMode();
  // Subtracted only when the mode is strictly above kModeTerritory, so a mode exactly equal to it
  // stays.
  if (mode > CRoomState::kModeTerritory) m_board.SetGameMode(mode - CRoomState::kModeTerritory);
  SetMessage("Stalemate area is designated.");
}

// ---------------------------------------------------------------------------------------------
// Ends of a game

void CGameRoom::EndGame() {
  // A question of the other player still open asks about a game that is over.
  m_question = std::make_shared<int>(0);
  StopClock();
  StopBlink();
  m_state.EndGame(m_myColour);
  m_board.SetGameMode(CRoomState::kModeNone);
}

// The result goes into the record before the save; the notice comes only after the file is
// written.
void CGameRoom::OnGameDrawn(const CString&) {
  EndGame();
  m_record.SetResult("RE[V]");
  SetStatus("Drawn Game");
  SetMessage("The match is drawn.");
  SaveRecordToGiboFolder();
  m_host.AskUser("The match is drawn.", "Inform", MB_OK | MB_ICONINFORMATION);
}

void CGameRoom::OnResignResult(const CString& payload) {
  EndGame();
  // Field 3 is compared with the black pane name; any other name, an empty one included, is taken
  // to mean white gave up.
  CString loser = Field(CRoomMessages::Split(payload), 3);
  bool blackGaveUp = loser == GetPaneText(kBlackName);
  CString winner = GetPaneText(blackGaveUp ? kWhiteName : kBlackName);
  SetStatus(blackGaveUp ? "W won by KO." : "B won by KO.");
  SetMessage(winner + " won by KO.");
  // The result goes into the record before it is saved, so the saved file says who won.
  m_record.SetResult(blackGaveUp ? "RE[W+R]" : "RE[B+R]");
  SaveRecordToGiboFolder();
  m_host.AskUser(winner + " won without counting.", "Inform", MB_OK | MB_ICONINFORMATION);
}

void CGameRoom::OnTimeOver(const CString& payload) {
  EndGame();
  std::vector<CString> fields = CRoomMessages::Split(payload);
  CString a, b, c, d;
  m_record.GetBlackPlayer(a, b, c, d);
  // Black is the loser only when both the first and second parts of PB match fields 3 and 4;
  // otherwise white's clock panes are zeroed and black wins.
  bool blackLost = a == Field(fields, 3) && b == Field(fields, 4);
  if (blackLost) {
    m_record.SetResult("RE[W+T]");
    SetStatus("W won by time");
    SetPane(kBlackSeconds, "0 sec");
    SetPane(kBlackPeriods, "0 **");
  } else {
    m_record.SetResult("RE[B+T]");
    SetStatus("B won by time");
    SetPane(kWhiteSeconds, "0 sec");
    SetPane(kWhitePeriods, "0 **");
  }
  SetMessage("The match has ended.");
  SaveRecordToGiboFolder();
}

// The winner's name is field 3 of the payload. The state is marked ended only after the notice
// closes, and only if the life is still there.
void CGameRoom::OnWinWithoutCounting(const CString& payload) {
  m_board.SetGameMode(CRoomState::kModeNone);
  const std::weak_ptr<int> life = Life();
  m_host.AskUser(Field(CRoomMessages::Split(payload), 3) + " won without counting.", "Inform", MB_OK | MB_ICONINFORMATION);
  if (Gone(life)) return;
  m_state.SetWord(CRoomState::kEnded);
  m_state.SetSubStatus(CRoomState::kGameEnded);
}

void CGameRoom::SetGameMode(LONG mode) { m_board.SetGameMode(mode); }

void CGameRoom::LeaveDesignationMode() {
  m_board.UnCheckStone(kDieMask);
  m_board.Redraw(-1, -1);
}

void CGameRoom::LeaveCountingMode() {
  m_board.SetGameMode(CRoomState::kModeCheckStone);
  m_board.Redraw(-1, -1);
}

void CGameRoom::ClearStalemateArea() {
  m_board.UnCheckStone(kOwnStalemate);
  m_board.Redraw(-1, -1);
}

// Flips the kModeSequence bit and leaves every other bit as it was.
void CGameRoom::ToggleSequenceNumbers() {
  LONG mode = m_board.GetGameMode();
  m_board.SetGameMode(mode & CRoomState::kModeSequence ? mode & ~CRoomState::kModeSequence
                                                       : mode | CRoomState::kModeSequence);
}

// Nothing is written unless the host's save setting is on. The result of CreateDirectory is not
// checked, so a folder that already exists does not stop the save, and the file name is built from
// both player names.
void CGameRoom::SaveRecordToGiboFolder() {
  if (!m_host.IsSaveRecordOn()) return;
  ::CreateDirectory(CGiboFileName::kFolder);
  CString path = CGiboFileName::Build(GetPaneText(kBlackName), GetPaneText(kWhiteName));
  if (!platform::ReplaceFileContents(path, m_record.ToFileText().str())) m_host.AskUser("File can not be made.", "Inform", MB_OK | MB_ICONINFORMATION);
}
