/*
 * Keeps the table of windows that this platform layer emulates, together with the input state they
 * share: focus, capture, the active window, the cursor, its clip and the key flags. Handles are
 * even numbers counted up from a fixed start and never reused, and each one maps to a slot in a
 * vector. CreateWindowState registers and links a window, then delivers WM_NCCREATE, WM_CREATE,
 * WM_SIZE, WM_MOVE and an optional show, checking after each step that the window still exists.
 * DestroyWindowState takes down owned pop-ups first, then walks the tree sending WM_DESTROY and
 * WM_NCDESTROY before forgetting each state. Invalidation grows one bounding rectangle per window
 * and pushes it into overlapping children; FindPaintMessage later walks the trees for it, and
 * Deliver routes every message while recording it on a stack.
 */
#include "WindowTable.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_set>

#include "../display/DisplayBackend.h"
#include "../loop/Timers.h"
#include "../process/WindowHooks.h"
#include "ScrollBarTracker.h"
#include "platform/gdi_defs.h"
#include "platform/messageloop.h"
#include "platform/time.h"

namespace platform::detail {
namespace {

// Handles are this plus a multiple of two, so odd numbers and numbers below it are never windows;
// Find and IsOwnHandleNumber both rely on that.
constexpr std::uintptr_t kFirstHandle = 0x10010;

struct Registry {
  // Owns every window state; slots and the live set hold the same handles and are updated in step
  // with it on creation and in ForgetWindow.
  std::unordered_map<std::uintptr_t, std::unique_ptr<WindowState>> windows;
  // By handle number, (number - kFirstHandle) / 2: the lookup every message makes is an index,
  // not a hash. Handles are never reused, so a slot only ever goes from empty to a window to empty.
  std::vector<WindowState*> slots;
  // Parentless windows in the order they were linked; AnsweringFor scans it from the back.
  std::vector<HWND> topLevels;
  std::unordered_map<std::string, std::unique_ptr<WindowClass>> classes;  // lower-case names
  std::uintptr_t nextHandle{kFirstHandle};
  // Creation sequence number, read by AllWindowsInOrder.
  std::uint64_t nextOrder{1};
  HWND focus{nullptr};
  HWND capture{nullptr};
  HWND active{nullptr};
  POINT cursor{0, 0};
  std::optional<RECT> cursorClip;  // the rectangle the cursor is held in, when any
  // Indexed by virtual-key code masked to one byte, see KeyDownState.
  bool keys[256]{};
  // Pushed and popped only by Deliver, so nested sends stack up here.
  std::vector<MSG> current;  // messages being delivered, innermost last
};

// Never destroyed: window objects with static lifetime may still look their windows up at exit.
Registry& Reg() {
  static Registry* registry = new Registry;
  return *registry;
}

// Live handles, readable from any thread (PostMessage checks them).
struct LiveSet {
  std::mutex mutex;
  std::unordered_set<std::uintptr_t> handles;
};

LiveSet& Live() {
  static LiveSet* live = new LiveSet;  // other threads may still post while the program exits
  return *live;
}

// The handle's numeric value, used as the key in every map and set here.
std::uintptr_t Key(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }

// Class names are matched case-insensitively through this; a null name becomes the empty string,
// and the unsigned char cast keeps tolower defined for bytes above 127.
std::string Lower(const char* name) {
  std::string s(name ? name : "");
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Classes every program may create without registering: the window classes of the class library
// and the system control classes (their procedure is given later by the controls area).
void RegisterBuiltInClasses(Registry& reg) {
  // The control flag becomes builtIn: such classes cannot be unregistered and may receive a
  // procedure once through RegisterWindowClass. The Afx entries are not builtIn.
  struct BuiltIn { const char* name; UINT style; bool control; };
  static const BuiltIn kBuiltIns[] = {
      {"AfxWnd", CS_DBLCLKS, false}, {"AfxFrameOrView", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, false},
      {"AfxControlBar", CS_DBLCLKS, false}, {"AfxMDIFrame", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, false},
      {"AfxOleControl", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, false}, {"#32770", CS_DBLCLKS | CS_SAVEBITS, true},
      {"Button", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, true}, {"Edit", CS_DBLCLKS, true},
      {"Static", CS_DBLCLKS, true}, {"ListBox", CS_DBLCLKS, true}, {"ComboBox", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, true},
      {"ComboLBox", CS_DBLCLKS | CS_SAVEBITS, true}, {"ScrollBar", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, true},
      {"msctls_progress32", 0, true}, {"msctls_trackbar32", CS_DBLCLKS, true}, {"msctls_updown32", 0, true},
      {"msctls_statusbar32", CS_DBLCLKS, true}, {"SysListView32", CS_DBLCLKS, true}, {"SysHeader32", CS_DBLCLKS, true},
      {"SysTreeView32", CS_DBLCLKS, true}, {"SysTabControl32", CS_DBLCLKS, true}, {"tooltips_class32", CS_DBLCLKS | CS_SAVEBITS, true},
      {"ToolbarWindow32", CS_DBLCLKS, true}, {"SysIPAddress32", CS_DBLCLKS, true}, {"RichEdit20A", CS_DBLCLKS, true},
      {"SysAnimate32", 0, true}, {"ReBarWindow32", CS_DBLCLKS, true}, {"SysDateTimePick32", CS_DBLCLKS, true},
  };
  for (const BuiltIn& b : kBuiltIns) {
    auto cls = std::make_unique<WindowClass>();
    cls->name = b.name;
    cls->style = b.style;
    cls->builtIn = b.control;
    reg.classes[Lower(b.name)] = std::move(cls);
  }
}

Registry& RegWithClasses() {
  Registry& reg = Reg();
  // Built-in classes are added on the first class-related call; paths that use Reg() alone do not
  // trigger it.
  if (reg.classes.empty()) RegisterBuiltInClasses(reg);
  return reg;
}

// E.g. {0,0,10,10} and {5,5,20,20} give {5,5,10,10}; edges that only touch, {0,0,10,10} and
// {10,0,20,10}, give left == right, so out is zeroed and false returned.
bool Intersect(RECT& out, const RECT& a, const RECT& b) {
  out.left = std::max(a.left, b.left);
  out.top = std::max(a.top, b.top);
  out.right = std::min(a.right, b.right);
  out.bottom = std::min(a.bottom, b.bottom);
  if (out.left >= out.right || out.top >= out.bottom) {
    out = RECT{0, 0, 0, 0};
    return false;
  }
  return true;
}

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// An empty side is ignored, so an unset {0,0,0,0} does not stretch the result to the origin:
// {0,0,0,0} with {50,50,60,60} stays {50,50,60,60}.
RECT Union(const RECT& a, const RECT& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Fills defaults for CW_USEDEFAULT: cascade-free, at the screen's corner, three quarters of it.
void ApplyDefaultPlacement(CREATESTRUCT& cs) {
  SIZE screen = GetScreenSize();
  if (cs.x == CW_USEDEFAULT) {
    cs.x = 0;
    cs.y = 0;
  }
  // The x test also resets y, and the cx test also sets cy; on a 1920x1080 screen the default size
  // is 1440x810.
  if (cs.cx == CW_USEDEFAULT) {
    cs.cx = screen.cx * 3 / 4;
    cs.cy = screen.cy * 3 / 4;
  }
}

void LinkWindow(Registry& reg, WindowState& s) {
  if (s.parent) {
    // Callers make sure the parent exists before linking: CreateWindowState and Reparent both
    // check it.
    Find(s.parent)->children.push_back(s.hwnd);  // new children go to the bottom of the z-order
  } else {
    reg.topLevels.push_back(s.hwnd);
  }
}

void UnlinkWindow(Registry& reg, WindowState& s) {
  if (s.parent) {
    // The parent may already be gone while a tree is torn down, so a missing parent is skipped.
    if (WindowState* p = Find(s.parent)) std::erase(p->children, s.hwnd);
  } else {
    std::erase(reg.topLevels, s.hwnd);
  }
}

// Sends WM_DESTROY, destroys the children, sends WM_NCDESTROY, then forgets the window.
void DestroyTree(HWND hwnd);

// Clears shared focus, capture and active references, then removes the handle from the live set,
// map and slot before the state is freed. The object pointer and the top-level flag are read first
// because the state is gone after reset.
void ForgetWindow(HWND hwnd) {
  Registry& reg = Reg();
  WindowState* s = Find(hwnd);
  if (!s) return;
  RemoveWindowTimers(hwnd);
  if (!s->parent) Display().WindowDestroyed(hwnd);
  if (reg.focus == hwnd) reg.focus = nullptr;
  if (reg.capture == hwnd) {
    reg.capture = nullptr;
    Display().CaptureChanged(nullptr);
  }
  if (reg.active == hwnd) reg.active = nullptr;
  UnlinkWindow(reg, *s);
  {
    std::lock_guard lock(Live().mutex);
    Live().handles.erase(Key(hwnd));
  }
  // Moving ownership out keeps the state alive while its map entry and slot are cleared.
  std::unique_ptr<WindowState> owned = std::move(reg.windows[Key(hwnd)]);
  reg.windows.erase(Key(hwnd));
  reg.slots[(Key(hwnd) - kFirstHandle) / 2] = nullptr;
  if (owned->temporary) owned->temporary->m_hWnd = nullptr;
  CWnd* wnd = owned->wnd;
  bool topLevel = IsTopLevel(*owned);
  owned.reset();
  // Notified only after the window has left topLevels and the table.
  if (topLevel) TopLevelWindowsChanged();
  if (wnd) {
    wnd->m_hWnd = nullptr;
    wnd->PostNcDestroy();  // may delete wnd: nothing touches it afterwards
  }
}

// WM_DESTROY goes first and its handler may remove the window, hence the fresh lookup. Children
// are iterated over a copy because destroying each one unlinks it from s->children, and marking
// them destroying makes BeginDestroy refuse a second destroy from inside their handlers.
void DestroyTree(HWND hwnd) {
  Deliver(hwnd, WM_DESTROY, 0, 0);
  WindowState* s = Find(hwnd);
  if (!s) return;
  std::vector<HWND> children = s->children;
  for (HWND child : children) {
    WindowState* c = Find(child);
    if (c && !c->destroying) {
      c->destroying = true;
      DestroyTree(child);
    }
  }
  Deliver(hwnd, WM_NCDESTROY, 0, 0);
  ScrollBarTracker::Current().Forget(hwnd);
  ForgetWindow(hwnd);
}

}  // namespace

// Turns a handle into a slot index with no hashing: kFirstHandle + 6 is slot 3. Odd numbers,
// numbers below the start, null and numbers past the last slot all give nullptr.
WindowState* Find(HWND hwnd) {
  const std::uintptr_t number = Key(hwnd);
  if (number < kFirstHandle || (number & 1) != 0) return nullptr;
  const std::vector<WindowState*>& slots = Reg().slots;
  const std::uintptr_t slot = (number - kFirstHandle) / 2;
  return slot < slots.size() ? slots[slot] : nullptr;
}

// Only a top-level window (no WS_CHILD) that is disabled holds a close; it is flagged closeWaiting
// and true tells the caller to hold it.
bool HoldsCloseWhileDisabled(HWND hwnd) {
  WindowState* s = Find(hwnd);
  if (!s || (s->style & WS_CHILD) != 0 || (s->style & WS_DISABLED) == 0) return false;
  s->closeWaiting = true;
  return true;
}

// Guarded by the mutex, so it may be called from any thread, unlike Find.
bool IsLiveHandle(HWND hwnd) {
  std::lock_guard lock(Live().mutex);
  return Live().handles.count(Key(hwnd)) != 0;
}

// True for any number ever issued, even if that window has since been destroyed; IsLiveHandle
// answers whether it still exists.
bool IsOwnHandleNumber(HWND hwnd) {
  std::uintptr_t number = Key(hwnd);
  return number >= kFirstHandle && number < Reg().nextHandle && (number & 1) == 0;
}

const WindowClass* FindClass(const char* name) {
  Registry& reg = RegWithClasses();
  auto it = reg.classes.find(Lower(name));
  return it == reg.classes.end() ? nullptr : it->second.get();
}

bool IsTopLevel(const WindowState& s) { return s.parent == nullptr; }

// A null class name means "AfxWnd". A child needs an existing parent, or nullptr is returned
// before anything is registered. A window without WS_CHILD gets default placement and, unless
// WS_POPUP, a caption and WS_CLIPSIBLINGS.
HWND CreateWindowState(CREATESTRUCT cs, CWnd* wnd) {
  Registry& reg = RegWithClasses();
  const WindowClass* cls = FindClass(cs.lpszClass ? cs.lpszClass : "AfxWnd");
  if (!cls) return nullptr;
  bool child = (cs.style & WS_CHILD) != 0;
  if (child && !Find(cs.hwndParent)) return nullptr;
  if (!child) {
    ApplyDefaultPlacement(cs);
    if (!(cs.style & WS_POPUP)) cs.style |= WS_CAPTION | WS_CLIPSIBLINGS;
  }

  auto state = std::make_unique<WindowState>();
  WindowState& s = *state;
  s.hwnd = reinterpret_cast<HWND>(reg.nextHandle);
  reg.nextHandle += 2;
  s.windowClass = cls;
  s.proc = cls->proc;
  s.wnd = wnd;
  s.parent = child ? cs.hwndParent : nullptr;
  // Only a top-level window has an owner: hwndParent, if it is a window, raised to its own
  // top-level ancestor.
  s.owner = child ? nullptr : (Find(cs.hwndParent) ? cs.hwndParent : nullptr);
  if (s.owner) s.owner = GetAncestorTopLevel(s.owner);
  s.text = cs.lpszName ? cs.lpszName : "";
  // Visibility and the maximize/minimize flags are stripped here and applied by ShowWindow at the
  // end, so showing goes through the normal path.
  s.style = static_cast<DWORD>(cs.style) & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
  s.exStyle = cs.dwExStyle;
  // For a child, hMenu carries the control id rather than a menu.
  s.id = child ? static_cast<UINT>(reinterpret_cast<std::uintptr_t>(cs.hMenu)) : 0;
  s.menu = child ? nullptr : cs.hMenu;
  s.instance = cs.hInstance;
  // Negative widths or heights collapse to zero.
  s.rect = RECT{cs.x, cs.y, cs.x + std::max(cs.cx, 0), cs.y + std::max(cs.cy, 0)};
  s.order = reg.nextOrder++;
  HWND hwnd = s.hwnd;
  // The slot index matches (handle - kFirstHandle) / 2 only because every issued handle appends
  // exactly one slot, in order.
  reg.slots.push_back(&s);
  reg.windows[Key(hwnd)] = std::move(state);
  {
    std::lock_guard lock(Live().mutex);
    Live().handles.insert(Key(hwnd));
  }
  LinkWindow(reg, s);
  if (wnd) wnd->m_hWnd = hwnd;

  // WM_NCCREATE returning 0 or WM_CREATE returning -1 fails creation; DestroyWindow then runs the
  // usual destroy messages.
  if (!Deliver(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
      Deliver(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    ::DestroyWindow(hwnd);
    return nullptr;
  }
  // Any handler may destroy the window, so the window is looked up again after each delivery
  // below.
  WindowState* after = Find(hwnd);
  if (!after) return nullptr;
  RECT client = ClientRect(*after);
  // Sizes are truncated to 16 bits each by MAKELPARAM.
  Deliver(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  if (!Find(hwnd)) return nullptr;
  POINT origin{after->rect.left, after->rect.top};
  RECT insets = ClientInsets(*after);
  // Reports the client origin: a window at x 100 with a left inset of 8 reports 108.
  Deliver(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x + insets.left), static_cast<WORD>(origin.y + insets.top)));
  if (!Find(hwnd)) return nullptr;
  if (cs.style & WS_MAXIMIZE) {
    ::ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  } else if (cs.style & WS_VISIBLE) {
    ::ShowWindow(hwnd, SW_SHOW);
  }
  return Find(hwnd) ? hwnd : nullptr;
}

// Returns true only for the first call on a window, so a destroy already under way is not started
// again.
bool BeginDestroy(HWND hwnd) {
  WindowState* s = Find(hwnd);
  if (!s || s->destroying) return false;
  s->destroying = true;
  return true;
}

// Owned windows are collected first because destroying them edits topLevels. The window is looked
// up again afterwards since their handlers may have destroyed it.
void DestroyWindowState(HWND hwnd) {
  Registry& reg = Reg();
  // Owned pop-ups go first, as Windows destroys them before their owner.
  std::vector<HWND> owned;
  for (HWND top : reg.topLevels) {
    WindowState* t = Find(top);
    if (t && t->owner == hwnd) owned.push_back(top);
  }
  for (HWND o : owned) ::DestroyWindow(o);
  WindowState* s = Find(hwnd);
  if (!s) return;
  // A visible child leaves a hole in its parent, so that area of the parent is invalidated with
  // erase.
  if (s->parent && (s->style & WS_VISIBLE)) {
    RECT area = s->rect;
    InvalidateClient(s->parent, &area, true, false);
  }
  DestroyTree(hwnd);
}

// Rejects self-parenting, a new parent that is a descendant (found by walking up from newParent)
// and a new parent that does not exist. A null newParent makes the window top-level again.
bool Reparent(HWND hwnd, HWND newParent) {
  Registry& reg = Reg();
  WindowState* s = Find(hwnd);
  if (!s || newParent == hwnd) return false;
  for (WindowState* a = Find(newParent); a; a = Find(a->parent)) {
    if (a->hwnd == hwnd) return false;
  }
  if (newParent && !Find(newParent)) return false;
  // Becoming a child ends its own display window. Becoming top-level drops any old surface so
  // SurfaceOf builds one at the current size.
  if (!s->parent && newParent) Display().WindowDestroyed(hwnd);  // no longer shown on its own
  UnlinkWindow(reg, *s);
  s->parent = newParent;
  if (newParent) {
    s->style |= WS_CHILD;
    s->owner = nullptr;
  } else {
    s->style &= ~WS_CHILD;
    s->surface.reset();
  }
  LinkWindow(reg, *s);
  TopLevelWindowsChanged();
  return true;
}

std::vector<HWND> TopLevelWindows() { return Reg().topLevels; }

WindowState* TopLevelOf(HWND hwnd) {
  WindowState* s = Find(hwnd);
  while (s && s->parent) s = Find(s->parent);
  return s;
}

// True only if this window and every ancestor up to its top-level window are visible.
bool IsShowing(HWND hwnd) {
  for (WindowState* s = Find(hwnd); s; s = Find(s->parent)) {
    if (!(s->style & WS_VISIBLE)) return false;
    if (!s->parent) return true;
  }
  return false;
}

// Like IsShowing, but a disabled window anywhere on the chain also refuses input.
bool TakesInput(HWND hwnd) {
  for (WindowState* s = Find(hwnd); s; s = Find(s->parent)) {
    if (!(s->style & WS_VISIBLE) || (s->style & WS_DISABLED)) return false;
    if (!s->parent) return true;
  }
  return false;
}

// Scans top-levels from the most recently linked, skipping except and those not taking input. It
// returns the first whose owner chain reaches owner.
HWND AnsweringFor(HWND owner, HWND except) {
  const std::vector<HWND>& tops = Reg().topLevels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    WindowState* s = Find(*it);
    if (*it == except || !s || !TakesInput(*it)) continue;
    // Owned through a dialog of the owner's (a question asked from within a dialog) counts too.
    for (HWND up = s->owner; up; up = Find(up) ? Find(up)->owner : nullptr)
      if (up == owner) return *it;
  }
  return nullptr;
}

// The menu bar counts only for a top-level window that has a menu.
RECT ClientInsets(const WindowState& s) {
  RECT r = NonClientInsets(s.style, s.exStyle, IsTopLevel(s) && s.menu != nullptr);
  // Scroll bars take client space but are not part of a window's adjustment.
  if (s.style & WS_VSCROLL) r.right += ::GetSystemMetrics(SM_CXVSCROLL);
  if (s.style & WS_HSCROLL) r.bottom += ::GetSystemMetrics(SM_CYHSCROLL);
  return r;
}

// Always origin-based; e.g. a 400x300 window with insets 8,30,8,8 gives {0,0,384,262}, and insets
// larger than the window give zero size.
RECT ClientRect(const WindowState& s) {
  RECT in = ClientInsets(s);
  LONG w = std::max<LONG>(0, (s.rect.right - s.rect.left) - in.left - in.right);
  LONG h = std::max<LONG>(0, (s.rect.bottom - s.rect.top) - in.top - in.bottom);
  return RECT{0, 0, w, h};
}

// Position within the top-level surface: the parent's client origin plus this window's rect. With
// the top-level insets at (8,30) and a child at (10,20), this is (18,50).
POINT WindowOriginInTop(const WindowState& s) {
  if (IsTopLevel(s)) return POINT{0, 0};
  const WindowState* p = Find(s.parent);
  POINT base = p ? ClientOriginInTop(*p) : POINT{0, 0};
  return POINT{base.x + s.rect.left, base.y + s.rect.top};
}

POINT ClientOriginInTop(const WindowState& s) {
  POINT w = WindowOriginInTop(s);
  RECT in = ClientInsets(s);
  return POINT{w.x + in.left, w.y + in.top};
}

// Created lazily and resized to the window rect on every call, so callers always get a surface of
// the current size.
Surface* SurfaceOf(WindowState& top) {
  int w = top.rect.right - top.rect.left;
  int h = top.rect.bottom - top.rect.top;
  if (!top.surface) {
    top.surface = std::make_unique<Surface>(std::max(w, 0), std::max(h, 0));
  } else if (top.surface->width != w || top.surface->height != h) {
    top.surface->Resize(w, h);
  }
  return top.surface.get();
}

// The area is clipped to the client rect, and an area entirely outside leaves the window
// unchanged. Erase stays set once requested until validation clears it.
void InvalidateClient(HWND hwnd, const RECT* rect, bool erase, bool children) {
  WindowState* s = Find(hwnd);
  if (!s) return;
  RECT client = ClientRect(*s);
  RECT area = client;
  if (rect && !Intersect(area, *rect, client)) return;
  s->invalid = Union(s->invalid, area);
  s->erase = s->erase || erase;
  (void)children;
  // Parents paint under their children here, so whatever a parent repaints its children repaint
  // too: that is the whole invalid rectangle, which spans the gaps between separate areas.
  const RECT repainted = s->invalid;
  for (HWND child : s->children) {
    WindowState* c = Find(child);
    if (!c) continue;
    RECT overlap;
    if (!Intersect(overlap, repainted, c->rect)) continue;
    // Overlap is in the parent's client coordinates, as is c->rect; subtracting the child's
    // position and insets moves it into the child's client coordinates.
    RECT in = ClientInsets(*c);
    RECT local{overlap.left - c->rect.left - in.left, overlap.top - c->rect.top - in.top,
               overlap.right - c->rect.left - in.left, overlap.bottom - c->rect.top - in.top};
    InvalidateClient(child, &local, erase, true);
  }
  // Wakes the loop so the pending paint is found.
  WakeLoop();
}

// A null rect validates everything.
void ValidateClient(HWND hwnd, const RECT* rect) {
  WindowState* s = Find(hwnd);
  if (!s) return;
  if (!rect) {
    s->invalid = RECT{0, 0, 0, 0};
    s->erase = false;
    return;
  }
  RECT& inv = s->invalid;
  // A bounding rectangle can only shrink where the validated part spans it fully.
  bool spansX = rect->left <= inv.left && rect->right >= inv.right;
  bool spansY = rect->top <= inv.top && rect->bottom >= inv.bottom;
  if (spansX && spansY) {
    inv = RECT{0, 0, 0, 0};
    s->erase = false;
  } else if (spansX && rect->top <= inv.top && rect->bottom > inv.top) {
    inv.top = rect->bottom;
  } else if (spansX && rect->bottom >= inv.bottom && rect->top < inv.bottom) {
    inv.bottom = rect->top;
  } else if (spansY && rect->left <= inv.left && rect->right > inv.left) {
    inv.left = rect->right;
  } else if (spansY && rect->right >= inv.right && rect->left < inv.right) {
    inv.right = rect->left;
  }
  if (Empty(inv)) inv = RECT{0, 0, 0, 0};
}

namespace {

// A hidden or redraw-off window hides its whole subtree from painting. A window paints before its
// children, and the message is stamped with the current tick count.
bool FindPaintIn(HWND hwnd, MSG* msg) {
  WindowState* s = Find(hwnd);
  if (!s || !(s->style & WS_VISIBLE) || !s->redraw) return false;
  if (!Empty(s->invalid)) {
    *msg = MSG{hwnd, WM_PAINT, 0, 0, GetTickCount(), {0, 0}};
    return true;
  }
  // Bottom of the z-order first, so windows on top paint last.
  for (auto it = s->children.rbegin(); it != s->children.rend(); ++it) {
    if (FindPaintIn(*it, msg)) return true;
  }
  return false;
}

}  // namespace

// With a filter, nothing is found unless the filtered window shows all the way up; otherwise the
// top-levels are tried in linked order.
bool FindPaintMessage(HWND filter, MSG* msg) {
  if (filter) return IsShowing(filter) && FindPaintIn(filter, msg);
  for (HWND top : Reg().topLevels) {
    if (FindPaintIn(top, msg)) return true;
  }
  return false;
}

// An unknown handle returns 0 without being recorded. Pop's destructor removes the record on every
// exit path, exceptions included. The hook is used only for windows bound to an object, then the
// object, then the class procedure, then the default.
LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowState* s = Find(hwnd);
  if (!s) return 0;
  Registry& reg = Reg();
  reg.current.push_back(MSG{hwnd, message, wParam, lParam, 0, reg.cursor});
  struct Pop {
    ~Pop() { Reg().current.pop_back(); }
  } pop;
  if (s->wnd && s->hook) return s->hook(hwnd, message, wParam, lParam);
  if (s->wnd) return s->wnd->WindowProc(message, wParam, lParam);
  if (s->proc) return s->proc(hwnd, message, wParam, lParam);
  return ::DefWindowProc(hwnd, message, wParam, lParam);
}

// Routes like Deliver but skips the hook and does not record a current message.
LRESULT ObjectProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowState* s = Find(hwnd);
  if (!s) return 0;
  if (s->wnd) return s->wnd->WindowProc(message, wParam, lParam);
  return s->proc ? s->proc(hwnd, message, wParam, lParam) : ::DefWindowProc(hwnd, message, wParam, lParam);
}

// Points into the message stack, so it is only good until that stack changes again.
const MSG* CurrentMessage() {
  Registry& reg = Reg();
  return reg.current.empty() ? nullptr : &reg.current.back();
}

// These return references so callers set the shared state directly; ForgetWindow clears the first
// three when their window goes away.
HWND& FocusHandle() { return Reg().focus; }
HWND& CaptureHandle() { return Reg().capture; }
HWND& ActiveHandle() { return Reg().active; }
POINT& CursorPosition() { return Reg().cursor; }
std::optional<RECT>& CursorClip() { return Reg().cursorClip; }

// Right and bottom are exclusive: with a clip of {0,0,100,50}, the point (150,-5) becomes (99,0).
POINT ClampToCursorClip(POINT point) {
  const std::optional<RECT>& clip = Reg().cursorClip;
  if (!clip) return point;
  point.x = std::max(clip->left, std::min(point.x, clip->right - 1));
  point.y = std::max(clip->top, std::min(point.y, clip->bottom - 1));
  return point;
}
// Masking keeps any int inside the 256 flags.
bool& KeyDownState(int virtualKey) { return Reg().keys[virtualKey & 0xFF]; }

// Class registration.
bool RegisterWindowClass(const WNDCLASS& wc) {
  Registry& reg = RegWithClasses();
  if (!wc.lpszClassName || !*wc.lpszClassName) return false;
  std::string key = Lower(wc.lpszClassName);
  auto it = reg.classes.find(key);
  if (it != reg.classes.end()) {
    WindowClass& existing = *it->second;
    if (!existing.builtIn || existing.procSet) return false;
    existing.proc = wc.lpfnWndProc;
    existing.procSet = wc.lpfnWndProc != nullptr;
    existing.style = wc.style;
    if (wc.hCursor) existing.cursor = wc.hCursor;
    if (wc.hbrBackground) existing.background = wc.hbrBackground;
    return true;
  }
  auto cls = std::make_unique<WindowClass>();
  cls->name = wc.lpszClassName;
  cls->style = wc.style;
  cls->proc = wc.lpfnWndProc;
  cls->instance = wc.hInstance;
  cls->icon = wc.hIcon;
  cls->cursor = wc.hCursor;
  cls->background = wc.hbrBackground;
  reg.classes[key] = std::move(cls);
  return true;
}

// Fails for unknown or builtIn classes and while any window still uses the class; the Afx classes
// are not builtIn, so they can be removed.
bool UnregisterWindowClass(const char* name) {
  Registry& reg = RegWithClasses();
  auto it = reg.classes.find(Lower(name));
  if (it == reg.classes.end() || it->second->builtIn) return false;
  for (auto& [key, state] : reg.windows) {
    if (state->windowClass == it->second.get()) return false;  // still in use
  }
  reg.classes.erase(it);
  return true;
}

// Sorted by creation number, which is unique per window, so the handle never decides the order.
std::vector<HWND> AllWindowsInOrder() {
  std::vector<std::pair<std::uint64_t, HWND>> all;
  for (auto& [key, s] : Reg().windows) all.emplace_back(s->order, s->hwnd);
  std::sort(all.begin(), all.end());
  std::vector<HWND> out;
  for (auto& p : all) out.push_back(p.second);
  return out;
}

}  // namespace platform::detail
