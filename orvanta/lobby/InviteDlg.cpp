/*
 * Lets the user pick a waiting person from a list and send them an invitation with a message.
 * FillWaitingList fills the list from a server payload; clicking a row copies its ID, name and
 * hidden host number into the dialog's fields, and OnOK hands them to the InviteSender given by
 * SetHost, then flushes through the CLobbyHost. OK and Cancel only hide the dialog, so the same
 * window serves the next invitation. UpdateData and message boxes run message loops during which
 * the dialog may be destroyed, so handlers keep their HWND and stop when ::IsWindow says it is
 * gone. A right click offers user information and a message through the host.
 */
#include "orvanta/lobby/InviteDlg.h"

#include <algorithm>
#include <cstdlib>

#include <platform/ddx.h>
#include <platform/menus.h>
#include <platform/msgbox.h>

#include "orvanta/connection/FieldTokenizer.h"
#include "orvanta/connection/SessionRecord.h"
#include "orvanta/lobby/LobbyHost.h"
#include "orvanta/lobby/SortImages.h"
#include "orvanta/lobby/LobbyText.h"
#include "orvanta/lobby/ListSorter.h"
#include "orvanta/lobby/SeparatorFilter.h"
#include "orvanta/lobby/WaitingRoomTable.h"

namespace {

using platform::VisibleItem;

// List column indices; column 3 holds the waiting-room name and has no constant.
constexpr int kIdColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kGradeColumn = 2;
// The zero-width "Host No" column: each row's number stays hidden but travels with the row through
// sorting and is sent in requests.
constexpr int kRoomColumn = 4;
// Shown when a context-menu command finds no selected row.
const char kSelectFirst[] = "You can send message after selecting a user.";

}  // namespace

BEGIN_MESSAGE_MAP(CInviteDlg, CDialog)
  ON_BN_CLICKED(CInviteDlg::kIdRadio, OnIdRadio)
  ON_BN_CLICKED(CInviteDlg::kNameRadio, OnNameRadio)
  ON_NOTIFY(NM_CLICK, CInviteDlg::kUserList, OnListClick)
  ON_NOTIFY(NM_DBLCLK, CInviteDlg::kUserList, OnListDblClk)
  ON_NOTIFY(LVN_COLUMNCLICK, CInviteDlg::kUserList, OnColumnClick)
  ON_WM_CONTEXTMENU()
  ON_COMMAND(CInviteDlg::kUserInfoCommand, OnUserInfo)
  ON_COMMAND(CInviteDlg::kSendMessageCommand, OnSendMessage)
END_MESSAGE_MAP()

platform::DialogTemplate CInviteDlg::BuildTemplate() {
  platform::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.cx = 240;
  t.cy = 226;
  t.caption = " Invite an Opponent";
  t.fontName = "Arial";
  t.fontSize = 9;
  // The list is owner-drawn; the edits hold the ID, the name and the message, and the name edit
  // starts disabled until the name option is chosen.
  t.items = {
      VisibleItem("Static", 0xFFFF, 6, 4, 120, 9, SS_LEFT, "Waiting Persons"),
      VisibleItem("SysListView32", kUserList, 6, 14, 228, 96,
                  LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | WS_BORDER | WS_TABSTOP),
      VisibleItem("Button", kSearchFrame, 6, 114, 228, 46, BS_GROUPBOX, "Search Option"),
      VisibleItem("Button", kIdRadio, 14, 128, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "User ID"),
      VisibleItem("Edit", kIdEdit, 70, 126, 90, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
      VisibleItem("Button", kNameRadio, 14, 144, 54, 10, BS_AUTORADIOBUTTON, "User Name"),
      VisibleItem("Edit", kNameEdit, 70, 142, 90, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_DISABLED),
      VisibleItem("Static", 0xFFFF, 6, 166, 60, 9, SS_LEFT, "Message"),
      VisibleItem("Edit", kMessageEdit, 6, 176, 228, 24, ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER | WS_TABSTOP),
      VisibleItem("Button", IDOK, 40, 206, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, "Invite"),
      VisibleItem("Button", IDCANCEL, 100, 206, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, "Cancel"),
      {"Button", kWaitingListButton, 160, 206, 60, 14, BS_PUSHBUTTON | WS_TABSTOP, 0, "Waiting List"},  // hidden
  };
  return t;
}

// Either may be absent: with a null host or an empty sender, OnOK skips that step.
void CInviteDlg::SetHost(CLobbyHost* host, InviteSender sender) {
  m_pHost = host;
  m_sendInvite = std::move(sender);
}

BOOL CInviteDlg::OnInitDialog() {
  // The session's role is the invitee room until a row is picked.
  if (m_pHost && m_pHost->GetLobbySession())
    m_strInviteeRoom = m_pHost->GetLobbySession()->m_strRole;
  CDialog::OnInitDialog();
  m_list.InsertColumn(0, "ID", LVCFMT_LEFT, 70);
  m_list.InsertColumn(1, "Name", LVCFMT_LEFT, 60);
  m_list.InsertColumn(2, "Grade", LVCFMT_RIGHT, 65);
  m_list.InsertColumn(3, "Kiwon Name", LVCFMT_LEFT, 90);
  // Width 0 hides the host number while it stays in each row.
  m_list.InsertColumn(4, "Host No", LVCFMT_LEFT, 0);
  m_list.InitColumns();
  AttachSortImages(m_list, m_sortImages);
  m_list.GetFlatHeader().SetItemEx(1, HDITEMEX{0, 0, 400});
  m_list.SetKeyColumn(0);
  m_list.SetDrawFlag(2);
  m_list.SetBackColor(0xF7F7F7);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  // A payload stored before the window existed is applied now; FillWaitingList does nothing
  // without the list's window.
  if (!m_strPayload.IsEmpty())
    FillWaitingList(m_strPayload);
  // A person picks from the list or types the ID: the ID box takes the first keys.
  if (CWnd* id = GetDlgItem(static_cast<int>(kIdEdit))) {
    id->SetFocus();
    // FALSE because focus was set here; TRUE would let the dialog move focus to its first control.
    return FALSE;
  }
  return TRUE;
}

void CInviteDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, static_cast<int>(kUserList), m_list);
  // Option 0 is the ID radio and 1 the name radio; OnOK branches on it.
  DDX_Radio(dx, static_cast<int>(kIdRadio), m_nSearchOption);
  DDX_Text(dx, static_cast<int>(kIdEdit), m_strUserId);
  // A refused length shows a message box and makes UpdateData(TRUE) fail.
  DDV_MaxChars(dx, m_strUserId, kMaxLength);
  DDX_Text(dx, static_cast<int>(kNameEdit), m_strUserName);
  DDV_MaxChars(dx, m_strUserName, kMaxLength);
  DDX_Text(dx, static_cast<int>(kMessageEdit), m_strMessage);
}

