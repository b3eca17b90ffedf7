/*
 * Checks the platform's text drawing by drawing into a MemoryCanvas and reading its pixels back.
 * InkOf counts every pixel that is not pure white and gives their bounding box, and most tests
 * compare that box with what a measuring call such as DrawText with DT_CALCRECT or GetTextExtent
 * reported. The TextTest fixture selects one font into the canvas through Use and keeps the
 * displaced font in old for TearDown to put back. Tests that draw on a second canvas select a
 * stock font into it before it goes away. The last test drives FontEngine and its FontFileCache
 * directly, under a scoped platform home, so the cache file belongs to that test alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <functional>

#include "../../../platform/src/gdi/FontEngine.h"
#include "MemoryCanvas.h"
#include "platform/files/FileTestSupport.h"
#include "platform/registry.h"
#include "platform/strings.h"

namespace {

// The box starts inverted, with left and top huge and right and bottom at -1, so the first ink
// pixel sets all four sides. With no ink, count stays 0 and the box stays inverted, so callers
// check count before trusting the box.
struct Ink {
  RECT box{1 << 30, 1 << 30, -1, -1};
  int count{0};
};

// Scans w by h pixels. Right and bottom are one past the last ink pixel, so a single ink pixel at
// (10,4) gives the box 10,4 to 11,5. Anti-aliased greys count as ink, since only exact white is
// skipped.
Ink InkOf(const MemoryCanvas& c, int w, int h) {
  Ink ink;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (c.At(x, y) == RGB(255, 255, 255)) continue;
      ++ink.count;
      ink.box.left = std::min<LONG>(ink.box.left, x);
      ink.box.top = std::min<LONG>(ink.box.top, y);
      ink.box.right = std::max<LONG>(ink.box.right, x + 1);
      ink.box.bottom = std::max<LONG>(ink.box.bottom, y + 1);
    }
  }
  return ink;
}

class TextTest : public ::testing::Test {
protected:
  // A negative height asks for the character height without internal leading, which
  // FontHeightsFollowTheLogFont checks: -11 gives tmHeight - tmInternalLeading of 11. The
  // displaced font is kept in old.
  void Use(const char* face, int height, int weight = FW_NORMAL) {
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    old = canvas.dc.SelectObject(&font);
  }
  // old stays null in tests that never call Use or set it, and then nothing is restored.
  void TearDown() override {
    if (old) canvas.dc.SelectObject(old);
  }
  // Every InkOf call below scans this whole 300 by 120 area.
  MemoryCanvas canvas{300, 120};
  CFont font;
  CFont* old{nullptr};
};

TEST_F(TextTest, CalcRectMatchesWhatIsDrawn) {
  Use("Arial", -16);
  const char* text = "Black to play";
  // The rectangle starts empty at (10,10). DT_CALCRECT grows it to the text's extent, and the
  // height DrawText returns must equal the rectangle's height.
  CRect calc(10, 10, 10, 10);
  int height = canvas.dc.DrawText(text, -1, &calc, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(height, calc.Height());
  EXPECT_GT(calc.Width(), 40);
  // Measuring alone must leave every pixel white.
  Ink before = InkOf(canvas, 300, 120);
  EXPECT_EQ(before.count, 0) << "CALCRECT must not draw";
  canvas.dc.SetBkMode(TRANSPARENT);
  CRect draw = calc;
  canvas.dc.DrawText(text, -1, &draw, DT_SINGLELINE);
  Ink ink = InkOf(canvas, 300, 120);
  ASSERT_GT(ink.count, 0);
  // The drawn ink must lie inside the measured box. It must also reach within 4 pixels of its
  // right side and 3 of its left, so the measure is neither too wide nor shifted.
  EXPECT_GE(ink.box.left, calc.left);
  EXPECT_LE(ink.box.right, calc.right);
  EXPECT_GE(ink.box.top, calc.top);
  EXPECT_LE(ink.box.bottom, calc.bottom);
  EXPECT_GE(ink.box.right, calc.right - 4);
  EXPECT_LE(ink.box.left, calc.left + 3);
}

TEST_F(TextTest, CalcRectOfWrappedTextCountsItsLines) {
  Use("Arial", -14);
  // The rectangle is exactly as wide as the widest of the three words plus 2 pixels, so no two
  // words share a line. Word breaking then gives three lines, each tmHeight tall.
  int widest = std::max({canvas.dc.GetTextExtent("alpha").cx, canvas.dc.GetTextExtent("beta").cx,
                         canvas.dc.GetTextExtent("gamma").cx});
  CRect r(0, 0, widest + 2, 0);
  int h = canvas.dc.DrawText("alpha beta gamma", -1, &r, DT_WORDBREAK | DT_CALCRECT);
  TEXTMETRIC tm{};
  canvas.dc.GetTextMetrics(&tm);
  EXPECT_EQ(h, 3 * tm.tmHeight);
  EXPECT_LE(r.Width(), widest + 2);
  CRect lines(0, 0, 200, 0);
  // An explicit CR LF breaks the line even without DT_WORDBREAK, which gives two lines.
  EXPECT_EQ(canvas.dc.DrawText("one\r\ntwo", -1, &lines, DT_CALCRECT), 2 * tm.tmHeight);
}

TEST_F(TextTest, KoreanTextFromCodePage949DrawsGlyphs) {
  // The face name and the text both reach the font code as code page 949 bytes made by Cp949.
  Use(Cp949("굴림"), -16);
  canvas.dc.SetBkMode(TRANSPARENT);
  canvas.dc.TextOut(5, 5, Cp949("바둑 생중계"), static_cast<int>(std::strlen(Cp949("바둑 생중계"))));
  Ink korean = InkOf(canvas, 300, 120);
  // The thresholds, more than 60 ink pixels spanning more than 50 columns, ask for real glyph
  // shapes and not a few dots.
  EXPECT_GT(korean.count, 60);
  EXPECT_GT(korean.box.right - korean.box.left, 50);
  // The same number of replacement marks would look nothing like it.
  MemoryCanvas other(300, 120);
  // A second canvas with the same font draws six bytes of question marks and a space, which is
  // what the text would show if its bytes were not converted.
  other.dc.SelectObject(&font);
  other.dc.SetBkMode(TRANSPARENT);
  other.dc.TextOut(5, 5, "?? ???", 6);
  EXPECT_NE(InkOf(other, 300, 120).count, korean.count);
  // other then holds a stock font rather than the fixture's font when it is destroyed.
  other.dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(TextTest, KoreanShowsEvenInALatinFace) {
  Use("MS Sans Serif", -12);
  // Two bytes of code page 949 make one character. Drawn with a Latin face, it must still put down
  // more than 20 ink pixels.
  canvas.dc.TextOut(0, 0, Cp949("흑"), 2);
  EXPECT_GT(InkOf(canvas, 300, 120).count, 20);
}

TEST_F(TextTest, FontHeightsFollowTheLogFont) {
  Use("Arial", -11);
  TEXTMETRIC tm{};
  ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  CFont cell;
  cell.CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  canvas.dc.SelectObject(&cell);
  canvas.dc.GetTextMetrics(&tm);
  // A positive height asks for the whole cell, so tmHeight must be 20, give or take 1.
  EXPECT_NEAR(tm.tmHeight, 20, 1);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  // Sizes of one face take turns: a glyph first drawn after another size was used has its own.
  const auto inkHeight = [&](CFont& f, const char* ch) {
    canvas.dc.FillSolidRect(0, 0, 300, 120, RGB(255, 255, 255));
    canvas.dc.SelectObject(&f);
    canvas.dc.TextOut(5, 5, ch, 1);
    const Ink ink = InkOf(canvas, 300, 120);
    return ink.box.bottom - ink.box.top;
  };
  CFont small, large;
  small.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  large.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  // The order is H small, then E large, then E small. The small E is drawn for the first time
  // after the large E, so it must come out about as tall as the small H (within 1), not at the
  // large size.
  const int smallHeight = inkHeight(small, "H");
  EXPECT_GT(inkHeight(large, "E"), 3 * smallHeight);
  EXPECT_NEAR(inkHeight(small, "E"), smallHeight, 1);
  // Reselects the fixture's font before small, large and cell are destroyed at the end of the
  // test.
  canvas.dc.SelectObject(&font);
}

// How far a tall stroke leans: the middle of its top ink row less the middle of its bottom one.
int LeanOf(const MemoryCanvas& c, int w, int h) {
  const Ink ink = InkOf(c, w, h);
  // Gives the midpoint of the first and last ink pixel in row y. A row holding only one pixel at x
  // 30 gives 30.
  auto middleOfRow = [&](int y) {
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x)
      if (c.At(x, y) != RGB(255, 255, 255)) {
        if (first < 0) first = x;
        last = x;
      }
    return (first + last) / 2;
  };
  // An italic stroke leans right as it rises. For example, a top middle of 34 and a bottom middle
  // of 26 give a lean of 8, while an upright stroke gives about 0.
  return middleOfRow(ink.box.top) - middleOfRow(ink.box.bottom - 1);
}

// One face and size asked upright, italic, then upright again: each draws in its own style, so a
// cache that keys on less than the whole font shows up as a lean where none was asked, or none.
TEST_F(TextTest, ItalicAndUprightOfOneFaceEachKeepTheirStyle) {
  canvas.dc.SetBkMode(TRANSPARENT);
  // Draws one tall 'l' at height -61 in a fresh font. It puts the previous font back before f is
  // destroyed, then measures the lean on a cleared canvas.
  auto leanWith = [&](BYTE italic) {
    CFont f;
    f.CreateFont(-61, 0, 0, 0, FW_NORMAL, italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    CFont* before = canvas.dc.SelectObject(&f);
    canvas.dc.FillSolidRect(0, 0, 300, 120, RGB(255, 255, 255));
    canvas.dc.TextOut(20, 10, "l", 1);
    canvas.dc.SelectObject(before);
    return LeanOf(canvas, 300, 120);
  };
  const int upright = leanWith(0);
  const int italic = leanWith(1);
  const int uprightAgain = leanWith(0);
  // Upright may lean at most 1 pixel and italic at least 6. The second upright must match the
  // first exactly, so the italic drawn in between must not come back.
  EXPECT_LE(std::abs(upright), 1);
  EXPECT_GE(italic, 6);
  EXPECT_EQ(uprightAgain, upright);
}

TEST_F(TextTest, WidthScalesTheAverageCharacter) {
  CFont narrow, wide;
  // The second argument is the average character width, 5 against 15, at one height. Four M's in
  // the wide font must therefore measure more than twice as wide as in the narrow one.
  narrow.CreateFont(-20, 5, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  wide.CreateFont(-20, 15, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  // The displaced font is kept in old so that TearDown reselects it.
  old = canvas.dc.SelectObject(&narrow);
  int n = canvas.dc.GetTextExtent("MMMM").cx;
  canvas.dc.SelectObject(&wide);
  int w = canvas.dc.GetTextExtent("MMMM").cx;
  EXPECT_GT(w, 2 * n);
}

TEST_F(TextTest, PrefixIsUnderlinedAndNotShown) {
  Use("Arial", -16);
  CRect plain(0, 0, 300, 40), prefixed(0, 0, 300, 40);
  canvas.dc.DrawText("Save", -1, &plain, DT_SINGLELINE | DT_CALCRECT);
  canvas.dc.DrawText("&Save", -1, &prefixed, DT_SINGLELINE | DT_CALCRECT);
  // With prefix processing the ampersand is not drawn, so "&Save" measures like "Save". Under
  // DT_NOPREFIX the ampersand is drawn and the text grows.
  EXPECT_EQ(plain.Width(), prefixed.Width());
  CRect literal(0, 0, 300, 40);
  canvas.dc.DrawText("&Save", -1, &literal, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_GT(literal.Width(), plain.Width());
  CRect twice(0, 0, 300, 40);
  // A doubled ampersand shows as one, so "A&&B" measures like "A&B" drawn literally.
  canvas.dc.DrawText("A&&B", -1, &twice, DT_SINGLELINE | DT_CALCRECT);
  CRect amp(0, 0, 300, 40);
  canvas.dc.DrawText("A&B", -1, &amp, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(twice.Width(), amp.Width());

  // The underline adds ink below the baseline under the first letter only.
  CRect r(0, 0, 300, 40);
  canvas.dc.DrawText("&Save", -1, &r, DT_SINGLELINE);
  Ink withMark = InkOf(canvas, 300, 120);
  // "Save" is drawn in the same rectangle on a fresh canvas, so the only difference in ink is the
  // underline.
  MemoryCanvas other(300, 120);
  other.dc.SelectObject(&font);
  other.dc.DrawText("Save", -1, &r, DT_SINGLELINE);
  Ink without = InkOf(other, 300, 120);
  other.dc.SelectStockObject(SYSTEM_FONT);
  EXPECT_GT(withMark.count, without.count);
}

TEST_F(TextTest, EndEllipsisFitsTheRectangle) {
  Use("Arial", -14);
  const char* longText = "A rather long game title that will not fit";
  CRect r(0, 0, 80, 20);
  canvas.dc.SetBkMode(TRANSPARENT);
  // DT_NOCLIP lets text draw past r. Ink ending by x 81, one past the 80-wide rectangle's last
  // column, therefore shows that the ellipsis shortened the text, not that clipping hid it.
  canvas.dc.DrawText(longText, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
  Ink ink = InkOf(canvas, 300, 120);
  ASSERT_GT(ink.count, 0);
  EXPECT_LE(ink.box.right, 81);
}

TEST_F(TextTest, AlignmentPlacesTheText) {
  Use("Arial", -14);
  canvas.dc.SetBkMode(TRANSPARENT);
  CRect r(0, 0, 300, 100);
  canvas.dc.DrawText("mid", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  Ink centre = InkOf(canvas, 300, 120);
  // The centre of the ink must be within 4 pixels of x 150 and within 6 of y 50, the middle of the
  // 300 by 100 rectangle.
  EXPECT_NEAR((centre.box.left + centre.box.right) / 2, 150, 4);
  EXPECT_NEAR((centre.box.top + centre.box.bottom) / 2, 50, 6);
  MemoryCanvas right(300, 120);
  right.dc.SelectObject(&font);
  // With TA_RIGHT | TA_BOTTOM, (200,100) is the text's bottom right corner. The ink must end at or
  // before x 200, no more than 5 pixels short of it, and above y 100.
  right.dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
  right.dc.TextOut(200, 100, "end", 3);
  Ink ink = InkOf(right, 300, 120);
  right.dc.SelectStockObject(SYSTEM_FONT);
  EXPECT_LE(ink.box.right, 200);
  EXPECT_GE(ink.box.right, 195);
  EXPECT_LE(ink.box.bottom, 100);
}

TEST_F(TextTest, OpaqueModeFillsTheCellWithTheBackground) {
  Use("Arial", -14);
  canvas.dc.SetBkMode(OPAQUE);
  canvas.dc.SetBkColor(RGB(0, 0, 255));
  canvas.dc.TextOut(0, 0, "i", 1);
  // Pixel (0,1) is expected to lie in the narrow 'i' cell outside its stroke. In OPAQUE mode it
  // takes the blue background, while the same spot of the second 'i', drawn in TRANSPARENT mode,
  // stays white.
  EXPECT_EQ(canvas.At(0, 1), RGB(0, 0, 255));
  canvas.dc.SetBkMode(TRANSPARENT);
  canvas.dc.TextOut(50, 0, "i", 1);
  EXPECT_EQ(canvas.At(50, 1), RGB(255, 255, 255));
}

// Text laid over a ground mixes with the ground under each pixel: a run crossing from one
// ground to another, and one colour after another on the same ground.
TEST_F(TextTest, TransparentTextMixesWithTheGroundUnderEachPixel) {
  Use("Arial", -20, FW_BOLD);
  canvas.dc.SetBkMode(TRANSPARENT);
  const COLORREF red = RGB(200, 40, 40);
  // The red ground runs from x 60 to 300 over the top 30 rows. The first run starts at x 20 on
  // white and crosses into the red; the second lies wholly on red.
  canvas.dc.FillSolidRect(60, 0, 240, 30, red);
  // Grey means equal channels, which is what black mixed with white gives. Tinted means red above
  // equal green and blue, which is what black mixed with this red gives, since its green and blue
  // are both 40.
  const auto grey = [](COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); };
  const auto tinted = [](COLORREF c) { return GetRValue(c) > GetGValue(c) && GetGValue(c) == GetBValue(c); };
  for (int round = 0; round < 2; ++round) {  // the second time, as drawn before
    canvas.dc.SetTextColor(RGB(0, 0, 0));
    canvas.dc.TextOut(20, 4, "WWWWWWWW", 8);
    canvas.dc.TextOut(190, 4, "WWWW", 4);  // all of it over the red
    int mixedOverRed = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 300; ++x) {
        const COLORREF c = canvas.At(x, y);
        // Left of x 60 every pixel must be grey. From x 60 on, every pixel must be red-tinted or
        // pure black, so no glyph edge over the red mixes with white.
        EXPECT_TRUE(x < 60 ? grey(c) : tinted(c) || c == RGB(0, 0, 0)) << x << "," << y;
        // Counts pixels over the red that are neither the bare ground nor full black, which proves
        // that some edges really mixed.
        mixedOverRed += x >= 60 && c != red && c != RGB(0, 0, 0);
      }
    }
    EXPECT_GT(mixedOverRed, 0);
    // Another colour on the white below: its own mixes, not black's.
    canvas.dc.SetTextColor(RGB(0, 0, 255));
    canvas.dc.TextOut(20, 60, "WWWW", 4);
    canvas.dc.SetTextColor(RGB(0, 0, 0));
    canvas.dc.TextOut(20, 90, "WWWW", 4);
    for (int y = 60; y < 120; ++y) {
      for (int x = 0; x < 300; ++x) {
        const COLORREF c = canvas.At(x, y);
        // Rows 60 to 89 hold the blue run, so every pixel there needs equal red and green and full
        // blue, which is blue mixed with white. Rows 90 to 119 hold the black run, which must be
        // grey throughout.
        EXPECT_TRUE(y < 90 ? GetRValue(c) == GetGValue(c) && GetBValue(c) == 255 : grey(c)) << x << "," << y;
      }
    }
    // Restores both grounds and the white lower band, so the second round draws onto exactly what
    // the first did.
    canvas.dc.FillSolidRect(0, 0, 60, 30, RGB(255, 255, 255));
    canvas.dc.FillSolidRect(60, 0, 240, 30, red);
    canvas.dc.FillSolidRect(0, 60, 300, 60, RGB(255, 255, 255));
  }
  // Cut off by its rectangle, then whole, then whole again: each time what the rectangle lets show.
  const char* cell = "Cut off here";
  CRect narrow(0, 40, 25, 60);
  // DrawText without DT_NOCLIP clips to this 25-pixel-wide rectangle, so no ink may appear at x 25
  // or beyond in rows 40 to 59.
  canvas.dc.DrawText(cell, -1, &narrow, DT_SINGLELINE);
  CRect wide(0, 62, 300, 82);
  canvas.dc.DrawText(cell, -1, &wide, DT_SINGLELINE);
  CRect again(0, 84, 300, 104);
  canvas.dc.DrawText(cell, -1, &again, DT_SINGLELINE);
  int cutRight = 0, wholeRight = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 300; ++x) {
      if (canvas.At(x, 40 + y) != RGB(255, 255, 255)) cutRight = std::max(cutRight, x + 1);
      if (canvas.At(x, 62 + y) != RGB(255, 255, 255)) wholeRight = std::max(wholeRight, x + 1);
      // The third, whole draw must match the second pixel for pixel, even though the clipped draw
      // came before both.
      EXPECT_EQ(canvas.At(x, 62 + y), canvas.At(x, 84 + y)) << x << "," << y;
    }
  }
  EXPECT_LE(cutRight, 25);
  EXPECT_GT(wholeRight, 60);
}

TEST_F(TextTest, RotatedTextRunsUpwards) {
  // Escapement and orientation of 900 tenths of a degree turn the text by 90 degrees. Starting low
  // at y 110, the text runs up, so its ink is taller than it is wide.
  font.CreateFont(-16, 0, 900, 900, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  old = canvas.dc.SelectObject(&font);
  canvas.dc.SetBkMode(TRANSPARENT);
  canvas.dc.TextOut(50, 110, "upwards", 7);
  Ink ink = InkOf(canvas, 300, 120);
  ASSERT_GT(ink.count, 0);
  EXPECT_GT(ink.box.bottom - ink.box.top, ink.box.right - ink.box.left);
}

TEST_F(TextTest, EmptyAndBadTextIsHandled) {
  Use("Arial", -14);
  CRect r(0, 0, 100, 100);
  // Empty text measures to a height of zero and leaves a rectangle of zero width.
  EXPECT_EQ(canvas.dc.DrawText("", 0, &r, DT_CALCRECT), 0);
  EXPECT_EQ(r.Width(), 0);
  // Null text with a nonzero length draws nothing: DrawText returns 0 and TextOut reports failure.
  EXPECT_EQ(canvas.dc.DrawText(nullptr, 3, &r, 0), 0);
  EXPECT_FALSE(canvas.dc.TextOut(0, 0, nullptr, 4));
  // A lone lead byte at the end of code page 949 text does not read past it.
  const char cut[] = {'a', static_cast<char>(0xB9)};
  // The call only needs to return without reading beyond the two bytes it was given.
  canvas.dc.TextOut(0, 0, cut, 2);
  // An extent of zero characters is zero wide.
  EXPECT_EQ(canvas.dc.GetTextExtent("", 0).cx, 0);
}

}  // namespace

namespace {

TEST_F(TextTest, KoreanWrapsBetweenCharacters) {
  Use(Cp949("굴림"), -14);
  const char* text = Cp949("흑백대국관전기보");
  CSize one = canvas.dc.GetTextExtent(Cp949("흑백"), 4);
  // one measures two characters, so the rectangle holds four characters plus a pixel. Eight
  // characters with no spaces must wrap between characters into exactly two lines.
  CRect r(0, 0, one.cx * 2 + 1, 0);
  int h = canvas.dc.DrawText(text, -1, &r, DT_WORDBREAK | DT_CALCRECT);
  TEXTMETRIC tm{};
  canvas.dc.GetTextMetrics(&tm);
  EXPECT_EQ(h, 2 * tm.tmHeight);
}

TEST_F(TextTest, ExtTextOutFillsClipsAndSpaces) {
  Use("Arial", -14);
  canvas.dc.SetBkColor(RGB(0, 255, 0));
  CRect box(0, 0, 30, 20);
  // ETO_OPAQUE fills box with the green background, and ETO_CLIPPED keeps the eight W's inside it,
  // so column 31 stays white.
  canvas.dc.ExtTextOut(0, 0, ETO_OPAQUE | ETO_CLIPPED, &box, "WWWWWWWW", 8, nullptr);
  EXPECT_EQ(canvas.At(29, 19), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(31, 5), RGB(255, 255, 255)) << "clipped to the rectangle";
  // Advances of 20 pixels replace the font's own, so three narrow i's starting at x 0 must reach
  // past x 40.
  const int spacing[] = {20, 20, 20};
  canvas.dc.SetBkMode(TRANSPARENT);
  canvas.dc.ExtTextOut(0, 40, 0, nullptr, "iii", 3, spacing);
  Ink ink = InkOf(canvas, 300, 120);
  EXPECT_GE(ink.box.right, 40);
}

TEST_F(TextTest, UpdateCurrentPositionMovesAlong) {
  Use("Arial", -14);
  // Under TA_UPDATECP, TextOut ignores its (0,0), draws from the current position (10,10) and then
  // advances that position by the text's width.
  canvas.dc.SetTextAlign(TA_UPDATECP);
  canvas.dc.MoveTo(10, 10);
  canvas.dc.TextOut(0, 0, "abc", 3);
  int width = canvas.dc.GetTextExtent("abc").cx;
  EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(10 + width, 10));
}

TEST_F(TextTest, PointFontsAndMetricUnits) {
  CFont point;
  // 80 tenths of a point is 8 points. At 96 dpi that is 8 * 96 / 72 = 10.67 pixels, rounded to 11
  // and stored as a negative character height.
  ASSERT_TRUE(point.CreatePointFont(80, "MS Sans Serif", &canvas.dc));
  LOGFONT lf{};
  point.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -11) << "8 points on a 96 dpi screen";
  CDC printer;
  printer.Attach(platform::CreatePrinterDC(::testing::TempDir() + "unused-", 300));
  // In MM_LOMETRIC a logical unit is 0.1 mm and y grows upward, so (2100,-2970) lies 210 by 297 mm
  // from the origin. Its device x must equal HORZRES within 2.
  printer.SetMapMode(MM_LOMETRIC);
  CPoint corner(2100, -2970);
  printer.LPtoDP(&corner);
  EXPECT_NEAR(corner.x, printer.GetDeviceCaps(HORZRES), 2);
  CFont lometric;
  // -50 logical units is a 5 mm character height. Metrics come back in logical units, so they read
  // 50 again.
  lometric.CreateFont(-50, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  // This local old hides the fixture's member, so TearDown leaves the printer context alone.
  CFont* old = printer.SelectObject(&lometric);
  TEXTMETRIC tm{};
  printer.GetTextMetrics(&tm);
  EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 50, 2) << "metrics come back in logical units";
  printer.SelectObject(old);
}

// The font files a start found are kept for the next; an answer counts only while its file is as
// it was, and a damaged cache counts as none. Whatever the cache holds, the face looked up is
// real, and the cache holds the real answer afterwards, for the start after.
TEST(FontFileCache, KeptAnswersHoldOnlyWhileTheirFilesAreAsTheyWere) {
  using platform::gdi::FontEngine;
  // The scoped home gives the cache a fresh location, which is why DefaultPath is read after it
  // exists.
  platform::ScopedPlatformHome home;
  FontEngine& engine = FontEngine::Instance();
  const std::string cachePath = platform::gdi::FontFileCache::DefaultPath();
  // This first lookup runs against an empty cache, so it must find the real file and write that
  // answer into the cache.
  const std::string real = engine.FileFor("Liberation Sans", false, false).file;
  ASSERT_NE(real.find("LiberationSans-Regular"), std::string::npos) << real;
  ASSERT_NE(filetest::Contents(cachePath).find(real), std::string::npos) << "the first lookup is kept";
  // A copy of the face stands for a kept answer that differs from what the configuration says.
  const std::string copy = home.Path() + "/copy.ttf";
  // Copies the real face to copy.ttf and records it under the key "Liberation Sans|", the same key
  // the lookups and Find below use, with index 0.
  const auto keepCopy = [&] {
    std::filesystem::copy_file(real, copy, std::filesystem::copy_options::overwrite_existing);
    platform::gdi::FontFileCache(cachePath).Remember("Liberation Sans|", {copy, 0});
  };
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool copyAnswers;
  };
  // Only the first case leaves a valid kept answer. The others remove or grow the copy, append a
  // half line, drop the header line or give a relative path, and in each of them the lookup must
  // fall back to the real file.
  const Case cases[] = {
      {"kept and unchanged", keepCopy, true},
      {"its file gone", [&] { keepCopy(), std::filesystem::remove(copy); }, false},
      {"its file changed", [&] { keepCopy(), std::ofstream(copy, std::ios::app) << "grown"; }, false},
      {"a damaged line", [&] { keepCopy(), std::ofstream(cachePath, std::ios::app) << "half a line\n"; }, false},
      {"no header", [&] { filetest::Put(cachePath, "Liberation Sans|\t" + copy + "\t0\t1\t1\n"); }, false},
      {"a relative file", [&] { filetest::Put(cachePath, "font files 1\nLiberation Sans|\tcopy.ttf\t0\t1\t1\n"); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // Each case reuses the one FontEngine instance, so the answer must come from reading the cache
    // file as each case left it.
    const platform::gdi::FontFileAnswer answer = engine.FileFor("Liberation Sans", false, false);
    EXPECT_EQ(answer.file, c.copyAnswers ? copy : real);
    EXPECT_EQ(answer.index, 0);
    // The next start finds the answer this one used.
    EXPECT_EQ(platform::gdi::FontFileCache(cachePath).Find("Liberation Sans|")->file, answer.file);
  }
  // A stand-in for a family that is not installed is not kept: that family may come.
  EXPECT_FALSE(engine.FileFor("No Such Family", false, false).file.empty());
  EXPECT_FALSE(platform::gdi::FontFileCache(cachePath).Find("No Such Family|"));
}

}  // namespace
