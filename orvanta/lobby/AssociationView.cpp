/*
 * Shows a club's forums in a list on the left and the shown forum's menu as a bent column of
 * buttons to its right. Server payloads come in through OnForumList, BuildForumMenu, OnJoinForum
 * and OnSecedeForum. A click, double click, arrow-key release or Enter on the list runs
 * SelectForum, which asks the frame for that forum's menu, and the menu reply rebuilds the
 * buttons. A button's command id maps back to its menu entry in RunMenuEntry, which opens the
 * board, enters the waiting room, or runs the join and secede dialog. m_strForumId and
 * m_strAskedForumId hold "-1" until a menu has arrived, and Layout places no buttons and
 * RunMenuEntry does nothing while the shown id is "-1".
 */
#include "orvanta/lobby/AssociationView.h"

#include <algorithm>
#include <cstdlib>

#include <platform/ddx.h>
#include <platform/frames.h>
#include <platform/gdi_dc.h>
#include <platform/msgbox.h>

#include "orvanta/connection/FieldTokenizer.h"
#include "orvanta/lobby/CommunityHost.h"
#include "orvanta/lobby/JoinSecedeDlg.h"
#include "orvanta/lobby/ListSorter.h"
#include "orvanta/lobby/ReportColumns.h"
#include "orvanta/lobby/SortImages.h"

namespace {

// Fills behind the list rows; the view's own background and the left edge strip are painted
// separately in OnEraseBkgnd.
constexpr COLORREF kRowBackColour = 0xF7F7F7;
constexpr COLORREF kBackColour = 0xE8D8C8;
// Widths of the left edge and of the centre picture, which place the menu column.
constexpr int kEdgeWidth = 180;
// The forum list's distance from the view's left and its width, inside the left edge.
constexpr int kListMargin = 5;
// 180 - 2 * 5 = 170 pixels, so the list, placed 5 from the left, ends 5 short of the edge strip's
// right side.
constexpr int kListWidth = kEdgeWidth - 2 * kListMargin;
constexpr int kPictureWidth = 120;
// Vertical distance from one menu button's top to the next; with buttons kButtonHeight tall, 30
// pixels separate them.
constexpr int kButtonStep = 55;
// Horizontal shift between neighbouring menu buttons as the column bends out and back in Layout.
constexpr int kButtonBend = 20;
constexpr int kCaptionMargin = 10;  // each side of a menu button's caption

// The status column's text for a joined or unjoined forum, passed through Cp949 before it goes
// into the list.
CString MemberWord(BOOL joined) { return Cp949(joined ? "회원" : "비회원"); }

}  // namespace

IMPLEMENT_DYNCREATE(CAssociationView, CFormView)

BEGIN_MESSAGE_MAP(CAssociationView, CFormView)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_COMMAND_RANGE(CAssociationView::kFirstMenuCommand, CAssociationView::kLastMenuCommand, OnMenuCommand)
  ON_NOTIFY(NM_CLICK, CAssociationView::kForumList, OnListClick)
  ON_NOTIFY(NM_DBLCLK, CAssociationView::kForumList, OnListClick)
  ON_NOTIFY(LVN_COLUMNCLICK, CAssociationView::kForumList, OnColumnClick)
END_MESSAGE_MAP()

CAssociationView::CAssociationView() : CFormView(kTemplateId) {}

// Units are dialog units; the list's place and size here last only until Layout moves it to follow
// the view's size.
platform::DialogTemplate CAssociationView::BuildTemplate() {
  platform::DialogTemplate t;
  t.style = WS_CHILD | DS_CONTROL;
  // Fits the program's own 800x600 with its tool bar: the layout follows the view's size.
  t.cx = 440;
  t.cy = 230;
  t.fontName = "Arial";
  t.fontSize = 9;
  t.items = {
      platform::VisibleItem("SysListView32", kForumList, 3, 30, 110, 300,
                            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP),
  };
  return t;
}

// CFormView::OnInitialUpdate runs this through UpdateData, so m_list has a window only after that
// base call.
void CAssociationView::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, static_cast<int>(kForumList), m_list); }

// Null when the parent frame is not a CCommunityHost; every caller checks before sending through
// it.
CCommunityHost* CAssociationView::GetFrame() const { return dynamic_cast<CCommunityHost*>(GetParentFrame()); }

