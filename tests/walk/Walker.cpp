/*
 * Runs the walk from a periodic timer on the program's own message loop, while a second thread
 * watches that the loop keeps ticking. Start installs the timer and the static current walker.
 * Each tick first waits for the world to be prepared. After that it times an X round trip, lets
 * the last step settle, waits for the world's server output, runs every check and takes one step,
 * from the replay or the seeded source. The loop thread and the watch thread share the last tick's
 * time and processor time, and either one ends the process through Fail.
 */
#include "walk/Walker.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/display.h"
#include "platform/messageloop.h"
#include "platform/windows.h"

namespace walk {
namespace {

// A step is followed by two idle ticks, so the next step comes on the third tick, about 90 ms
// later.
constexpr UINT kTickMs = 30;
// Ticks a step is given before the next one: the program reads the X server's events and
// handles them before the walk looks again.
constexpr int kSettleTicks = 2;
// Ticks the walk waits at most for the server's queued records to go out.
constexpr int kMostServerWaitTicks = 400;

using Clock = std::chrono::steady_clock;

// The walker the static timer callback forwards to. Start sets it; the destructor clears it only
// if it still points at that walker.
Walker*& Current() {
  static Walker* current = nullptr;
  return current;
}
// Keeps stdout lines from the loop and watch threads apart, and guards m_taken while a step is
// recorded or printed.
std::mutex& OutputLock() {
  static std::mutex lock;
  return lock;
}

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}
// Processor time of the whole process in milliseconds. Set against wall time, it tells a spinning
// program from one that waits.
long long ProcessorMs() {
  timespec spent{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
  return static_cast<long long>(spent.tv_sec) * 1000 + spent.tv_nsec / 1000000;
}
// Processor time at the last tick, read by the watch thread.
std::atomic<long long>& ProcessorAtTick() {
  static std::atomic<long long> spent{0};
  return spent;
}

// Scans /proc/self/status for the VmRSS field, given in kB, and returns whole megabytes; 0 when
// the field is not found.
long ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb / 1024;
    }
  return 0;
}

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Say(const std::string& line) {
  const std::lock_guard<std::mutex> hold(OutputLock());
  std::fprintf(stdout, "walk: %s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

// The source draws from the person's kinds followed by the world's server kinds. The seeded source
// is advanced past the skipped steps so the numbering continues. A replay starts at its own first
// step.
Walker::Walker(World& world, Options options)
    : m_world(world),
      m_options(std::move(options)),
      m_person(m_options.display, world.BoardClass(),
               [&world](HWND board, std::uint32_t arg) { return world.BoardPoint(board, arg); },
               [&world](Person& person) { return world.LogIn(person); }),
      m_source(m_options.seed, [&world] {
        std::vector<WeightedKind> kinds = Person::Kinds();
        for (const WeightedKind& kind : world.ServerKinds()) kinds.push_back(kind);
        return kinds;
      }()) {
  if (m_options.replay) return;
  for (int i = 0; i < m_options.skip; ++i) m_source.Next();
  m_next = static_cast<std::size_t>(m_options.skip);
}

// Stops and joins the watch thread before the members it reads are destroyed.
Walker::~Walker() {
  m_stopWatch = true;
  if (m_watch.joinable()) m_watch.join();
  if (Current() == this) Current() = nullptr;
}

void Walker::Start() {
  Current() = this;
  m_prepareBegin = Clock::now();
  m_lastTickMs = NowMs();
  ProcessorAtTick() = ProcessorMs();
  ::SetTimer(nullptr, 0, kTickMs, &Walker::Tick);
  m_watch = std::thread([this] { Watch(); });
  Say("seed " + std::to_string(m_options.seed) + (m_options.replay ? " (a replay)" : ""));
}

int Walker::Finish() {
  m_stopWatch = true;
  if (m_watch.joinable()) m_watch.join();
  // Reports the step number reached when the loop ended before the walk did; returns 0 in either
  // case.
  if (!m_done) Say("the program ended after step " + std::to_string(m_options.skip + m_taken.size()));
  return 0;
}

void Walker::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (Walker* walker = Current()) walker->OnTick();
}

void Walker::OnTick() {
  m_lastTickMs = NowMs();
  // Stamped at the start of each tick, including the ticks spent preparing, so the watch thread
  // measures its gap from here.
  ProcessorAtTick() = ProcessorMs();
  if (m_done) return;
  if (!m_prepared) {
    if (m_world.Prepare(m_person)) {
      m_prepared = true;
      m_begin = Clock::now();
      CheckFiles();  // the files as the walk begins
      Say("begins");
    } else if (Clock::now() - m_prepareBegin > std::chrono::seconds(90)) {
      Fail("the walk could not begin: the program never got ready", 3);
    }
    return;
  }
  const auto before = Clock::now();
  // Sync waits for the X server, so its duration measures the round trip; a round trip over
  // answerMs ends the walk with code 4.
  platform::display::Sync();
  const auto roundTrip = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before).count();
  if (roundTrip > m_options.answerMs) Fail("an X round trip took " + std::to_string(roundTrip) + " ms", 4);
  if (m_settleTicks > 0) {
    --m_settleTicks;
    return;
  }
  // Counts ticks spent waiting for the world's server; after 400 (about 12 seconds) the step goes
  // ahead anyway. Being a thread_local static, the counter belongs to the thread, not to the
  // walker.
  static thread_local int serverWait = 0;
  if (!m_world.Settled() && ++serverWait < kMostServerWaitTicks) return;
  serverWait = 0;
  CheckAll();
  TakeStep();
}

