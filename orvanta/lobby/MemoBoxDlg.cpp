/*
 * Runs a modeless memo list. LoadMemos fills the list from the file at m_strPath with every row
 * checked. AddMemo and SelectNewest add incoming memos and bring them into view. SaveMemos writes
 * only the checked rows back and stops the tip timer. Selecting a row, by a click or by any
 * selection change, copies its hidden Contents column into the read-only pane, and the right-click
 * menu or a double click replies, deletes or clears rows. OK, Esc and the close box only hide the
 * window, so its rows and timer last until the owner destroys it.
 */
#include "orvanta/lobby/MemoBoxDlg.h"

#include <cstdlib>

#include <platform/ddx.h>
#include <platform/menus.h>
#include <platform/msgbox.h>

#include "orvanta/lobby/ListSorter.h"
#include "orvanta/lobby/SendMessageDlg.h"

namespace {

// Shown when the dialog opens. It is also one of the rotating tips, so it can come back later.
constexpr const char* kFirstTip = "You can read a saved message by selecting the item.";
// There are exactly four tips because OnTimer picks one with rand() % 4, so the array and that
// modulus must change together.
constexpr const char* kTips[] = {
    "If you check the box, the memo will be saved.",
    "You can reply by double clicking the item.",
    "Click mouse right button to see menu.",
    "You can read a saved message by selecting the item.",
};

}  // namespace

BEGIN_MESSAGE_MAP(CMemoBoxDlg, CDialog)
  ON_WM_TIMER()
  ON_WM_CONTEXTMENU()
  ON_BN_CLICKED(CMemoBoxDlg::kOkButton, OnHide)
  ON_NOTIFY(NM_CLICK, CMemoBoxDlg::kMemoList, OnListClick)
  ON_NOTIFY(LVN_ITEMCHANGED, CMemoBoxDlg::kMemoList, OnSelectionChanged)
  ON_NOTIFY(NM_DBLCLK, CMemoBoxDlg::kMemoList, OnListDblClk)
  ON_NOTIFY(LVN_COLUMNCLICK, CMemoBoxDlg::kMemoList, OnColumnClick)
  ON_COMMAND(CMemoBoxDlg::kReplyCommand, OnReply)
  ON_COMMAND(CMemoBoxDlg::kDeleteCommand, OnDelete)
  ON_COMMAND(CMemoBoxDlg::kDeleteAllCommand, OnDeleteAll)
END_MESSAGE_MAP()

CMemoBoxDlg::CMemoBoxDlg(CWnd* parent, const CString& path) : CDialog(kTemplateId, parent), m_strPath(path) {}

// Sizes are in dialog units. The unlabelled static gets 0xFFFF, an ID the code never reads, and
// the tip line starts with kFirstTip before OnInitDialog sets it again.
platform::DialogTemplate CMemoBoxDlg::BuildTemplate() {
  platform::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.cx = 250;
  t.cy = 230;
  t.caption = "Memo Box";
  t.fontName = Cp949("굴림");
  t.fontSize = 9;
  t.items = {
      platform::VisibleItem("SysListView32", kMemoList, 6, 6, 238, 110,
                            LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP),
      platform::VisibleItem("Edit", kContentsEdit, 6, 122, 238, 70,
                            ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_BORDER),
      platform::VisibleItem("Static", kTipLine, 6, 196, 238, 10, SS_LEFT, kFirstTip),
      platform::VisibleItem("Static", 0xFFFF, 6, 212, 170, 10, SS_LEFT, "Checked, Message will be saved."),
      platform::VisibleItem("Button", kOkButton, 190, 209, 54, 16, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK"),
  };
  return t;
}

// Builds the modeless window from the template and hides it at once, so it stays off screen until
// the owner shows it. A failed Create returns FALSE and leaves no window.
BOOL CMemoBoxDlg::CreateHidden(CWnd* parent) {
  if (!Create(kTemplateId, parent))
    return FALSE;
  ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CMemoBoxDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_list to the list control. Every m_list
  // call below depends on that having happened.
  CDialog::OnInitDialog();
  // All sort flags start at 0, so the first click on any column sorts it descending.
  for (int& flag : m_sortFlags) flag = 0;
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  // Column 0 has no text and carries the row's check box. Column 4 holds the full memo with width
  // 0, so it is hidden in the list and appears only in the contents pane.
  m_list.InsertColumn(0, "", LVCFMT_CENTER, 25);
  m_list.InsertColumn(1, "Date", LVCFMT_CENTER, 140);
  m_list.InsertColumn(2, "ID", LVCFMT_LEFT, 90);
  m_list.InsertColumn(3, "Name", LVCFMT_RIGHT, 110);
  m_list.InsertColumn(4, "Contents", LVCFMT_LEFT, 0);
  LoadMemos();
  SetTip(kFirstTip);
  // A new tip every kTipPeriodMs (5000 ms). The returned ID is kept so that SaveMemos can stop the
  // timer.
  m_nTipTimer = SetTimer(kTipTimer, kTipPeriodMs);
  return TRUE;
}

void CMemoBoxDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, static_cast<int>(kMemoList), m_list);
  DDX_Text(dx, static_cast<int>(kContentsEdit), m_strContents);
  DDX_Text(dx, static_cast<int>(kTipLine), m_strTip);
}

