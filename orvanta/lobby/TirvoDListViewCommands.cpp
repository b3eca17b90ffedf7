// The waiting room's chat and commands: everything the user does there goes out as one request
// through the host.

#include "orvanta/lobby/TirvoDListView.h"

#include <cstdlib>

#include <platform/menus.h>
#include <platform/msgbox.h>

#include "orvanta/connection/SessionRecord.h"
#include "orvanta/lobby/LobbyHost.h"
#include "orvanta/lobby/LobbyText.h"
#include "orvanta/lobby/ListSorter.h"
#include "orvanta/lobby/PasswordDlg.h"
#include "orvanta/lobby/WaitingRoomTable.h"
#include "orvanta/widgets/LogEdit.h"

namespace {

// These two IDs only tell `OnContextMenu` which set of items to append to the popup; no menu
// resource is loaded here.
constexpr UINT kUserMenu = 139;
constexpr UINT kRoomMenu = 108;
// Phrases are cut to one byte less than this, 127 bytes, as if read into a terminated 128-byte
// buffer.
constexpr int kMacroBuffer = 128;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Chat

void CTirvoDListView::AddChatLine(const CString& payload) {
  // A payload that formats to an empty line adds nothing, and nothing is added either while the
  // chat box has no window.
  const CString line = FormatChatLine(payload);
  if (line.IsEmpty() || !m_chatBox.m_hWnd)
    return;
  CString current;
  m_chatBox.GetWindowText(current);
  const CString text = AppendChatText(current, line);
  // The old and new text are both passed, so `ShowLogText` has each of them to work with.
  ShowLogText(m_chatBox, current, text);
  // The newest line shows at the bottom of the box: the caret goes to the end and into view.
  m_chatBox.SetSel(text.GetLength(), text.GetLength());
  m_chatBox.SendMessage(EM_SCROLLCARET);
}

void CTirvoDListView::SendChat(const CString& text) {
  if (!m_pHost)
    return;
  // Separators are removed from the typed text so it stays one field in the frame "|key|text|";
  // key "3" and text "hi" give "|3|hi|".
  m_pHost->SendChatLine("|" + m_pHost->GetWaitingRoomKey() + "|" + RemoveSeparators(text) + "|");
  m_pHost->FlushRequests();
}

void CTirvoDListView::SendChatInput() {
  CString text;
  m_chatInput.GetWindowText(text);
  if (text.IsEmpty())
    return;
  // The input is cleared before the send, so the line is gone from the box even if no host is set.
  m_chatInput.SetWindowText("");
  SendChat(text);
}

void CTirvoDListView::RefreshChatMacros() {
  if (!m_chatInput.m_hWnd)
    return;
  // The list is emptied before the host check, so with no host the box offers no phrases.
  m_chatInput.ResetContent();
  if (!m_pHost)
    return;
  for (const CString& phrase : m_pHost->GetChatPhrases())
    if (!phrase.IsEmpty())
      m_chatInput.AddString(phrase);
  // `RecalcLayout` runs after the combo's contents change.
  RecalcLayout();
}

void CTirvoDListView::OnChatCloseUp() {
  const int selected = m_chatInput.GetCurSel();
  if (selected < 0)
    return;
  CString text;
  m_chatInput.GetLBText(selected, text);
  // The phrase is read as into a 128-byte buffer: a longer phrase goes out cut, never overrun,
  // and never with half a Korean character at its end.
  SendChat(CutCp949(text, kMacroBuffer - 1));
  // The selection is cleared, so the box shows no chosen phrase after the send.
  m_chatInput.SetCurSel(-1);
}

BOOL CTirvoDListView::PreTranslateMessage(MSG* msg) {
  // The tool tip gets every message first so it can see mouse moves over its tools.
  if (msg && m_toolTip.GetSafeHwnd())
    m_toolTip.RelayEvent(msg);
  if (msg && msg->message == WM_KEYDOWN) {
    // Enter is routed by the window that has focus: the user list asks for user info, the room
    // list enters a room, the view itself swallows the key, and anything else sends the chat
    // input. Each branch returns TRUE, so Enter never reaches the form's default handling.
    if (msg->wParam == VK_RETURN) {
      if (msg->hwnd == m_userList.m_hWnd) {
        OnUserInfo();
        if (m_pHost)
          m_pHost->FlushRequests();
        return TRUE;
      }
      if (msg->hwnd == m_roomList.m_hWnd) {
        EnterSelectedRoom();
        return TRUE;
      }
      if (msg->hwnd == m_hWnd)
        return TRUE;
      SendChatInput();
      return TRUE;
    }
    // F2 to F9 pick phrases 0 to 7 by their offset from F2; F5 gives phrase 3. An empty phrase
    // sends nothing.
    if (msg->wParam >= VK_F2 && msg->wParam <= VK_F9 && m_pHost) {
      const CString phrase = m_pHost->GetChatPhrases()[static_cast<std::size_t>(msg->wParam - VK_F2)];
      if (!phrase.IsEmpty())
        SendChat(phrase);
    }
  }
  return CFormView::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------------------------------------
// Selection and identity

int CTirvoDListView::SelectedRow(const CListCtrl& list) {
  if (!list.m_hWnd)
    return -1;
  // Gives the first selected row, or -1 when no row is selected.
  return list.GetNextItem(-1, LVNI_SELECTED);
}

BOOL CTirvoDListView::GetSelectedUser(CString& number, CString& id) const {
  const int row = SelectedRow(m_userList);
  if (row < 0 || !m_pHost)
    return FALSE;
  // Column 3 holds the user's waiting-room name, which the host's table turns into a number;
  // column 0 holds the ID.
  number.Format("%d", m_pHost->GetWaitingRoomTable().LookupWaitingRoomNumber(m_userList.GetItemText(row, 3)));
  id = m_userList.GetItemText(row, 0);
  return TRUE;
}

CString CTirvoDListView::OwnNumber() {
  CSessionRecord* record = m_pHost ? m_pHost->GetLobbySession() : nullptr;
  // The own number is the session record's `m_strRole`; with no host or no session both this and
  // `OwnId` are empty.
  return record ? record->m_strRole : CString();
}

CString CTirvoDListView::OwnId() {
  CSessionRecord* record = m_pHost ? m_pHost->GetLobbySession() : nullptr;
  return record ? record->m_strId : CString();
}

BOOL CTirvoDListView::IsOwnUser(const CString& number, const CString& id) {
  // A user counts as oneself only when both the number and the ID match the lobby session.
  return number == OwnNumber() && id == OwnId();
}

// ---------------------------------------------------------------------------------------------
// User commands

void CTirvoDListView::OnUserInfo() {
  if (!m_pHost)
    return;
  CString number;
  CString id;
  if (GetSelectedUser(number, id)) {
    m_pHost->RequestUserInfo(number, id);
    m_pHost->FlushRequests();
    return;
  }
  // The dialog runs the loop, and a connection lost meanwhile takes this view away: the host is
  // taken first, and the user's own number read afterwards, as the session then has it.
  CLobbyHost* host = m_pHost;
  CString typed;
  if (host->RunSearchUserDialog(Cp949("사용자 정보"), typed)) {
    const CSessionRecord* record = host->GetLobbySession();
    host->RequestUserInfo(record ? record->m_strRole : CString(), RemoveSeparators(typed));
    host->FlushRequests();
  }
}

// A nego request goes out only while it is allowed and none is pending; after sending, both flags
// flip and `m_bAsking` is set, and none of these commands sets them back.
void CTirvoDListView::OnNegoPlay() {
  if (!m_pHost || !m_bNegoAllowed || m_bNegoPending)
    return;
  CString number;
  CString id;
  if (!GetSelectedUser(number, id))
    return;
  if (IsOwnUser(number, id)) {
    AfxMessageBox("You cannot nego to play with yourself.");
    return;
  }
  // The request uses the selected user's waiting-room number and ID, after the self-check above.
  m_pHost->SendWaitingRoomRequest119(number, id);
  m_bAsking = TRUE;
  m_bNegoAllowed = FALSE;
  m_bNegoPending = TRUE;
}

void CTirvoDListView::OnUserDblClk(NMHDR*, LRESULT* result) {
  OnNegoPlay();
  *result = 0;
}

void CTirvoDListView::OnSendMemo() {
  if (!m_pHost)
    return;
  CString number;
  CString id;
  if (!GetSelectedUser(number, id))
    return;
  if (IsOwnUser(number, id)) {
    AfxMessageBox("You can not send memo to yourself.");
    return;
  }
  // The dialog's loop may take this view away (a lost link, the server's move elsewhere).
  m_pHost->WriteUserMessage(number, id, FALSE);
}

void CTirvoDListView::OnSendMail() {
  if (!m_pHost)
    return;
  CString number;
  CString id;
  if (!GetSelectedUser(number, id))
    return;
  if (IsOwnUser(number, id)) {
    AfxMessageBox("You cannot send mail to yourself.");
    return;
  }
  m_pHost->SendMail(number, id);
}

// ---------------------------------------------------------------------------------------------
// Room commands

void CTirvoDListView::EnterSelectedRoom() {
  // An empty room list returns silently; only a list with rows but no selection gets the prompt.
  if (!m_pHost || m_roomList.GetItemCount() == 0)
    return;
  const int row = SelectedRow(m_roomList);
  if (row < 0) {
    ::MessageBox(m_hWnd, "Select game room you wish to enter.", "Inform", MB_ICONEXCLAMATION);
    return;
  }
  if (!m_pHost->GetLobbySession())
    return;
  // The state image index sits in bits 12 and up of the item state; index 1 counts as public, so
  // "1" is sent as the public word, and any other index asks for a password and sends "2".
  const bool isPublic = (m_roomList.GetItemState(row, LVIS_STATEIMAGEMASK) >> 12) == 1;
  CSessionRecord* record = nullptr;
  if (!isPublic) {
    CPasswordDlg dialog(this);
    // The window handle is copied first because the modal loop may destroy this view; `IsWindow`
    // on the copy is checked before any member is touched again.
    const HWND self = m_hWnd;
    // A connection lost while the password is asked for takes the waiting room away, and a new
    // login its record: both are looked up again.
    if (dialog.DoModal() != IDOK || !::IsWindow(self))
      return;
    // If a game room has become active meanwhile, or no session is left, the join is dropped.
    if (m_pHost->IsGameRoomActive() || !(record = m_pHost->GetLobbySession()))
      return;
    record->m_strRoomText1 = RemoveSeparators(dialog.m_strPassword);
  } else {
    record = m_pHost->GetLobbySession();
    // A private room's password is never sent along with the join of another room.
    record->m_strRoomText1.Empty();
  }
  const CString publicWord = isPublic ? "1" : "2";
  // The leave is flushed on its own before the join is built, so it goes out ahead of the join.
  m_pHost->SendWaitRoomLeave();
  m_pHost->FlushRequests();
  const CString status = m_roomList.GetItemText(row, 2);
  const CString room = m_roomList.GetItemText(row, 1);
  // Column 1 is the room number as text; text that is not a number gives 0 from `atoi`.
  record->m_nRoomNumber = std::atoi(room);
  // Column 8 is passed to `SetEntry`, together with the password (empty for a public room), the
  // public word and the status.
  record->SetEntry(m_roomList.GetItemText(row, 8), record->m_strRoomText1, publicWord, status);
  m_pHost->SendJoinRoom(room, record->m_strRoomText1);
  m_pHost->FlushRequests();
  // A room whose status column reads exactly "Play" sets entry mode 2; any other status sets 0.
  m_pHost->SetRoomEntryMode(status == "Play" ? 2 : 0);
  m_pHost->BeginWaitCapture();
}

void CTirvoDListView::OnRoomDblClk(NMHDR*, LRESULT* result) {
  EnterSelectedRoom();
  *result = 0;
}

void CTirvoDListView::OnRoomInform() {
  if (!m_pHost)
    return;
  const int row = SelectedRow(m_roomList);
  if (row < 0)
    return;
  // The request frame is "|key|room|", with the room number taken from column 1 of the selected
  // row.
  m_pHost->SendWaitingRoomRequest57("|" + m_pHost->GetWaitingRoomKey() + "|" + m_roomList.GetItemText(row, 1) + "|");
}

void CTirvoDListView::OnRoomAutoUpdate() {
  // A game list request goes out only when auto update is being switched on; switching it off
  // sends nothing.
  if (!m_bRoomAutoUpdate && m_pHost) {
    m_pHost->SendGameListRequest();
    m_pHost->FlushRequests();
  }
  m_bRoomAutoUpdate = !m_bRoomAutoUpdate;
}

void CTirvoDListView::OnUserAutoUpdate() {
  // Like the room toggle, the query with "5" goes out only when user auto update is being turned
  // on.
  if (!m_bUserAutoUpdate && m_pHost)
    m_pHost->SendWaitRoomQuery("5");
  m_bUserAutoUpdate = !m_bUserAutoUpdate;
}

void CTirvoDListView::OnContextMenu(CWnd*, CPoint point) {
  // (-1, -1) means the menu was asked for from the keyboard; it then opens 5 pixels inside the
  // view's top-left corner, which is outside both lists unless one sits at that corner.
  if (point.x == -1 && point.y == -1) {
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    point = CPoint(client.left + 5, client.top + 5);
  }
  const auto inside = [&](const CWnd& list) {
    CRect rect;
    list.GetWindowRect(&rect);
    return rect.PtInRect(point) != FALSE;
  };
  UINT menuId = 0;
  if (inside(m_userList))
    menuId = kUserMenu;
  else if (inside(m_roomList))
    menuId = kRoomMenu;
  if (menuId == 0)
    return;
  CMenu menu;
  if (!menu.CreatePopupMenu())
    return;
  if (menuId == kUserMenu) {
    menu.AppendMenu(MF_STRING, kNegoPlayCommand, "Nego Play");
    menu.AppendMenu(MF_STRING, kUserInfoCommand, "User Information");
    menu.AppendMenu(MF_STRING, kSendMemoCommand, "Send Memo");
    menu.AppendMenu(MF_STRING, kSendMailCommand, "Semd Mail");
  } else {
    menu.AppendMenu(MF_STRING, kJoinRoomCommand, "Join Play Room");
    menu.AppendMenu(MF_STRING, kRoomInformCommand, "Play Room Inform");
  }
  CWnd* owner = this;
  while (owner->GetParent() && (owner->GetStyle() & WS_CHILD)) owner = owner->GetParent();
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, owner);
}

// ---------------------------------------------------------------------------------------------
// Sorting

void CTirvoDListView::SortList(CListCtrl& list, int column, int kind, CSortState& state) {
  if (list.GetItemCount() == 0)
    return;
  // `Click` reports the new direction for this column and updates the state that `ShowMarks` draws
  // in the header afterwards.
  const bool ascending = state.Click(column);
  list.SetRedraw(FALSE);
  {
    CListSorter sorter(list, column);
    sorter.Sort(ascending ? TRUE : FALSE, kind);
  }
  list.SetRedraw(TRUE);
  state.ShowMarks(list);
}

void CTirvoDListView::SortUserList(int column) {
  if (column < 0 || column >= kUserColumns)
    return;
  // In the user list only column 1 sorts as a grade; every other column sorts as text.
  SortList(m_userList, column, column == 1 ? CListSorter::kGrade : CListSorter::kText, m_userSort);
}

void CTirvoDListView::SortRoomList(int column) {
  if (column < 0 || column >= kRoomColumns)
    return;
  int kind = CListSorter::kText;
  // In the room list, column 3 sorts as a grade, column 2 as room state, columns 1, 6 and 7 as
  // whole numbers, and the rest as text.
  if (column == 3)
    kind = CListSorter::kGrade;
  else if (column == 2)
    kind = CListSorter::kRoomState;
  else if (column == 1 || column == 6 || column == 7)
    kind = CListSorter::kWholeNumber;
  SortList(m_roomList, column, kind, m_roomSort);
}

void CTirvoDListView::OnUserColumnClick(NMHDR* header, LRESULT* result) {
  // `iSubItem` of the column-click notice is the clicked column; the sort functions ignore values
  // out of range.
  SortUserList(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
}

void CTirvoDListView::OnRoomColumnClick(NMHDR* header, LRESULT* result) {
  SortRoomList(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
}
