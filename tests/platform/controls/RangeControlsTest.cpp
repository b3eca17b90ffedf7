#include "platform/controls.h"

#include <vector>

#include "ControlHost.h"
#include "platform/testinput.h"

namespace {

using controls_test::ControlTest;
namespace input = platform::input;

// Records the scroll codes a slider sends.
class ScrollHost : public controls_test::ControlHost {
public:
  std::vector<std::pair<UINT, int>> scrolls;  // code, position read at that moment
  CSliderCtrl* slider{nullptr};
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_HSCROLL && slider && reinterpret_cast<HWND>(lParam) == slider->m_hWnd) {
      scrolls.emplace_back(LOWORD(wParam), slider->GetPos());
      return 0;
    }
    return ControlHost::WindowProc(message, wParam, lParam);
  }
};

class RangeControlsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
  }
  void TearDown() override {
    platform::DestroyAllWindows();
    platform::ResetMessageQueue();
  }
  ScrollHost host;
};

// The thumb is dragged from where it is gripped; a click beside it on the channel moves one page
// toward the pointer, as the system's trackbar does, whatever the distance.
TEST_F(RangeControlsTest, SliderDragsByItsThumbAndPagesOnItsChannel) {
  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(0, 0, 210, 30), &host, 80));
  host.slider = &slider;
  slider.SetRange(0, 20);
  slider.SetPos(5);
  EXPECT_TRUE(host.scrolls.empty());  // programmatic moves are silent
  input::Drag(host.m_hWnd, CPoint(55, 15), CPoint(205, 15));  // the thumb spans 50 to 60
  ASSERT_GE(host.scrolls.size(), 2u);
  EXPECT_EQ(host.scrolls.back(), std::make_pair(TB_ENDTRACK, 20));
  EXPECT_EQ(slider.GetPos(), 20);
  host.scrolls.clear();
  slider.SetFocus();
  input::PressKey(VK_LEFT);
  ASSERT_EQ(host.scrolls.size(), 2u);
  EXPECT_EQ(host.scrolls[0], std::make_pair(TB_LINEUP, 19));
  EXPECT_EQ(host.scrolls[1].first, TB_ENDTRACK);
  slider.SetPos(99);
  EXPECT_EQ(slider.GetPos(), 20);

  // Each click: from a position, at a point (the thumb is 10 wide over 200 points of channel),
  // with a page size chosen or the range's fifth (4); the position after, and the code told
  // before the release's TB_ENDTRACK.
  const struct {
    int from;
    int x;
    int page;
    int to;
    UINT code;
  } clicks[] = {
      {10, 20, 0, 6, TB_PAGEUP},       // far left of the thumb: one page, not to the pointer
      {10, 98, 0, 6, TB_PAGEUP},       // just left of it
      {6, 200, 0, 10, TB_PAGEDOWN},    // right of it
      {18, 205, 0, 20, TB_PAGEDOWN},   // the page stops at the end
      {10, 5, 7, 3, TB_PAGEUP},        // a page size chosen
      {10, 108, 7, 10, TB_THUMBPOSITION},  // on the thumb, off its middle: it stays where it is
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.x);
    if (click.page) slider.SetPageSize(click.page);
    slider.SetPos(click.from);
    host.scrolls.clear();
    input::Click(slider.m_hWnd, CPoint(click.x, 15));
    ASSERT_EQ(host.scrolls.size(), 2u);
    EXPECT_EQ(host.scrolls[0], std::make_pair(click.code, click.to));
    EXPECT_EQ(host.scrolls[1], std::make_pair(static_cast<UINT>(TB_ENDTRACK), click.to));
  }
}

TEST_F(RangeControlsTest, ProgressKeepsItsPositionInRangeAndWrapsOnStep) {
  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 40, 200, 60), &host, 81));
  progress.SetRange32(0, 50);
  EXPECT_EQ(progress.SetPos(70), 0);
  EXPECT_EQ(progress.GetPos(), 50);
  progress.SetPos(45);
  progress.SetStep(10);
  progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 5);
  progress.OffsetPos(-20);
  EXPECT_EQ(progress.GetPos(), 0);
  int lower = -1, upper = -1;
  progress.GetRange(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 50);
}

}  // namespace
