// The real `client` program under a window manager (openbox, as ./setup installs it): maximised
// by the manager's button, Full Screen (F11) twice gives the viewer back maximised at the very
// place it had, its right border on the screen; restored then, F11 twice gives back its own place.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ChildProcess.h"
#include "support/ProgramOnScreenTest.h"
#include "support/ProgramScreen.h"
#include "support/WindowManagerOnServer.h"

namespace {

using testsupport::ChildProcess;
using testsupport::ScreenPlace;

class ClientFullScreenProgramX11Test : public testsupport::ProgramOnScreenTest {};

TEST_F(ClientFullScreenProgramX11Test, FullScreenTwiceGivesBackTheMaximisedOrTheOwnPlace) {
  testsupport::WindowManagerOnServer manager(DisplayName());
  if (!manager.Problem().empty()) GTEST_SKIP() << manager.Problem();
  testsupport::ProgramScreen& screen = Screen();
  ChildProcess client({CLIENT_PROGRAM_PATH}, testsupport::OnScreenEnvironment(DisplayName(), Home()), Folder(),
                      Folder() + "/client.log");
  ASSERT_TRUE(client.Started());
  // No relay server is configured: the viewer says so, and is then alone on the screen.
  Window frame = 0;
  bool told = false;
  ASSERT_TRUE(ChildProcess::WaitUntil([&] {
    // The manager frames the windows: they are found among those it took in.
    const testsupport::XErrorsIgnored windowsMayGo(manager.Connection());
    bool asking = false;
    for (Window shown : manager.Clients()) {
      if (screen.ClassOf(shown) == "PlatformMessageBox") {
        screen.Key(shown, XK_Return);
        told = asking = true;
      } else if (screen.Title(shown) == "Ondrivo Client") {
        frame = shown;
      }
    }
    return frame && told && !asking && manager.Managed(frame);
  }, 30000)) << client.Output();
  auto maximized = [&] { return manager.Has(frame, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT"); };
  auto full = [&] { return manager.Has(frame, "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"); };
  // Where the frame is once the manager has handled all that was asked of it.
  auto settled = [&] {
    ScreenPlace place;
    EXPECT_TRUE(manager.Settled(frame, [] {}, &place));
    return place;
  };
  const ScreenPlace own = settled();
  manager.SetMaximized(frame, true);
  ASSERT_TRUE(ChildProcess::WaitUntil([&] { return maximized() && !(manager.ShownAt(frame) == own); }, 15000));
  const ScreenPlace whole = settled();
  // Minimised by the manager and brought back, the viewer is still maximised for what follows.
  XIconifyWindow(manager.Connection(), frame, DefaultScreen(manager.Connection()));
  XSync(manager.Connection(), False);
  ASSERT_TRUE(ChildProcess::WaitUntil([&] { return manager.WmState(frame) == IconicState; }, 15000));
  manager.Activate(frame);
  ASSERT_TRUE(ChildProcess::WaitUntil(
      [&] { return manager.WmState(frame) == NormalState && maximized() && manager.ShownAt(frame) == whole; }, 15000));
  struct Case {
    const char* what;
    ScreenPlace place;
    bool maximized;
  };
  for (const Case& c : {Case{"maximised", whole, true}, Case{"restored", own, false}}) {
    SCOPED_TRACE(c.what);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      // A person's key goes to the window the manager has focused, which it may take away while it
      // changes the window's state.
      const auto press = [&] {
        ASSERT_TRUE(ChildProcess::WaitUntil([&] { return manager.Focused(frame); }, 15000));
        screen.Key(frame, XK_F11);
      };
      press();
      ASSERT_TRUE(ChildProcess::WaitUntil(full, 15000)) << client.Output();
      // The last time the viewer falls behind the manager as it leaves full screen: it reads the
      // manager's reports only after the manager's button has restored it.
      ASSERT_TRUE(ChildProcess::WaitUntil([&] { return manager.Focused(frame); }, 15000));
      const bool behind = c.maximized && round == 1 && manager.Hold(true);
      screen.Key(frame, XK_F11);
      if (behind) {
        ASSERT_TRUE(ChildProcess::WaitUntil(
            [&] { return manager.StateAsked(frame, "_NET_WM_STATE_MAXIMIZED_VERT"); }, 15000));
        client.Hold(true);
        manager.Hold(false);
      }
      EXPECT_TRUE(ChildProcess::WaitUntil(
          [&] { return !full() && maximized() == c.maximized && manager.ShownAt(frame) == c.place; }, 15000))
          << "back at " << manager.ShownAt(frame).x << "," << manager.ShownAt(frame).y << " "
          << manager.ShownAt(frame).width << "x" << manager.ShownAt(frame).height << ", before " << c.place.x << ","
          << c.place.y << " " << c.place.width << "x" << c.place.height << (maximized() ? ", maximised" : "")
          << (full() ? ", full screen" : "") << "\n" << client.Output();
    }
    // Restored by the manager's button for the next case.
    if (c.maximized) {
      manager.SetMaximized(frame, false);
      ASSERT_TRUE(ChildProcess::WaitUntil([&] { return !maximized() && manager.ShownAt(frame) == own; }, 15000))
          << "at " << manager.ShownAt(frame).x << "," << manager.ShownAt(frame).y << " " << manager.ShownAt(frame).width
          << "x" << manager.ShownAt(frame).height << (maximized() ? ", maximised" : "") << "\n"
          << client.Output();
      client.Hold(false);
    }
  }
  client.Stop();
}

}  // namespace