void CAssociationView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  // Keeps the solid fills of OnEraseBkgnd from painting over the list and the menu buttons.
  ModifyStyle(0, WS_CLIPCHILDREN);
  m_forums.clear();
  m_menu.clear();
  // No forum shown or asked for: Layout places no buttons and the first selection always sends a
  // request.
  m_strForumId = "-1";
  m_strAskedForumId = "-1";
  m_bSelectionEnabled = TRUE;
  // Columns are added only when the header has none, so a repeated initial update does not double
  // them.
  if (!m_list.GetHeaderCtrl() || m_list.GetHeaderCtrl()->GetItemCount() == 0) {
    m_list.InsertColumn(0, "Status", LVCFMT_LEFT, 57);
    m_list.InsertColumn(1, "Name", LVCFMT_LEFT, 100);
  }
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_list.SetBkColor(kRowBackColour);
  AttachSortImages(m_list, m_sortImages);
  // Layout comes before FitColumns, because the column widths are worked from the list's client
  // width after its move.
  Layout();
  FitColumns();
}

void CAssociationView::FitColumns() {
  // The status column shows its heading beside the sort image whole; the names take the rest of
  // the list, which ends inside the left edge.
  WidenReportColumns(m_list, 1);
  CRect inside;
  m_list.GetClientRect(&inside);
  // Example: an inside 170 wide with the status column at 57 gives the names 113; when the status
  // column fills the list, the name column keeps its width.
  const int rest = inside.Width() - m_list.GetColumnWidth(0);
  if (rest > 0)
    m_list.SetColumnWidth(1, rest);
}

void CAssociationView::OnForumList(const CString& payload) {
  // The stored records are replaced by this payload's, while each record is appended as a new row
  // with state image 1 and its member word.
  m_forums = ParseForumList(payload);
  for (const CForumRecord& forum : m_forums) {
    const int row = m_list.InsertItem(LVIF_TEXT | LVIF_STATE, m_list.GetItemCount(), MemberWord(forum.joined),
                                      INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK, 0, 0);
    m_list.SetItemText(row, 1, forum.name);
  }
  FitColumns();  // a scroll bar the rows bring narrows the list's inside
}

void CAssociationView::BuildForumMenu(const CString& payload) {
  // Old buttons lose their tool tips and windows before the vector frees them, and the old menu
  // area is invalidated so the background erase clears where they stood.
  m_menu.clear();
  for (auto& button : m_buttons) {
    if (m_toolTip.GetSafeHwnd())
      m_toolTip.DelTool(button.get());
    if (button->m_hWnd)
      button->DestroyWindow();
  }
  m_buttons.clear();
  InvalidateRect(&m_menuArea);
  const CForumMenu menu = ParseForumMenu(payload);
  // Both ids take the menu's forum, so a later click on that same forum sends no request.
  m_strForumId = m_strAskedForumId = menu.forumId;
  m_strForumName = menu.forumName;
  if (CWnd* top = GetTopLevelParent())
    top->SetWindowText("Orvanta 1.5(" + menu.forumName + ")");
  m_menu = menu.entries;
  m_nButtonWidth = kButtonWidth;
  CClientDC dc(this);
  // The view's font is selected into the DC so caption widths are measured in the font the buttons
  // are given.
  const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  CFont* oldFont = font ? dc.SelectObject(CFont::FromHandle(font)) : nullptr;
  for (std::size_t i = 0; i < m_menu.size(); ++i) {
    auto button = std::make_unique<CButton>();
    const CRect rect(0, 0, kButtonWidth, kButtonHeight);
    // Buttons are created hidden and shown only after Layout has placed them. The command id is
    // kFirstMenuCommand plus the menu index, so entry 2 gets 6002, which OnMenuCommand maps back
    // to 2; a failed create leaves that entry without a button.
    if (!button->Create(m_menu[i].caption, WS_CHILD | BS_PUSHBUTTON, rect, this,
                        kFirstMenuCommand + static_cast<UINT>(i)))
      continue;
    if (font)
      button->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const CString& caption = m_menu[i].caption;
    if (m_toolTip.GetSafeHwnd() || m_toolTip.Create(this))
      m_toolTip.AddTool(button.get(), caption);
    // A caption wider than the button widens the whole column, so no caption is cut.
    m_nButtonWidth = std::max<int>(m_nButtonWidth, dc.GetTextExtent(caption, caption.GetLength()).cx + 2 * kCaptionMargin);
    m_buttons.push_back(std::move(button));
  }
  if (oldFont)
    dc.SelectObject(oldFont);
  Layout();
  for (auto& button : m_buttons) button->ShowWindow(SW_SHOW);
}

