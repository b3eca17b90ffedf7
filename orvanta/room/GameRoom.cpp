/*
 * Keeps a game room's model: the text of its panes, the seated players and their hosts, the
 * observer list, the chat text, captured counts and the start of a match. Every pane change goes
 * through SetPane, which stores the text and tells the single registered listener which pane
 * changed; the observer list and chat output use the same listener with kObserverList and
 * kChatOutput. Server payloads come in through OnRoomMessage and the other On… handlers, which
 * split them and update the board, the record and the host. ResetRoom clears everything before a
 * new match or a reload, and keeps the user's seat and clocks when m_bKeepCondition is set.
 */
#include "orvanta/room/GameRoom.h"

#include <algorithm>
#include <cstdlib>

#include <platform/msgbox.h>
#include <platform/time.h>

#include "orvanta/room/GameRoomShared.h"
#include "orvanta/room/GiboFileName.h"
#include "orvanta/room/GiboRecord.h"
#include "orvanta/room/ResultText.h"
#include "orvanta/room/RoomBoard.h"
#include "orvanta/room/RoomHost.h"

using namespace gameroom;

CGameRoom::CGameRoom(CRoomBoard& board, CRoomHost& host, CGiboRecord& record)
    : m_board(board), m_host(host), m_record(record) {
  // Set directly, without the listener, which cannot be registered yet; the captured panes read 0
  // rather than empty.
  m_panes[kBlackCaptured] = "0";
  m_panes[kWhiteCaptured] = "0";
}

// Text that does not start with a number gives 0.
int CGameRoom::ToInt(const CString& text) { return std::atoi(text); }

// One listener only: a later call replaces the earlier one. The context pointer is passed back
// unchanged with each call.
void CGameRoom::SetPaneListener(void (*listener)(void*, int), void* context) {
  m_paneListener = listener;
  m_paneContext = context;
}

void CGameRoom::SetPane(int pane, const CString& text) {
  m_panes[pane] = text;
  if (m_paneListener) m_paneListener(m_paneContext, pane);
}

CString CGameRoom::GetPaneText(int pane) const {
  auto found = m_panes.find(pane);
  // A pane never set reads as an empty string.
  return found == m_panes.end() ? CString() : found->second;
}

int CGameRoom::GetCaptured(short colour) const {
  // A colour's count is the stones captured during play plus its dead stones; any colour other
  // than kBlack reads white's.
  return colour == kBlack ? m_capturedBlack + m_deadBlack : m_capturedWhite + m_deadWhite;
}

// ---------------------------------------------------------------------------------------------
// Room contents and state

void CGameRoom::ResetRoom() {
  // Whatever asked the user about the room before (a question still open) asked about a room
  // that is no more: the user was taken out of it or a new match began.
  m_life = std::make_shared<int>(0);
  // A move request still pending is ended with kReset before the record and board are cleared.
  m_host.EndRequest(ERequest::kMove, ERequestEnd::kReset);
  // A room left while its game was being rebuilt must not leave the link blocking.
  if (m_bLinkBlocked) BlockLink(FALSE);
  m_record.Reset();
  m_board.Init();
  m_board.Redraw(-2, -2);
  StopClock();
  StopBlink();
  StopCountdown();
  // m_question is renewed the same way as m_life.
  m_question = std::make_shared<int>(0);
  m_capturedBlack = m_capturedWhite = m_deadBlack = m_deadWhite = 0;
  m_moveCounter = 0;
  m_state.SetWord(CRoomState::kWaiting);
  ShowCaptured();
  for (int pane : {kBlackName, kWhiteName, kBlackSecond, kWhiteSecond, kMessage}) SetPane(pane, CString());
  // The condition pane reads 0 rather than empty between matches.
  SetPane(kCondition, "0");
  // A reload of the running game keeps the user on his seat: the turn texts, his clock's time-out
  // and the end of the game go by his colour.
  if (!m_bKeepCondition) {
    m_myColour = 0;
    m_black.Clear();
    m_white.Clear();
    m_blackHost.Empty();
    m_whiteHost.Empty();
    for (int pane : {kBlackMain, kWhiteMain, kMoveNumber, kBlackSeconds, kWhiteSeconds, kBlackPeriods, kWhitePeriods})
      SetPane(pane, CString());
    SetStatus("In waiting");
    m_bBlackSeated = m_bWhiteSeated = FALSE;
    m_bBlinkPhase = FALSE;
    m_state.SetSubStatus(CRoomState::kIdle);
  }
  // The keep flag covers one reset only and must be set again before the next reload.
  m_bKeepCondition = FALSE;
}