// A replay runs in order until it is used up. Otherwise a positive seconds bounds the walk by time
// and steps is ignored; else steps bounds the count, skipped steps included. With steps 200 and
// skip 50, this run takes 150.
std::optional<Step> Walker::NextStep() {
  if (m_options.replay) {
    if (m_next >= m_options.replay->size()) return std::nullopt;
    return (*m_options.replay)[m_next++];
  }
  const bool timeUp = m_options.seconds > 0 && Clock::now() - m_begin > std::chrono::seconds(m_options.seconds);
  const bool stepsDone = m_options.seconds <= 0 && static_cast<int>(m_next) >= m_options.steps;
  if (timeUp || stepsDone) return std::nullopt;
  ++m_next;
  return m_source.Next();
}

void Walker::TakeStep() {
  const std::optional<Step> step = NextStep();
  // The end of the walk exits the process at once with code 0, so the program's own shutdown never
  // runs.
  if (!step) {
    m_done = true;
    Say("done after " + std::to_string(m_taken.size()) + " steps");
    std::fflush(nullptr);
    ::_exit(0);
  }
  {
    const std::lock_guard<std::mutex> hold(OutputLock());
    m_taken.push_back(*step);
    // Recorded for every step so CheckFiles can look back over the last three; server steps count
    // as not writing.
    m_recentPersonWrites.push_back(Person::Does(step->kind) && Person::MayWriteFiles(step->kind));
    if (!Person::Does(step->kind)) ++m_serverSteps;
  }
  const std::string number = std::to_string(m_options.skip + m_taken.size());
  Say("step " + number + " " + step->kind + ":" + std::to_string(step->arg));
  // Set before acting, because Act may run the loop, and ticks inside it must see the settle
  // count.
  m_settleTicks = kSettleTicks;
  // The action may run the loop itself (text an input method commits is handled at once), and
  // the ticks it runs take the steps after this one.
  const std::string done =
      Person::Does(step->kind) ? m_person.Act(step->kind, step->arg) : m_world.ServerAct(step->kind, step->arg);
  Say("  " + number + ": " + (done.empty() ? "nothing to act on" : done));
}

