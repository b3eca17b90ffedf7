// The game room view's chat with its macros, the observer list's actions, the room's pop-up
// commands and the panel's painting.

#include <platform/frames.h>
#include <platform/gdi.h>
#include <platform/menus.h>
#include <platform/msgbox.h>

#include "orvanta/room/RoomViewHost.h"
#include "orvanta/lobby/InviteDlg.h"
#include "orvanta/lobby/LobbyHost.h"
#include "orvanta/lobby/LobbyText.h"
#include "orvanta/room/DagukRoomView.h"
#include "orvanta/room/PaneHit.h"
#include "orvanta/room/RoomChat.h"

namespace {

// Caption of the information box shown when the user tries to mail himself.
constexpr const char* kInform = "Inform";

// The view's frame as a room host, or null when the parent frame is of another kind or absent;
// each caller below checks for null before using it.
CRoomViewHost* FrameOf(const CDagukRoomView& view) { return dynamic_cast<CRoomViewHost*>(view.GetParentFrame()); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Chat

void CDagukRoomView::AppendChatLine(const CString& text) {
  // Without a room model the line is dropped.
  if (m_room) m_room->AppendChatLine(text);
}

// The drop-down is rebuilt from the frame's macro list with empty macros skipped, so a combo index
// need not match a macro's position in that list; OnChatListClosed therefore reads the entry's
// text, not its index.
void CDagukRoomView::FillChatMacroCombo() {
  CRoomViewHost* frame = FrameOf(*this);
  // Before the combo window exists, or without a room host, the old contents stay.
  if (!m_chatInput.m_hWnd || !frame) return;
  m_chatInput.ResetContent();
  // The macro list opens with the Down key, not with the arrows' stepping through it.
  m_chatInput.SetExtendedUI(TRUE);
  for (const CString& macro : frame->GetChatMacros())
    if (!macro.IsEmpty()) m_chatInput.AddString(macro);
}

void CDagukRoomView::SendChatLine(const CString& text) {
  CRoomViewHost* frame = FrameOf(*this);
  // Empty text sends nothing; otherwise the line is wrapped with the room prefix into a chat
  // payload, and Flush follows right away.
  if (!frame || text.IsEmpty()) return;
  frame->SendChatLine(CRoomChat::Payload(frame->GetRoomPrefix(), text));
  frame->Flush();
}

// Routes messages before the form view's own handling: tool tips see every message, a double click
// on a name pane asks for that player's info, Enter in the chat input sends the line, and a macro
// key sends its macro wherever focus is in the view.
BOOL CDagukRoomView::PreTranslateMessage(MSG* msg) {
  if (msg && m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
  if (msg && msg->message == WM_LBUTTONDBLCLK && OnNameDoubleClick(*msg)) return TRUE;
  if (msg && msg->message == WM_KEYDOWN) {
    CWnd* input = GetDlgItem(kChatInputId);
    // The typed text may arrive at a child of the input window (a combo box's edit field), hence
    // the IsChild test besides the input's own handle.
    const bool inInput = input && (msg->hwnd == input->m_hWnd || ::IsChild(input->m_hWnd, msg->hwnd));
    if (msg->wParam == VK_RETURN && inInput) {
      // Enter picks from the open list; only a closed list sends the typed line.
      if (m_bChatListOpen) return CFormView::PreTranslateMessage(msg);
      CString line;
      input->GetWindowText(line);
      if (!line.IsEmpty()) {
        SendChatLine(line);
        input->SetWindowText("");
      }
      // TRUE even for an empty line, so Enter is consumed and goes no further.
      return TRUE;
    }
    // Any other key is offered to the macro table; a key that maps to a macro is consumed even
    // when no frame is there to send it.
    if (SendChatMacro(static_cast<UINT>(msg->wParam))) return TRUE;
  }
  return CFormView::PreTranslateMessage(msg);
}

BOOL CDagukRoomView::SendChatMacro(UINT key) {
  const int macro = CRoomChat::MacroIndexOfKey(key);
  // MacroIndexOfKey gives a negative index for keys that are not macro keys; those pass on to
  // normal handling.
  if (macro < 0) return FALSE;
  if (CRoomViewHost* frame = FrameOf(*this)) SendChatLine(frame->GetChatMacros()[static_cast<std::size_t>(macro)]);
  return TRUE;
}

BOOL CDagukRoomView::OnNameDoubleClick(const MSG& msg) {
  // Only the two name panes are hit-tested; a double click anywhere else returns FALSE and is
  // handled as usual.
  const UINT id = PaneUnderMouse(*this, msg, {CGameRoom::kBlackName, CGameRoom::kWhiteName});
  CRoomViewHost* frame = FrameOf(*this);
  if (id == 0 || !frame || !m_room) return FALSE;
  const CString name = m_room->GetPaneText(static_cast<int>(id));
  // An empty pane names no player to ask about, but the click is still consumed.
  if (name.IsEmpty()) return TRUE;
  // The black pane asks with seat 2's host and the white pane with seat 4's, since a user is named
  // by host and ID together.
  frame->RequestUserInfo(m_room->GetPlayerHost(id == CGameRoom::kBlackName ? 2 : 4), name);
  frame->Flush();
  return TRUE;
}

// The open flag makes PreTranslateMessage leave Enter to the list.
void CDagukRoomView::OnChatListOpen() { m_bChatListOpen = TRUE; }

void CDagukRoomView::OnChatListClosed() {
  m_bChatListOpen = FALSE;
  if (!m_chatInput.m_hWnd) return;
  // A pick sends its macro at once; the selection is cleared at the end, so a later close without
  // a pick finds -1 and sends nothing.
  const int chosen = m_chatInput.GetCurSel();
  if (chosen < 0) return;
  // The entry is read whole, however long the macro is.
  CString text;
  m_chatInput.GetLBText(chosen, text);
  SendChatLine(text);
  m_chatInput.SetCurSel(-1);
}

void CDagukRoomView::OnChatOutputFocus() {
  // The output is read, never typed into: no caret blinks there, and typing goes to the input.
  if (m_chatOutput.m_hWnd) m_chatOutput.HideCaret();
  if (CWnd* input = GetDlgItem(kChatInputId)) input->SetFocus();
}

void CDagukRoomView::OnSetFocus(CWnd* previous) {
  // Focus given to the view passes straight on to the chat input, so typing lands there.
  CFormView::OnSetFocus(previous);
  if (m_chatInput.m_hWnd) m_chatInput.SetFocus();
}

void CDagukRoomView::OnLButtonUp(UINT flags, CPoint point) {
  CFormView::OnLButtonUp(flags, point);
  // A click on the view's own surface hands focus back to the chat input after the base handling.
  if (CWnd* input = GetDlgItem(kChatInputId)) input->SetFocus();
}

// ---------------------------------------------------------------------------------------------
// Observers and the room's users

BOOL CDagukRoomView::IsUserInRoom(const CString& id, const CString& host) const {
  // The view takes ID then host, while the room takes host then ID.
  return m_room && m_room->IsUserInRoom(host, id);
}

CString CDagukRoomView::BuildRoomUserList() {
  CRoomViewHost* frame = FrameOf(*this);
  if (!m_room || !frame) return CString();
  // While the board window exists its idea of the user's colour is used; otherwise the room's.
  return CRoomChat::BuildRoomUserList(*m_room, m_board.m_hWnd ? m_board.GetUserColor() : m_room->GetMyColour(),
                                      frame->GetOwnId(), frame->GetLoginRole());
}

void CDagukRoomView::ShowInviteDlg(const CString& payload) {
  CRoomViewHost* frame = FrameOf(*this);
  // The invitation lists the waiting room's users, which the frame keeps as the lobby's host.
  auto* lobby = dynamic_cast<CLobbyHost*>(GetParentFrame());
  if (!frame || !lobby) return;
  // The dialog is created once and kept; later calls only show, centre and refill it. If Create
  // fails nothing is kept and the next call tries again.
  if (!m_pInviteDlg) {
    auto dialog = std::make_unique<CInviteDlg>(this);
    // The send callback uses the frame pointer captured here, not one looked up at send time.
    dialog->SetHost(lobby, [frame](const CString& number, const CString& id, const CString& message,
                                   const CString& roomField) { frame->SendInvite(number, id, message, roomField); });
    if (!dialog->Create(this)) return;
    m_pInviteDlg = std::move(dialog);
  }
  m_pInviteDlg->ShowWindow(SW_SHOW);
  m_pInviteDlg->CenterWindow();
  m_pInviteDlg->FillWaitingList(payload);
}

int CDagukRoomView::SelectedObserver() const {
  if (!m_observerList.m_hWnd) return -1;
  // The first selected row, or -1 when nothing is selected or the list window does not exist.
  return m_observerList.GetNextItem(-1, LVNI_SELECTED);
}

void CDagukRoomView::ShowUserInfo() {
  CRoomViewHost* frame = FrameOf(*this);
  if (!frame) return;
  const int row = SelectedObserver();
  if (row >= 0) {
    // Columns 1 and 2 of a row hold the user's host and ID, in the order RequestUserInfo takes
    // them.
    frame->RequestUserInfo(m_observerList.GetItemText(row, 1), m_observerList.GetItemText(row, 2));
    return;
  }
  // Nobody chosen in the list: the user names whom he means. The ID goes into a payload, so the
  // record's separators cannot be part of it.
  CString typed;
  if (frame->RunSearchUserDialog(Cp949("사용자 정보"), typed))
    frame->RequestUserInfo(frame->GetLoginRole(), RemoveSeparators(typed));
}

void CDagukRoomView::SendMemoToSelected() {
  CRoomViewHost* frame = FrameOf(*this);
  const int row = SelectedObserver();
  if (!frame || row < 0) return;
  // The row's user is the one written to; the room may go while the message is written.
  frame->WriteUserMessage(m_observerList.GetItemText(row, 1), m_observerList.GetItemText(row, 2), TRUE);
}

void CDagukRoomView::OnSendMail() {
  CRoomViewHost* frame = FrameOf(*this);
  const int row = SelectedObserver();
  if (!frame || row < 0) return;
  const CString host = m_observerList.GetItemText(row, 1), id = m_observerList.GetItemText(row, 2);
  // The mail is refused only when both host and ID are the user's own; the same ID on another host
  // is a different user.
  if (id == frame->GetOwnId() && host == frame->GetLoginRole()) {
    frame->AskUser("You cannot send mail to yourself.", kInform, MB_OK | MB_ICONINFORMATION);
    return;
  }
  frame->SendMail(host, id);
}

void CDagukRoomView::OnCommand9923() {
  CRoomViewHost* frame = FrameOf(*this);
  const int row = SelectedObserver();
  // Runs only with a selected row and when the situation's user colour shares a bit with 6; the
  // request carries the login role, the session's room text, then the row's host and ID.
  if (!frame || row < 0 || !(CommandSituation().userColour & 6)) return;
  frame->SendRoomCode5(frame->GetLoginRole(), frame->GetSessionRoomText(), m_observerList.GetItemText(row, 1),
                       m_observerList.GetItemText(row, 2));
}

void CDagukRoomView::OnObserverRightClick(NMHDR*, LRESULT* result) {
  // The room menu does not follow, because OnContextMenu ignores clicks on the observer list.
  ShowObserverMenu();
  if (result) *result = 0;
}

void CDagukRoomView::OnObserverDoubleClick(NMHDR*, LRESULT* result) {
  // The frame is taken first: the ID dialog runs the loop, and a connection lost meanwhile
  // replaces this view with the start view.
  CRoomViewHost* frame = FrameOf(*this);
  ShowUserInfo();
  // The frame pointer was taken before ShowUserInfo, so Flush does not depend on this view
  // surviving the dialog.
  if (frame) frame->Flush();
  if (result) *result = 0;
}

// ---------------------------------------------------------------------------------------------
// The room's commands

CRoomCommands::Situation CDagukRoomView::CommandSituation() {
  // Each part keeps its default when its source is missing: no board window, no room model or no
  // host frame.
  CRoomCommands::Situation s;
  if (m_board.m_hWnd) {
    s.userColour = m_board.GetUserColor();
    s.gameMode = m_board.GetGameMode();
  }
  if (m_room) {
    s.subStatus = m_room->GetSubStatus();
    s.roomState = m_room->GetRoomState();
    s.blackSeated = m_room->IsSeatTaken(2);
    // Seats 2 and 4 are black and white, as in the name panes' host lookups.
    s.whiteSeated = m_room->IsSeatTaken(4);
  }
  if (CRoomViewHost* frame = FrameOf(*this)) {
    s.fullScreen = frame->IsFullScreen();
    s.soundOn = frame->IsSoundOn();
    s.adviceOn = frame->IsObserverAdviceOn();
  }
  return s;
}

void CDagukRoomView::RunRoomCommand(UINT id) {
  CRoomViewHost* frame = FrameOf(*this);
  const CRoomCommands::Situation s = CommandSituation();
  // The situation is taken afresh and the command runs only if the command table enables it now,
  // so a pick made under an older situation does nothing.
  if (!frame || !CRoomCommands::Of(id, s).enabled) return;
  // Bit 1 of the user colour marks an observer; play and checkStone also need the user not to be
  // an observer, so an observer can never undo, resign, end, send captured stones or count.
  const bool observer = (s.userColour & 1) != 0;
  const bool play = (s.gameMode & CRoomCommands::kModePlay) != 0 && !observer;
  const bool checkStone = (s.gameMode & CRoomCommands::kModeCheckStone) != 0 && !observer;
  switch (id) {
    case CRoomCommands::kBigScreen: frame->ToggleFullScreen(); break;
    case CRoomCommands::kSound: frame->ToggleRoomSound(); break;
    case CRoomCommands::kHint:
      if (!observer) frame->ToggleObserverAdvice();
      break;
    case CRoomCommands::kSequence:
      if (m_room) m_room->ToggleSequenceNumbers();
      break;
    case CRoomCommands::kRetract:
      if (play) frame->AskUndo();
      break;
    case CRoomCommands::kResign:
      if (play) frame->AskResign();
      break;
    case CRoomCommands::kDrawnPlay: frame->AskDraw(); break;
    case CRoomCommands::kPausePlay:
      if (play) {
        frame->SetPaused(FALSE);
        frame->AskPauseOrContinue();
      }
      break;
    case CRoomCommands::kContinuePlay:
      if (!observer) {
        frame->SetPaused(TRUE);
        frame->AskPauseOrContinue();
      }
      break;
    case CRoomCommands::kSelectCaptured:
      if (play) frame->AskEnd();
      break;
    case CRoomCommands::kSendCaptured:
      if (checkStone) frame->SendCapturedStones();
      break;
    case CRoomCommands::kSelectStalemate: frame->SendStalemateArea(); break;
    case CRoomCommands::kCountHouses:
      if (checkStone) frame->AskCounting();
      break;
    case CRoomCommands::kExit:
      // Leaving is refused while the user is playing.
      if (!play) frame->LeaveRoom();
      break;
    case CRoomCommands::kUserInfo: ShowUserInfo(); break;
    case CRoomCommands::kSendMemo: SendMemoToSelected(); break;
    case CRoomCommands::kSendMail: OnSendMail(); break;
    // Runs the command through OnCommand9923, which applies its own checks.
    case CRoomCommands::kNoChatting: OnCommand9923(); break;
    default: break;
  }
}

void CDagukRoomView::ShowRoomMenu(CPoint screen) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  // The greyed and checked marks come from one situation taken before the menu opens.
  const CRoomCommands::Situation s = CommandSituation();
  for (const CRoomCommands::Item& item : CRoomCommands::kRoomMenu) {
    const CRoomCommands::State state = CRoomCommands::Of(item.id, s);
    menu.AppendMenu(MF_STRING | (state.enabled ? 0u : MF_GRAYED) | (state.checked ? MF_CHECKED : 0u), item.id, item.text);
  }
  // The handle is saved before the menu loop so that IsWindow can test afterwards whether the view
  // still exists.
  const HWND self = m_hWnd;
  // TPM_RETURNCMD returns the pick instead of posting WM_COMMAND, so it is run here through
  // RunRoomCommand, which checks it again.
  const UINT chosen = static_cast<UINT>(
      ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0, m_hWnd, nullptr));
  // The menu runs the loop: a connection lost meanwhile takes the room view away.
  if (chosen != 0 && ::IsWindow(self)) RunRoomCommand(chosen);
}

void CDagukRoomView::ShowObserverMenu() {
  if (!m_observerList.m_hWnd) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  const CRoomCommands::Situation s = CommandSituation();
  for (const CRoomCommands::Item& item : CRoomCommands::kObserverMenu)
    menu.AppendMenu(MF_STRING | (CRoomCommands::Of(item.id, s).enabled ? 0u : MF_GRAYED), item.id, item.text);
  // The observer menu opens 5 pixels inside the list's top-left corner wherever the click was,
  // with greyed entries but no check marks.
  CRect list;
  m_observerList.GetWindowRect(&list);
  const HWND self = m_hWnd;
  const UINT chosen = static_cast<UINT>(::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                         list.left + 5, list.top + 5, 0, m_hWnd, nullptr));
  if (chosen != 0 && ::IsWindow(self)) RunRoomCommand(chosen);
}

