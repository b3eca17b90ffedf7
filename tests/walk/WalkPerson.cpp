/*
 * Turns a step's kind and number into one person-like action on the program, and returns a line
 * for the walk's log. Act dispatches by kind to a private action. Each action finds candidates
 * among visible top-level windows and their visible, enabled children, chooses one with Pick from
 * bit ranges of the number, and sends the click, key or wheel through the XPointerKeys object in
 * m_input. Menus are found on screen through ProgramScreen, the board through the class and point
 * callbacks given at construction, and login through the logIn callback. Each choice depends only
 * on the number and on what is shown.
 */
#include "walk/WalkPerson.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/menus.h"
#include "platform/testinput.h"
#include "platform/windows.h"
// Last: they bring in Xlib, whose macros would clash with the names above.
#include "platform/display/XPointerKeys.h"
#include "support/ProgramScreen.h"

namespace walk {
namespace {

// A window counts as shown only when it and each ancestor reached through GetParent is visible;
// the climb ends at a null parent.
bool Shown(HWND hwnd) {
  for (HWND at = hwnd; at; at = ::GetParent(at))
    if (!::IsWindowVisible(at)) return false;
  return true;
}

// EnumChildWindows callback: into carries the address of the vector built in Controls. Returning
// TRUE keeps the enumeration going past hidden or disabled windows.
BOOL CollectChild(HWND hwnd, LPARAM into) {
  if (Shown(hwnd) && ::IsWindowEnabled(hwnd)) reinterpret_cast<std::vector<HWND>*>(into)->push_back(hwnd);
  return TRUE;
}

// The visible, enabled windows inside top.
std::vector<HWND> Controls(HWND top) {
  std::vector<HWND> controls;
  // A null top gives an empty list, which callers treat as nothing to click.
  if (top) ::EnumChildWindows(top, &CollectChild, reinterpret_cast<LPARAM>(&controls));
  return controls;
}

bool IsList(const std::string& kind) {
  return kind == "ListBox" || kind == "SysListView32" || kind == "ComboBox" || kind == "SysTreeView32";
}
// The standard dialog class plus the platform's message-box class; InputWindow and Answer use this
// to find a window awaiting a reply.
bool IsDialog(HWND hwnd) {
  const std::string kind = Person::ClassOf(hwnd);
  return kind == "#32770" || kind == "PlatformMessageBox";
}

// Picks by remainder, so any number maps into range; from must not be empty, because a size of 0
// would divide by zero. Five items and arg 13 give index 3.
template <class T>
const T& Pick(const std::vector<T>& from, std::uint32_t arg) {
  return from[arg % from.size()];
}

// Client rectangles start at 0,0, so the centre is half the right and bottom edges: a 101x40
// client gives 50,20.
POINT Centre(HWND hwnd) {
  RECT r{};
  ::GetClientRect(hwnd, &r);
  return POINT{r.right / 2, r.bottom / 2};
}

// A log label made of the class, the control id and the title, which is cut to the 47 characters
// the buffer holds.
std::string Describe(HWND hwnd) {
  char title[48] = {};
  ::GetWindowText(hwnd, title, sizeof title);
  // The log stays readable as it is: titles in the program's code page are left out.
  for (const char* at = title; *at; ++at)
    if (static_cast<unsigned char>(*at) >= 0x80) title[0] = 0;
  return Person::ClassOf(hwnd) + "#" + std::to_string(::GetDlgCtrlID(hwnd)) + (title[0] ? " \"" + std::string(title) + "\"" : "");
}

// Fixed texts for the korean step, built once on first use. They include a long line, one with an
// emoji and one wrapped in pipe characters, all handed to the input method as they are.
const std::vector<const char*>& KoreanTexts() {
  static const std::vector<const char*> texts = {
      "안녕하세요", "좋은 수네요!", "흑 불계승", "한 판 더 두실래요?", "ㄱㄴㄷ", "바둑",
      "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마바사아자차카타파하", "😀 이모지", "|구분|"};
  return texts;
}

}  // namespace

// Opens the input connection on the named display at construction. The callbacks are called only
// from Board and from the login step.
Person::Person(const std::string& display, std::string boardClass, std::function<POINT(HWND, std::uint32_t)> boardPoint,
               std::function<std::string(Person&)> logIn)
    : m_input(std::make_unique<platform::testing::XPointerKeys>(display)),
      m_display(display),
      m_boardClass(std::move(boardClass)),
      m_boardPoint(std::move(boardPoint)),
      m_logIn(std::move(logIn)) {}

Person::~Person() = default;

// Weights are relative. The table is rebuilt on each call, and Walker appends the world's server
// kinds after these.
std::vector<WeightedKind> Person::Kinds() {
  return {{"click", 30}, {"board", 30}, {"list", 14}, {"dblclick", 8}, {"answer", 14}, {"menu", 6},
          {"menuline", 8}, {"key", 12}, {"letter", 8}, {"korean", 5}, {"alt", 4}, {"scroll", 5},
          {"point", 4}, {"fkey", 1}, {"login", 4}, {"close", 2}};
}

bool Person::Does(const std::string& kind) {
  for (const WeightedKind& known : Kinds())
    if (known.kind == kind) return true;
  return false;
}

// Only steps that type text, scroll or click a bare point are ruled out. Every other kind, board
// and click included, counts as possibly writing, which relaxes CheckFiles for the checks that
// follow.
bool Person::MayWriteFiles(const std::string& kind) {
  return kind != "letter" && kind != "korean" && kind != "scroll" && kind != "point";
}

// Names longer than the buffer come back cut to 63 characters.
std::string Person::ClassOf(HWND hwnd) {
  char name[64] = {};
  ::GetClassName(hwnd, name, sizeof name);
  return name;
}

std::vector<HWND> Person::TopLevels() {
  std::vector<HWND> tops;
  // The z-order walk starts from the main frame when there is one, else from the active window;
  // with neither there is nothing to list.
  HWND main = AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : ::GetActiveWindow();
  if (!main) return tops;
  // Goes down the z-order from the first window, keeping at most 200 windows and skipping child
  // windows by their style.
  for (HWND at = ::GetWindow(main, GW_HWNDFIRST); at && tops.size() < 200; at = ::GetWindow(at, GW_HWNDNEXT))
    if (::IsWindowVisible(at) && (::GetWindowLong(at, GWL_STYLE) & WS_CHILD) == 0) tops.push_back(at);
  return tops;
}

// Compares the running modal dialog with each other top-level dialog object of the same template
// id. A match is reported only when serverSince says no server step came after the open one
// appeared. Windows without a permanent CWnd, or that are not CDialog, fail the dynamic_cast and
// are ignored.
std::string Person::DialogOpenTwice(const std::function<bool(HWND open)>& serverSince) {
  const CDialog* modal = platform::CurrentModalDialog();
  if (!modal || !modal->m_hWnd) return "";
  for (HWND top : TopLevels()) {
    const auto* other = dynamic_cast<const CDialog*>(CWnd::FromHandlePermanent(top));
    if (other && other != modal && other->GetTemplateId() == modal->GetTemplateId() && !serverSince(top))
      return "the dialog " + Describe(modal->m_hWnd) + " was opened again while it was open";
  }
  return "";
}

// The active window counts only when it is visible. Otherwise the first dialog in z-order is used,
// then the main frame, which may be null.
HWND Person::InputWindow() {
  const HWND active = ::GetActiveWindow();
  if (active && ::IsWindowVisible(active)) return active;
  for (HWND top : TopLevels())
    if (IsDialog(top)) return top;
  return AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
}

std::string Person::Act(const std::string& kind, std::uint32_t arg) {
  // With no window to act on, every kind is skipped with an empty report, login and close
  // included.
  if (!InputWindow()) return "";
  if (kind == "click") return Click(arg, false);
  if (kind == "dblclick") return Click(arg, true);
  if (kind == "point") return ClickPoint(arg);
  if (kind == "list") return ListRow(arg);
  if (kind == "scroll") return Scroll(arg);
  if (kind == "menu") return Menu(arg, false);
  if (kind == "menuline") return Menu(arg, true);
  if (kind == "key") return Key(arg);
  if (kind == "letter") return Letter(arg, false);
  if (kind == "alt") return Letter(arg, true);
  if (kind == "fkey") return FunctionKey(arg);
  if (kind == "korean") return Korean(arg);
  if (kind == "answer") return Answer(arg);
  if (kind == "board") return Board(arg);
  // Login is left to the world's callback, which gets this person to click and type with.
  if (kind == "login") return m_logIn(*this);
  if (kind == "close") return Close();
  return "";
}

void Person::ClickOn(HWND hwnd) { ClickAt(hwnd, Centre(hwnd), false); }

void Person::Type(HWND top, const char* text) { m_input->Type(top, text); }

void Person::ClickAt(HWND hwnd, POINT point, bool twice) {
  if (twice) {
    m_input->DoubleClick(hwnd, point);
  } else {
    m_input->Click(hwnd, point);
  }
}

std::string Person::Click(std::uint32_t arg, bool twice) {
  const HWND top = InputWindow();
  // Buttons are what a person clicks most; every other control now and then.
  std::vector<HWND> buttons, others;
  for (HWND control : Controls(top)) {
    const std::string kind = ClassOf(control);
    (kind == "Button" || kind == "ToolbarWindow32" ? buttons : others).push_back(control);
  }
  // Buttons are used unless arg is a multiple of 4 and other controls exist, or unless there are
  // no buttons. With both kinds present, arg 8 selects others and arg 9 selects buttons.
  const std::vector<HWND>& from = !buttons.empty() && (others.empty() || arg % 4 != 0) ? buttons : others;
  if (from.empty()) {
    ClickAt(top, Centre(top), twice);
    return "the window " + Describe(top);
  }
  // Bits from 2 up choose the control, so the four-way choice above does not also fix which
  // control is taken.
  const HWND target = Pick(from, arg >> 2);
  RECT r{};
  ::GetClientRect(target, &r);
  // Wide windows (tool bars, lists) are clicked along their width.
  POINT at = Centre(target);
  // For widths over 60 pixels, bits from 12 up set x while y stays at the centre. A 200-wide
  // toolbar and arg 0x5000 give x = 5 % 200 = 5.
  if (r.right > 60) at.x = static_cast<int>((arg >> 12) % static_cast<std::uint32_t>(r.right));
  ClickAt(target, at, twice);
  return Describe(target) + " at " + std::to_string(at.x) + "," + std::to_string(at.y);
}

// x is the whole number modulo the width and y is its bits from 16 modulo the height. An empty
// client gives nothing. For arg 0x00030190 (197008) in a 300x100 client, x = 208 and y = 3.
std::string Person::ClickPoint(std::uint32_t arg) {
  const HWND top = InputWindow();
  RECT r{};
  ::GetClientRect(top, &r);
  if (r.right <= 0 || r.bottom <= 0) return "";
  const POINT at{static_cast<int>(arg % static_cast<std::uint32_t>(r.right)),
                 static_cast<int>((arg >> 16) % static_cast<std::uint32_t>(r.bottom))};
  ClickAt(top, at, false);
  return Describe(top) + " at " + std::to_string(at.x) + "," + std::to_string(at.y);
}

// Lists are gathered from every top-level window, not only the input window. With none, this falls
// back to Click, as a double click when arg is a multiple of 3.
std::string Person::ListRow(std::uint32_t arg) {
  std::vector<HWND> lists;
  for (HWND top : TopLevels())
    for (HWND control : Controls(top))
      if (IsList(ClassOf(control))) lists.push_back(control);
  if (lists.empty()) return Click(arg, arg % 3 == 0);
  const HWND list = Pick(lists, arg);
  RECT r{};
  ::GetClientRect(list, &r);
  // A client 4 pixels high or less has no room for a row.
  if (r.bottom <= 4) return "";
  const bool twice = (arg >> 20) % 3 == 0;
  const std::string kind = ClassOf(list);
  // A row the list holds, most often; now and then the empty space below the rows.
  const bool listView = kind == "SysListView32";
  // Only list boxes and list views are asked for a count. Combo boxes and tree views get 0 and so
  // always use the fallback point.
  const LRESULT count = listView || kind == "ListBox" ? ::SendMessage(list, listView ? LVM_GETITEMCOUNT : LB_GETCOUNT, 0, 0) : 0;
  POINT at{std::max(4, r.right / 3), std::min<int>(r.bottom - 2, 24 + static_cast<int>((arg >> 8) % 12) * 16 + 6)};
  std::string row = "below the rows";
  // On bits from 24 up, one value in six keeps the point below the rows even when the list has
  // items.
  if (count > 0 && (arg >> 24) % 6 != 0) {
    // The row index uses the same bits from 8 as the fallback line.
    const int index = static_cast<int>((arg >> 8) % static_cast<std::uint32_t>(count));
    RECT item{};
    // A list view reads the rectangle's left as the part to measure, and LVIR_BOUNDS asks for the
    // whole item.
    item.left = LVIR_BOUNDS;
    if (::SendMessage(list, listView ? LVM_GETITEMRECT : LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) &&
        item.bottom > item.top) {
      // The click goes 24 pixels in from the item's left, held inside the client, at the item's
      // vertical middle.
      at = POINT{std::clamp<int>(item.left + 24, 2, std::max(2, static_cast<int>(r.right) - 2)), (item.top + item.bottom) / 2};
      row = "row " + std::to_string(index);
    }
  }
  // An item scrolled above or below the visible client gets no click.
  if (at.y < 0 || at.y >= r.bottom) return Describe(list) + " has its rows out of sight";
  ClickAt(list, at, twice);
  return Describe(list) + " " + row + (twice ? " twice" : "");
}

// Candidates are children with a scroll-bar style or of the scroll-bar class, across all top-level
// windows.
std::string Person::Scroll(std::uint32_t arg) {
  std::vector<HWND> scrolled;
  for (HWND top : TopLevels())
    for (HWND control : Controls(top))
      if ((::GetWindowLong(control, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) != 0 || ClassOf(control) == "ScrollBar")
        scrolled.push_back(control);
  if (scrolled.empty()) return "";
  const HWND target = Pick(scrolled, arg);
  RECT r{};
  ::GetWindowRect(target, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return "";
  // The bar lies along the window's right (or bottom) edge, where its client area ends.
  const bool vertical = ClassOf(target) == "ScrollBar" ? height > width : (::GetWindowLong(target, GWL_STYLE) & WS_VSCROLL) != 0;
  const int along = static_cast<int>((arg >> 8) % 100);
  // The point is 6 pixels in from the right or bottom edge of the window rectangle, at along
  // percent of its length. A 200-high window at along 25 puts y 50 below its top.
  POINT screen = vertical ? POINT{r.right - 6, r.top + height * along / 100} : POINT{r.left + width * along / 100, r.bottom - 6};
  const HWND top = ::GetAncestorTopLevel(target);
  ::ScreenToClient(top, &screen);
  // One step in four sends a wheel of 3 or -3 at the control's centre instead of a click.
  if ((arg >> 16) % 4 == 0) {
    m_input->Wheel(target, Centre(target), (arg >> 18) % 2 ? 3 : -3);
    return Describe(target) + " wheel";
  }
  ClickAt(top, screen, false);
  return Describe(target) + " bar at " + std::to_string(along) + "%";
}

// menuline clicks a line of an open pop-up, 30 pixels in, when one is found. Otherwise, and for
// plain menu, it clicks a title of the main frame's menu bar, read off the screen.
std::string Person::Menu(std::uint32_t arg, bool line) {
  testsupport::ProgramScreen screen(m_display);
  if (!screen.Ready()) return "";
  if (line) {
    const Window popup = screen.Popup();
    if (popup) {
      const std::vector<testsupport::Span> lines = screen.PopupLines(popup);
      if (lines.empty()) return "";
      const testsupport::Span& chosen = Pick(lines, arg);
      screen.Click(popup, 30, chosen.Middle());
      // arg % lines.size() is the same index that Pick used.
      return "menu line " + std::to_string(arg % lines.size());
    }
  }
  CWnd* main = AfxGetMainWnd();
  if (!main || !::GetMenu(main->GetSafeHwnd())) return "";
  // The frame's native X window, whose menu bar titles are read from the screen.
  const Window frame = static_cast<Window>(platform::display::NativeWindowOf(main->GetSafeHwnd()));
  const std::vector<testsupport::Span> titles = screen.MenuBarTitles(frame);
  if (titles.empty()) return "";
  // Bits from 4 choose the title, and the click lands halfway down the fixed menu bar height.
  screen.Click(frame, Pick(titles, arg >> 4).Middle(), testsupport::ProgramScreen::kMenuBarHeight / 2);
  return "menu title " + std::to_string((arg >> 4) % titles.size());
}

std::string Person::Key(std::uint32_t arg) {
  // Tab, Return and Escape are listed more than once so they come up more often: Tab 3 times in
  // 18.
  static const KeySym keys[] = {XK_Tab, XK_Tab, XK_Return, XK_Return, XK_Escape, XK_Escape, XK_space, XK_Up,
                                XK_Down, XK_Left, XK_Right, XK_BackSpace, XK_Delete, XK_Home, XK_End, XK_Prior,
                                XK_Next, XK_Tab};
  const KeySym key = keys[arg % (sizeof keys / sizeof keys[0])];
  // Shift applies when (arg>>8) is a multiple of 5, else Ctrl when it leaves 1 modulo 9, else no
  // modifier. So 10 gives Shift, 19 gives Ctrl and 7 gives neither.
  const unsigned state = (arg >> 8) % 5 == 0 ? ShiftMask : ((arg >> 8) % 9 == 1 ? ControlMask : 0);
  const HWND top = InputWindow();
  m_input->Key(top, key, state);
  return std::string(XKeysymToString(key)) + (state == ShiftMask ? " with Shift" : state ? " with Ctrl" : "") +
         " on " + Describe(top);
}

std::string Person::Letter(std::uint32_t arg, bool alt) {
  // sizeof counts the closing null, hence the minus one, for 36 choices. Each character goes out
  // as its keysym, which for these ASCII letters and digits equals the character code.
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  const char letter = letters[arg % (sizeof letters - 1)];
  const HWND top = InputWindow();
  // Alt is always set for alt. Otherwise Shift comes one time in six.
  const unsigned state = alt ? Mod1Mask : ((arg >> 8) % 6 == 0 ? ShiftMask : 0);
  m_input->Key(top, static_cast<KeySym>(letter), state);
  return std::string(alt ? "Alt+" : "") + letter + " on " + Describe(top);
}

std::string Person::FunctionKey(std::uint32_t arg) {
  // Gives 1 to 12. F-key keysyms are consecutive, so the key is XK_F1 plus the offset. Alt is
  // added when (arg>>8) is a multiple of 4.
  const int number = static_cast<int>(arg % 12) + 1;
  const HWND top = InputWindow();
  m_input->Key(top, static_cast<KeySym>(XK_F1 + number - 1), (arg >> 8) % 4 == 0 ? Mod1Mask : 0);
  return "F" + std::to_string(number) + ((arg >> 8) % 4 == 0 ? " with Alt" : "");
}

std::string Person::Korean(std::uint32_t arg) {
  // One of the fixed texts, chosen by the whole number.
  const char* text = Pick(KoreanTexts(), arg);
  // As the input method commits it: to the window with the keyboard focus.
  platform::input::ComposeText(text);
  return std::string("typed ") + text;
}

// The loop keeps overwriting, so the last dialog in z-order wins. With no dialog, a plain key step
// stands in.
std::string Person::Answer(std::uint32_t arg) {
  HWND dialog = nullptr;
  for (HWND top : TopLevels())
    if (IsDialog(top)) dialog = top;
  if (!dialog) return Key(arg);
  // Return and Escape take half the values. The rest click a button chosen by bits from 2, or
  // press Return when the dialog has no buttons.
  switch (arg % 4) {
    case 0: m_input->Key(dialog, XK_Return); return "Return on " + Describe(dialog);
    case 1: m_input->Key(dialog, XK_Escape); return "Escape on " + Describe(dialog);
    default: {
      std::vector<HWND> buttons;
      for (HWND control : Controls(dialog))
        if (ClassOf(control) == "Button") buttons.push_back(control);
      if (buttons.empty()) {
        m_input->Key(dialog, XK_Return);
        return "Return on " + Describe(dialog);
      }
      const HWND button = Pick(buttons, arg >> 2);
      ClickAt(button, Centre(button), false);
      return Describe(button) + " of " + Describe(dialog);
    }
  }
}

std::string Person::Close() {
  // What a window manager sends when the window's close button is clicked.
  const HWND top = InputWindow();
  ::Display* x = m_input->Connection();
  // A ClientMessage in 32-bit format carrying WM_DELETE_WINDOW under WM_PROTOCOLS, sent straight
  // to the window's native X window.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(platform::display::NativeWindowOf(top));
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // A window with no native X window gets no message.
  if (!event.xclient.window) return "";
  XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
  // XSync sends the event and waits until the server has processed it.
  XSync(x, False);
  return "the close button of " + Describe(top);
}

// Board-class windows count both as top-level windows and as children. With none, a list-row step
// stands in.
std::string Person::Board(std::uint32_t arg) {
  std::vector<HWND> boards;
  for (HWND top : TopLevels()) {
    if (ClassOf(top) == m_boardClass) boards.push_back(top);
    for (HWND control : Controls(top))
      if (ClassOf(control) == m_boardClass) boards.push_back(control);
  }
  if (boards.empty()) return ListRow(arg);
  // Only the top four bits choose the board, and the point callback gets the full number.
  const HWND board = Pick(boards, arg >> 28);
  const POINT at = m_boardPoint(board, arg);
  ClickAt(board, at, false);
  return "board at " + std::to_string(at.x) + "," + std::to_string(at.y);
}

}  // namespace walk
