// Device-independent bitmaps: sections, conversions to and from device bitmaps, and drawing DIBs.
#include <algorithm>
#include <cstring>

#include "DeviceContext.h"
#include "GdiObjects.h"
#include "Raster.h"
#include "platform/gdi.h"

using namespace platform::gdi;

namespace {

// Palette of the context behind dc, or null when dc names no context; DibFormat::Parse uses it to
// resolve DIB_PAL_COLORS indices.
const PaletteData* PaletteOf(HDC dc) {
  std::shared_ptr<DeviceContext> ctx = FindDC(dc);
  return ctx ? ctx->Palette() : nullptr;
}

// Picture rows [first, last) held by a band of stored rows.
struct Band {
  int first{0};
  int last{0};
};

// Clamps startScan and scanLines to the picture height, then turns the stored-row range into
// picture rows. Example: height 10, startScan 2, scanLines 5 give s0 2 and s1 7, which is picture
// rows [3, 8) bottom-up and [2, 7) top-down.
Band BandRows(const DibFormat& f, UINT startScan, UINT scanLines) {
  int h = f.Height();
  int s0 = static_cast<int>(std::min<UINT>(startScan, static_cast<UINT>(h)));
  int s1 = static_cast<int>(
      std::min<UINT>(static_cast<UINT>(s0) + std::min<UINT>(scanLines, static_cast<UINT>(h)), static_cast<UINT>(h)));
  if (f.TopDown()) return Band{s0, s1};
  return Band{h - s1, h - s0};
}

// The picture of a DIB band as a surface of the whole picture's size.
platform::Surface PictureOf(const DibFormat& f, const void* bits, UINT startScan, UINT scanLines) {
  // Only rows inside the band are decoded; the rest stay as the Surface constructor leaves them.
  platform::Surface s(f.Width(), f.Height());
  Band band = BandRows(f, startScan, scanLines);
  const auto* base = static_cast<const std::uint8_t*>(bits);
  for (int y = band.first; y < band.last; ++y) {
    // bits holds only the band, so the stored row is indexed relative to startScan.
    int stored = f.StoredRow(y) - static_cast<int>(startScan);
    f.ReadRow(base + f.Stride() * static_cast<std::size_t>(stored), s.Row(y));
  }
  return s;
}

std::vector<RGBQUAD> ColorTableOf(const DibFormat& f) {
  std::vector<RGBQUAD> table;
  for (std::uint32_t c : f.Colors()) {
    // Packed 0x00RRGGBB colours are split into RGBQUAD's blue, green, red byte order.
    table.push_back(RGBQUAD{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0});
  }
  return table;
}

// The colour table GetDIBits reports for a bitmap read at bitCount bits.
std::vector<RGBQUAD> TableFor(const BitmapData& bmp, int bitCount, const PaletteData* palette) {
  std::vector<RGBQUAD> table;
  // Depths above 8 bits carry no colour table.
  if (bitCount > 8) return table;
  // A DIB section read at its own depth reports the table it already holds.
  if (bmp.dib && bmp.dib->BitCount() == bitCount) return bmp.dibColors;
  std::size_t n = std::size_t{1} << bitCount;
  if (bitCount == 1) return {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  if (palette && palette->entries.size() >= n) {
    for (std::size_t i = 0; i < n; ++i) {
      const PALETTEENTRY& e = palette->entries[i];
      table.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
    }
    return table;
  }
  // Without a large enough palette, the halftone palette is sampled evenly. For 4 bits n is 16,
  // and entries 0, 16, 32 and so on up to 240 are taken.
  HPALETTE halftone = CreateHalftonePalette(nullptr);
  std::vector<PALETTEENTRY> entries(256);
  GetPaletteEntries(halftone, 0, 256, entries.data());
  DeleteObject(reinterpret_cast<HGDIOBJ>(halftone));
  for (std::size_t i = 0; i < n; ++i) {
    const PALETTEENTRY& e = entries[i * (256 / n)];
    table.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
  }
  return table;
}

}  // namespace

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
  // Cleared first so that every failure path leaves *bits null.
  if (bits) *bits = nullptr;
  std::optional<DibFormat> f = DibFormat::Parse(info, usage, PaletteOf(dc));
  if (!f) return nullptr;
  auto bmp = MakeBitmap(f->Width(), f->Height(), false);
  bmp->dibHeader = info->bmiHeader;
  bmp->dibHeader.biSizeImage = static_cast<DWORD>(f->ImageSize());
  bmp->dibColors = ColorTableOf(*f);
  bmp->dib = f;
  // A zero-filled pixel buffer of the format's image size; its pointer is handed to the caller
  // through *bits.
  bmp->bits.reset(new std::uint8_t[f->ImageSize()]());
  bmp->PullFromDib();
  if (bits) *bits = bmp->bits.get();
  return AddObject<HBITMAP>(bmp);
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  if (!header) return nullptr;
  int width = header->biWidth, height = std::abs(header->biHeight);
  HBITMAP h = CreateCompatibleBitmap(dc, width, height);
  // Without CBM_INIT, bits or info, the compatible bitmap is returned with no pixels set.
  if (!h || !(init & CBM_INIT) || !bits || !info) return h;
  // The row count comes from info's height, not from header.
  SetDIBits(dc, h, 0, static_cast<UINT>(std::abs(info->bmiHeader.biHeight)), bits, info, usage);
  return h;
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
  std::shared_ptr<BitmapData> bmp = FindBitmap(bitmap);
  std::optional<DibFormat> f = DibFormat::Parse(info, usage, PaletteOf(dc));
  if (!bmp || !f || !bits) return 0;
  platform::Surface picture = PictureOf(*f, bits, startScan, scanLines);
  Band band = BandRows(*f, startScan, scanLines);
  // The surface is brought up to date before the band is written over it, and PushToDib writes the
  // merged result back afterwards.
  bmp->PullFromDib();
  ++bmp->version;
  // The copy is clipped to the smaller of picture and bitmap, but the return value still counts
  // the whole band.
  int rows = std::min(band.last, bmp->surface.height);
  int cols = std::min(f->Width(), bmp->surface.width);
  for (int y = band.first; y < rows; ++y) {
    const std::uint32_t* src = picture.Row(y);
    std::uint32_t* dst = bmp->surface.Row(y);
    // A monochrome bitmap stores each pixel through ToMonoPixel.
    for (int x = 0; x < cols; ++x) dst[x] = bmp->mono ? ToMonoPixel(src[x]) : src[x];
  }
  bmp->PushToDib();
  return band.last - band.first;
}

