/*
 * Searches the waiting room's room list by player ID, player name, title or status and offers to
 * enter a room it finds. The room list is held only by window handle, and Rooms() turns it back
 * into a control only while that window exists. OnSearch copies matching rows into m_results with
 * their columns rearranged. A double click asks for confirmation, then EnterRoom may ask for a
 * password, leaves the waiting room and joins the room. After every modal question, SessionOrEnd
 * checks that the waiting room, session and host are still usable, and closes the dialog if not.
 */
#include "orvanta/lobby/SearchRoomDlg.h"

#include <cstdlib>

#include <platform/ddx.h>
#include <platform/msgbox.h>

#include "orvanta/connection/SessionRecord.h"
#include "orvanta/lobby/LobbyHost.h"
#include "orvanta/lobby/SortImages.h"
#include "orvanta/lobby/LobbyText.h"
#include "orvanta/lobby/ListSorter.h"
#include "orvanta/lobby/PasswordDlg.h"

namespace {

using platform::VisibleItem;

// Columns of the waiting room's room list.
constexpr int kRoomNumber = 1;
constexpr int kRoomStatus = 2;
constexpr int kBlack = 4;
constexpr int kWhite = 5;
constexpr int kJoiners = 7;
constexpr int kTitle = 8;
// Columns of the results.
constexpr int kResultStatus = 4;
constexpr int kResultPrivate = 5;

// Labels in the order the kind radios are laid out, so index i matches the m_nKind value of radio
// i.
const char* const kKindLabels[4] = {"User ID", "User Name", "Room Title", "Room Status"};
const char kNothing[] = "No information found.";

}  // namespace

// Clicks on button IDs 1045 to 1047 and 1000 all reach OnKind, which rereads the chosen kind.
BEGIN_MESSAGE_MAP(CSearchRoomDlg, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, 1045, 1047, OnKind)
  ON_CONTROL_RANGE(BN_CLICKED, 1000, 1000, OnKind)
  ON_CBN_EDITCHANGE(CSearchRoomDlg::kStatusCombo, OnStatusEdit)
  ON_BN_CLICKED(CSearchRoomDlg::kSearchButton, OnSearch)
  ON_NOTIFY(NM_DBLCLK, CSearchRoomDlg::kResultList, OnResultDblClk)
  ON_NOTIFY(LVN_COLUMNCLICK, CSearchRoomDlg::kResultList, OnColumnClick)
END_MESSAGE_MAP()

platform::DialogTemplate CSearchRoomDlg::BuildTemplate() {
  platform::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.cx = 320;
  t.cy = 220;
  t.caption = "Search Play Room";
  t.fontName = "Arial";
  t.fontSize = 9;
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;
  // The four kind radios stack 17 units apart. Only the first has WS_GROUP and WS_TABSTOP, which
  // makes the four one group that DDX_Radio reads as 0 to 3.
  t.items.push_back(VisibleItem("Button", kOptionsFrame, 6, 4, 240, 82, BS_GROUPBOX, "Search Option"));
  for (int i = 0; i < 4; ++i)
    t.items.push_back(VisibleItem("Button", kKindRadios[i], 14, 16 + i * 17, 60, 10,
                                  BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), kKindLabels[i]));
  t.items.push_back(VisibleItem("Edit", kIdEdit, 80, 15, 90, 12, edit));
  t.items.push_back(VisibleItem("Edit", kNameEdit, 80, 32, 90, 12, edit));
  t.items.push_back(VisibleItem("Edit", kTitleEdit, 80, 49, 158, 12, edit));
  t.items.push_back(VisibleItem("ComboBox", kStatusCombo, 80, 66, 60, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | WS_GROUP));
  t.items.push_back(VisibleItem("Button", kSearchButton, 256, 10, 56, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, "Search"));
  t.items.push_back(VisibleItem("Button", IDCANCEL, 256, 30, 56, 14, BS_PUSHBUTTON | WS_TABSTOP, "Close"));
  // Single selection, because OnResultDblClk and EnterRoom each work on one row.
  t.items.push_back(VisibleItem("SysListView32", kResultList, 6, 92, 308, 122,
                                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | WS_BORDER | WS_TABSTOP));
  return t;
}

void CSearchRoomDlg::SetWaitingRoom(CListCtrl* rooms, CLobbyHost* host) {
  // Keeps the handle rather than the pointer, so a list destroyed later is noticed instead of
  // used.
  m_rooms = rooms ? rooms->GetSafeHwnd() : nullptr;
  m_pHost = host;
}

CListCtrl* CSearchRoomDlg::Rooms() const {
  // Null when no list was given, when its window is gone, or when no permanent CListCtrl object is
  // attached to the handle.
  return m_rooms && ::IsWindow(m_rooms) ? dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(m_rooms)) : nullptr;
}