BOOL CInviteDlg::PreTranslateMessage(MSG* msg) {
  // A TRUE result from IsSeparatorKeyForEdit swallows the message before the dialog handles it.
  if (IsSeparatorKeyForEdit(msg))
    return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

void CInviteDlg::FillWaitingList(const CString& payload) {
  if (!m_list.m_hWnd)
    return;
  CFieldTokenizer fields(payload);
  // Payload fields: a flag ("1" clears the list first; otherwise rows are appended), one skipped
  // field, the user count, then four fields per user: number, ID, name, grade.
  const CString first = fields.NextField();
  fields.NextField();
  // The count never reaches past the users the payload holds.
  const int present = (fields.GetCount() - 3) / 4;
  // Example: 11 fields hold (11 - 3) / 4 = 2 users, so a stated count of 5 reads only 2; fewer
  // than 3 fields give 0 and no rows.
  const int count = std::min(std::atoi(fields.NextField()), present);
  if (first == "1" && m_list.GetItemCount() > 0)
    m_list.DeleteAllItems();
  const CWaitingRoomTable* table = m_pHost ? &m_pHost->GetWaitingRoomTable() : nullptr;
  for (int i = 0; i < count; ++i) {
    const CString number = fields.NextField();
    const CString id = fields.NextField();
    const CString name = fields.NextField();
    const CString grade = fields.NextField();
    const int row = m_list.InsertItem(LVIF_TEXT | LVIF_STATE, m_list.GetItemCount(), id, INDEXTOSTATEIMAGEMASK(1),
                                      LVIS_STATEIMAGEMASK, 0, 0);
    m_list.SetItemText(row, kNameColumn, name);
    m_list.SetItemText(row, kGradeColumn, grade);
    // The waiting-room name is looked up from the number; without a host it is left empty.
    m_list.SetItemText(row, 3, table ? table->LookupWaitingRoomName(std::atoi(number)) : CString());
    m_list.SetItemText(row, kRoomColumn, number);
  }
}

BOOL CInviteDlg::TakeSelection() {
  // With no row selected it returns FALSE and leaves the fields as typed.
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0)
    return FALSE;
  // A field refused asks the user, and the dialog goes with its room when a connection lost
  // meanwhile takes the room away.
  const HWND self = m_hWnd;
  // The typed message is read back first so the UpdateData(FALSE) below writes it back unchanged,
  // while the ID, name and room come from the row.
  UpdateData(TRUE);
  if (!::IsWindow(self))
    return FALSE;
  m_strInviteeRoom = m_list.GetItemText(row, kRoomColumn);
  m_strUserId = m_list.GetItemText(row, kIdColumn);
  m_strUserName = m_list.GetItemText(row, kNameColumn);
  UpdateData(FALSE);
  return TRUE;
}

void CInviteDlg::OnListClick(NMHDR*, LRESULT* result) {
  TakeSelection();
  *result = 0;
}

void CInviteDlg::OnListDblClk(NMHDR*, LRESULT* result) {
  *result = 0;
  // A double click on a row invites at once; on empty space it does nothing.
  if (TakeSelection())
    OnOK();
}

