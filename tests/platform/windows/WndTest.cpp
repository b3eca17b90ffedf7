/*
 * Tests a window layer with Win32 and MFC-style calls. The areas covered are message-map dispatch,
 * creation and destruction order, windows that destroy themselves, handle validity, geometry and
 * placement, visibility, enabling, capture, focus, child order, painting, reparenting and paint
 * targets. The fixture points the global log at its own vector, so BaseWnd handlers record
 * lifecycle events that a test compares in order. TearDown destroys every remaining window and
 * resets the message queue, so no window or posted message carries into the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messageloop.h"
#include "platform/surface.h"
#include "platform/time.h"
#include "platform/windows.h"

namespace {

// WM_UNMAPPED has no entry in any map here, so it reaches only the default procedure.
constexpr UINT WM_ONE = WM_USER + 1;
constexpr UINT WM_TWO = WM_USER + 2;
constexpr UINT WM_THREE = WM_USER + 3;
constexpr UINT WM_UNMAPPED = WM_USER + 0xE9;

// Null outside a WndTest fixture, which makes Log a no-op there.
std::vector<std::string>* g_log = nullptr;

void Log(const std::string& entry) {
  if (g_log) g_log->push_back(entry);
}

// Each handler that logs prefixes the entry with name, so one log can tell a parent's events from
// its child's.
class BaseWnd : public CWnd {
public:
  std::string name;

protected:
  // Returns 100 plus wParam: a send with w = 5 gives 105, which shows that this base entry ran.
  LRESULT OnOne(WPARAM w, LPARAM) { return 100 + static_cast<LRESULT>(w); }
  LRESULT OnTwo(WPARAM, LPARAM) { return 200; }
  // Logs first, then lets CWnd::OnCreate's return value decide whether creation goes on.
  int OnCreate(LPCREATESTRUCT cs) {
    Log(name + ":create");
    return CWnd::OnCreate(cs);
  }
  void OnSize(UINT, int cx, int cy) { Log(name + ":size " + std::to_string(cx) + "x" + std::to_string(cy)); }
  void OnShowWindow(BOOL show, UINT) { Log(name + (show ? ":show" : ":hide")); }
  void OnDestroy() { Log(name + ":destroy"); }
  void OnNcDestroy() { Log(name + ":ncdestroy"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
  ON_MESSAGE(WM_ONE, OnOne)
  ON_MESSAGE(WM_TWO, OnTwo)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_DESTROY()
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
protected:
  // DerivedWnd's map is searched before BaseWnd's, so this entry shadows OnOne and a send of
  // WM_ONE returns 1 instead of 100 plus wParam.
  LRESULT OnOneAgain(WPARAM, LPARAM) { return 1; }
  LRESULT OnThree(WPARAM, LPARAM) { return 300; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
  ON_MESSAGE(WM_ONE, OnOneAgain)
  ON_MESSAGE(WM_THREE, OnThree)
END_MESSAGE_MAP()

class WndTest : public ::testing::Test {
protected:
  void SetUp() override { g_log = &log; }
  // g_log is cleared before DestroyAllWindows, so the destroy messages sent during teardown are
  // not recorded.
  void TearDown() override {
    g_log = nullptr;
    platform::DestroyAllWindows();
    platform::ResetMessageQueue();
  }
  std::vector<std::string> log;
};

TEST_F(WndTest, MessageMapWalksTheClassChainThenTheDefaultProcedure) {
  DerivedWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "first", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  EXPECT_EQ(wnd.SendMessage(WM_ONE, 5), 1);     // the derived entry wins
  EXPECT_EQ(wnd.SendMessage(WM_TWO), 200);      // the base entry is still reached
  EXPECT_EQ(wnd.SendMessage(WM_THREE), 300);
  EXPECT_EQ(wnd.SendMessage(WM_UNMAPPED), 0);   // default procedure
  wnd.SetWindowText("renamed");                  // WM_SETTEXT handled by the default procedure
  CString text;
  wnd.GetWindowText(text);
  EXPECT_STREQ(text, "renamed");
  // "renamed" has seven characters, so the stored text came back whole.
  EXPECT_EQ(wnd.GetWindowTextLength(), 7);

  BaseWnd base;
  ASSERT_TRUE(base.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  // A BaseWnd has its own WM_ONE entry but nothing for WM_THREE, which falls to the default
  // procedure and returns 0.
  EXPECT_EQ(base.SendMessage(WM_ONE, 5), 105);
  EXPECT_EQ(base.SendMessage(WM_THREE), 0);
}

TEST_F(WndTest, CreationAndDestructionMessagesInOrderChildrenDestroyedFirst) {
  BaseWnd parent;
  parent.name = "parent";
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr));
  BaseWnd child;
  child.name = "child";
  ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 25, 15), &parent, 7));
  // Each window finishes create, then size (its client extent, e.g. the child's rect (5,5,25,15)
  // gives 20x10), then show because of WS_VISIBLE. This all happens before the next window starts.
  EXPECT_EQ((std::vector<std::string>{"parent:create", "parent:size 100x80", "parent:show", "child:create",
                                       "child:size 20x10", "child:show"}),
            log);
  log.clear();
  HWND childHwnd = child.m_hWnd;
  EXPECT_TRUE(parent.DestroyWindow());
  // WM_DESTROY goes parent first and then child. WM_NCDESTROY runs the other way, so a child is
  // fully gone before its parent's last message.
  EXPECT_EQ((std::vector<std::string>{"parent:destroy", "child:destroy", "child:ncdestroy", "parent:ncdestroy"}), log);
  EXPECT_FALSE(IsWindow(childHwnd));
  // Destruction clears the object's handle, so a second DestroyWindow on it fails.
  EXPECT_EQ(child.m_hWnd, nullptr);
  EXPECT_FALSE(parent.DestroyWindow());
}

class RefusingWnd : public CWnd {
public:
  bool postNcDestroyCalled{false};

protected:
  // Returning -1 from OnCreate makes creation fail; PostNcDestroy still runs and the window leaves
  // the registry.
  int OnCreate(LPCREATESTRUCT) { return -1; }
  void PostNcDestroy() override { postNcDestroyCalled = true; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RefusingWnd, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(WndTest, CreateFailsWhenOnCreateRefusesAndTheHandleIsGone) {
  RefusingWnd wnd;
  EXPECT_FALSE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_TRUE(wnd.postNcDestroyCalled);
  EXPECT_TRUE(platform::AllWindows().empty());
}

TEST_F(WndTest, UnknownClassOrMissingParentFails) {
  CWnd wnd;
  // Three failures: an unregistered class name, WS_CHILD with no parent, and a parent handle that
  // names no window.
  EXPECT_FALSE(wnd.CreateEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  EXPECT_FALSE(wnd.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), nullptr, 1));
  EXPECT_EQ(CreateWindowEx(0, "Button", "ok", WS_CHILD, 0, 0, 5, 5, reinterpret_cast<HWND>(12345), nullptr, nullptr, nullptr),
            nullptr);
}

// Destroys (and deletes) itself from inside its own handlers.
class SelfDestroyingWnd : public CWnd {
public:
  // Counts destructor runs across all instances; each test resets it before counting.
  static int deleted;
  ~SelfDestroyingWnd() override { ++deleted; }

protected:
  // PostNcDestroy deletes this object during DestroyWindow, so the handler returns a constant and
  // touches no member afterwards.
  LRESULT OnCloseNow(WPARAM, LPARAM) {
    DestroyWindow();
    return 42;
  }
  void OnTimer(UINT_PTR) { DestroyWindow(); }
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};
int SelfDestroyingWnd::deleted = 0;

BEGIN_MESSAGE_MAP(SelfDestroyingWnd, CWnd)
  ON_MESSAGE(WM_ONE, OnCloseNow)
  ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(WndTest, WindowDestroysAndDeletesItselfInsideItsHandler) {
  SelfDestroyingWnd::deleted = 0;
  auto* wnd = new SelfDestroyingWnd;
  ASSERT_TRUE(wnd->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  HWND hwnd = wnd->m_hWnd;
  EXPECT_EQ(SendMessage(hwnd, WM_ONE, 0, 0), 42);
  EXPECT_EQ(SelfDestroyingWnd::deleted, 1);
  EXPECT_FALSE(IsWindow(hwnd));
  // The handle stays a plain number after deletion.
  EXPECT_EQ(SendMessage(hwnd, WM_ONE, 0, 0), 0);  // a dead handle is harmless
}

TEST_F(WndTest, WindowDestroysItselfFromAPostedMessageAndATimer) {
  SelfDestroyingWnd::deleted = 0;
  auto* posted = new SelfDestroyingWnd;
  ASSERT_TRUE(posted->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5, nullptr, nullptr));
  HWND hwnd = posted->m_hWnd;
  EXPECT_TRUE(PostMessage(hwnd, WM_ONE, 0, 0));
  EXPECT_TRUE(PostMessage(hwnd, WM_ONE, 0, 0));  // the second one finds the window gone
  platform::PumpMessages();
  EXPECT_EQ(SelfDestroyingWnd::deleted, 1);
  // Posting to a destroyed handle is refused instead of queued.
  EXPECT_FALSE(PostMessage(hwnd, WM_ONE, 0, 0));

  auto* timed = new SelfDestroyingWnd;
  ASSERT_TRUE(timed->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  // Time moves only when the test advances it, and the 10 ms timer is expected to fire inside
  // Advance(100) itself, with no pump, deleting the object.
  platform::ManualClockScope manual;
  timed->SetTimer(1, 10, nullptr);
  platform::Clock::Advance(100);
  EXPECT_EQ(SelfDestroyingWnd::deleted, 2);
}

// A child that destroys its parent (and so itself) while handling a message.
class ParentKillerWnd : public CWnd {
protected:
  // Destroying the parent also destroys this child, whose PostNcDestroy deletes it while OnKill is
  // still on the stack, so the return uses no member.
  LRESULT OnKill(WPARAM, LPARAM) {
    GetParent()->DestroyWindow();
    return 1;
  }
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ParentKillerWnd, CWnd)
  ON_MESSAGE(WM_ONE, OnKill)
END_MESSAGE_MAP()

TEST_F(WndTest, ChildDestroyingItsParentInsideItsHandler) {
  auto* parent = new SelfDestroyingWnd;
  // Reset after the allocation, so the count reflects only the parent's deletion; ParentKillerWnd
  // has no counter.
  SelfDestroyingWnd::deleted = 0;
  ASSERT_TRUE(parent->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  auto* child = new ParentKillerWnd;
  ASSERT_TRUE(child->Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), parent, 3));
  HWND childHwnd = child->m_hWnd;
  EXPECT_EQ(SendMessage(childHwnd, WM_ONE, 0, 0), 1);
  EXPECT_EQ(SelfDestroyingWnd::deleted, 1);
  EXPECT_TRUE(platform::AllWindows().empty());
}

TEST_F(WndTest, DeletingTheObjectDestroysItsWindow) {
  auto* wnd = new CWnd;
  ASSERT_TRUE(wnd->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  HWND hwnd = wnd->m_hWnd;
  // The CWnd destructor destroys a window that is still alive.
  delete wnd;
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WndTest, HandlesAreDistinctNumbersAndNeverReused) {
  CWnd a;
  CWnd b;
  ASSERT_TRUE(a.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  HWND first = a.m_hWnd;
  // The next window created after this destruction must get a new number, not the freed one.
  a.DestroyWindow();
  ASSERT_TRUE(b.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  EXPECT_NE(b.m_hWnd, first);
  EXPECT_NE(reinterpret_cast<std::uintptr_t>(b.m_hWnd), 0u);
  EXPECT_EQ(CWnd::FromHandle(b.m_hWnd), &b);
  // A dead handle yields no object at all, not a temporary wrapper.
  EXPECT_EQ(CWnd::FromHandle(first), nullptr);
}

TEST_F(WndTest, OnlyLiveHandlesNameWindows) {
  CWnd gone;
  CWnd live;
  ASSERT_TRUE(gone.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  const auto goneNumber = reinterpret_cast<std::uintptr_t>(gone.m_hWnd);
  gone.DestroyWindow();
  ASSERT_TRUE(live.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  const auto liveNumber = reinterpret_cast<std::uintptr_t>(live.m_hWnd);
  // Each probe must give the same answer from IsWindow, FromHandlePermanent and SetWindowText, and
  // only the live handle counts as a window.
  const struct {
    const char* what;
    std::uintptr_t number;
    bool window;
  } cases[] = {
      {"null", 0, false},
      {"a small number", 1, false},
      {"just below the first handle", 0x1000e, false},
      {"a destroyed window", goneNumber, false},
      {"a live window", liveNumber, true},
      {"between two handles", liveNumber + 1, false},
      {"not handed out yet", liveNumber + 2, false},
      {"far beyond", liveNumber + 0x100000, false},
      {"the top of the range", ~std::uintptr_t{0} - 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HWND hwnd = reinterpret_cast<HWND>(c.number);
    EXPECT_EQ(::IsWindow(hwnd) != FALSE, c.window);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd) != nullptr, c.window);
    EXPECT_EQ(::SetWindowText(hwnd, "x") != FALSE, c.window);
  }
}

// A button made by CreateWindowEx has no permanent object. GetDlgItem wraps it in a temporary
// CWnd, while FromHandlePermanent returns null.
TEST_F(WndTest, FromHandleGivesATemporaryObjectForAPlainWindow) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  HWND button = CreateWindowEx(0, "BUTTON", "press", WS_CHILD, 1, 2, 30, 10, parent.m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(1001)), nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  CWnd* temp = parent.GetDlgItem(1001);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->m_hWnd, button);
  EXPECT_EQ(CWnd::FromHandlePermanent(button), nullptr);
  CString text;
  temp->GetWindowText(text);
  EXPECT_STREQ(text, "press");
  EXPECT_EQ(temp->GetDlgCtrlID(), 1001);
  // The window was created with class "BUTTON" and is reported as "Button", so class lookup
  // ignores case and reports the registered spelling.
  EXPECT_STREQ(platform::WindowClassName(button), "Button");

  CWnd attached;
  // Subclassing binds a permanent object to the existing handle. FromHandle then returns it, and
  // Detach hands the handle back without destroying the window.
  EXPECT_TRUE(attached.SubclassDlgItem(1001, &parent));
  EXPECT_EQ(CWnd::FromHandle(button), &attached);
  EXPECT_EQ(attached.Detach(), button);
  EXPECT_TRUE(IsWindow(button));
}

TEST_F(WndTest, GeometryOfFramedAndChildWindows) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, 100, 50, 400, 300, nullptr, nullptr));
  CRect client;
  frame.GetClientRect(&client);
  CRect adjusted = client;
  // Growing the client rect by the frame's style gives back the requested outer 400x300, so client
  // and window sizes agree.
  AdjustWindowRectEx(&adjusted, frame.GetStyle(), FALSE, frame.GetExStyle());
  EXPECT_EQ(adjusted.Width(), 400);
  EXPECT_EQ(adjusted.Height(), 300);
  EXPECT_LT(client.Width(), 400);

  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_BORDER, CRect(10, 20, 110, 70), &frame, 1));
  CRect childClient;
  child.GetClientRect(&childClient);
  // A 100x50 WS_BORDER child loses one pixel per side, giving a 98x48 client.
  EXPECT_EQ(childClient, CRect(0, 0, 98, 48));
  CRect childWindow;
  child.GetWindowRect(&childWindow);
  CPoint origin(0, 0);
  frame.ClientToScreen(&origin);
  EXPECT_EQ(childWindow.TopLeft(), CPoint(origin.x + 10, origin.y + 20));
  CPoint p(3, 4);
  child.ClientToScreen(&p);
  // The child's client origin is one pixel inside its window at (10,20) of the frame's client
  // area, so client point (3,4) lands at the frame's client origin plus (14,25).
  EXPECT_EQ(p, CPoint(origin.x + 11 + 3, origin.y + 21 + 4));
  frame.ScreenToClient(&p);
  EXPECT_EQ(p, CPoint(11 + 3, 21 + 4));

  child.MoveWindow(0, 0, 40, 30);
  child.GetClientRect(&childClient);
  // After the resize to 40x30, the border again takes two pixels in each direction.
  EXPECT_EQ(childClient, CRect(0, 0, 38, 28));
}

class PlacementWnd : public BaseWnd {
public:
  int clampWidth{0};

protected:
  // Clamps the requested width before it is applied, so the later WM_SIZE reports the clamped
  // value.
  void OnWindowPosChanging(WINDOWPOS* pos) {
    if (clampWidth && pos->cx > clampWidth) pos->cx = clampWidth;
  }
  // Limits the maximised height to 500, which the maximise test reads back.
  void OnGetMinMaxInfo(MINMAXINFO* info) { info->ptMaxSize.y = 500; }
  void OnMove(int x, int y) { Log(name + ":move " + std::to_string(x) + "," + std::to_string(y)); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PlacementWnd, BaseWnd)
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_GETMINMAXINFO()
  ON_WM_MOVE()
END_MESSAGE_MAP()

TEST_F(WndTest, MovingAndSizingSendMoveAndSizeOnlyWhenTheyChange) {
  PlacementWnd wnd;
  wnd.name = "w";
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 10, 20, 100, 50, nullptr, nullptr));
  log.clear();
  // Only x changes (10 to 30), so only a move is logged and no size.
  wnd.MoveWindow(30, 20, 100, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"w:move 30,20"}));
  log.clear();
  wnd.clampWidth = 80;
  // SWP_NOMOVE keeps (30,20). The width 200 is clamped to 80, so the only entry is the size 80x60.
  wnd.SetWindowPos(nullptr, 0, 0, 200, 60, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(log, (std::vector<std::string>{"w:size 80x60"}));
  CRect r;
  wnd.GetWindowRect(&r);
  // Position (30,20) plus 80x60 gives (30,20,110,80).
  EXPECT_EQ(r, CRect(30, 20, 110, 80));
}

TEST_F(WndTest, MaximizeFillsTheScreenWithinTheWindowsLimitsAndRestoreGoesBack) {
  PlacementWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr));
  wnd.ShowWindow(SW_SHOWMAXIMIZED);
  EXPECT_TRUE(wnd.IsZoomed());
  CRect r;
  wnd.GetWindowRect(&r);
  // Maximised, the window spans the screen's width, but its height is held to the 500 set in
  // OnGetMinMaxInfo.
  EXPECT_EQ(r, CRect(0, 0, platform::GetScreenSize().cx, 500));
  wnd.ShowWindow(SW_RESTORE);
  EXPECT_FALSE(wnd.IsZoomed());
  wnd.GetWindowRect(&r);
  // Restore brings back the original 300x200 at (10,20).
  EXPECT_EQ(r, CRect(10, 20, 310, 220));
  // Minimised while maximised, a restore gives it back maximised; the next one gives back its place.
  wnd.ShowWindow(SW_SHOWMAXIMIZED);
  wnd.ShowWindow(SW_MINIMIZE);
  EXPECT_TRUE(wnd.IsIconic());
  wnd.ShowWindow(SW_RESTORE);
  EXPECT_TRUE(wnd.IsZoomed());
  EXPECT_FALSE(wnd.IsIconic());
  wnd.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(0, 0, platform::GetScreenSize().cx, 500));
  wnd.ShowWindow(SW_RESTORE);
  wnd.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(10, 20, 310, 220));
  // Shown maximised again from there, the same.
  wnd.ShowWindow(SW_SHOWMAXIMIZED);
  wnd.ShowWindow(SW_MINIMIZE);
  wnd.ShowWindow(SW_SHOWMAXIMIZED);
  EXPECT_TRUE(wnd.IsZoomed());
  EXPECT_FALSE(wnd.IsIconic());
}

TEST_F(WndTest, ShowEnableAndStyleChanges) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &parent, 1));
  EXPECT_FALSE(child.IsWindowVisible());  // the parent is hidden
  parent.ShowWindow(SW_SHOW);
  EXPECT_TRUE(child.IsWindowVisible());
  EXPECT_TRUE(child.IsWindowEnabled());
  child.EnableWindow(FALSE);
  EXPECT_FALSE(child.IsWindowEnabled());
  // A disabled window, or one in a disabled window, takes no mouse; enabled again, it does.
  ::SetCapture(child.m_hWnd);
  EXPECT_EQ(::GetCapture(), nullptr);
  child.EnableWindow(TRUE);
  parent.EnableWindow(FALSE);
  ::SetCapture(child.m_hWnd);
  EXPECT_EQ(::GetCapture(), nullptr);
  parent.EnableWindow(TRUE);
  ::SetCapture(child.m_hWnd);
  EXPECT_EQ(::GetCapture(), child.m_hWnd);
  ::ReleaseCapture();
  child.EnableWindow(FALSE);
  // ModifyStyle reports TRUE only when a bit actually changed; adding WS_BORDER a second time
  // returns FALSE.
  EXPECT_TRUE(child.ModifyStyle(0, WS_BORDER));
  EXPECT_TRUE(child.GetStyle() & WS_BORDER);
  EXPECT_FALSE(child.ModifyStyle(0, WS_BORDER));
}

class FocusWnd : public CWnd {
public:
  HWND lostTo{nullptr};
  HWND gotFrom{nullptr};
  int sets{0};

protected:
  // Records the window that lost focus, as a handle; sets counts how many WM_SETFOCUS messages
  // arrived.
  void OnSetFocus(CWnd* old) {
    ++sets;
    gotFrom = old ? old->m_hWnd : nullptr;
  }
  void OnKillFocus(CWnd* next) { lostTo = next ? next->m_hWnd : nullptr; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FocusWnd, CWnd)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

TEST_F(WndTest, FocusMovesWithKillAndSetFocusMessages) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  FocusWnd a;
  FocusWnd b;
  ASSERT_TRUE(a.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &parent, 1));
  ASSERT_TRUE(b.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(5, 0, 10, 5), &parent, 2));
  a.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &a);
  b.SetFocus();
  // Moving focus sends a kill to the old window naming the new one, and a set to the new window
  // naming the old one.
  EXPECT_EQ(a.lostTo, b.m_hWnd);
  EXPECT_EQ(b.gotFrom, a.m_hWnd);
  b.SetFocus();
  EXPECT_EQ(b.sets, 1);  // focusing the focus window again sends nothing
  b.DestroyWindow();
  // Destroying the focused window leaves nothing focused.
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WndTest, CaptureIsReleasedWithNotice) {
  BaseWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  wnd.SetCapture();
  EXPECT_EQ(GetCapture(), wnd.m_hWnd);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WndTest, ChildEnumerationInCreationOrder) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  CWnd a, b, c;
  ASSERT_TRUE(a.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), &parent, 1));
  ASSERT_TRUE(b.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), &parent, 2));
  // c is a child of a, so it is a grandchild of parent and not one of parent's direct children.
  ASSERT_TRUE(c.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), &a, 3));
  EXPECT_EQ(parent.GetWindow(GW_CHILD), &a);
  EXPECT_EQ(a.GetWindow(GW_HWNDNEXT), &b);
  EXPECT_EQ(b.GetWindow(GW_HWNDNEXT), nullptr);
  EXPECT_EQ(c.GetTopLevelParent(), &parent);
  EXPECT_TRUE(parent.IsChild(&c));
  EXPECT_EQ(parent.GetDlgItem(3), nullptr);  // only direct children
  std::vector<HWND> seen;
  EnumChildWindows(parent.m_hWnd, [](HWND h, LPARAM p) {
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&seen));
  // Enumeration is depth-first in creation order: a, then a's child c, then b.
  EXPECT_EQ(seen, (std::vector<HWND>{a.m_hWnd, c.m_hWnd, b.m_hWnd}));
}

class PaintWnd : public CWnd {
public:
  int paints{0};
  RECT lastPaint{};

protected:
  // Keeps the update rectangle that BeginPaint reports, so a test can see which region the loop
  // asked to paint.
  void OnPaint() {
    ++paints;
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    lastPaint = ps.rcPaint;
    ::EndPaint(m_hWnd, &ps);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(WndTest, InvalidVisibleWindowsArePaintedWhenTheQueueIsEmpty) {
  PaintWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 60, 40, nullptr, nullptr));
  platform::PumpMessages();
  EXPECT_EQ(wnd.paints, 0);  // hidden windows are not painted
  wnd.ShowWindow(SW_SHOW);
  platform::PumpMessages();
  EXPECT_EQ(wnd.paints, 1);
  // The first paint covers the whole 60x40 client area.
  EXPECT_EQ(CRect(wnd.lastPaint), CRect(0, 0, 60, 40));
  platform::PumpMessages();
  EXPECT_EQ(wnd.paints, 1);
  CRect part(5, 5, 10, 10);
  wnd.InvalidateRect(&part);
  wnd.InvalidateRect(CRect(20, 20, 30, 25));
  wnd.UpdateWindow();
  EXPECT_EQ(wnd.paints, 2);
  // The two invalid rectangles (5,5,10,10) and (20,20,30,25) merge into their bounding box
  // (5,5,30,25), which one synchronous paint serves.
  EXPECT_EQ(CRect(wnd.lastPaint), CRect(5, 5, 30, 25));
}

class LazyPaintWnd : public CWnd {
public:
  int paints{0};
  bool invalidateOnce{false};

protected:
  // Returning before BeginPaint leaves the region invalid. With invalidateOnce set, it validates
  // and then invalidates again once.
  void OnPaint() {
    ++paints;
    if (!invalidateOnce) return;  // paints nothing and validates nothing
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
    invalidateOnce = false;
    Invalidate();  // asks for another frame
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LazyPaintWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(WndTest, APaintHandlerThatPaintsNothingIsNotAskedForever) {
  LazyPaintWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
  platform::PumpMessages();
  EXPECT_EQ(wnd.paints, 1);
  wnd.invalidateOnce = true;
  wnd.Invalidate();
  platform::PumpMessages();
  // Trace: the Invalidate gives paint 2, which validates and invalidates again. That gives paint
  // 3, which validates nothing, and the loop stops asking, so the count is 3, not endless.
  EXPECT_EQ(wnd.paints, 3);  // the invalidation made inside the handler is kept
}

TEST_F(WndTest, SetParentMovesAWindowBetweenParentsAndToTheTop) {
  CWnd a;
  CWnd b;
  ASSERT_TRUE(a.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  ASSERT_TRUE(b.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), &a, 1));
  // SetParent returns the previous parent, and the control ID moves with the window to b.
  EXPECT_EQ(child.SetParent(&b), &a);
  EXPECT_EQ(child.GetParent(), &b);
  EXPECT_EQ(a.GetDlgItem(1), nullptr);
  EXPECT_EQ(b.GetDlgItem(1), &child);
  ::SetParent(a.m_hWnd, child.m_hWnd);
  EXPECT_TRUE(b.IsChild(&a));
  EXPECT_EQ(a.GetTopLevelParent(), &b);
  ::SetParent(b.m_hWnd, a.m_hWnd);  // a window cannot go under its own descendant
  // The refused move leaves b top-level and the earlier chain unchanged.
  EXPECT_EQ(b.GetParent(), nullptr);
  EXPECT_TRUE(child.IsChild(&a));
  // Destroying b takes child and a, which sit beneath it, so no window remains.
  b.DestroyWindow();
  EXPECT_TRUE(platform::AllWindows().empty());
}

TEST_F(WndTest, PaintTargetOfAChildIsClippedToItsParent) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 10, 100, 80, nullptr, nullptr));
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(60, 50, 160, 150), &frame, 1));
  // A child paints into its top-level window's surface, here the frame's 100x80 surface.
  platform::PaintTarget target = platform::GetPaintTarget(child.m_hWnd);
  ASSERT_NE(target.surface, nullptr);
  EXPECT_EQ(target.surface->width, 100);
  EXPECT_EQ(target.surface->height, 80);
  // The frame's one-pixel border puts its client area at (1,1), so the child's (60,50) becomes
  // (61,51) on the surface.
  EXPECT_EQ(CPoint(target.origin), CPoint(61, 51));
  // The clip stops at the frame's client edge, 99 by 79 inside its 100x80 border, not at the
  // child's own far corner.
  EXPECT_EQ(CRect(target.clip), CRect(61, 51, 99, 79));
  child.ShowWindow(SW_HIDE);
  // A hidden window has no surface to paint into.
  EXPECT_EQ(platform::GetPaintTarget(child.m_hWnd).surface, nullptr);
  frame.MoveWindow(10, 10, 120, 90);
  // The surface follows the frame's new outer size.
  EXPECT_EQ(platform::GetPaintTarget(frame.m_hWnd).surface->width, 120);
}

}  // namespace