void CGameRoom::SetRoomStatus(int status) {
  CRoomState::StatusChange change = m_state.SetRoomStatus(status);
  m_board.SetGameMode(change.gameMode);
  // A counting change also marks on the host that an end was requested.
  if (change.counting) m_host.SetEndRequested(TRUE);
  if (change.text) {
    SetStatus(change.text);
  } else if (change.resultText && !m_record.GetResult().IsEmpty()) {
    SetStatus(CResultText::FormatResult(m_record.GetResult()));
  }
}

void CGameRoom::SetRole(int role) {
  short colour = m_state.SetRole(role);
  // A role that gives colour 0 leaves the user's colour as it was.
  if (colour != 0) {
    m_myColour = colour;
    m_board.SetUserColor(colour);
  }
}

void CGameRoom::OnRoomMessage(int code, const CString& payload) {
  // Empty payloads are ignored for every code.
  if (payload.IsEmpty()) return;
  if (code == 53) {
    std::vector<CString> fields = CRoomMessages::Split(payload);
    CString entry = "|1";
    // Code 53 brings one observer: fields 1 to 4 are rebuilt into a single list entry and added
    // with mode 0, so the list is kept and the chat output is refreshed.
    for (std::size_t i = 1; i <= 4; ++i) entry += "|" + Field(fields, i);
    UpdateObserverList(entry + "|", 0);
  } else if (code == 511) {
    OnEnterRoom(payload);
  } else if (code == 512) {
    OnMatchStart(payload);
  }
}

void CGameRoom::OnEnterRoom(const CString& payload) {
  CRoomMessages::EnterRoom room = CRoomMessages::ReadEnterRoom(payload);
  // Each part of the enter-room message is applied only if it is present.
  if (room.hasPlayers) SetPlayers(room.seats, room.players);
  if (room.hasObservers) {
    m_observers.clear();
    for (CRoomMessages::Person person : room.observers) {
      person.fourth.Trim();
      // The observers are rebuilt from scratch, skipping entries without an ID and anyone already
      // seated or listed, so a duplicate in the payload is kept only once.
      if (!person.id.IsEmpty() && !IsUserInRoom(person.host, person.id)) m_observers.push_back(person);
    }
  }
  if (room.hasMoveNumber) SetPane(kMoveNumber, room.moveNumber);
  // The list listener is called even when no observers came.
  if (m_paneListener) m_paneListener(m_paneContext, kObserverList);
}

void CGameRoom::SetPlayers(const CString& seats, const std::vector<CRoomMessages::Person>& players) {
  // N empties both seats, B and W fill one seat from the first entry, A fills both from the first
  // two; any other code, or too few entries, changes nothing. N leaves the name panes' old text.
  if (seats == "N") {
    m_bBlackSeated = m_bWhiteSeated = FALSE;
  } else if (seats == "B" && !players.empty()) {
    m_bBlackSeated = TRUE;
    SetPane(kBlackName, players[0].id);
    m_blackHost = players[0].host;
  } else if (seats == "W" && !players.empty()) {
    // The single entry's host is the white player's.
    m_bWhiteSeated = TRUE;
    SetPane(kWhiteName, players[0].id);
    m_whiteHost = players[0].host;
  } else if (seats == "A" && players.size() >= 2) {
    m_bBlackSeated = m_bWhiteSeated = TRUE;
    SetPane(kBlackName, players[0].id);
    m_blackHost = players[0].host;
    SetPane(kWhiteName, players[1].id);
    m_whiteHost = players[1].host;
  }
}