void CMemoBoxDlg::AddMemo(const CString& date, const CString& id, const CString& name, const CString& contents) {
  // Always appends at the end, and a failed insert (negative row) adds nothing. A new row starts
  // unchecked, so a memo added here is saved only if the user checks it.
  const int row = m_list.InsertItem(m_list.GetItemCount(), "");
  if (row < 0)
    return;
  m_list.SetItemText(row, 1, date);
  m_list.SetItemText(row, 2, id);
  m_list.SetItemText(row, 3, name);
  m_list.SetItemText(row, 4, contents);
}

void CMemoBoxDlg::SelectNewest() {
  const int count = m_list.GetItemCount();
  // Every row's selection is cleared first, so only the newest row ends up selected even when
  // several were selected before.
  for (int i = 0; i < count; ++i) m_list.SetItemState(i, 0, LVIS_SELECTED);
  if (count > 0) {
    // The newest memo is the last row because AddMemo appends. It is scrolled into view and its
    // contents go into the pane.
    m_list.SetItemState(count - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(count - 1, FALSE);
    ShowContents(count - 1);
  }
  m_list.SetFocus();
  Invalidate();
}

void CMemoBoxDlg::SaveMemos() {
  if (m_list.GetItemCount() > 0) {
    std::vector<CMemoEntry> kept;
    // Only checked rows are kept. With rows 0 to 2 and only row 1 checked, the file receives one
    // entry built from row 1's four text columns.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
      if (m_list.GetCheck(i))
        kept.push_back({m_list.GetItemText(i, 1), m_list.GetItemText(i, 2), m_list.GetItemText(i, 3),
                        m_list.GetItemText(i, 4)});
    CMemoFile::WriteText(m_strPath, CMemoFile::Compose(kept));
  }
  // KillTimer is called only while the window exists, but the ID is cleared either way, so a
  // second call never kills the timer again.
  if (m_nTipTimer != 0) {
    if (m_hWnd)
      KillTimer(m_nTipTimer);
    m_nTipTimer = 0;
  }
}

void CMemoBoxDlg::LoadMemos() {
  // The list is emptied first, so a missing or unreadable file leaves an empty box rather than old
  // rows.
  m_list.DeleteAllItems();
  CString text;
  if (!CMemoFile::ReadText(m_strPath, text))
    return;
  for (const CMemoEntry& memo : CMemoFile::Parse(text)) {
    // The index is taken before AddMemo appends, so it names the row just added when its check box
    // is set.
    const int row = m_list.GetItemCount();
    AddMemo(memo.date, memo.id, memo.name, memo.contents);
    m_list.SetCheck(row, TRUE);
  }
}

// Esc and the close box hide the box instead of ending it, so its rows are there the next time it
// is shown.
void CMemoBoxDlg::OnCancel() { ShowWindow(SW_HIDE); }

void CMemoBoxDlg::OnHide() { ShowWindow(SW_HIDE); }

void CMemoBoxDlg::OnTimer(UINT_PTR id) {
  // Tips do not change while the box is disabled, as during a reply written from OnReply.
  if (id != kTipTimer || !IsWindowEnabled())
    return;
  SetTip("");
  SetTip(kTips[std::rand() % 4]);
}

void CMemoBoxDlg::SetTip(const CString& tip) {
  m_strTip = tip;
  SetDlgItemText(static_cast<int>(kTipLine), tip);
}

void CMemoBoxDlg::OnContextMenu(CWnd*, CPoint point) {
  // (-1, -1) is the position Windows sends when the menu is asked for from the keyboard. A point 5
  // pixels inside the box's top-left corner is used instead, and the menu appears only if that
  // point lies over the list.
  if (point.x == -1 && point.y == -1) {
    CRect window;
    GetWindowRect(&window);
    point = CPoint(window.left + 5, window.top + 5);
  }
  CRect listRect;
  m_list.GetWindowRect(&listRect);
  if (!listRect.PtInRect(point))
    return;
  CMenu menu;
  if (!menu.CreatePopupMenu())
    return;
  menu.AppendMenu(MF_STRING, kReplyCommand, "Reply Message");
  menu.AppendMenu(MF_STRING, kDeleteCommand, "Delete Message");
  menu.AppendMenu(MF_STRING, kDeleteAllCommand, "Delete All Message");
  // Climbs past child windows to the first non-child window, which receives the menu's commands.
  // The template makes this dialog a popup, so the owner is the dialog itself and its message map
  // handles the three commands.
  CWnd* owner = this;
  while (owner->GetParent() && (owner->GetStyle() & WS_CHILD)) owner = owner->GetParent();
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, owner);
}