void CDagukRoomView::OnContextMenu(CWnd* window, CPoint point) {
  // Right clicks on the observer list are handled by OnObserverRightClick.
  if (window && m_observerList.m_hWnd && window->m_hWnd == m_observerList.m_hWnd) return;
  // (-1, -1) is what Windows reports for a context menu opened from the keyboard.
  if (point.x == -1 && point.y == -1) {
    // From the keyboard: just inside the view's corner.
    CRect view;
    GetWindowRect(&view);
    point = CPoint(view.left + 5, view.top + 5);
  }
  ShowRoomMenu(point);
}

// ---------------------------------------------------------------------------------------------
// The panel

CRect CDagukRoomView::GetCaptionArea(int area) const {
  // Areas 1 to 10 are valid; any other number gives an empty rectangle.
  return area >= 1 && area <= 10 ? m_captionAreas[area] : CRect();
}

void CDagukRoomView::SetStatusText(const CString& text) {
  // The status pane is caption area 10; its ground is refilled after the new text is set.
  SetDlgItemText(CGameRoom::kMessage, text);
  RepaintStatusBackground();
}

void CDagukRoomView::CreateLooks() {
  m_nameFont.CreateFont(19, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
  // The same bold Arial as the name font, held to an average width of 10, for the captured-stone
  // and move-number panes.
  m_narrowFont.CreateFont(19, 10, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
  m_whiteBrush.CreateSolidBrush(RGB(255, 255, 255));
  m_backdropBrush.CreateSolidBrush(kBackdrop);
  m_capturedBrush.CreateSolidBrush(kCapturedFace);
  m_blinkBrush.CreateSolidBrush(kBlinkFace);
  // WM_SETFONT does not give the font to the pane, so the view's font objects must outlive the
  // panes.
  for (UINT id : {CGameRoom::kBlackName, CGameRoom::kWhiteName})
    if (CWnd* pane = GetDlgItem(id)) pane->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_nameFont.GetSafeHandle()), TRUE);
  for (UINT id : {CGameRoom::kBlackCaptured, CGameRoom::kWhiteCaptured, CGameRoom::kMoveNumber})
    if (CWnd* pane = GetDlgItem(id)) pane->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_narrowFont.GetSafeHandle()), TRUE);
  // Without a tool tip window the tips are skipped; the fonts and brushes are already made.
  if (!m_toolTip.Create(this)) return;
  const std::pair<UINT, const char*> tips[] = {
      {CGameRoom::kBlackName, "Double Click, you can view user information."},
      {CGameRoom::kWhiteName, "Double Click, you can view user information."},
      {CGameRoom::kBlackCaptured, "Captured Black Stones"},
      {CGameRoom::kWhiteCaptured, "Captured White Stones"}};
  for (const auto& [id, text] : tips)
    if (CWnd* pane = GetDlgItem(id)) m_toolTip.AddTool(pane, text);
  m_toolTip.Activate(TRUE);
}

