// CDialog: template windows, the headless modal run, keyboard handling and focus moves.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/app.h"
#include "platform/controls_defs.h"
#include "platform/ddx.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/messageloop.h"
#include "platform/uiscript.h"

namespace {

// This stack holds the dialogs whose DoModal is running, innermost last. Nested modal dialogs push
// over each other.
std::vector<CDialog*>& ModalStack() {
  static std::vector<CDialog*> stack;
  return stack;
}

void RegisterDialogClass() {
  // Registration is attempted once per process. The class counts as registered if RegisterClass
  // succeeds or a class of that name already exists.
  static bool registered = false;
  if (registered) return;
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = ::DefWindowProc;
  // This follows the system-colour-plus-one brush convention, so the class background is the
  // button face colour.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = platform::kDialogClassName;
  registered = ::RegisterClass(&wc) || ::GetClassInfo(nullptr, platform::kDialogClassName, &wc);
}

bool IsTabStop(HWND hwnd) {
  DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
  // The control's own visibility: the dialog itself may not be shown yet.
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}


// The class name is compared without regard to case.
bool IsButtonClass(HWND hwnd) { return platform::WindowClassName(hwnd).CompareNoCase("Button") == 0; }

DWORD ButtonType(HWND hwnd) {
  // Non-buttons yield all bits set, which equals no BS_ type, so type checks on them fail.
  return IsButtonClass(hwnd) ? static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK : 0xFFFFFFFF;
}

bool IsUsable(HWND hwnd) {
  DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// Places a modeless dialog's template position relative to its owner's client area, as a
// dialog's coordinates are; a dialog without an owner keeps the screen position.
POINT OwnerRelative(HWND owner, POINT origin) {
  if (!owner) return origin;
  POINT corner{0, 0};
  ::ClientToScreen(owner, &corner);
  // The template origin is offset by the owner's client corner in screen coordinates.
  return POINT{origin.x + corner.x, origin.y + corner.y};
}

// Centres size over the owner's window (or the screen).
POINT CentredOrigin(HWND owner, SIZE size) {
  RECT area{0, 0, platform::GetScreenSize().cx, platform::GetScreenSize().cy};
  if (owner) ::GetWindowRect(owner, &area);
  // A dialog larger than the area gets a negative offset here, which OnScreen later corrects.
  return POINT{area.left + (area.right - area.left - size.cx) / 2, area.top + (area.bottom - area.top - size.cy) / 2};
}

// A dialog's buttons must be reachable: one that would run past the screen's right or bottom edge
// is moved back onto it, and its top-left corner (caption and close box) never leaves the screen.
POINT OnScreen(POINT origin, SIZE size) {
  const SIZE screen = platform::GetScreenSize();
  // On a 1024 px screen, a 300 px dialog at x 900 moves to 724. A dialog wider than the screen
  // lands at 0.
  origin.x = std::max<LONG>(std::min<LONG>(origin.x, screen.cx - size.cx), 0);
  origin.y = std::max<LONG>(std::min<LONG>(origin.y, screen.cy - size.cy), 0);
  return origin;
}

}  // namespace

namespace platform {
// Returns the innermost running modal dialog, or null when none runs.
CDialog* CurrentModalDialog() { return ModalStack().empty() ? nullptr : ModalStack().back(); }
}  // namespace platform

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
  ON_MESSAGE(DM_GETDEFID, OnGetDefId)
  ON_MESSAGE(DM_SETDEFID, OnSetDefId)
  ON_WM_SETFOCUS()
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_WM_CLOSE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_templateId(templateId) {}

CDialog::CDialog(LPCTSTR templateName, CWnd* parent) : m_pParentWnd(parent), m_templateName(templateName) {
  // An integer resource passed as a name is turned into a template id.
  if (templateName && IS_INTRESOURCE(templateName)) {
    m_templateId = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(templateName));
    m_templateName = nullptr;
  }
}

CDialog::~CDialog() {
  // The window is destroyed before the font it uses is released.
  if (m_hWnd) DestroyWindow();
  ReleaseFont();
}

// ---- creation ----

const platform::DialogTemplate* CDialog::FindTemplate() const {
  // An indirect template takes precedence over any name or id.
  if (m_indirect) return m_indirect;
  return platform::FindDialogTemplate(m_templateName ? m_templateName : MAKEINTRESOURCE(m_templateId));
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_templateId = templateId;
  m_templateName = nullptr;
  // A null name leaves the id just stored in place.
  return Create(static_cast<LPCTSTR>(nullptr), parent);
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent) {
  if (templateName && IS_INTRESOURCE(templateName)) {
    m_templateId = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(templateName));
    m_templateName = nullptr;
  } else if (templateName) {
    m_templateName = templateName;
  }
  if (parent) m_pParentWnd = parent;
  const platform::DialogTemplate* tmpl = FindTemplate();
  if (!tmpl) {
    std::fprintf(stderr, "platform: dialog template %u not found\n", m_templateId);
    return FALSE;
  }
  m_modal = false;
  m_ended = false;
  // Without a parent, the main window becomes the owner.
  HWND parentWnd = m_pParentWnd ? m_pParentWnd->m_hWnd : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr);
  return CreateFromTemplate(*tmpl, parentWnd, false);
}