void CInviteDlg::OnIdRadio() {
  const HWND self = m_hWnd;
  // UpdateData stores the new option; as in TakeSelection, the handler stops if the dialog went
  // during it.
  UpdateData(TRUE);
  if (!::IsWindow(self))
    return;
  if (CWnd* id = GetDlgItem(static_cast<int>(kIdEdit)))
    id->EnableWindow(TRUE);
  if (CWnd* name = GetDlgItem(static_cast<int>(kNameEdit)))
    name->EnableWindow(FALSE);
}

void CInviteDlg::OnNameRadio() {
  const HWND self = m_hWnd;
  UpdateData(TRUE);
  if (!::IsWindow(self))
    return;
  if (CWnd* id = GetDlgItem(static_cast<int>(kIdEdit)))
    id->EnableWindow(FALSE);
  if (CWnd* name = GetDlgItem(static_cast<int>(kNameEdit)))
    name->EnableWindow(TRUE);
}

void CInviteDlg::OnOK() {
  const HWND self = m_hWnd;
  // A refused field, or a dialog gone during UpdateData, ends the invitation.
  if (!UpdateData(TRUE) || !::IsWindow(self))
    return;
  // ID option: a selected row overrides a typed ID; with no row selected the typed ID is sent with
  // whatever invitee room was last set.
  if (m_nSearchOption == 0) {
    TakeSelection();
    if (!::IsWindow(self))
      return;
    if (m_strUserId.IsEmpty()) {
      AfxMessageBox("Please select a user.");
      return;
    }
    // The session's room text, or empty without host or session, is the sender's fourth argument.
    const CString roomField = m_pHost && m_pHost->GetLobbySession() ? m_pHost->GetLobbySession()->m_strRoomText1
                                                                     : CString();
    if (m_sendInvite)
      m_sendInvite(m_strInviteeRoom, m_strUserId, m_strMessage, roomField);
    if (m_pHost)
      m_pHost->FlushRequests();
    // Cleared and hidden rather than closed, so the next invitation opens with an empty ID and
    // message.
    m_strUserId.Empty();
    m_strMessage.Empty();
    UpdateData(FALSE);
    ShowWindow(SW_HIDE);
    return;
  }
  // A typed name is never looked up: only a user picked from the list can be invited.
  AfxMessageBox(m_list.GetItemCount() > 0 ? "Please select a user." : "User you wish to invite is not in the waiting room.");
  // The dialog goes with its room, which a connection lost meanwhile takes away.
  if (!::IsWindow(self))
    return;
  // Only the ID is cleared; the message stays for another try.
  m_strUserId.Empty();
  UpdateData(FALSE);
}

// The dialog stays created for the next invitation.
void CInviteDlg::OnCancel() { ShowWindow(SW_HIDE); }

void CInviteDlg::OnColumnClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
  // All five columns sort, the hidden host number included; an empty list is left alone.
  if (column < 0 || column >= 5 || m_list.GetItemCount() == 0)
    return;
  const bool ascending = m_sort.Click(column);
  {
    CListSorter sorter(m_list, column);
    // Grades use the kGrade comparison, every other column plain text.
    sorter.Sort(ascending ? TRUE : FALSE, column == kGradeColumn ? CListSorter::kGrade : CListSorter::kText);
  }
  m_sort.ShowMarks(m_list);
}

// Outputs the selected row's host number and ID; with no selection it warns, returns FALSE and
// leaves both outputs untouched.
BOOL CInviteDlg::SelectedUser(CString& number, CString& id) {
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) {
    AfxMessageBox(kSelectFirst);
    return FALSE;
  }
  number = m_list.GetItemText(row, kRoomColumn);
  id = m_list.GetItemText(row, kIdColumn);
  return TRUE;
}

void CInviteDlg::OnContextMenu(CWnd*, CPoint point) {
  // (-1, -1) comes from the keyboard's menu key or Shift+F10; the menu then opens 5 pixels inside
  // the list's top-left corner.
  if (point.x == -1 && point.y == -1) {
    CRect rect;
    m_list.GetWindowRect(&rect);
    point = CPoint(rect.left + 5, rect.top + 5);
  }
  CMenu menu;
  if (!menu.CreatePopupMenu())
    return;
  menu.AppendMenu(MF_STRING, kUserInfoCommand, "User Information");
  menu.AppendMenu(MF_STRING, kSendMessageCommand, "Send Message");
  menu.AppendMenu(MF_STRING, kSendMailCommand, "Send Mail");
  CWnd* owner = this;
  while (owner->GetParent() && (owner->GetStyle() & WS_CHILD)) owner = owner->GetParent();
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, owner);
}

void CInviteDlg::OnUserInfo() {
  CString number;
  CString id;
  if (!m_pHost || !SelectedUser(number, id))
    return;
  m_pHost->RequestUserInfo(number, id);
  // RequestUserInfo does not flush, so the request is flushed here.
  m_pHost->FlushRequests();
}

void CInviteDlg::OnSendMessage() {
  CString number;
  CString id;
  if (!m_pHost || !SelectedUser(number, id))
    return;
  // The room, and this dialog with it, may go while the message is written.
  m_pHost->WriteUserMessage(number, id, FALSE);
}