HBRUSH CDagukRoomView::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
  const int id = wnd ? wnd->GetDlgCtrlID() : 0;
  // Chat output: black on white. Second panes: blue text on the backdrop. Captured counts: their
  // own colours. Seconds panes: blink colours while the room reports that side's pane blinking,
  // else black on the backdrop.
  switch (id) {
    case kChatOutputId:
      dc->SetTextColor(RGB(0, 0, 0));
      dc->SetBkColor(RGB(255, 255, 255));
      return static_cast<HBRUSH>(m_whiteBrush);
    case CGameRoom::kBlackSecond:
    case CGameRoom::kWhiteSecond:
      dc->SetTextColor(RGB(0, 0, 255));
      break;
    case CGameRoom::kBlackCaptured:
    case CGameRoom::kWhiteCaptured:
      dc->SetTextColor(kCapturedText);
      dc->SetBkColor(kCapturedFace);
      return static_cast<HBRUSH>(m_capturedBrush);
    case CGameRoom::kBlackSeconds:
    case CGameRoom::kWhiteSeconds:
      // The black seconds pane maps to side 2 and the white one to side 4 for the blink test.
      if (m_room && m_room->IsPaneBlinking(id == CGameRoom::kBlackSeconds ? 2 : 4)) {
        dc->SetTextColor(kBlinkText);
        dc->SetBkColor(kBlinkFace);
        return static_cast<HBRUSH>(m_blinkBrush);
      }
      dc->SetTextColor(RGB(0, 0, 0));
      break;
    default:
      // Only the panes sit on the backdrop; the lists and the chat input keep the system's colours.
      if (type != CTLCOLOR_STATIC || !m_backdropBrush.GetSafeHandle()) return nullptr;
      dc->SetTextColor(RGB(0, 0, 0));
      break;
  }
  // Every case that breaks out of the switch ends here with the backdrop colour and brush.
  dc->SetBkColor(kBackdrop);
  return static_cast<HBRUSH>(m_backdropBrush);
}