int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage) {
  std::shared_ptr<DeviceContext> ctx = FindDC(dc);
  std::optional<DibFormat> f = DibFormat::Parse(info, usage, ctx ? ctx->Palette() : nullptr);
  if (!ctx || !f || !bits) return 0;
  Band band = BandRows(*f, startScan, scanLines);
  // Clamped to 32768, the largest dimension DibFormat accepts, so the casts to int stay in range.
  int w = static_cast<int>(std::min<DWORD>(width, 32768)), h = static_cast<int>(std::min<DWORD>(height, 32768));
  // Bottom-up pictures measure the source from their lower-left corner.
  int top = f->TopDown() ? ySrc : f->Height() - ySrc - h;
  // Only source rows that were both asked for and are held in the band are drawn. If none overlap,
  // 0 is returned.
  int y0 = std::max(top, band.first), y1 = std::min(top + h, band.last);
  if (y1 <= y0) return 0;
  const int x0 = std::max(xSrc, 0), x1 = std::min(xSrc + w, f->Width());
  // When the columns fall wholly outside the picture, nothing is drawn but the band's row count is
  // still returned.
  if (x1 <= x0) return band.last - band.first;
  POINT d = ctx->ToDevice(POINT{xDest, yDest});
  // Only the rectangle asked for is converted, a strip of rows at a time: a strip is still in
  // the cache when it is copied, where a whole picture converted first would not be.
  constexpr int kStripRows = 32;
  // row holds a fully decoded row for partial-width copies. The strip is sized for a full strip
  // and reused, and the last strip may use fewer rows.
  std::vector<std::uint32_t> row(static_cast<std::size_t>(f->Width()));
  platform::Surface strip(x1 - x0, std::min(kStripRows, y1 - y0));
  const auto* base = static_cast<const std::uint8_t*>(bits);
  for (int first = y0; first < y1; first += kStripRows) {
    const int rows = std::min(kStripRows, y1 - first);
    for (int i = 0; i < rows; ++i) {
      const int stored = f->StoredRow(first + i) - static_cast<int>(startScan);
      const std::uint8_t* from = base + f->Stride() * static_cast<std::size_t>(stored);
      if (x0 == 0 && x1 == f->Width()) {
        f->ReadRow(from, strip.Row(i));  // whole rows go straight into the strip
        continue;
      }
      f->ReadRow(from, row.data());
      std::copy(row.begin() + x0, row.begin() + x1, strip.Row(i));
    }
    SourceImage src{&strip, false, 0xFFFFFF};
    // Each strip is shifted by how far x0 and its first row lie past the requested source corner.
    // Example: xSrc -5 clamps x0 to 0, so pixels land 5 to the right of d.x.
    Blit(*ctx, d.x + (x0 - xSrc), d.y + (first - top), x1 - x0, rows, src, 0, 0, x1 - x0, rows, RopIndex(SRCCOPY));
  }
  return band.last - band.first;
}

