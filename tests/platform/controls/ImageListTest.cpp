/*
 * Draws a two-image strip from an image list into memory bitmaps and reads pixels back to check
 * how each draw style treats masked pixels. SetUp builds a 32x16 32-bit canvas filled green and a
 * 16x8 strip: an 8x8 red square with a 4x4 magenta hole, then an 8x8 blue square. TearDown puts
 * the canvas's first bitmap back. Each test makes its own list, so draws that change the list's
 * background colour do not carry over to other tests.
 */
#include "platform/controls.h"

#include <gtest/gtest.h>

namespace {

// kMagenta is the colour passed to Add as the mask key, so strip pixels of that colour become the
// hole that masked draws leave alone.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);

// A canvas to draw on and a strip of two 8x8 images: red with a magenta hole, then blue.
class ImageListTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(canvas.CreateCompatibleDC(nullptr));
    // At 32x16 the canvas has room for every draw position the tests use: x 0, 10, 16 and 20 on
    // the top row, and y 8 for the blend draw.
    ASSERT_TRUE(canvasBitmap.CreateBitmap(32, 16, 1, 32, nullptr));
    oldCanvas = canvas.SelectObject(&canvasBitmap);
    canvas.FillSolidRect(0, 0, 32, 16, kGreen);

    CDC painter;
    ASSERT_TRUE(painter.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(strip.CreateBitmap(16, 8, 1, 32, nullptr));
    CBitmap* old = painter.SelectObject(&strip);
    painter.FillSolidRect(0, 0, 8, 8, kRed);
    painter.FillSolidRect(2, 2, 4, 4, kMagenta);
    painter.FillSolidRect(8, 0, 8, 8, kBlue);
    // The strip is taken back out of the painter DC, because a GDI bitmap can be selected into
    // only one DC at a time and the tests pass it to the image list.
    painter.SelectObject(old);
  }
  // Members are destroyed in reverse order, so canvasBitmap goes before canvas; selecting the old
  // bitmap back first means it is not destroyed while still selected.
  void TearDown() override { canvas.SelectObject(oldCanvas); }

  CDC canvas;
  CBitmap canvasBitmap;
  CBitmap* oldCanvas{nullptr};
  CBitmap strip;
};