BOOL CSearchRoomDlg::OnInitDialog() {
  // The statuses are added before the base call, which loads the controls from the members, so
  // m_strStatus can be matched against an entry.
  if (CWnd* combo = GetDlgItem(static_cast<int>(kStatusCombo)))
    for (const char* status : {"Play", "Wait", "Pause", "End", "Count"})
      combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(status));
  // The base call also runs DDX_Control, which attaches m_results. The column setup below needs
  // that.
  CDialog::OnInitDialog();
  static const char* const kHeadings[7] = {"Room No", "Persons", "Black Player", "White Player", "Status", "Private?", "Title"};
  static const int kWidths[7] = {48, 65, 130, 130, 90, 90, 300};
  for (int i = 0; i < 7; ++i) m_results.InsertColumn(i, kHeadings[i], LVCFMT_LEFT, kWidths[i]);
  m_results.InitColumns();
  AttachSortImages(m_results, m_sortImages);
  m_results.GetFlatHeader().SetItemEx(1, HDITEMEX{0, 0, 400});
  m_results.GetFlatHeader().WidenToContent();
  m_results.SetKeyStyle(4);
  m_results.SetBackColor(0xF7F7F7);
  m_results.SetDrawFlag(0);
  m_results.SetExtendedStyle(m_results.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  // The box of the chosen kind has the keyboard; the dialog must not move it to its first stop.
  return EnableInputs() ? FALSE : TRUE;
}

void CSearchRoomDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, static_cast<int>(kResultList), m_results);
  DDX_Radio(dx, static_cast<int>(kKindRadios[0]), m_nKind);
  DDX_CBString(dx, static_cast<int>(kStatusCombo), m_strStatus);
  DDX_Text(dx, static_cast<int>(kTitleEdit), m_strTitle);
  // Each DDV limit follows its DDX line: title 40, ID 10 and name 20 characters. A longer entry
  // makes UpdateData(TRUE) fail, and OnSearch then searches nothing.
  DDV_MaxChars(dx, m_strTitle, 40);
  DDX_Text(dx, static_cast<int>(kIdEdit), m_strUserId);
  DDV_MaxChars(dx, m_strUserId, 10);
  DDX_Text(dx, static_cast<int>(kNameEdit), m_strUserName);
  DDV_MaxChars(dx, m_strUserName, 20);
}

BOOL CSearchRoomDlg::EnableInputs() {
  // Entry i of edits is the box for kind i, so only the chosen kind's box is enabled, and the
  // status combo only for kByStatus.
  const UINT edits[3] = {kIdEdit, kNameEdit, kTitleEdit};
  for (int i = 0; i < 3; ++i)
    if (CWnd* edit = GetDlgItem(static_cast<int>(edits[i])))
      edit->EnableWindow(m_nKind == i);
  if (CWnd* combo = GetDlgItem(static_cast<int>(kStatusCombo)))
    combo->EnableWindow(m_nKind == kByStatus);
  // For a kind whose input is an edit box, the focus moves there with its text selected. The TRUE
  // return tells OnInitDialog that the focus is already set.
  if (m_nKind < kByStatus)
    if (CWnd* edit = GetDlgItem(static_cast<int>(edits[m_nKind]))) {
      edit->SetFocus();
      edit->SendMessage(EM_SETSEL, 0, -1);
      return TRUE;
    }
  return FALSE;
}

void CSearchRoomDlg::OnKind(UINT) {
  // Reads the radios into m_nKind before the inputs are enabled for it.
  UpdateData(TRUE);
  EnableInputs();
}

// Only a status chosen from the list counts: typing is undone at once.
void CSearchRoomDlg::OnStatusEdit() {
  // Loading the controls changes the list's text again; that change is not the user's.
  if (m_bReloading)
    return;
  m_bReloading = TRUE;
  // Writes m_strStatus back into the combo, replacing whatever was typed with the last status
  // read.
  UpdateData(FALSE);
  m_bReloading = FALSE;
}

BOOL CSearchRoomDlg::Matches(const CListCtrl& rooms, int row) const {
  // A match is a substring test. For example, searching ID "ab" finds a room whose black player is
  // "xab1".
  const auto has = [&](int column, const CString& text) { return rooms.GetItemText(row, column).Find(text) >= 0; };
  switch (m_nKind) {
    // ID and name searches look at both players. Any kind other than the first three compares the
    // room's status column.
    case kByUserId: return has(kBlack, m_strUserId) || has(kWhite, m_strUserId);
    case kByUserName: return has(kBlack, m_strUserName) || has(kWhite, m_strUserName);
    case kByTitle: return has(kTitle, m_strTitle);
    default: return has(kRoomStatus, m_strStatus);
  }
}

