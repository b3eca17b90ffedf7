/*
 * Shows a modal message box built from a plain popup window rather than a dialog template. Run
 * disables the owner's top-level window and calls Create, which measures the text, lays out the
 * icon, the text and a centred row of buttons, and sizes the frame around them. A modal loop then
 * runs until a button answers or the window is gone. Procedure finds the object through the
 * window's user data and passes only messages for the window it created to Handle. Answer records
 * the chosen id, and Run then enables the owner again, destroys the window, puts the focus back
 * where it can and returns the result.
 */
#include "MessageBoxWindow.h"

#include <algorithm>

#include "MessageBoxIcon.h"
#include "platform/controls_defs.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/messageloop.h"
#include "platform/msgbox.h"
#include "platform/windows.h"

namespace platform::detail {
namespace {

constexpr const char* kClassName = "PlatformMessageBox";
constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kMaxTextWidth = 420;
constexpr int kMinTextWidth = 120;
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;

void RegisterBoxClass() {
  WNDCLASS wc{};
  // The class is registered once per process; a class already known is left as it is.
  if (::GetClassInfo(nullptr, kClassName, &wc)) return;
  wc.style = CS_DBLCLKS;
  // DefWindowProc serves until Create swaps in Procedure, so messages sent during creation never
  // reach the object.
  wc.lpfnWndProc = ::DefWindowProc;
  // A system colour index plus one is how a class names a system colour as its background brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kClassName;
  ::RegisterClass(&wc);
}

HFONT BoxFont() { return reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

// Centres size over the owner (or the screen), kept on the screen.
POINT CentredOver(HWND owner, SIZE size) {
  SIZE screen = GetScreenSize();
  RECT area{0, 0, screen.cx, screen.cy};
  if (owner) ::GetWindowRect(owner, &area);
  // For example, an owner 800 wide at left 100 and a box 300 wide give x = 100 + (800 - 300) / 2 =
  // 350; the clamp below keeps a box wider than the screen at 0.
  LONG x = area.left + (area.right - area.left - size.cx) / 2;
  LONG y = area.top + (area.bottom - area.top - size.cy) / 2;
  return POINT{std::clamp<LONG>(x, 0, std::max<LONG>(0, screen.cx - size.cx)),
               std::clamp<LONG>(y, 0, std::max<LONG>(0, screen.cy - size.cy))};
}

}  // namespace

// An out-of-range default index falls back to the first button, the icon kind keeps only its
// MB_ICONMASK bits, and m_hasIcon is set only for the four kinds that have a drawing.
MessageBoxWindow::MessageBoxWindow(CString text, CString caption, std::vector<MessageBoxButton> buttons,
                                   std::size_t defaultIndex, int cancelId, UINT iconKind)
    : m_text(std::move(text)),
      m_caption(std::move(caption)),
      m_buttons(std::move(buttons)),
      m_defaultIndex(defaultIndex < m_buttons.size() ? defaultIndex : 0),
      m_cancelId(cancelId),
      m_iconKind(iconKind & MB_ICONMASK) {
  m_hasIcon = m_iconKind != 0 && (m_iconKind == MB_ICONSTOP || m_iconKind == MB_ICONQUESTION ||
                                  m_iconKind == MB_ICONEXCLAMATION || m_iconKind == MB_ICONINFORMATION);
}

MessageBoxWindow::~MessageBoxWindow() {
  // This only acts when Run did not reach its own cleanup.
  if (m_hwnd && ::IsWindow(m_hwnd)) ::DestroyWindow(m_hwnd);
}

int MessageBoxWindow::Run(HWND owner) {
  HWND top = owner ? ::GetAncestorTopLevel(owner) : nullptr;
  // Taken before the owner is disabled, which takes the focus from it.
  HWND oldFocus = ::GetFocus();
  // The owner is disabled only if it was enabled, so one already disabled by an outer modal box
  // stays disabled afterwards.
  bool disabledOwner = top && ::IsWindowEnabled(top);
  if (disabledOwner) ::EnableWindow(top, FALSE);
  // The answer when none is chosen: the cancel id if there is one, else the default button's id,
  // else IDOK. For a Yes/No box with no cancel id and default index 1, it is No's id.
  int fallback = m_cancelId ? m_cancelId : (m_buttons.empty() ? IDOK : m_buttons[m_defaultIndex].id);
  m_result = fallback;
  if (Create(top)) {
    ::ShowWindow(m_hwnd, SW_SHOW);
    // The default button has the keys: Space presses it, Tab and the arrows go to the others.
    HWND first = m_buttons.empty() ? nullptr : ::GetDlgItem(m_hwnd, m_buttons[m_defaultIndex].id);
    ::SetFocus(first ? first : m_hwnd);
    // IsDialogMessage gives Tab, the arrows, Enter and Escape their dialog handling; Enter asks
    // DM_GETDEFID for the default button, and Escape sends IDCANCEL.
    auto keys = [this](MSG& msg) { return ::IsDialogMessage(m_hwnd, &msg) != FALSE; };
    // When RunModalLoop reports false, any answer given is replaced by the fallback.
    if (!RunModalLoop([this] { return m_answered || !::IsWindow(m_hwnd); }, keys)) m_result = fallback;
  }
  // The owner is enabled again before the box is destroyed, so it can take the activation the box
  // gives up.
  if (disabledOwner && ::IsWindow(top)) ::EnableWindow(top, TRUE);
  if (m_hwnd && ::IsWindow(m_hwnd)) ::DestroyWindow(m_hwnd);
  // Cleared so the destructor does nothing more.
  m_hwnd = nullptr;
  // The keys go back where they were while a person can reach them there: a window hidden meanwhile
  // (or never shown) keeps them out of sight, and they stay with the window activated instead.
  if (oldFocus && ::IsWindowVisible(oldFocus) && ::IsWindowEnabled(::GetAncestorTopLevel(oldFocus)))
    ::SetFocus(oldFocus);
  return m_result;
}

bool MessageBoxWindow::Create(HWND owner) {
  RegisterBoxClass();
  SIZE text = MeasureText();
  int buttonsWidth = static_cast<int>(m_buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  // The icon stands left of the text; a short text is centred on it.
  int iconWidth = m_hasIcon ? kMessageBoxIconSize + kMargin : 0;
  int body = std::max<int>(text.cy, m_hasIcon ? kMessageBoxIconSize : 0);
  // With text 200 by 32, two buttons and no icon, the buttons take 2 * (75 + 6) - 6 = 156, the
  // width is max(200, 156) + 24 = 224, and the height is 12 + 32 + 12 + 23 + 12 = 91.
  int clientWidth = std::max<int>(iconWidth + text.cx, buttonsWidth) + 2 * kMargin;
  int clientHeight = kMargin + body + kMargin + kButtonHeight + kMargin;
  // A text shorter than the icon is centred on it by half the difference in height.
  int textTop = kMargin + (body - static_cast<int>(text.cy)) / 2;
  m_textRect = RECT{kMargin + iconWidth, textTop, kMargin + iconWidth + text.cx, textTop + text.cy};
  RECT frame{0, 0, clientWidth, clientHeight};
  ::AdjustWindowRectEx(&frame, kStyle, FALSE, WS_EX_DLGMODALFRAME);
  SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  POINT at = CentredOver(owner, size);
  m_hwnd = ::CreateWindowEx(WS_EX_DLGMODALFRAME, kClassName, m_caption, kStyle, at.x, at.y, size.cx, size.cy, owner,
                            nullptr, nullptr, nullptr);
  if (!m_hwnd) return false;
  ::SetWindowLongPtr(m_hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::SetWindowLongPtr(m_hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageBoxWindow::Procedure));
  CreateButtons(kMargin + body + kMargin, clientWidth);
  return ::IsWindow(m_hwnd);
}

SIZE MessageBoxWindow::MeasureText() const {
  CDC dc;
  // A memory DC with the font Paint uses measures the text as it will be drawn.
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ old = dc.SelectObject(reinterpret_cast<HGDIOBJ>(BoxFont()));
  // The width is capped at kMaxTextWidth so DT_WORDBREAK wraps longer lines, and DT_CALCRECT sets
  // the bottom to the wrapped height.
  RECT r{0, 0, kMaxTextWidth, 0};
  dc.DrawText(m_text, &r, kTextFormat | DT_CALCRECT);
  if (old) dc.SelectObject(old);
  // An empty text still measures 120 by 16.
  return SIZE{std::max<LONG>(r.right - r.left, kMinTextWidth), std::max<LONG>(r.bottom - r.top, 16)};
}

void MessageBoxWindow::CreateButtons(int top, int width) {
  int total = static_cast<int>(m_buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  // Because the client width is at least the buttons' width plus two margins, x never falls left
  // of the margin.
  int x = (width - total) / 2;
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == m_defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    // The button id doubles as the control id, so WM_COMMAND carries it in LOWORD and GetDlgItem
    // finds the button by it.
    HWND button = ::CreateWindowEx(0, "Button", m_buttons[i].label, style, x, top, kButtonWidth, kButtonHeight, m_hwnd,
                                   reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(m_buttons[i].id)), nullptr,
                                   nullptr);
    if (button) ::SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(BoxFont()), FALSE);
    x += kButtonWidth + kButtonGap;
  }
}

LRESULT MessageBoxWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = reinterpret_cast<MessageBoxWindow*>(::GetWindowLongPtr(hwnd, GWL_USERDATA));
  // Messages for a window whose object is gone, or whose m_hwnd was cleared, get default handling.
  if (!box || box->m_hwnd != hwnd) return ::DefWindowProc(hwnd, message, wParam, lParam);
  return box->Handle(message, wParam, lParam);
}