BOOL CDialog::CreateFromTemplate(const platform::DialogTemplate& tmpl, HWND parent, bool modal) {
  RegisterDialogClass();
  // Re-creating the dialog drops the font of an earlier creation.
  ReleaseFont();
  m_baseUnits = platform::DialogBaseUnits(tmpl.fontName, tmpl.fontSize);
  m_font = platform::CreateDialogFont(tmpl);
  DWORD style = tmpl.style;
  // A modal dialog is always a top-level window, whatever the template says.
  if (modal) style &= ~WS_CHILD;
  RECT frame = platform::DialogUnitsToPixels(0, 0, tmpl.cx, tmpl.cy, m_baseUnits);
  ::AdjustWindowRectEx(&frame, style, FALSE, tmpl.exStyle);
  SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  RECT place = platform::DialogUnitsToPixels(tmpl.x, tmpl.y, 0, 0, m_baseUnits);
  POINT origin{place.left, place.top};
  // Modal and DS_CENTER dialogs are centred. Other top-level dialogs are placed from their
  // template position.
  if (!(style & WS_CHILD) && (modal || (style & DS_CENTER))) {
    origin = CentredOrigin(parent, size);
  } else if (!(style & WS_CHILD)) {
    origin = OwnerRelative(parent, origin);
  }
  if (!(style & WS_CHILD)) origin = OnScreen(origin, size);
  // The dialog is created hidden so controls and WM_INITDIALOG run before it appears.
  if (!CreateEx(tmpl.exStyle, platform::kDialogClassName, tmpl.caption, style & ~WS_VISIBLE, origin.x, origin.y,
                size.cx, size.cy, parent, nullptr)) {
    return FALSE;
  }
  // The font is set before the controls are created.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
  int hostedFailed = 0;
  platform::CreateDialogControls(m_hWnd, tmpl, m_baseUnits, m_font, &hostedFailed);
  if (hostedFailed > 0) {
    // A dialog made for a control that cannot be had is not shown without it.
    DestroyWindow();
    return FALSE;
  }
  // The template's default button stays the default while the default look follows the focus
  // among push buttons.
  if (!m_defId) m_defId = DefaultButtonId();
  HWND firstStop = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
  // WM_INITDIALOG receives the first tab stop. A TRUE answer asks for the focus to go there.
  BOOL focusFirst = static_cast<BOOL>(SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(firstStop), 0));
  // OnInitDialog may have destroyed the dialog.
  if (!m_hWnd) return FALSE;
  // A dialog ended during OnInitDialog is never shown.
  bool shows = (modal || (tmpl.style & WS_VISIBLE)) && !m_ended;
  // A dialog shown now takes the keys: its first tab stop has them unless OnInitDialog put the
  // focus on a control itself. A hidden one takes them when it is shown (OnSetFocus).
  HWND focus = ::GetFocus();
  bool placedByInit = focus && ::IsChild(m_hWnd, focus);
  firstStop = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE);  // OnInitDialog may have changed them
  if (shows && (focusFirst || !placedByInit) && firstStop)
    platform::FocusDialogControl(m_hWnd, platform::DialogEntryControl(m_hWnd, firstStop));
  if (shows) ShowWindow(SW_SHOW);
  return TRUE;
}

void CDialog::ReleaseFont() {
  if (m_font) ::DeleteObject(reinterpret_cast<HGDIOBJ>(m_font));
  m_font = nullptr;
}

// ---- modal run ----