// The lowest-numbered selected row, or -1 when no row is selected.
int CMemoBoxDlg::FirstSelected() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CMemoBoxDlg::ShowContents(int row) {
  // Any negative row empties the pane. The member and the edit control are set together, without a
  // DDX pass.
  m_strContents = row >= 0 ? m_list.GetItemText(row, 4) : CString();
  SetDlgItemText(static_cast<int>(kContentsEdit), m_strContents);
}

void CMemoBoxDlg::OnListClick(NMHDR*, LRESULT* result) {
  const int row = FirstSelected();
  if (row >= 0)
    ShowContents(row);
  *result = 0;
}

void CMemoBoxDlg::OnSelectionChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  // Acts only when this change gained the selected bit, so deselections and other state changes
  // leave the pane as it is.
  if ((change->uChanged & LVIF_STATE) && (change->uNewState & ~change->uOldState & LVIS_SELECTED))
    ShowContents(change->iItem);
  *result = 0;
}

void CMemoBoxDlg::OnListDblClk(NMHDR*, LRESULT* result) {
  OnReply();
  *result = 0;
}

void CMemoBoxDlg::OnColumnClick(NMHDR* header, LRESULT* result) {
  const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
  *result = 0;
  if (column < 0 || column >= kColumns)
    return;
  // The flag's value before the toggle sets the direction. A flag of 0 sorts descending and
  // becomes 1, so the next click on that column sorts ascending. Column 3 is compared as whole
  // numbers and all others as text.
  const BOOL ascending = m_sortFlags[column] != 0;
  m_sortFlags[column] = !m_sortFlags[column];
  CListSorter sorter(m_list, column);
  sorter.Sort(ascending, column == 3 ? CListSorter::kWholeNumber : CListSorter::kText);
}

void CMemoBoxDlg::OnReply() {
  const int row = FirstSelected();
  if (row < 0)
    return;
  const CString sender = m_list.GetItemText(row, 2);
  // A new memo list replaces this box while the reply is written: the reply belongs to the box's
  // owner, so it outlives the box, and what it needs is taken before.
  CWnd* owner = GetOwner();
  CSendMessageDlg dialog(owner ? owner : this);
  dialog.m_strReceiver = sender;
  const MemoSender send = m_sendMemo;
  const HWND self = m_hWnd;
  // The box stays disabled while the reply dialog runs, which also stops OnTimer from changing
  // tips.
  EnableWindow(FALSE);
  // The answer always goes to the memo's sender, whatever the receiver box was changed to.
  const bool written = dialog.DoModal() == IDOK;
  // The saved handle is checked, not the object, because the box may have been destroyed during
  // the reply. In that case it is neither re-enabled nor repainted.
  if (::IsWindow(self)) {
    EnableWindow(TRUE);
    Invalidate();
  }
  if (written && send)
    send(sender, dialog.m_strText);
}

void CMemoBoxDlg::OnDelete() {
  if (FirstSelected() < 0)
    return;
  // The weak copy of m_life survives the box. If the box is destroyed while the question is open,
  // the copy has expired and nothing of the box is touched.
  const std::weak_ptr<int> life = m_life;
  if (::MessageBox(m_hWnd, "Do you wish to delete the selected message?", "Confirm", MB_YESNO) != IDYES ||
      life.expired())
    return;
  // Rows are deleted from last to first, so a deletion never shifts rows still to be checked. With
  // rows 1 and 3 selected, row 3 goes first and row 1 keeps its index.
  for (int row = m_list.GetItemCount() - 1; row >= 0; --row)
    if (m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)
      m_list.DeleteItem(row);
  // A deleted memo's text never stays in the pane as if it were still there.
  ShowContents(FirstSelected());
  Invalidate();
}

void CMemoBoxDlg::OnDeleteAll() {
  const std::weak_ptr<int> life = m_life;
  // Every row goes, checked or not, and the pane is emptied with them. The same weak guard as in
  // OnDelete applies.
  if (::MessageBox(m_hWnd, "Do you wish to delete all memos?", "Confirm", MB_YESNO) == IDYES && !life.expired()) {
    m_list.DeleteAllItems();
    ShowContents(-1);
  }
}