LRESULT MessageBoxWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_COMMAND:
      // Only clicks answer; other button notifications are dropped.
      if (HIWORD(wParam) != BN_CLICKED) return 0;
      // Escape asks for IDCANCEL: a box without Cancel answers its only OK, and a Yes/No box
      // ignores it, for a question must be answered by a choice.
      if (LOWORD(wParam) == IDCANCEL && !::GetDlgItem(m_hwnd, IDCANCEL)) {
        if (m_cancelId) Answer(m_cancelId);
        return 0;
      }
      // Any other clicked id becomes the answer, IDCANCEL included when the box has a Cancel
      // button.
      Answer(LOWORD(wParam));
      return 0;
    case DM_GETDEFID:
      // DC_HASDEFID in the high word tells IsDialogMessage that the low word names the default
      // button.
      return m_buttons.empty() ? 0 : MAKELONG(static_cast<WORD>(m_buttons[m_defaultIndex].id), DC_HASDEFID);
    case WM_CLOSE:
      // A box without a way to cancel (Yes/No) must be answered with a button.
      if (m_cancelId) Answer(m_cancelId);
      // The message never reaches DefWindowProc, so closing never destroys the box; the loop ends
      // only through Answer.
      return 0;
    default: return ::DefWindowProc(m_hwnd, message, wParam, lParam);
  }
}

void MessageBoxWindow::Paint() {
  // CPaintDC validates the update region; without it WM_PAINT would keep coming.
  CPaintDC dc(CWnd::FromHandle(m_hwnd));
  RECT client;
  ::GetClientRect(m_hwnd, &client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  HGDIOBJ old = dc.SelectObject(reinterpret_cast<HGDIOBJ>(BoxFont()));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  RECT text = m_textRect;
  dc.DrawText(m_text, &text, kTextFormat);
  if (old) dc.SelectObject(old);
  // The icon sits at the top-left margin, level with the body's top.
  if (m_hasIcon) DrawMessageBoxIcon(dc, m_iconKind, kMargin, kMargin);
}

void MessageBoxWindow::Answer(int id) {
  // The window stays open here; the loop sees m_answered and Run destroys it.
  m_result = id;
  m_answered = true;
}

}  // namespace platform::detail
