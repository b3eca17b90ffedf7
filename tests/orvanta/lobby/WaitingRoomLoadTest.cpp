// A server streaming valid records as fast as the socket takes them, every write cut at a random
// place, into a waiting room whose chat box is full: every record is handled, memory stays put,
// and a chat line typed meanwhile goes out while the stream goes on. ORVANTA_LOAD_SECONDS sets how
// long the stream runs (a few seconds by default; the figures of a release build come from a longer run).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "LobbyPeerFixture.h"
#include "peers/orvanta/RecordFlood.h"

namespace {

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

int LoadSeconds() {
  const char* text = std::getenv("ORVANTA_LOAD_SECONDS");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 3;
}

using Clock = std::chrono::steady_clock;

class WaitingRoomLoadTest : public LobbyPeerTest {
protected:
  // Runs the loop until condition holds, looking at it after every message: under a flood the
  // loop never runs dry, so a pump that waits for that would never look. A timer ticks when
  // nothing comes.
  bool PumpWhileFlooded(const std::function<bool()>& condition, int timeoutMs) {
    CWnd tick;
    tick.CreateEx(0, nullptr, "tick", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr);
    ::SetTimer(tick.m_hWnd, 1, 20, nullptr);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Looked at every 10 ms: reading the peer's records after every message would keep its
    // thread from reading what the frame sends. Between looks the last answer stands, since the
    // loop asks again before it ends.
    Clock::time_point looked{};
    bool held = false;
    platform::RunModalLoop([&] {
      const Clock::time_point now = Clock::now();
      if (now - looked >= std::chrono::milliseconds(10)) {
        looked = now;
        held = condition();
      }
      return held || now >= deadline;
    });
    ::KillTimer(tick.m_hWnd, 1);
    tick.DestroyWindow();
    return condition();
  }
};

}  // namespace

TEST_F(WaitingRoomLoadTest, AFullSpeedStreamIsHandledWholeWhileTheChatLineTypedGoesOutAtOnce) {
  EnterWaitingRoom();
  peer.NoReply(1, 13);
  const int fd = peer.ShareConnection();
  ASSERT_GE(fd, 0);
  const long before = ResidentKiB();
  long most = before;
  const Clock::time_point start = Clock::now();
  // Chat lines and, every 50 records, a memo notice, which the frame answers with a memo
  // request: the server counts them.
  const auto lineOf = [](long n) { return "line " + std::to_string(n) + " of a busy waiting room, long enough to wrap"; };
  RecordFlood flood(fd, [&](long n) {
    if (n % 50 == 0) return GameServerPeer::Record(1, 15, "|1|");
    return GameServerPeer::Record(3, 4, "|R2|x|u" + std::to_string(n % 97) + "|a|b|" + lineOf(n) + "|");
  }, 55);

  // Half way, a person types a line in the chat input and presses Enter.
  PumpWhileFlooded([&] {
    most = std::max(most, ResidentKiB());
    return Clock::now() - start >= std::chrono::milliseconds(LoadSeconds() * 500);
  }, LoadSeconds() * 1000);
  EXPECT_GE(ChatBox().GetLength(), 30000) << "the chat box is full by now";
  CWnd* input = view->GetDlgItem(CTirvoDListView::kChatInput);
  ASSERT_NE(input, nullptr);
  const std::size_t beforeTyping = peer.RecordCount();
  input->SetWindowText("typed under load");
  const Clock::time_point typed = Clock::now();
  MSG enter{input->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_TRUE(view->PreTranslateMessage(&enter));
  const auto typedLine = [&] {
    const std::vector<PeerRecord> records = peer.Records();
    for (std::size_t i = beforeTyping; i < records.size(); ++i)
      if (records[i].Is(3, 4)) return records[i].payload;
    return std::string();
  };
  // The stream goes on until it is stopped below, so a line starved by it would never go out.
  // How soon it goes out is a figure for the benchmarks: a loaded machine makes any bound here flaky.
  ASSERT_TRUE(PumpWhileFlooded([&] { return !typedLine().empty(); }, 10000));
  const auto latency = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - typed);
  EXPECT_FALSE(flood.Finished());
  EXPECT_EQ(typedLine(), "|R2|typed under load|");

  PumpWhileFlooded([&] {
    most = std::max(most, ResidentKiB());
    return Clock::now() - start >= std::chrono::seconds(LoadSeconds());
  }, LoadSeconds() * 1000 + 1000);
  flood.Stop();
  ASSERT_TRUE(PumpWhileFlooded([&] { return flood.Finished(); }, 10000));
  const long sent = flood.Records();
  const long notices = sent / 50;
  const long lastLine = sent % 50 == 0 ? sent - 1 : sent;
  // Every notice sent was answered, and the last chat line sent is the box's last.
  auto answers = [&] {
    long count = 0;
    for (const PeerRecord& r : peer.Records()) count += r.Is(1, 13) ? 1 : 0;
    return count;
  };
  EXPECT_TRUE(PumpWhileFlooded([&] { return answers() == notices; }, 60000)) << answers() << " of " << notices;
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const std::string box = ChatBox().str();
  EXPECT_EQ(box.substr(box.rfind(']', box.size() - 3) + 1), lineOf(lastLine) + "\r\n");
#ifndef __SANITIZE_ADDRESS__
  // (The address sanitizer keeps freed memory aside for a while: there the figure says nothing.)
  EXPECT_LT(most, 2 * before) << "resident KiB at the start " << before;
#endif
  std::printf("waiting-room load: %ld records in %.1f s (%.0f/s), resident %ld -> %ld KiB, typed line out in %lld ms\n",
              sent, seconds, sent / seconds, before, most, static_cast<long long>(latency.count()));
}