// Fills rect, cut to the desk and panel parts, leaving the board and chat output windows unfilled.
void CDagukRoomView::PaintBackdrop(CDC& dc, const CRect& rect) {
  CRect client;
  GetClientRect(&client);
  // The desk under the board, then the panel's backdrop along the right edge.
  CRect panel(client.right - kPanelWidth + kBackdropInset, 0, client.right, client.bottom);
  CRect desk(client.left, client.top, panel.left, client.bottom);
  // The board and the chat paint every pixel of their windows over the backdrop: filling under
  // them would be undone.
  const int saved = dc.SaveDC();
  for (CWnd* opaque : {static_cast<CWnd*>(&m_board), GetDlgItem(kChatOutputId)}) {
    // A hidden or not yet created window is not excluded, so its area is filled.
    if (!opaque || !opaque->GetSafeHwnd() || !opaque->IsWindowVisible()) continue;
    CRect covered;
    opaque->GetWindowRect(&covered);
    ScreenToClient(&covered);
    dc.ExcludeClipRect(&covered);
  }
  CRect part;
  if (part.IntersectRect(&rect, &desk)) dc.FillSolidRect(&part, RGB(81, 68, 37));
  if (part.IntersectRect(&rect, &panel)) dc.FillSolidRect(&part, kBackdrop);
  dc.RestoreDC(saved);
}