BOOL CGameRoom::IsUserInRoom(const CString& host, const CString& id) const {
  // A user is the pair of host and ID; the same ID on another host is someone else.
  if (id == GetPaneText(kBlackName) && host == m_blackHost) return TRUE;
  if (id == GetPaneText(kWhiteName) && host == m_whiteHost) return TRUE;
  return std::any_of(m_observers.begin(), m_observers.end(),
                     [&](const CRoomMessages::Person& p) { return p.host == host && p.id == id; });
}

void CGameRoom::UpdateObserverList(const CString& text, int mode) {
  // Mode 0 adds to the list; any other mode replaces it.
  if (mode != 0) m_observers.clear();
  for (CRoomMessages::Person person : CRoomMessages::ReadObserverList(text)) {
    person.fourth.Trim();
    // An entry without an ID (a short or broken payload) names nobody to list.
    if (!person.id.IsEmpty() && !IsUserInRoom(person.host, person.id)) m_observers.push_back(person);
  }
  if (m_paneListener) m_paneListener(m_paneContext, kObserverList);
  // One more observer: the chat shows its newest line again.
  if (mode == 0 && m_paneListener) m_paneListener(m_paneContext, kChatOutput);
}

void CGameRoom::OnPlayerLeft(const CString& payload) {
  std::vector<CString> fields = CRoomMessages::Split(payload);
  // The host is field 0 and the ID field 1.
  CString host = Field(fields, 0);
  CString id = Field(fields, 1);
  bool black = id == GetPaneText(kBlackName) && host == m_blackHost;
  // White is tested only when black did not match, so a single leaver unseats at most one side.
  bool white = !black && id == GetPaneText(kWhiteName) && host == m_whiteHost;
  // The seat handling runs only while the room's state word is nonzero; the leaver is dropped from
  // the observers in any case.
  if (m_state.GetWord() != 0 && (black || white)) {
    // When the state says play must stop, the clock stops and the room goes into recess with the
    // board's game mode set to none.
    if (m_state.OnPlayerLeft()) {
      StopClock();
      SetStatus("In recess");
      m_board.SetGameMode(CRoomState::kModeNone);
    }
    m_host.UpdateButtonsForEvent(98, id);
    (black ? m_bBlackSeated : m_bWhiteSeated) = FALSE;
  }
  std::erase_if(m_observers, [&](const CRoomMessages::Person& p) { return p.host == host && p.id == id; });
  if (m_paneListener) m_paneListener(m_paneContext, kObserverList);
}

void CGameRoom::AppendChat(const CString& line) {
  // The oldest lines go, a whole line at a time, until the new one fits.
  std::string text = m_chat.str();
  std::size_t room = static_cast<std::size_t>(kChatLimit);
  std::size_t length = static_cast<std::size_t>(line.GetLength());
  // A line as long as the limit or longer replaces all of the text, keeping only its last
  // kChatLimit characters.
  if (length >= room) {
    m_chat = line.Right(kChatLimit);
    if (m_paneListener) m_paneListener(m_paneContext, kChatOutput);
    return;
  }
  // E.g. with a limit of 100, 90 stored bytes in three 30-byte lines and a new 25-byte line: the
  // first line goes, and 60 + 25 = 85 fits.
  while (!text.empty() && text.size() + length > room) {
    std::size_t end = text.find('\n');
    // A last line without a newline is dropped whole.
    text.erase(0, end == std::string::npos ? text.size() : end + 1);
  }
  m_chat = (text + line.str()).c_str();
  if (m_paneListener) m_paneListener(m_paneContext, kChatOutput);
}

void CGameRoom::OnChatMessage(const CString& payload) {
  if (payload.IsEmpty()) return;
  std::vector<CString> fields = CRoomMessages::Split(payload);
  // Field 3 is shown in brackets before field 6, and the line ends in CRLF.
  AppendChat("[" + Field(fields, 3) + "]" + Field(fields, 6) + "\r\n");
}

void CGameRoom::OnChatBan(const CString& payload) {
  std::vector<CString> fields = CRoomMessages::Split(payload);
  CString name = Field(fields, 3);
  // Field 4 equal to "1" picks the first notice; any other value picks the second.
  AppendChat("*---" + name + (Field(fields, 4) == "1" ? Cp949("님 쳇팅금지---*\r\n") : Cp949("님 쳇팅금지 해제---*\r\n")));
}

