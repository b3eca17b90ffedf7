/*
 * Builds a memo dialog from a template built in code and returns the chosen waiting room as
 * `m_strNumber`. When a number is passed in, `OnInitDialog` hides the waiting-room label and combo
 * and moves the message frame and edit up to close the gap. Otherwise it fills the combo from the
 * table given to `SetWaitingRooms`, so that call must come before the dialog is shown. `OnOK`
 * checks the ID and the message, turns the chosen name back into a number through the same table,
 * and only then ends the dialog; F2 reaches `OnOK` through `PreTranslateMessage`.
 */
#include "orvanta/lobby/SendMemoDlg.h"

#include <platform/controls.h>
#include <platform/ddx.h>

#include "orvanta/lobby/SeparatorFilter.h"

// `m_bNumberGiven` is fixed here, from whether the number is empty, and picks the path in both
// `OnInitDialog` and `OnOK`; an empty number means the user must choose a waiting room.
CSendMemoDlg::CSendMemoDlg(const CString& number, const CString& userId, CWnd* parent, BOOL, const CString& further)
    : CDialog(kTemplateId, parent),
      m_strNumber(number),
      m_strUserId(userId),
      m_strFurther(further),
      m_bNumberGiven(!number.IsEmpty()) {}

platform::DialogTemplate CSendMemoDlg::BuildTemplate() {
  platform::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.cx = 220;
  t.cy = 150;
  t.caption = "Send Memo";
  t.fontName = Cp949("굴림");
  t.fontSize = 9;
  t.items = {
      platform::VisibleItem("Static", 0xFFFF, 8, 10, 40, 8, SS_LEFT, "  UserID:"),
      platform::VisibleItem("Edit", kUserIdEdit, 50, 8, 90, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
      platform::VisibleItem("Static", kWaitingRoomLabel, 8, 28, 40, 8, SS_LEFT, "    Host:"),
      platform::VisibleItem("ComboBox", kWaitingRoomCombo, 50, 26, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
      platform::VisibleItem("Button", kMessageFrame, 6, 44, 208, 78, BS_GROUPBOX),
      platform::VisibleItem("Edit", kMessageEdit, 12, 54, 196, 62,
                            ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
      platform::VisibleItem("Button", IDOK, 50, 130, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, "Send(F2)"),
      platform::VisibleItem("Button", IDCANCEL, 120, 130, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, "Cancel"),
  };
  return t;
}

void CSendMemoDlg::SetWaitingRooms(const CWaitingRoomTable* table, int ownNumber) {
  m_pTable = table;
  m_nOwnNumber = ownNumber;
}

BOOL CSendMemoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // `m_combo` only has a window once `DDX_Control` has subclassed it during
  // `CDialog::OnInitDialog`, so the handle is checked rather than assumed.
  CComboBox* combo = m_combo.m_hWnd ? &m_combo : nullptr;
  if (m_bNumberGiven) {
    if (combo)
      combo->ShowWindow(SW_HIDE);
    if (CWnd* label = GetDlgItem(static_cast<int>(kWaitingRoomLabel)))
      label->ShowWindow(SW_HIDE);
    // `GetWindowRect` gives screen coordinates, so each rectangle is turned into client
    // coordinates before `MoveWindow`, which takes them relative to the dialog; both controls rise
    // by `kRaisePixels`.
    for (UINT id : {kMessageFrame, kMessageEdit}) {
      CWnd* control = GetDlgItem(static_cast<int>(id));
      if (!control)
        continue;
      CRect rect;
      control->GetWindowRect(&rect);
      ScreenToClient(&rect);
      control->MoveWindow(rect.left, rect.top - kRaisePixels, rect.Width(), rect.Height());
    }
  } else {
    FillWaitingRooms();
  }
  if (CWnd* message = GetDlgItem(static_cast<int>(kMessageEdit)))
    message->SetFocus();
  // FALSE because focus was already put on the message edit; TRUE would let the dialog move focus
  // to its first tab stop.
  return FALSE;
}

void CSendMemoDlg::FillWaitingRooms() {
  if (!m_combo.m_hWnd || !m_pTable)
    return;
  // The combo is emptied first because this also runs again after a failed lookup in `OnOK`, and
  // it would otherwise list each name twice.
  m_combo.ResetContent();
  for (const CWaitingRoomTable::Entry& entry : m_pTable->GetEntries()) m_combo.AddString(entry.name);
  // If the own number has no name, nothing is selected and `OnOK` later reads an empty name.
  const CString own = m_pTable->LookupWaitingRoomName(m_nOwnNumber);
  if (!own.IsEmpty())
    m_combo.SelectString(-1, own);
}

BOOL CSendMemoDlg::PreTranslateMessage(MSG* msg) {
  // A key that `IsSeparatorKeyForEdit` reports is eaten here and never reaches the edits.
  if (IsSeparatorKeyForEdit(msg))
    return TRUE;
  // F2 sends as the OK button would, and the key is still passed on to the dialog afterwards.
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_F2)
    OnOK();
  return CDialog::PreTranslateMessage(msg);
}

void CSendMemoDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, static_cast<int>(kWaitingRoomCombo), m_combo);
  DDX_Text(dx, static_cast<int>(kUserIdEdit), m_strUserId);
  DDX_Text(dx, static_cast<int>(kMessageEdit), m_strMessage);
}

void CSendMemoDlg::OnOK() {
  // A failed `UpdateData` leaves the dialog open with the values unchanged.
  if (!m_hWnd || !UpdateData(TRUE))
    return;
  if (m_strUserId.IsEmpty()) {
    ::MessageBox(m_hWnd, "You have not entered your ID.\nPlease enter ID.", "", MB_OK);
    return;
  }
  if (m_strMessage.IsEmpty()) {
    ::MessageBox(m_hWnd, "Your message is blank. \n Input message.", "", MB_OK);
    return;
  }
  if (!m_bNumberGiven) {
    m_strNumber.Empty();
    CComboBox* combo = m_combo.m_hWnd ? &m_combo : nullptr;
    const int selected = combo ? combo->GetCurSel() : -1;
    CString name;
    if (selected >= 0)
      combo->GetLBText(selected, name);
    // The name is cut to at most 256 characters before the lookup.
    name = name.Left(256);
    // With no table, no selection, or a name the table no longer knows, the number is negative and
    // the dialog stays open.
    const int number = m_pTable ? m_pTable->LookupWaitingRoomNumber(name) : -1;
    if (number < 0) {
      // The server replaced the waiting rooms while the dialog was open: a message to a room no
      // longer there reaches nobody, so the person picks from the rooms there are now.
      ::MessageBox(m_hWnd, "The waiting room is not in the list.\nPlease select waiting room.", "", MB_OK);
      FillWaitingRooms();
      return;
    }
    // For example, number 7 becomes "7".
    m_strNumber.Format("%d", number);
  }
  EndDialog(IDOK);
}