void Walker::CheckAll() {
  const long resident = ResidentMb();
  if (resident > m_options.memoryMb)
    Fail("resident memory is " + std::to_string(resident) + " MB, above " + std::to_string(m_options.memoryMb), 3);
  const std::string files = CheckFiles();
  if (!files.empty()) Fail(files, 3);
  const std::string world = m_world.Check();
  if (!world.empty()) Fail(world, 3);
  // Each dialog on screen, with the server's steps taken when it was first seen.
  for (HWND top : Person::TopLevels()) m_dialogsSeen.emplace(top, m_serverSteps);
  // Destroyed windows are dropped, so a handle reused later starts afresh.
  std::erase_if(m_dialogsSeen, [](const auto& seen) { return !::IsWindow(seen.first); });
  const std::string twice = Person::DialogOpenTwice([this](HWND open) {
    const auto seen = m_dialogsSeen.find(open);
    // The open dialog counts as served when it was first seen before a later server step; a window
    // never seen counts as not served.
    return seen != m_dialogsSeen.end() && seen->second < m_serverSteps;
  });
  if (!twice.empty()) Fail(twice, 3);
}

// Takes a snapshot of the folder's files, mapping relative path to contents. A file may only grow
// by appending: one that is shorter, or whose old bytes differ, is reported, and so is a removed
// file. New files are never a problem.
std::string Walker::CheckFiles() {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> now;
  std::error_code error;
  const fs::path root(m_options.folder);
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    // 4u << 20 is 4 MiB; larger files and any that give an error are skipped.
    if (!it->is_regular_file(error) || it->file_size(error) > (4u << 20)) continue;
    const std::string relative = fs::relative(it->path(), root, error).string();
    // The walk's own files, and what the platform keeps of its own (the registry, the lists of
    // windows other programs find).
    if (relative.rfind("walk-", 0) == 0 || relative == "home/registry.txt" || relative.rfind("home/windows/", 0) == 0)
      continue;
    now[relative] = Contents(it->path());
  }
  // A file may be rewritten or removed by a save or delete of the person's, just taken.
  bool personMayWrite = false;
  // The last three steps, or fewer at the start: with 5 recorded, indices 2 to 4.
  for (std::size_t i = m_recentPersonWrites.size() >= 3 ? m_recentPersonWrites.size() - 3 : 0;
       i < m_recentPersonWrites.size(); ++i)
    personMayWrite |= m_recentPersonWrites[i];
  std::string problem;
  if (!personMayWrite) {
    for (const auto& [name, before] : m_files) {
      const auto found = now.find(name);
      if (found == now.end()) {
        problem = name + " was removed without the person's saying so";
      } else if (found->second.size() < before.size() || found->second.compare(0, before.size(), before) != 0) {
        problem = name + " was rewritten without the person's saying so (" + std::to_string(before.size()) +
                  " bytes before, " + std::to_string(found->second.size()) + " after)";
      }
      if (!problem.empty()) break;
    }
  }
  // The snapshot is replaced even when a change was excused, so the next check compares against
  // the new contents.
  m_files = std::move(now);
  return problem;
}

// Prints the reason and every step taken, then exits with code without unwinding.
void Walker::Fail(const std::string& reason, int code) {
  {
    const std::lock_guard<std::mutex> hold(OutputLock());
    std::fprintf(stdout, "walk: FAILED after step %zu: %s\nwalk: steps: %s\n", m_taken.size(), reason.c_str(),
                 Text(m_taken).c_str());
    std::fflush(stdout);
  }
  ::_exit(code);
}

// Every 100 ms, the walk fails when the last tick is older than answerMs and processor time ran
// for over half the gap, or older than blockedMs in any case. With the defaults, a 3000 ms gap
// with 2000 ms of processor time fails, while the same gap with 100 ms does not.
void Walker::Watch() {
  while (!m_stopWatch) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const long long gap = NowMs() - m_lastTickMs;
    const long long busy = ProcessorMs() - ProcessorAtTick();
    // A program that spins without taking its loop's timers, or waits on something for long.
    if ((gap > m_options.answerMs && busy > gap / 2) || gap > m_options.blockedMs)
      Fail("the program did not answer for " + std::to_string(gap) + " ms (" + std::to_string(busy) +
               " ms of processor time meanwhile)",
           4);
  }
}

}  // namespace walk