void CSearchRoomDlg::OnSearch() {
  if (!UpdateData(TRUE))
    return;
  CListCtrl* rooms = Rooms();
  // An absent or empty waiting room reports nothing found and leaves earlier results in place.
  if (!rooms || rooms->GetItemCount() == 0) {
    AfxMessageBox(kNothing);
    return;
  }
  m_results.DeleteAllItems();
  for (int row = 0; row < rooms->GetItemCount(); ++row) {
    if (!Matches(*rooms, row))
      continue;
    // The state image index sits in bits 12 and up. Index 1 means public; any other value means
    // private.
    const BOOL isPublic = (rooms->GetItemState(row, LVIS_STATEIMAGEMASK) >> 12) == 1;
    // Result columns in order: room number, joiners, black, white, status, Public/Private and
    // title.
    const int result = m_results.InsertItem(m_results.GetItemCount(), rooms->GetItemText(row, kRoomNumber));
    m_results.SetItemText(result, 1, rooms->GetItemText(row, kJoiners));
    m_results.SetItemText(result, 2, rooms->GetItemText(row, kBlack));
    m_results.SetItemText(result, 3, rooms->GetItemText(row, kWhite));
    m_results.SetItemText(result, kResultStatus, rooms->GetItemText(row, kRoomStatus));
    m_results.SetItemText(result, kResultPrivate, isPublic ? "Public" : "Private");
    m_results.SetItemText(result, 6, rooms->GetItemText(row, kTitle));
  }
  // The message appears only when no room matched.
  if (m_results.GetItemCount() == 0)
    AfxMessageBox(kNothing);
}

void CSearchRoomDlg::OnResultDblClk(NMHDR*, LRESULT* result) {
  *result = 0;
  const int row = m_results.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0 || !m_pHost)
    return;
  // The question comes before the session check because the waiting room can vanish while it is
  // open. If it has, the dialog closes whatever was answered.
  const int answer = MessageBox("Would you like to enter the game room?", "Confirm", MB_YESNO | MB_ICONQUESTION);
  if (SessionOrEnd() && answer == IDYES)
    EnterRoom(row);
}

CSessionRecord* CSearchRoomDlg::SessionOrEnd() {
  // The rooms found are the waiting room's: once it has gone (a lost link, a new login, another
  // screen) while a question was open, there is nothing of it to enter and the search ends.
  CSessionRecord* session = Rooms() && m_pHost ? m_pHost->GetLobbySession() : nullptr;
  // A session is returned only when the list, the host and a session are present and no game room
  // is active. Otherwise the dialog ends with IDCANCEL, and the null result tells the caller to
  // stop.
  if (session && !m_pHost->IsGameRoomActive())
    return session;
  EndDialog(IDCANCEL);
  return nullptr;
}

void CSearchRoomDlg::EnterRoom(int row) {
  // Whether the room is private is read from the result row's text, as OnSearch wrote it.
  const BOOL isPrivate = m_results.GetItemText(row, kResultPrivate) == "Private";
  CString typed;
  if (isPrivate) {
    CPasswordDlg password(this);
    const INT_PTR answer = password.DoModal();
    // Checked again after the modal password box. Cancel or a lost waiting room stops here.
    if (!SessionOrEnd() || answer != IDOK)
      return;
    typed = RemoveSeparators(password.m_strPassword);
  }
  CSessionRecord* session = SessionOrEnd();
  if (!session)
    return;
  // The typed password goes into the session only for a private room.
  if (isPrivate)
    session->m_strRoomText1 = typed;
  // The leave request is flushed before the join is built, so it goes out first.
  m_pHost->SendWaitRoomLeave();
  m_pHost->FlushRequests();
  // A public room is joined without the password typed for an earlier private one.
  const CString password = isPrivate ? session->m_strRoomText1 : CString();
  const CString room = m_results.GetItemText(row, 0);
  // The room number text becomes an integer; "12" gives 12.
  session->m_nRoomNumber = std::atoi(room);
  // Entry code "2" marks a private room and "1" a public one. The black player's name is passed
  // along.
  session->SetEntry(m_results.GetItemText(row, 6), password, isPrivate ? "2" : "1", m_results.GetItemText(row, 2));
  m_pHost->SendJoinRoom(room, password);
  m_pHost->FlushRequests();
  // A room in play sets state 2; any other status sets 0.
  m_pHost->SetRoomState(m_results.GetItemText(row, kResultStatus) == "Play" ? 2 : 0);
  EndDialog(IDOK);
}

void CSearchRoomDlg::OnColumnClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
  // Clicks on an empty list are ignored, so the sort state does not flip when there is nothing to
  // sort.
  if (column < 0 || column >= 7 || m_results.GetItemCount() == 0)
    return;
  const bool ascending = m_sort.Click(column);
  // Room number and joiners sort as whole numbers, the status column in room-state order, and the
  // rest as text.
  const int kind = column <= 1 ? CListSorter::kWholeNumber : column == kResultStatus ? CListSorter::kRoomState
                                                                                     : CListSorter::kText;
  {
    CListSorter sorter(m_results, column);
    sorter.Sort(ascending ? TRUE : FALSE, kind);
  }
  // The header arrows are drawn after the sort, from the state that Click just updated.
  m_sort.ShowMarks(m_results);
}