INT_PTR CDialog::DoModal() {
  const platform::DialogTemplate* tmpl = FindTemplate();
  if (!tmpl) {
    std::fprintf(stderr, "platform: dialog template %u not found\n", m_templateId);
    return -1;
  }
  CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  // The owner is the parent's top-level window, so the whole frame is disabled.
  HWND owner = parent && parent->m_hWnd ? ::GetAncestorTopLevel(parent->m_hWnd) : nullptr;
  // The flag records that this call disabled the owner, so only an owner that was enabled gets
  // re-enabled afterwards.
  bool disabledOwner = owner && ::IsWindowEnabled(owner);
  if (disabledOwner) ::EnableWindow(owner, FALSE);
  HWND oldFocus = ::GetFocus();
  m_modal = true;
  m_ended = false;
  m_modalResult = -1;
  // The dialog is pushed before creation so CurrentModalDialog sees it during OnInitDialog.
  ModalStack().push_back(this);
  if (CreateFromTemplate(*tmpl, owner, true) && !m_ended) {
    if (platform::display::IsInteractive()) {
      // A person answers: the loop runs, the owner stays disabled, until the dialog ends.
      if (!platform::RunModalLoop([this] { return m_ended || !m_hWnd; })) m_modalResult = IDCANCEL;
    } else {
      RunHeadless();
    }
  }
  // The window is destroyed only after the owner is re-enabled.
  std::erase(ModalStack(), this);
  if (disabledOwner && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
  if (m_hWnd) DestroyWindow();
  ReleaseFont();
  // The keys go back where they were while a person can reach them there: a window hidden meanwhile
  // (or never shown) keeps them out of sight, and they stay with the window activated instead.
  if (oldFocus && ::IsWindowVisible(oldFocus) && ::IsWindowEnabled(::GetAncestorTopLevel(oldFocus)))
    ::SetFocus(oldFocus);
  m_modal = false;
  return m_modalResult;
}

void CDialog::RunHeadless() {
  // Messages posted by the dialog during startup are pumped first.
  platform::PumpMessages();  // what the dialog posted itself while starting
  if (m_ended || !m_hWnd) return;
  platform::UiScript* script = platform::GetUiScript();
  // Without a script or a script answer, the dialog is cancelled and the miss is logged.
  std::optional<INT_PTR> answer = script ? script->OnModalDialog(m_templateId, this, m_hWnd) : std::nullopt;
  if (m_ended || !m_hWnd) return;
  if (!answer) {
    char detail[32];
    std::snprintf(detail, sizeof detail, "%u", m_templateId);
    platform::LogUnanswered("dialog", detail);
  }
  // The answer is applied as a button click so the dialog's own handlers run, for example OnOK's
  // validation.
  PressButton(answer ? static_cast<int>(*answer) : IDCANCEL);
  // A click may post further work, which is pumped once before the check below.
  if (!m_ended && m_hWnd) platform::PumpMessages();
  if (!m_ended) {
    std::fprintf(stderr, "platform: dialog %u stayed open after its answer; closed with IDCANCEL\n", m_templateId);
    m_modalResult = IDCANCEL;
    m_ended = true;
  }
}

void CDialog::PressButton(int id) {
  // A missing control still gets the WM_COMMAND, with a null control handle, so IDOK and IDCANCEL
  // reach their handlers.
  HWND button = ::GetDlgItem(m_hWnd, id);
  if (button && !::IsWindowEnabled(button)) {
    std::fprintf(stderr, "platform: dialog %u: button %d is disabled and cannot be pressed\n", m_templateId, id);
    return;
  }
  SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// ---- ending ----

BOOL CDialog::OnInitDialog() {
  // Member values are loaded into the controls.
  UpdateData(FALSE);
  return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

LRESULT CDialog::OnGetDefId(WPARAM, LPARAM) { return static_cast<LRESULT>(GetDefID()); }

LRESULT CDialog::OnSetDefId(WPARAM id, LPARAM) {
  SetDefID(static_cast<UINT>(id));
  return TRUE;
}

void CDialog::OnSetFocus(CWnd*) {
  // Focus given to the dialog itself is handed on to its entry control.
  if (HWND first = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE))
    platform::FocusDialogControl(m_hWnd, platform::DialogEntryControl(m_hWnd, first));
}

void CDialog::OnOK() {
  // If validation fails, the dialog stays open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Closing is routed as an IDCANCEL command, so an overridden OnCancel decides.
void CDialog::OnClose() { SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

BOOL CDialog::OnEraseBkgnd(CDC* dc) {
  if (!dc) return FALSE;
  RECT client;
  GetClientRect(&client);
  // The dialog asks itself, so that a handler of its own can give the background.
  auto brush = reinterpret_cast<HBRUSH>(SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), reinterpret_cast<LPARAM>(m_hWnd)));
  ::FillRect(dc->GetSafeHdc(), &client, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
  return TRUE;
}

void CDialog::EndDialog(int result) {
  m_modalResult = result;
  m_ended = true;
  // A modal dialog is only flagged as ended, because its loop watches m_ended. A modeless one is
  // hidden, not destroyed.
  if (!m_modal && m_hWnd) ShowWindow(SW_HIDE);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  return platform::ExchangeData(this, saveAndValidate, [this](CDataExchange* dx) { DoDataExchange(dx); });
}

// ---- controls ----

void CDialog::CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }

int CDialog::GetCheckedRadioButton(int first, int last) const {
  // Returns the first checked id in the range, or 0 when none is checked.
  for (int id = first; id <= last; ++id) {
    if (::GetDlgItem(m_hWnd, id) && ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
  }
  return 0;
}

void CDialog::SetDefID(UINT id) {
  // The previous default is read before m_defId changes.
  UINT previous = DefaultButtonId();
  m_defId = id;
  if (!m_hWnd) return;
  // Only push buttons change their look; the default id may name any control.
  HWND old = ::GetDlgItem(m_hWnd, static_cast<int>(previous));
  // The old default only loses its look when the default actually moves to another id.
  if (old && ButtonType(old) == BS_DEFPUSHBUTTON && previous != id) ::SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  HWND now = ::GetDlgItem(m_hWnd, static_cast<int>(id));
  if (now && ButtonType(now) == BS_PUSHBUTTON) ::SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

UINT CDialog::DefaultButtonId() const {
  // An explicit id comes first, then the first child styled as a default push button, and IDOK as
  // the last resort.
  if (m_defId) return m_defId;
  if (m_hWnd) {
    for (HWND child : platform::ChildWindows(m_hWnd)) {
      if (ButtonType(child) == BS_DEFPUSHBUTTON) return static_cast<UINT>(::GetDlgCtrlID(child));
    }
  }
  return IDOK;
}

// The id is in the low word and DC_HASDEFID in the high word.
DWORD CDialog::GetDefID() const { return MAKELONG(static_cast<WORD>(DefaultButtonId()), DC_HASDEFID); }

void CDialog::MapDialogRect(LPRECT rect) const {
  if (!rect) return;
  *rect = platform::DialogUnitsToPixels(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                                        m_baseUnits);
}

CWnd* CDialog::NextTabStop(HWND from, bool forward) const {
  // GetNextDlgTabItem's flag means "previous", hence the inversion.
  return CWnd::FromHandle(::GetNextDlgTabItem(m_hWnd, from, forward ? FALSE : TRUE));
}

void CDialog::NextDlgCtrl() const {
  if (CWnd* next = NextTabStop(::GetFocus(), true)) platform::FocusDialogControl(m_hWnd, next->m_hWnd);
}

void CDialog::PrevDlgCtrl() const {
  if (CWnd* previous = NextTabStop(::GetFocus(), false)) platform::FocusDialogControl(m_hWnd, previous->m_hWnd);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control && control->m_hWnd) platform::FocusDialogControl(m_hWnd, control->m_hWnd);
}

// ---- keyboard ----

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (!m_hWnd) return FALSE;
  // Tab, arrow, Enter and Escape keys are turned into dialog navigation and commands.
  return ::IsDialogMessage(m_hWnd, msg);
}

// ---- Win32 shapes ----

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (!::IsWindow(dialog)) return FALSE;
  for (int id = first; id <= last; ++id) {
    if (HWND button = ::GetDlgItem(dialog, id)) ::SendMessage(button, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  // Only handles with a permanent CDialog object can be ended.
  auto* wnd = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog));
  if (!wnd) return FALSE;
  wnd->EndDialog(static_cast<int>(result));
  return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  auto* wnd = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog));
  if (!wnd || !rect) return FALSE;
  wnd->MapDialogRect(rect);
  return TRUE;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> children = platform::ChildWindows(dialog);
  auto at = std::find(children.begin(), children.end(), control);
  if (at == children.end()) return nullptr;
  auto starts = [](HWND hwnd) { return (::GetWindowLong(hwnd, GWL_STYLE) & WS_GROUP) != 0; };
  std::size_t index = static_cast<std::size_t>(at - children.begin());
  std::size_t first = index;
  while (first > 0 && !starts(children[first])) --first;
  std::size_t end = index + 1;
  while (end < children.size() && !starts(children[end])) ++end;
  std::size_t count = end - first;
  for (std::size_t step = 1; step < count; ++step) {
    // With A (group start), B, C and D (next start), and B as the control, count is 3. Forward
    // tries C then A; backward tries A first.
    std::size_t offset = (index - first + (previous ? count - step : step)) % count;
    HWND candidate = children[first + offset];
    if (IsUsable(candidate)) return candidate;
  }
  // When no other member is usable, the control itself is returned.
  return control;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> stops;
  for (HWND child : platform::ChildWindows(dialog)) {
    // The control is kept in the list even if it is no tab stop, so the search can start from its
    // place.
    if (IsTabStop(child) || child == control) stops.push_back(child);
  }
  if (stops.empty()) return nullptr;
  auto it = std::find(stops.begin(), stops.end(), control);
  std::size_t count = stops.size();
  // An unknown control makes a forward search begin at the first stop and a backward search at the
  // last.
  std::size_t start = it == stops.end() ? (previous ? 0 : count - 1) : static_cast<std::size_t>(it - stops.begin());
  for (std::size_t step = 1; step <= count; ++step) {
    std::size_t index = previous ? (start + count - step) % count : (start + step) % count;
    // The start itself is tried last, since the step count reaches count. A control that is its
    // own only stop returns itself.
    if (IsTabStop(stops[index])) return stops[index];
  }
  return nullptr;
}