// ---------------------------------------------------------------------------------------------
// Match start

void CGameRoom::StartClocks(LONG mainSeconds, short periodSeconds, short periods) {
  // Both clocks get the same terms, then both sides' panes are shown.
  m_black.Start(mainSeconds, periodSeconds, periods);
  m_white.Start(mainSeconds, periodSeconds, periods);
  ShowClockPanes(kBlack);
  ShowClockPanes(kWhite);
}

void CGameRoom::ShowClockPanes(short colour) {
  const CGameClock& clock = GetClock(colour);
  bool black = colour == kBlack;
  // The main-time pane shows "0" instead of the main-time text only when main time is used up and
  // the clock is in byo-yomi.
  SetPane(black ? kBlackMain : kWhiteMain, clock.GetMainMs() > 0 || !clock.IsInByoYomi()
                                               ? CGameClock::MainText(clock.GetMainMs())
                                               : CString("0"));
  SetPane(black ? kBlackSeconds : kWhiteSeconds, CGameClock::SecondsText(clock.GetSeconds()));
  SetPane(black ? kBlackPeriods : kWhitePeriods, CGameClock::PeriodsText(clock.GetPeriods()));
}

// Seats, panes, captured counts and clocks come from the match condition before the clock is
// started; if StartClock fails, the user is told, and the user's colour, the board mode, the play
// state and the record stay as they were.
void CGameRoom::OnMatchStart(const CString& payload) {
  CRoomMessages::Condition condition = CRoomMessages::ReadCondition(payload);
  m_state.SetSubStatus(CRoomState::kInPlay);
  m_bBlackSeated = m_bWhiteSeated = TRUE;
  m_blackHost = condition.black.host;
  m_whiteHost = condition.white.host;
  SetPane(kBlackName, condition.black.id);
  SetPane(kWhiteName, condition.white.id);
  SetPane(kBlackSecond, condition.black.fourth);
  SetPane(kWhiteSecond, condition.white.fourth);
  m_capturedBlack = m_capturedWhite = m_deadBlack = m_deadWhite = 0;
  ShowCaptured();
  StartClocks(condition.mainSeconds, condition.periodSeconds, condition.periods);
  m_handicap = condition.handicap;
  SetPane(kMoveNumber, Number(m_handicap));
  SetPane(kCondition, CResultText::MatchCondition(condition.handicap, condition.komi));

  if (!StartClock()) {
    m_host.AskUser("System timer stops now.\nYou cannot start properly.", "Error", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CString me = m_host.GetOwnId();
  // The user is matched by ID alone: black takes the handicap as given, white its negation, and
  // anyone else gets colour 1.
  if (me == condition.black.id) {
    m_myColour = kBlack;
    m_board.SetUserColor(kBlack);
    m_board.SetNumOfAdvatage(m_handicap);
  } else if (me == condition.white.id) {
    m_myColour = kWhite;
    m_board.SetUserColor(kWhite);
    m_board.SetNumOfAdvatage(static_cast<short>(-m_handicap));
  } else {
    m_myColour = 1;
    m_board.SetUserColor(1);
  }
  m_board.SetGameMode(CRoomState::kModePlay);
  m_state.BeginPlaying(m_myColour);
  InitRecordFromCondition(condition);
  SetStatus("In Playing");
  SetMessage("The match has started.");
}

void CGameRoom::InitRecordFromCondition(const CRoomMessages::Condition& c) {
  m_record.SetBlackPlayer(c.black.host, c.black.id, c.black.third, c.black.fourth);
  m_record.SetWhitePlayer(c.white.host, c.white.id, c.white.third, c.white.fourth);
  m_record.SetResult("?");
  // The result starts as "?"; the period terms are joined as seconds:count, and the date is
  // today's local date.
  m_record.SetRootInfo(c.timeText, c.periodSecondsText + ":" + c.periodsText,
                       CTime::GetCurrentTime().Format("%Y-%m-%d"), c.komi, c.handicapText);
}