int CAssociationView::GetMenuOrigin() const {
  CRect client;
  GetClientRect(&client);
  // The edge strip and picture widths, then a quarter of the remaining width: a 700-wide client
  // gives 180 + 120 + 400 / 4 = 400.
  return kPictureWidth + kEdgeWidth + (client.Width() - kPictureWidth - kEdgeWidth) / 4;
}

void CAssociationView::Layout() {
  CRect client;
  GetClientRect(&client);
  if (m_list.m_hWnd) {
    // The list stands on the left edge and ends inside it.
    m_list.MoveWindow(client.left + kListMargin, client.top + 49, kListWidth, std::max(0, client.Height() - 60));
  }
  const int n = static_cast<int>(m_buttons.size());
  // Nothing to place before a menu has arrived; the list was moved already.
  if (n == 0 || m_strForumId == "-1")
    return;
  const int half = n / 2;
  const int origin = GetMenuOrigin();
  // Centres the column vertically: a 400-high client with four buttons gives (400 - 220 + 30) / 2
  // - 15 = 90.
  const int firstTop = (client.Height() - kButtonStep * n + 30) / 2 - 15;
  // The column bends out by one step for each button of the first half and back for the rest.
  int left = origin;
  // With five buttons (half 2) the lefts are origin +0, +20, +40, +20, +0; with four, an even
  // count, the step back comes before placing, giving +0, +20, +20, +0.
  for (int i = 0; i < n; ++i) {
    const bool secondHalf = i >= half;
    if (secondHalf && n % 2 == 0 && i > 0)
      left -= kButtonBend;
    m_buttons[static_cast<std::size_t>(i)]->MoveWindow(left, firstTop + kButtonStep * i, m_nButtonWidth, kButtonHeight);
    if (!secondHalf)
      left += kButtonBend;
    else if (n % 2 == 1)
      left -= kButtonBend;
  }
  // Spans the widest bend plus the widest button, from the first top to 25 below the last step;
  // BuildForumMenu invalidates it when the buttons are replaced.
  m_menuArea = CRect(origin, firstTop, origin + kButtonBend * half + m_nButtonWidth, firstTop + kButtonStep * n + 25);
}

void CAssociationView::OnSize(UINT type, int cx, int cy) {
  CFormView::OnSize(type, cx, cy);
  Layout();
}

BOOL CAssociationView::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, kBackColour);
  CRect edge(0, 0, kEdgeWidth, client.bottom);
  dc->FillSolidRect(&edge, 0xB09070);
  // TRUE tells Windows the background is erased, so no default erase paints over these fills.
  return TRUE;
}

// Linear search returning the first record with the id, or null.
CForumRecord* CAssociationView::FindForum(int id) {
  for (CForumRecord& forum : m_forums)
    if (forum.id == id)
      return &forum;
  return nullptr;
}

void CAssociationView::SelectForum() {
  // While an arrow key is held, selection is off, so moving through rows sends no request; an
  // empty list has nothing to ask for.
  if (!m_bSelectionEnabled || m_list.GetItemCount() == 0)
    return;
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0)
    return;
  // Rows keep no id: the forum is found by its name text, taking the first record with that name.
  const CString name = m_list.GetItemText(row, 1);
  for (const CForumRecord& forum : m_forums) {
    if (forum.name != name)
      continue;
    CString id;
    id.Format("%d", forum.id);
    // The forum asked for last is not asked for again, so a click followed by a double click sends
    // one request.
    if (id == m_strAskedForumId)
      return;
    m_strAskedForumId = id;
    if (CCommunityHost* frame = GetFrame())
      frame->SendForumRequest2("|" + id + "|");
    return;
  }
}

void CAssociationView::OnListClick(NMHDR*, LRESULT* result) {
  SelectForum();
  *result = 0;
}

BOOL CAssociationView::PreTranslateMessage(MSG* msg) {
  // Every message goes to the tool tip first so it can show a button's caption when the mouse
  // rests on it.
  if (msg && m_toolTip.GetSafeHwnd())
    m_toolTip.RelayEvent(msg);
  // Holding Up or Down moves through rows without requests; on release the selection is enabled
  // again, the row reached is asked for once, and the key-up is consumed.
  if (msg && msg->hwnd == m_list.m_hWnd && (msg->wParam == VK_UP || msg->wParam == VK_DOWN)) {
    if (msg->message == WM_KEYDOWN) {
      m_bSelectionEnabled = FALSE;
    } else if (msg->message == WM_KEYUP) {
      m_bSelectionEnabled = TRUE;
      SelectForum();
      return TRUE;
    }
  }
  // Enter's release also asks for the selected forum, and is then passed on.
  if (msg && msg->hwnd == m_list.m_hWnd && msg->message == WM_KEYUP && msg->wParam == VK_RETURN)
    SelectForum();
  return CFormView::PreTranslateMessage(msg);
}

