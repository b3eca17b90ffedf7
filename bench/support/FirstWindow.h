#pragma once
// A program's start as a person sees it: the program is started on an X server, and a watcher of
// its own on that server times, from just before the exec, the first window of the program that
// the server maps (menus and other override-redirect windows aside) and the moment the pictures the
// program put there have covered all of it. The server's own background fill at the map is not the
// program's picture: it is left out.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

extern char** environ;

namespace benchsupport {

struct FirstWindowTimes {
  double mappedMs{0};   // exec to the first window mapped
  double paintedMs{0};  // exec to the program's pictures covering that window
  bool ok{false};
};

namespace firstwindow {

struct Watched {
  Window window{0};
  Damage damage{0};
  bool mapped{false};
  bool fillSeen{false};  // the server's background fill at the map, or a map before the watch began
  int width{0};
  int height{0};
  Region painted{nullptr};
};

// Whether window's MapNotify already waits in the watcher's queue (without taking it out).
inline bool MapQueued(::Display* display, Window window) {
  struct Probe {
    Window window;
    bool seen;
  } probe{window, false};
  XEvent ignored;
  XCheckIfEvent(
      display, &ignored,
      [](::Display*, XEvent* e, XPointer arg) -> Bool {
        auto* p = reinterpret_cast<Probe*>(arg);
        if (e->type == MapNotify && e->xmap.window == p->window) p->seen = true;
        return False;
      },
      reinterpret_cast<XPointer>(&probe));
  return probe.seen;
}

inline pid_t Spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                   const std::string& folder) {
  std::vector<std::string> env = environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    const bool overridden = std::any_of(env.begin(), env.end(), [&](const std::string& own) {
      return own.compare(0, name.size() + 1, name + "=") == 0;
    });
    if (!overridden) env.push_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = command;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

inline void Stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return;
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace firstwindow

// Starts command on display (environment adds to or replaces this process's variables; the
// program runs in folder), times its first window, then ends it. Not ok when the server has no
// damage reports or the window was not covered within timeoutMs.
inline FirstWindowTimes TimeFirstWindow(const std::string& display, const std::vector<std::string>& command,
                                        std::vector<std::string> environment, const std::string& folder,
                                        int timeoutMs = 10000) {
  using Clock = std::chrono::steady_clock;
  FirstWindowTimes times;
  ::Display* watcher = XOpenDisplay(display.c_str());
  if (!watcher) return times;
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(watcher, &damageEvent, &damageError)) {
    XCloseDisplay(watcher);
    return times;
  }
  // The program's input-only windows take no damage object, and a window may go before its
  // watch is set: such refusals are no fault of the watch.
  const auto previousHandler = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  XSelectInput(watcher, DefaultRootWindow(watcher), SubstructureNotifyMask);
  XSync(watcher, False);
  environment.push_back("DISPLAY=" + display);
  std::vector<firstwindow::Watched> windows;
  const auto find = [&](Window w) -> firstwindow::Watched* {
    for (auto& watched : windows)
      if (watched.window == w) return &watched;
    return nullptr;
  };
  const Clock::time_point begun = Clock::now();
  const pid_t pid = firstwindow::Spawn(command, environment, folder);
  const auto since = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - begun).count(); };
  firstwindow::Watched* first = nullptr;
  while (pid > 0 && !times.ok && since() < timeoutMs) {
    if (!XPending(watcher)) {
      pollfd p{ConnectionNumber(watcher), POLLIN, 0};
      ::poll(&p, 1, 50);
      if (!XPending(watcher)) continue;
    }
    XEvent e;
    XNextEvent(watcher, &e);
    if (e.type == CreateNotify && !e.xcreatewindow.override_redirect) {
      firstwindow::Watched w;
      w.window = e.xcreatewindow.window;
      w.width = e.xcreatewindow.width;
      w.height = e.xcreatewindow.height;
      w.damage = XDamageCreate(watcher, w.window, XDamageReportRawRectangles);
      w.painted = XCreateRegion();
      XSync(watcher, False);
      // Mapped before the watch began: its fill was never reported.
      w.fillSeen = firstwindow::MapQueued(watcher, w.window);
      windows.push_back(w);
    } else if (e.type == ConfigureNotify) {
      if (auto* w = find(e.xconfigure.window)) {
        w->width = e.xconfigure.width;
        w->height = e.xconfigure.height;
      }
    } else if (e.type == MapNotify) {
      if (auto* w = find(e.xmap.window); w && !first) {
        w->mapped = true;
        first = w;
        times.mappedMs = since();
      }
    } else if (e.type == damageEvent + XDamageNotify) {
      const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
      auto* w = find(d.drawable);
      if (!w || w != first) continue;
      if (!w->fillSeen) {
        w->fillSeen = true;
        continue;
      }
      XRectangle area{d.area.x, d.area.y, d.area.width, d.area.height};
      XUnionRectWithRegion(&area, w->painted, w->painted);
      if (XRectInRegion(w->painted, 0, 0, static_cast<unsigned>(w->width), static_cast<unsigned>(w->height)) ==
          RectangleIn) {
        times.paintedMs = since();
        times.ok = true;
      }
    }
  }
  firstwindow::Stop(pid);
  for (auto& w : windows) XDestroyRegion(w.painted);
  XCloseDisplay(watcher);  // the damage objects go with the connection
  XSetErrorHandler(previousHandler);
  return times;
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Starts program 20 times on an X server of its own, all with one fresh PLATFORM_HOME (what the
// first start keeps there, the others find), each iteration one start; manual time is exec to the
// first map. Counters: the medians of exec to map and to the full first picture, and the figures
// of the first start alone. files (name and contents) are written into that home, which is also
// the folder the program starts in, before the first start.
inline void RunProgramStarts(benchmark::State& state, const std::string& program,
                             std::vector<std::string> environment,
                             const std::vector<std::pair<std::string, std::string>>& files = {}) {
  platform::testing::PrivateXvfb server;
  if (server.Name().empty()) return state.SkipWithError("no Xvfb could start");
  char home[] = "/tmp/first-window-bench-XXXXXX";
  if (!::mkdtemp(home)) return state.SkipWithError("no folder for the program");
  environment.push_back(std::string("PLATFORM_HOME=") + home);
  // What a person who has used the program has in the folder it starts in.
  for (const auto& [name, contents] : files) std::ofstream(std::string(home) + "/" + name, std::ios::binary) << contents;
  std::vector<double> mapped, painted;
  for (auto _ : state) {
    const FirstWindowTimes times = TimeFirstWindow(server.Name(), {program}, environment, home);
    if (!times.ok) {
      state.SkipWithError("the program's first window was not shown in full");
      break;
    }
    state.SetIterationTime(times.mappedMs / 1000.0);
    mapped.push_back(times.mappedMs);
    painted.push_back(times.paintedMs);
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  if (mapped.empty()) return;
  state.counters["map_ms"] = Median(mapped);
  state.counters["paint_ms"] = Median(painted);
  state.counters["first_start_map_ms"] = mapped.front();
  state.counters["first_start_paint_ms"] = painted.front();
}

}  // namespace benchsupport