void CDagukRoomView::RepaintCaptionBackground(int n) {
  // Only caption areas 1 to 10, and only once the view window exists.
  if (!m_hWnd || n < 1 || n > 10) return;
  const CRect area = m_captionAreas[n];
  {
    // The client DC is released at the end of this block, before the redraw is asked for.
    CClientDC dc(this);
    PaintBackdrop(dc, area);
    // Areas 7 and 8 hold the black and white clock lamps, which the fill has just covered and
    // which are drawn again in their present state.
    if (n == 7 || n == 8) DrawClockLamp(dc, n, m_nLitLamp == (n == 7 ? 2 : 4));
  }
  // The caption's own pane draws its new text over the clean ground with the next paint: painting
  // at once would paint every window waiting for it too, the whole board after each move.
  RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CDagukRoomView::RepaintStatusBackground() { RepaintCaptionBackground(10); }

// The lamp is a 15-pixel circle just left of the caption area, 5 pixels below its top: red when
// on, dark brown when off.
void CDagukRoomView::DrawClockLamp(CDC& dc, int area, BOOL on) {
  const CRect& caption = m_captionAreas[area];
  CBrush lamp(on ? RGB(230, 40, 30) : RGB(72, 50, 19));
  CBrush* old = dc.SelectObject(&lamp);
  dc.Ellipse(caption.left - 15, caption.top + 5, caption.left, caption.top + 20);
  // The old brush is put back so the DC no longer holds the local brush when that brush is
  // destroyed.
  dc.SelectObject(old);
}

void CDagukRoomView::DrawBlackClockLamp(BOOL on) {
  if (!m_hWnd) return;
  CClientDC dc(this);
  DrawClockLamp(dc, 7, on);
}

void CDagukRoomView::DrawWhiteClockLamp(BOOL on) {
  if (!m_hWnd) return;
  CClientDC dc(this);
  DrawClockLamp(dc, 8, on);
}

void CDagukRoomView::RefreshClockLamps() {
  // Without a room, side 0 lights neither lamp.
  const short side = m_room ? m_room->GetTickingSide() : 0;
  // Draws only when the ticking side changes; e.g. side going from 2 to 4 turns the black lamp off
  // and the white lamp on.
  if (side == m_nLitLamp) return;
  m_nLitLamp = side;
  DrawBlackClockLamp(side == 2);
  DrawWhiteClockLamp(side == 4);
}

void CDagukRoomView::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // The whole client area is refilled, then both lamps are drawn over it.
  PaintBackdrop(dc, client);
  // A repaint keeps the lamp of the clock that runs lit.
  m_nLitLamp = m_room ? m_room->GetTickingSide() : 0;
  DrawClockLamp(dc, 7, m_nLitLamp == 2);
  DrawClockLamp(dc, 8, m_nLitLamp == 4);
}