// Command ids start at kFirstMenuCommand, so id 6003 runs menu entry 3.
void CAssociationView::OnMenuCommand(UINT id) { RunMenuEntry(static_cast<int>(id - kFirstMenuCommand)); }

void CAssociationView::RunMenuEntry(int index) {
  if (index < 0 || index >= static_cast<int>(m_menu.size()))
    return;
  // The shown forum must be in the stored records and the frame present; otherwise the entry does
  // nothing.
  CForumRecord* forum = FindForum(std::atoi(m_strForumId));
  CCommunityHost* frame = GetFrame();
  if (!forum || !frame || m_strForumId == "-1")
    return;
  const CForumMenuEntry entry = m_menu[static_cast<std::size_t>(index)];
  CString code;
  code.Format("%d", entry.code);
  // Example: forum 7 with entry code 12 gives "|7|12|".
  const CString idAndCode = "|" + m_strForumId + "|" + code + "|";
  switch (entry.kind) {
    // Kind 1: the dialog is told the current membership, and its join or secede result sends
    // membership request 3 or 4 with the forum id and code.
    case 1: {
      CJoinSecedeDlg dialog(this);
      dialog.SetMember(forum->joined);
      const INT_PTR result = dialog.DoModal();
      if (result == CJoinSecedeDlg::kJoinResult)
        frame->SendForumMembership(3, idAndCode);
      else if (result == CJoinSecedeDlg::kSecedeResult)
        frame->SendForumMembership(4, idAndCode);
      break;
    }
    // Kinds 2 and 4 are for members only; both open the forum's board with the entry's target,
    // then kind 2 asks for the board's list and kind 4 enters the waiting room named by the
    // target.
    case 2:
    case 4:
      if (!forum->joined) {
        ::MessageBox(m_hWnd, "If you join a forum, you can use this menu.", "", MB_OK);
        break;
      }
      frame->OpenForumBoard(m_strForumId, code, entry.target, forum->name, forum->joined);
      if (entry.kind == 2)
        frame->SendForumRequest10("|" + m_strForumId + "|" + code + "|-1|10|LS|||");
      else
        frame->EnterForumWaitingRoom(entry.target);
      break;
    // Any other kind does nothing.
    default:
      break;
  }
}

void CAssociationView::OnJoinForum(const CString& payload) { SetMembership(payload, TRUE); }

void CAssociationView::OnSecedeForum(const CString& payload) { SetMembership(payload, FALSE); }

void CAssociationView::SetMembership(const CString& payload, BOOL joined) {
  CFieldTokenizer fields(payload);
  // Field 0 is the forum id and field 2 the name shown in the message; an unknown id changes
  // nothing and shows no message.
  CForumRecord* forum = FindForum(std::atoi(fields.GetField(0)));
  if (!forum)
    return;
  forum->joined = joined;
  // Rows are matched by name, so every row with the forum's name gets the new member word.
  for (int row = 0; row < m_list.GetItemCount(); ++row)
    if (m_list.GetItemText(row, 1) == forum->name)
      m_list.SetItemText(row, 0, MemberWord(joined));
  const CString name = fields.GetField(2);
  ::MessageBox(m_hWnd, joined ? "You join " + name + "." : "You secede from " + name + ".", "", MB_OK);
}

void CAssociationView::OnColumnClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
  // Only the two list columns sort, and an empty list is left alone.
  if (column < 0 || column >= 2 || m_list.GetItemCount() == 0)
    return;
  // m_sort records the clicked column and returns the direction; both columns compare as text.
  const bool ascending = m_sort.Click(column);
  {
    CListSorter sorter(m_list, column);
    sorter.Sort(ascending ? TRUE : FALSE, CListSorter::kText);
  }
  // The header marks are drawn once the sorter's scope has closed.
  m_sort.ShowMarks(m_list);
}

CString CAssociationView::GetButtonTip(std::size_t i) const {
  CString text;
  // Empty when i is past the buttons or no tool tip was ever created.
  if (i < m_buttons.size() && m_toolTip.GetSafeHwnd())
    m_toolTip.GetText(text, m_buttons[i].get());
  return text;
}