int StretchDIBits(HDC dc, int xDest, int yDest, int widthDest, int heightDest, int xSrc, int ySrc, int widthSrc,
                  int heightSrc, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  std::shared_ptr<DeviceContext> ctx = FindDC(dc);
  std::optional<DibFormat> f = DibFormat::Parse(info, usage, ctx ? ctx->Palette() : nullptr);
  if (!ctx || !f || !bits) return 0;
  // The whole picture is decoded, since the stretch may sample any source row.
  platform::Surface picture = PictureOf(*f, bits, 0, static_cast<UINT>(f->Height()));
  // Bottom-up source flip as in SetDIBitsToDevice: height 100, ySrc 10, heightSrc 20 give top 70.
  int top = f->TopDown() ? ySrc : f->Height() - ySrc - heightSrc;
  RECT d = ctx->ToDevice(RECT{xDest, yDest, xDest + widthDest, yDest + heightDest});
  int dw = d.right - d.left, dh = d.bottom - d.top;
  // ToDevice(RECT) returns an ordered rectangle, so the sign of a negative destination extent is
  // put back for Blit to mirror.
  if (widthDest < 0) dw = -dw;
  if (heightDest < 0) dh = -dh;
  // A mirrored axis starts from its last pixel, right-1 or bottom-1.
  int dx = widthDest < 0 ? d.right - 1 : d.left, dy = heightDest < 0 ? d.bottom - 1 : d.top;
  SourceImage src{&picture, false, 0xFFFFFF};
  Blit(*ctx, dx, dy, dw, dh, src, xSrc, top, widthSrc, heightSrc, RopIndex(rop));
  // Reports the source row count, whatever Blit actually drew.
  return std::abs(heightSrc);
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info, UINT) {
  std::shared_ptr<BitmapData> bmp = FindBitmap(bitmap);
  if (!bmp || !info) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  // A zero biBitCount asks only for the bitmap's format. The header is filled with size, depth and
  // uncompressed image size, and no table or pixels are written. Example: width 10 at 1 bit has a
  // 4-byte stride.
  if (h.biBitCount == 0) {
    int bitCount = bmp->dib ? bmp->dib->BitCount() : (bmp->mono ? 1 : 32);
    h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER),
                         bmp->surface.width,
                         bmp->surface.height,
                         1,
                         static_cast<WORD>(bitCount),
                         BI_RGB,
                         static_cast<DWORD>(DibFormat::Stride(bmp->surface.width, bitCount) *
                                            static_cast<std::size_t>(bmp->surface.height)),
                         0,
                         0,
                         0,
                         0};
    return bmp->surface.height;
  }
  if (h.biCompression != BI_RGB) return 0;
  std::vector<RGBQUAD> table = TableFor(*bmp, h.biBitCount, PaletteOf(dc));
  if (!table.empty()) std::memcpy(info->bmiColors, table.data(), table.size() * sizeof(RGBQUAD));
  // Zero here makes Parse read the full 1<<bitCount table that was just written.
  if (h.biBitCount <= 8) h.biClrUsed = 0;
  // DIB_RGB_COLORS because the table was just written as RGB quads, not palette indices.
  std::optional<DibFormat> f = DibFormat::Parse(info, DIB_RGB_COLORS, nullptr);
  if (!f) return 0;
  h.biSizeImage = static_cast<DWORD>(f->ImageSize());
  // With null bits, the call returns the height after filling the header and the table.
  if (!bits) return f->Height();
  bmp->PullFromDib();
  Band band = BandRows(*f, startScan, scanLines);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(f->Width()), 0);
  auto* out = static_cast<std::uint8_t*>(bits);
  for (int y = band.first; y < band.last; ++y) {
    // The row is zeroed on each pass, so columns past the bitmap's width and rows past its height
    // are encoded from black.
    std::fill(row.begin(), row.end(), 0u);
    if (y < bmp->surface.height) {
      std::copy_n(bmp->surface.Row(y), std::min(f->Width(), bmp->surface.width), row.data());
    }
    // Rows are stored relative to startScan, so bits receives only the band.
    int stored = f->StoredRow(y) - static_cast<int>(startScan);
    f->WriteRow(row.data(), out + f->Stride() * static_cast<std::size_t>(stored));
  }
  return band.last - band.first;
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) {
  std::shared_ptr<DeviceContext> ctx = FindDC(dc);
  // Acts on the bitmap selected in the context, and only DIB sections have a table.
  if (!ctx || !colors || !ctx->state.bitmap.data || !ctx->state.bitmap.data->dib) return 0;
  const std::vector<RGBQUAD>& table = ctx->state.bitmap.data->dibColors;
  if (start >= table.size()) return 0;
  // Copies no more entries than remain from start to the table's end.
  UINT n = std::min<UINT>(count, static_cast<UINT>(table.size()) - start);
  std::copy_n(table.begin() + start, n, colors);
  return n;
}

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors) {
  std::shared_ptr<DeviceContext> ctx = FindDC(dc);
  if (!ctx || !colors || !ctx->state.bitmap.data || !ctx->state.bitmap.data->dib) return 0;
  BitmapData& bmp = *ctx->state.bitmap.data;
  if (start >= bmp.dibColors.size()) return 0;
  UINT n = std::min<UINT>(count, static_cast<UINT>(bmp.dibColors.size()) - start);
  std::copy_n(colors, n, bmp.dibColors.begin() + start);
  // The format's colours and the surface are refreshed, so the pixels come to show the new table.
  bmp.RefreshDibFormat();
  bmp.PullFromDib();
  return n;
}