TEST_F(ImageListTest, MaskedImagesLeaveTheBackgroundShowing) {
  CImageList images;
  ASSERT_TRUE(images.Create(8, 8, ILC_COLOR32 | ILC_MASK, 2, 2));
  // The strip is 16 pixels wide and the list's images are 8, so one Add yields two images and
  // returns the first one's index, 0.
  EXPECT_EQ(images.Add(&strip, kMagenta), 0);
  EXPECT_EQ(images.GetImageCount(), 2);
  ASSERT_TRUE(images.Draw(&canvas, 0, CPoint(0, 0), ILD_TRANSPARENT));
  EXPECT_EQ(canvas.GetPixel(0, 0), kRed);
  EXPECT_EQ(canvas.GetPixel(3, 3), kGreen);  // the hole
  ASSERT_TRUE(images.Draw(&canvas, 1, CPoint(10, 0), ILD_NORMAL));
  EXPECT_EQ(canvas.GetPixel(12, 3), kBlue);
  // Drawn another way, and back: each way shows what it says, however the image was drawn before.
  images.SetBkColor(kBlue);
  ASSERT_TRUE(images.Draw(&canvas, 0, CPoint(20, 0), ILD_NORMAL));
  // With a background colour set, an ILD_NORMAL draw fills the hole at (20+3, 3) with that colour
  // instead of leaving the canvas showing.
  EXPECT_EQ(canvas.GetPixel(23, 3), kBlue);  // the hole takes the list's background
  images.SetBkColor(kMagenta);
  ASSERT_TRUE(images.Draw(&canvas, 0, CPoint(20, 0), ILD_NORMAL));
  EXPECT_EQ(canvas.GetPixel(23, 3), kMagenta);
  // The area is refilled green so the next transparent draw's hole is checked against fresh
  // background, not the magenta left by the previous draw.
  canvas.FillSolidRect(20, 0, 8, 8, kGreen);
  ASSERT_TRUE(images.Draw(&canvas, 0, CPoint(20, 0), ILD_TRANSPARENT));
  EXPECT_EQ(canvas.GetPixel(20, 0), kRed);
  EXPECT_EQ(canvas.GetPixel(23, 3), kGreen);
  // On a monochrome bitmap the colours turn to black and white as a copy of any picture's do.
  CDC mono;
  CBitmap monoBitmap;
  ASSERT_TRUE(mono.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(monoBitmap.CreateBitmap(8, 8, 1, 1, nullptr));
  CBitmap* oldMono = mono.SelectObject(&monoBitmap);
  mono.FillSolidRect(0, 0, 8, 8, RGB(255, 255, 255));
  mono.SetBkColor(RGB(255, 255, 255));
  ASSERT_TRUE(images.Draw(&mono, 0, CPoint(0, 0), ILD_TRANSPARENT));
  EXPECT_EQ(mono.GetPixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(mono.GetPixel(3, 3), RGB(255, 255, 255));
  mono.SelectObject(oldMono);
  // The list holds images 0 and 1 only, so indexes 2 and -1 are refused.
  EXPECT_FALSE(images.Draw(&canvas, 2, CPoint(0, 0), ILD_NORMAL));
  EXPECT_FALSE(images.Draw(&canvas, -1, CPoint(0, 0), ILD_NORMAL));
}

TEST_F(ImageListTest, Blend50MixesWithTheHighlightAndMaskDrawsTheMask) {
  CImageList images;
  ASSERT_TRUE(images.Create(8, 8, ILC_COLOR32 | ILC_MASK, 2, 2));
  images.Add(&strip, kMagenta);
  ASSERT_TRUE(images.Draw(&canvas, 1, CPoint(0, 8), ILD_BLEND50));
  COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  // Image 1 was drawn at (0, 8), so (1, 9) lies inside it; the red channel is the integer mean of
  // blue's 0 and the highlight's red.
  COLORREF blended = canvas.GetPixel(1, 9);
  EXPECT_NE(blended, kBlue);
  EXPECT_EQ(GetRValue(blended), (GetRValue(kBlue) + GetRValue(highlight)) / 2);
  // ILD_MASK paints the mask itself: opaque pixels black, and the hole at (16+3, 3) white.
  ASSERT_TRUE(images.Draw(&canvas, 0, CPoint(16, 0), ILD_MASK));
  EXPECT_EQ(canvas.GetPixel(16, 0), RGB(0, 0, 0));
  EXPECT_EQ(canvas.GetPixel(19, 3), RGB(255, 255, 255));
}

TEST_F(ImageListTest, WithoutMaskEveryPixelIsDrawnAndBadHandlesAreRefused) {
  // Without ILC_MASK the magenta key makes no hole, so (3, 3) keeps magenta.
  HIMAGELIST list = ImageList_Create(8, 8, ILC_COLOR32, 1, 1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ImageList_AddMasked(list, strip, kMagenta), 0);
  ASSERT_TRUE(ImageList_Draw(list, 0, canvas, 0, 0, ILD_TRANSPARENT));
  EXPECT_EQ(canvas.GetPixel(3, 3), kMagenta);
  EXPECT_TRUE(ImageList_Remove(list, 0));
  EXPECT_EQ(ImageList_GetImageCount(list), 1);
  EXPECT_TRUE(ImageList_Destroy(list));
  // A second Destroy of the same handle fails, and a destroyed handle refuses Add with -1; a zero
  // image width makes Create fail.
  EXPECT_FALSE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_Add(list, strip, nullptr), -1);
  EXPECT_EQ(ImageList_Create(0, 8, ILC_MASK, 1, 1), nullptr);
}

}  // namespace
