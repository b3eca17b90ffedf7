/*
 * Tests for device-independent bitmaps: how SetDIBitsToDevice, StretchDIBits, SetDIBits and
 * GetDIBits read rows, orientation, colour tables and channel masks; how DIB sections share their
 * bits with drawing; how palette-indexed DIBs resolve; and how bitmap resources load per module.
 * Info builds the BITMAPINFO buffer each call is given. The tests read results back through
 * MemoryCanvas::At and GetPixel, and they expect an untouched canvas pixel to read white.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MemoryCanvas.h"
#include "platform/resources.h"

namespace {

// A BITMAPINFO with room for a full colour table.
struct Info {
  // The buffer always holds the header plus 256 RGBQUADs, whatever the bit count, so tests can
  // later write three DWORD masks or palette indexes into bmiColors. A negative h makes the
  // picture top-down, and biClrUsed is the number of colours passed.
  explicit Info(int w, int h, int bits, std::vector<COLORREF> colors = {}) {
    bytes.resize(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    BITMAPINFO* bi = get();
    bi->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, h, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0,
                                     static_cast<DWORD>(colors.size()), 0};
    for (std::size_t i = 0; i < colors.size(); ++i) {
      // A COLORREF holds red in its low byte, but an RGBQUAD runs blue, green, red, so the
      // channels are reordered here.
      bi->bmiColors[i] = RGBQUAD{GetBValue(colors[i]), GetGValue(colors[i]), GetRValue(colors[i]), 0};
    }
  }
  BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(bytes.data()); }
  std::vector<std::uint8_t> bytes;
};

// Each 3-pixel 24-bit row is 9 bytes padded to 12, as BGR triples. Red triples come first, then
// blue. In the bottom-up picture the first stored row is the foot, so canvas row 1 is red and row
// 0 is blue; the top-down copy at y=2 puts red on row 2 and blue on row 3.
TEST(DibTest, BottomUpAndTopDownRowsLandRightWayUp) {
  // Two rows of 24-bit pixels; the first stored row is red.
  const std::uint8_t bits[] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0};
  Info bottomUp(3, 2, 24), topDown(3, -2, 24);
  MemoryCanvas c(3, 4);
  EXPECT_EQ(SetDIBitsToDevice(c.dc, 0, 0, 3, 2, 0, 0, 0, 2, bits, bottomUp.get(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(SetDIBitsToDevice(c.dc, 0, 2, 3, 2, 0, 0, 0, 2, bits, topDown.get(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(c.At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(c.At(2, 1), RGB(255, 0, 0));
  EXPECT_EQ(c.At(0, 2), RGB(255, 0, 0));
  EXPECT_EQ(c.At(2, 3), RGB(0, 0, 255));

  // Part of a tall 32-bit picture, from inside it: each pixel lands where its row and column
  // say, its fourth byte left out, and nothing around the part is touched.
  const int w = 7, h = 90;
  std::vector<std::uint32_t> tall(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) tall[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | (x << 16) | y;
  for (const bool down : {true, false}) {
    Info format(w, down ? -h : h, 32);
    MemoryCanvas part(8, 100);
    // Dest (1,2) with a 4x70 size and source origin (2,5); the return value is every scan line
    // given (90). For top-down, dest (1,2) takes column 2 of stored row 5, and dest (4,71) takes
    // column 5 of row 74. Bottom-up counts ySrc from the foot, which reverses the rows.
    EXPECT_EQ(SetDIBitsToDevice(part.dc, 1, 2, 4, 70, 2, 5, 0, h, tall.data(), format.get(), DIB_RGB_COLORS), h);
    // Red is the column, blue the stored row; a bottom-up picture measures the part from its foot.
    EXPECT_EQ(part.At(1, 2), RGB(2, 0, down ? 5 : 74));
    EXPECT_EQ(part.At(4, 71), RGB(5, 0, down ? 74 : 5));
    // Probes one pixel left of, right of and below the 4x70 part, whose columns are 1..4 and rows
    // 2..71.
    EXPECT_EQ(part.At(0, 2), RGB(255, 255, 255));
    EXPECT_EQ(part.At(5, 2), RGB(255, 255, 255));
    EXPECT_EQ(part.At(1, 72), RGB(255, 255, 255));
  }
}

TEST(DibTest, IndexedFormatsReadTheirColourTables) {
  std::vector<COLORREF> sixteen;
  for (int i = 0; i < 16; ++i) sixteen.push_back(RGB(i * 16, 0, 255 - i * 16));
  MemoryCanvas c(8, 3);
  // For one bit per pixel the high bit is pixel 0: 0x80 selects entry 1 for pixel 0 and entry 0
  // for the rest.
  const std::uint8_t one[] = {0x80, 0, 0, 0};  // pixel 0 uses entry 1
  Info mono(8, -1, 1, {RGB(1, 2, 3), RGB(250, 251, 252)});
  SetDIBitsToDevice(c.dc, 0, 0, 8, 1, 0, 0, 0, 1, one, mono.get(), DIB_RGB_COLORS);
  EXPECT_EQ(c.At(0, 0), RGB(250, 251, 252));
  EXPECT_EQ(c.At(1, 0), RGB(1, 2, 3));
  // The high nibble belongs to the first pixel: 0x1F gives entry 1, then entry 15.
  const std::uint8_t four[] = {0x1F, 0, 0, 0};
  Info nibbles(8, -1, 4, sixteen);
  SetDIBitsToDevice(c.dc, 0, 1, 8, 1, 0, 0, 0, 1, four, nibbles.get(), DIB_RGB_COLORS);
  EXPECT_EQ(c.At(0, 1), sixteen[1]);
  EXPECT_EQ(c.At(1, 1), sixteen[15]);
  // The table holds 16 entries (biClrUsed), so index 200 falls past it.
  const std::uint8_t eight[] = {3, 200, 0, 0, 0, 0, 0, 0};
  Info bytes(8, -1, 8, sixteen);
  SetDIBitsToDevice(c.dc, 0, 2, 8, 1, 0, 0, 0, 1, eight, bytes.get(), DIB_RGB_COLORS);
  EXPECT_EQ(c.At(0, 2), sixteen[3]);
  EXPECT_EQ(c.At(1, 2), RGB(0, 0, 0)) << "an index past the table reads as black";
}

TEST(DibTest, ThirtyTwoBitRowsReadTheirChannelMasks) {
  // Byte channels as they stand, the fourth byte ignored; other masks scale to eight bits.
  const std::uint8_t plain[] = {0x10, 0x20, 0x30, 0xFF, 0xFE, 0x80, 0x01, 0x7F};
  Info bytes(2, -1, 32);
  MemoryCanvas c(2, 2);
  SetDIBitsToDevice(c.dc, 0, 0, 2, 1, 0, 0, 0, 1, plain, bytes.get(), DIB_RGB_COLORS);
  EXPECT_EQ(c.At(0, 0), RGB(0x30, 0x20, 0x10));
  EXPECT_EQ(c.At(1, 0), RGB(0x01, 0x80, 0xFE));
  Info fields(1, -1, 32);
  fields.get()->bmiHeader.biCompression = BI_BITFIELDS;
  const DWORD masks[3] = {0x3FF00000, 0x000FFC00, 0x000003FF};  // ten bits a channel
  // With BI_BITFIELDS the red, green and blue masks follow the header in that order.
  std::memcpy(fields.get()->bmiColors, masks, sizeof masks);
  const DWORD wide = (1023u << 20) | (0u << 10) | 511u;
  SetDIBitsToDevice(c.dc, 0, 1, 1, 1, 0, 0, 0, 1, &wide, fields.get(), DIB_RGB_COLORS);
  // Red 1023 of 1023 scales to 255. Blue 511 scales to 511*255/1023 = 127 by integer division.
  EXPECT_EQ(c.At(0, 1), RGB(255, 0, 511 * 255 / 1023));
}

TEST(DibTest, BadHeadersAreRefused) {
  const std::uint8_t bits[16] = {};
  MemoryCanvas c(2, 2);
  // A 7-bit count is not a DIB format, a zero width has no pixels, and a width of 1<<20 is given
  // to StretchDIBits. Every call is expected to fail.
  Info wrongBits(2, 2, 7), noWidth(0, 2, 24), huge(1 << 20, 1, 24);
  EXPECT_EQ(SetDIBitsToDevice(c.dc, 0, 0, 2, 2, 0, 0, 0, 2, bits, wrongBits.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBitsToDevice(c.dc, 0, 0, 2, 2, 0, 0, 0, 2, bits, noWidth.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(StretchDIBits(c.dc, 0, 0, 2, 2, 0, 0, 2, 2, bits, huge.get(), DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(CreateDIBSection(c.dc, wrongBits.get(), DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

TEST(DibTest, StretchDIBitsScalesWithTheRasterOperation) {
  const std::uint8_t bits[] = {0, 0, 0, 0, 255, 255, 255, 0};  // 32-bit: black, white
  Info info(2, -1, 32);
  MemoryCanvas c(4, 2, false, RGB(0, 200, 0));
  // The 2x1 source doubles to 4x2. SRCAND with black gives black, and with white it keeps the
  // green canvas, so columns 0-1 turn black and columns 2-3 stay green. The return counts the one
  // source line.
  EXPECT_EQ(StretchDIBits(c.dc, 0, 0, 4, 2, 0, 0, 2, 1, bits, info.get(), DIB_RGB_COLORS, SRCAND), 1);
  EXPECT_EQ(c.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(c.At(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(c.At(2, 0), RGB(0, 200, 0));
  EXPECT_EQ(c.At(3, 1), RGB(0, 200, 0));
}

TEST(DibTest, SectionBitsAndDrawingStayInStep) {
  Info info(4, -2, 8, {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255)});
  void* raw = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &raw, nullptr, 0);
  ASSERT_NE(section, nullptr);
  ASSERT_NE(raw, nullptr);
  auto* bits = static_cast<std::uint8_t*>(raw);
  // Rows of this 4-wide 8-bit section are 4 bytes, top row first, so bits[0] is pixel (0,0).
  bits[0] = 1;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ old = dc.SelectObject(reinterpret_cast<HGDIOBJ>(section));
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
  dc.FillSolidRect(1, 1, 1, 1, RGB(0, 0, 250));
  // The fill colour (0,0,250) is nearest table entry 2, (0,0,255). Pixel (1,1) sits at byte 4 + 1.
  EXPECT_EQ(bits[4 + 1], 2) << "drawing writes the nearest table entry into the section";
  RGBQUAD table[4] = {};
  EXPECT_EQ(GetDIBColorTable(dc, 0, 4, table), 4u);
  EXPECT_EQ(table[2].rgbBlue, 255);
  DIBSECTION ds{};
  EXPECT_EQ(GetObject(reinterpret_cast<HGDIOBJ>(section), sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
  EXPECT_EQ(ds.dsBm.bmBits, raw);
  dc.SelectObject(old);
  DeleteObject(reinterpret_cast<HGDIOBJ>(section));
}

TEST(DibTest, ASectionDrawnFromFollowsItsBitsAndTableAndKeepsThem) {
  Info info(4, -1, 8, {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255)});
  void* raw = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &raw, nullptr, 0);
  ASSERT_NE(section, nullptr);
  auto* bits = static_cast<std::uint8_t*>(raw);
  std::memset(bits, 1, 4);
  // Every pixel starts on entry 1 (red).
  bits[3] = 9;  // an index beyond the table: drawn as black, kept as the program wrote it
  CDC source;
  source.CreateCompatibleDC(nullptr);
  HGDIOBJ old = source.SelectObject(reinterpret_cast<HGDIOBJ>(section));
  MemoryCanvas c(4, 1);
  const auto blit = [&] { c.dc.BitBlt(0, 0, 4, 1, &source, 0, 0, SRCCOPY); };
  blit();
  EXPECT_EQ(c.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(bits[3], 9) << "a blit that only reads the section leaves its bits alone";

  bits[0] = 2;  // the program writes the bits between two blits
  // Each blit reads the section's current bits and table: a changed byte and then a changed entry
  // both show on the next copy.
  blit();
  EXPECT_EQ(c.At(0, 0), RGB(0, 0, 255));
  // RGBQUAD order is blue, green, red, so this is green 200.
  const RGBQUAD green{0, 200, 0, 0};
  EXPECT_EQ(SetDIBColorTable(source, 2, 1, &green), 1u);
  blit();
  EXPECT_EQ(c.At(0, 0), RGB(0, 200, 0));

  // A blit within the section itself is drawing: its bits take the copied pixel.
  source.BitBlt(1, 0, 1, 1, &source, 0, 0, SRCCOPY);
  // Pixel 0 holds index 2, and the copy writes that index into pixel 1.
  EXPECT_EQ(bits[1], 2);
  source.SelectObject(old);
  DeleteObject(reinterpret_cast<HGDIOBJ>(section));
}

TEST(DibTest, GetDIBitsReadsBackWhatSetDIBitsWrote) {
  CBitmap bmp;
  bmp.CreateBitmap(3, 2, 1, 32, nullptr);
  const std::uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0};
  Info in(3, 2, 24);
  // A null DC is accepted; the 24-bit input is bottom-up with rows padded to 12 bytes, and 2 is
  // the line count.
  EXPECT_EQ(SetDIBits(nullptr, bmp, 0, 2, rgb, in.get(), DIB_RGB_COLORS), 2);
  Info query(0, 0, 0);
  // A zero bit count turns GetDIBits into a query that fills in the header from the bitmap, here 3
  // wide at 32 bits.
  query.get()->bmiHeader.biBitCount = 0;
  EXPECT_NE(GetDIBits(nullptr, bmp, 0, 0, nullptr, query.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(query.get()->bmiHeader.biWidth, 3);
  EXPECT_EQ(query.get()->bmiHeader.biBitCount, 32);
  Info out(3, 2, 24);
  std::uint8_t back[sizeof(rgb)] = {};
  EXPECT_EQ(GetDIBits(nullptr, bmp, 0, 2, back, out.get(), DIB_RGB_COLORS), 2);
  // The padding bytes of the input are zero, so a byte-for-byte compare holds.
  EXPECT_EQ(std::vector<std::uint8_t>(back, back + sizeof(back)), std::vector<std::uint8_t>(rgb, rgb + sizeof(rgb)));
  Info topDown(3, -2, 32);
  std::uint32_t pixels[6] = {};
  GetDIBits(nullptr, bmp, 0, 2, pixels, topDown.get(), DIB_RGB_COLORS);
  // Bytes 10,11,12 are read as B, G, R, which gives 0x0C0B0A.
  EXPECT_EQ(pixels[0], 0x0C0B0Au) << "top row first: the second stored row of the bottom-up input";
}

TEST(DibTest, CreateDIBitmapUsesPaletteIndexesThroughTheSelectedPalette) {
  // The block has room for four entries, though only two are used. It is freed right after
  // CreatePalette, and later reads still expect its colours.
  LOGPALETTE* lp = static_cast<LOGPALETTE*>(std::calloc(1, sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY)));
  lp->palVersion = 0x300;
  lp->palNumEntries = 2;
  lp->palPalEntry[0] = PALETTEENTRY{10, 20, 30, 0};
  lp->palPalEntry[1] = PALETTEENTRY{40, 50, 60, 0};
  CPalette pal;
  pal.CreatePalette(lp);
  std::free(lp);
  MemoryCanvas c(2, 1);
  CPalette* old = c.dc.SelectPalette(&pal, FALSE);
  EXPECT_EQ(c.dc.RealizePalette(), 0u);
  Info info(2, 1, 8);
  info.get()->bmiHeader.biClrUsed = 2;
  // With DIB_PAL_COLORS the table holds WORD indexes into the selected palette: entry 0 maps to
  // palette index 1 and entry 1 to index 0.
  auto* indexes = reinterpret_cast<WORD*>(info.get()->bmiColors);
  indexes[0] = 1;
  indexes[1] = 0;
  const std::uint8_t bits[] = {0, 1, 0, 0};
  CBitmap ddb;
  ddb.Attach(reinterpret_cast<HGDIOBJ>(
      CreateDIBitmap(c.dc, &info.get()->bmiHeader, CBM_INIT, bits, info.get(), DIB_PAL_COLORS)));
  CDC mem;
  mem.CreateCompatibleDC(&c.dc);
  CBitmap* oldBmp = mem.SelectObject(&ddb);
  // Pixel 0 uses table entry 0, which is palette index 1, which is (40,50,60).
  EXPECT_EQ(mem.GetPixel(0, 0), RGB(40, 50, 60));
  EXPECT_EQ(mem.GetPixel(1, 0), RGB(10, 20, 30));
  mem.SelectObject(oldBmp);
  c.dc.SelectPalette(old, FALSE);
}

TEST(DibTest, BitmapResourcesLoadPerModule) {
  platform::ResourceModule& a = platform::CreateResourceModule("gdi-test-a");
  platform::ResourceModule& b = platform::CreateResourceModule("gdi-test-b");
  // Surface pixels are read here as 0xRRGGBB: 0xFF0000 comes back as red.
  platform::Surface red(2, 2), blue(3, 1);
  std::fill(red.pixels.begin(), red.pixels.end(), 0xFF0000u);
  std::fill(blue.pixels.begin(), blue.pixels.end(), 0x0000FFu);
  // Both modules use id 128, and each load must find its own module's picture.
  platform::AddBitmapResource(a, 128, red);
  platform::AddBitmapResource(b, 128, blue);
  HBITMAP fromA = LoadBitmap(a.Handle(), MAKEINTRESOURCE(128));
  HBITMAP fromB = static_cast<HBITMAP>(
      LoadImage(b.Handle(), MAKEINTRESOURCE(128), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(fromA, nullptr);
  ASSERT_NE(fromB, nullptr);
  BITMAP bm{};
  GetObject(reinterpret_cast<HGDIOBJ>(fromA), sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 2);
  // LoadBitmap gives a bitmap with no reachable bits, while LR_CREATEDIBSECTION gives a section
  // whose bits are exposed.
  EXPECT_EQ(bm.bmBits, nullptr);
  GetObject(reinterpret_cast<HGDIOBJ>(fromB), sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_NE(bm.bmBits, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ old = dc.SelectObject(reinterpret_cast<HGDIOBJ>(fromA));
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 0, 0));
  dc.SelectObject(reinterpret_cast<HGDIOBJ>(fromB));
  EXPECT_EQ(dc.GetPixel(2, 0), RGB(0, 0, 255));
  dc.SelectObject(old);
  EXPECT_EQ(LoadBitmap(a.Handle(), MAKEINTRESOURCE(129)), nullptr);
  DeleteObject(reinterpret_cast<HGDIOBJ>(fromA));
  DeleteObject(reinterpret_cast<HGDIOBJ>(fromB));

  // A painted bitmap is painted when first loaded, once, with its own module current; one whose
  // maker registers nothing is not there, and its maker is not run again.
  int painted = 0;
  HINSTANCE currentWhilePainting = nullptr;
  // The painter only registers here; the first check below shows it has not run yet.
  platform::AddPaintedBitmapResource(a, 130, 4, 2, [&](CDC& paint) {
    ++painted;
    currentWhilePainting = AfxGetResourceHandle();
    paint.FillSolidRect(0, 0, 2, 2, RGB(0, 200, 0));
  });
  int made = 0;
  platform::AddBitmapResourceMaker(b, 131, [&] { ++made; });
  EXPECT_EQ(painted, 0);
  for (int load = 0; load < 2; ++load) {
    HBITMAP green = LoadBitmap(a.Handle(), MAKEINTRESOURCE(130));
    ASSERT_NE(green, nullptr);
    GetObject(reinterpret_cast<HGDIOBJ>(green), sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 2);
    old = dc.SelectObject(reinterpret_cast<HGDIOBJ>(green));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 200, 0));
    EXPECT_EQ(dc.GetPixel(3, 1), RGB(0, 0, 0)) << "a painted bitmap starts black";
    dc.SelectObject(old);
    DeleteObject(reinterpret_cast<HGDIOBJ>(green));
    // A maker that registers nothing leaves the id unloadable on both passes, and the count after
    // the loop shows it ran only once.
    EXPECT_EQ(LoadBitmap(b.Handle(), MAKEINTRESOURCE(131)), nullptr);
  }
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(currentWhilePainting, a.Handle());
  EXPECT_EQ(made, 1);
}

}  // namespace

namespace {

// Bands let a tall bottom-up picture arrive in pieces: startScan names the first stored row each
// buffer holds, and only those rows are drawn.
TEST(DibBandTest, ScanLineBandsDrawOnlyTheirRows) {
  // A bottom-up 1x4 picture given as two bands of two rows each.
  const std::uint8_t lower[] = {0, 0, 255, 0, 0, 0, 255, 0};   // stored rows 0-1: red (bottom of picture)
  const std::uint8_t upper[] = {255, 0, 0, 0, 255, 0, 0, 0};   // stored rows 2-3: blue (top)
  Info info(1, 4, 32);
  MemoryCanvas c(1, 4);
  EXPECT_EQ(SetDIBitsToDevice(c.dc, 0, 0, 1, 4, 0, 0, 0, 2, lower, info.get(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(c.At(0, 0), RGB(255, 255, 255));
  // Stored rows 0-1 of a 4-row bottom-up picture are canvas rows 3 and 2; row 0 stays white until
  // its band arrives.
  EXPECT_EQ(c.At(0, 3), RGB(255, 0, 0));
  // Starting at stored row 2, the blue band fills canvas rows 1 and 0, and the red rows below stay
  // as they were.
  EXPECT_EQ(SetDIBitsToDevice(c.dc, 0, 0, 1, 4, 0, 0, 2, 2, upper, info.get(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(c.At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(c.At(0, 2), RGB(255, 0, 0));
}

TEST(DibBandTest, SixteenBitPixelsUseFiveBitsAChannel) {
  // In 16-bit BI_RGB, red sits in bits 10-14 and blue in bits 0-4, so 0x7C00 and 0x001F are each a
  // full channel of 31, which scales to 255.
  const std::uint16_t pixels[2] = {0x7C00, 0x001F};
  Info info(2, -1, 16);
  MemoryCanvas c(2, 1);
  SetDIBitsToDevice(c.dc, 0, 0, 2, 1, 0, 0, 0, 1, pixels, info.get(), DIB_RGB_COLORS);
  EXPECT_EQ(c.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(c.At(1, 0), RGB(0, 0, 255));
}

}  // namespace
