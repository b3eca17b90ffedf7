// Text output and measurement: TextOut, ExtTextOut, DrawText, extents and metrics.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "DeviceContext.h"
#include "FontEngine.h"
#include "GlyphBlend.h"
#include "Raster.h"
#include "Shapes.h"
#include "TextRuler.h"
#include "TextRunCache.h"
#include "platform/gdi.h"

using namespace platform::gdi;

namespace {

std::shared_ptr<DeviceContext> Ctx(HDC h) { return FindDC(h); }

// Without a selected font a value-initialised LOGFONT is passed on. The logical height goes
// through the device mapping and is negated when lfHeight is negative. The engine then returns its
// instance for that LOGFONT, height and mapped width; the reference belongs to the engine.
FontInstance& CurrentFont(const DeviceContext& dc) {
  LOGFONT lf{};
  if (dc.state.font.data) lf = dc.state.font.data->logFont;
  int h = dc.HeightToDevice(lf.lfHeight);
  if (lf.lfHeight < 0) h = -h;
  return FontEngine::Instance().Get(lf, h, dc.WidthToDevice(lf.lfWidth));
}

// Advance of one character along the baseline, 26.6 pixels.
long AdvanceOf(FontInstance& font, char32_t ch) { return font.GlyphOf(ch).advance; }

// Sums the 26.6 advances and rounds once to whole device pixels. Adding 32, half of 64, before
// dividing rounds to nearest: e.g. a sum of 200 gives 232 / 64 = 3 pixels. Rounding the total
// rather than each glyph keeps fractional advances from piling up.
int MeasureDevice(FontInstance& font, const std::u32string& text) {
  long sum = 0;
  for (char32_t ch : text) sum += AdvanceOf(font, ch);
  return static_cast<int>((sum + 32) / 64);
}

// Logical length of a device length along one axis of a mapping.
int LogicalLength(int device, LONG windowExt, LONG viewportExt) {
  // Scales by windowExt / viewportExt in double, drops the sign and rounds to nearest. E.g. 96
  // device pixels with window 1 and viewport 2 give 48, and a mirrored axis still yields a
  // positive length.
  return static_cast<int>(std::lround(std::abs(static_cast<double>(device) * windowExt / viewportExt)));
}
int ToLogicalX(const DeviceContext& dc, int device) {
  return LogicalLength(device, dc.state.windowExt.cx, dc.state.viewportExt.cx);
}
int ToLogicalY(const DeviceContext& dc, int device) {
  return LogicalLength(device, dc.state.windowExt.cy, dc.state.viewportExt.cy);
}

// The mixes of one run's colour: the ground under its first partly covered pixel stands for the
// ground of the whole run, whose mixes are then looked up rather than worked out.
class RunBlend {
public:
  explicit RunBlend(std::uint32_t colour) : m_colour(colour) {}
  // The first call fixes the table to the ground it is given. Later pixels on that same ground
  // read the precomputed mix for coverage a, while any other ground falls back to mixing that one
  // pixel directly.
  std::uint32_t Mix(std::uint32_t ground, unsigned a) {
    if (!m_table) m_table = &FontEngine::Instance().Blends().Of(m_colour, ground);
    return ground == m_table->ground ? m_table->mixed[a] : MixPixel(ground, m_colour, a);
  }

private:
  std::uint32_t m_colour;
  // Null until the first partly covered pixel, so a run with only full or empty coverage never
  // asks the engine for a table.
  const BlendTable* m_table{nullptr};
};

// Writes one glyph bitmap with its top left at surface (x, y), and only inside the clip area's
// spans.
void BlendGlyph(const Target& t, const ClipArea& clip, const Glyph& g, int x, int y, std::uint32_t color,
                RunBlend& blend) {
  if (g.width == 0 || g.height == 0) return;
  clip.ForEachSpan(RECT{x, y, x + g.width, y + g.height}, [&](int sy, int x0, int x1) {
    const std::array<std::uint16_t, 2>& inked = g.inked[static_cast<std::size_t>(sy - y)];
    // Each glyph row records the columns holding ink as offsets from its left edge; narrowing the
    // clipped span to them skips the row's blank margins.
    x0 = std::max(x0, x + inked[0]);
    x1 = std::min(x1, x + inked[1]);
    // The coverage pointer is moved back by x so that cov[sx] is indexed by the surface column
    // directly.
    const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(sy - y) * g.width - x;
    std::uint32_t* d = t.surface->Row(sy);
    // A monochrome target has no mixes: coverage of half or more (128 of 255) sets the pixel to
    // the colour, and less leaves it.
    if (t.mono) {
      for (int sx = x0; sx < x1; ++sx)
        if (cov[sx] >= 128) d[sx] = color;
      return;
    }
    for (int sx = x0; sx < x1; ++sx) {
      const unsigned a = cov[sx];
      if (a == 0) continue;
      d[sx] = a == 255 ? color : blend.Mix(d[sx], a);  // most of a glyph's pixels are fully covered
    }
  });
}

struct PlacedGlyph {
  const Glyph* glyph;
  int x, y;  // surface position of its bitmap's top left
};

// Lays a run's glyphs as they were laid over the same ground before, or lays them and keeps what
// they made. False, with nothing drawn, where the run cannot be copied: a clip region, a ground
// of more than one colour, or a start between half pixels.
bool CopyKeptRun(const Target& t, const ClipArea& clip, FontInstance& font, const std::u32string& text,
                 std::uint32_t color, double ox, double oy, const std::vector<PlacedGlyph>& placed) {
  // The kept pixels depend on the origin's fractions, so only whole and half pixel starts are
  // accepted. E.g. ox 10.5 gives baseX 10 and passes, while 10.25 returns false.
  const double baseX = std::floor(ox), baseY = std::floor(oy);
  if ((ox - baseX != 0.0 && ox - baseX != 0.5) || (oy - baseY != 0.0 && oy - baseY != 0.5)) return false;
  if (!clip.IsRectangle()) return false;
  // Starts inverted so the first inked glyph sets it. If no glyph has ink it stays empty, and the
  // test below ends the run as drawn.
  RECT inked{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const PlacedGlyph& p : placed) {
    if (p.glyph->width == 0 || p.glyph->height == 0) continue;
    inked = RECT{std::min<LONG>(inked.left, p.x), std::min<LONG>(inked.top, p.y),
                 std::max<LONG>(inked.right, p.x + p.glyph->width), std::max<LONG>(inked.bottom, p.y + p.glyph->height)};
  }
  RECT shown{0, 0, 0, 0};
  // Returning true tells the caller nothing is left to draw.
  if (inked.left >= inked.right || !IntersectRect(&shown, &inked, &clip.Box())) return true;  // nothing of it shows
  // One colour under all of it: the first row's pixels each the first pixel, every other row the first row.
  const std::uint32_t* first = t.surface->Row(shown.top) + shown.left;
  const std::size_t shownWidth = static_cast<std::size_t>(shown.right - shown.left);
  const std::uint32_t ground = first[0];
  if (std::find_if(first, first + shownWidth, [ground](std::uint32_t p) { return p != ground; }) != first + shownWidth)
    return false;
  for (int y = shown.top + 1; y < shown.bottom; ++y) {
    if (std::memcmp(t.surface->Row(y) + shown.left, first, shownWidth * sizeof *first) != 0) return false;
  }
  // The key holds everything the pixels depend on besides position: font, characters, colour, the
  // uniform ground and whether each axis started on a half pixel.
  TextRunKey key{&font, text, color, ground, ox != baseX, oy != baseY};
  const int left = static_cast<int>(baseX), top = static_cast<int>(baseY);
  // The inked box is relative to the whole-pixel origin. The same run laid at another whole-pixel
  // position, e.g. 40 pixels further right, gives the same box and reuses the block.
  const RECT box{inked.left - left, inked.top - top, inked.right - left, inked.bottom - top};
  TextRunCache& runs = FontEngine::Instance().Runs();
  const TextRunBlock* kept = runs.Find(key);
  // A hit must also match the box. Only the shown rows and columns are copied, from block row y -
  // inked.top with the kept box's width as stride, so a run cut by the clip rectangle copies just
  // what shows.
  if (kept && EqualRect(&kept->box, &box)) {
    const LONG width = kept->box.right - kept->box.left;
    for (int y = shown.top; y < shown.bottom; ++y) {
      const std::uint32_t* from = kept->pixels.data() + static_cast<std::size_t>(y - top - kept->box.top) * width +
                                  (shown.left - left - kept->box.left);
      std::copy(from, from + (shown.right - shown.left), t.surface->Row(y) + shown.left);
    }
    return true;
  }
  RunBlend blend(color);
  for (const PlacedGlyph& p : placed) BlendGlyph(t, clip, *p.glyph, p.x, p.y, color, blend);
  if (!EqualRect(&shown, &inked)) return true;  // part of it was cut off: nothing whole to keep
  if (kept) return true;  // kept for another placement of the same characters: laid, not kept
  // The block is read back from the surface after blending, so it holds ground and glyph mixes
  // together; this is why the ground is part of the key.
  TextRunBlock block;
  block.box = box;
  block.pixels.reserve(static_cast<std::size_t>(inked.right - inked.left) * (inked.bottom - inked.top));
  for (int y = inked.top; y < inked.bottom; ++y)
    block.pixels.insert(block.pixels.end(), t.surface->Row(y) + inked.left, t.surface->Row(y) + inked.right);
  runs.Keep(std::move(key), std::move(block));
  return true;
}

struct RunOptions {
  const RECT* clip{nullptr};                   // extra device clip
  int underlineIndex{-1};                      // character to underline (prefix)
  const std::vector<long>* advances{nullptr};  // 26.6 advances replacing the font's
  // Fill the text cell with the background colour before the glyphs.
  bool opaque{false};
};

// Draws text with its baseline starting at the device point (x, y).
void DrawRun(DeviceContext& dc, FontInstance& font, double x, double y, const std::u32string& text,
             const RunOptions& options) {
  // Holds the drawing target for the whole run; with no target nothing is drawn.
  TargetLock lock(dc);
  if (!lock) return;
  const Target& t = lock.target();
  RECT extra{};
  if (options.clip) {
    extra = *options.clip;
    // The caller's clip is in the DC's device coordinates. Adding the target origin puts it in
    // surface coordinates, like the clip area and glyph positions.
    OffsetRect(&extra, t.origin.x, t.origin.y);
  }
  ClipArea clip = ClipOf(dc, t, options.clip ? &extra : nullptr);
  const FontMetrics& m = font.Metrics();
  // Escapement is in tenths of a degree, e.g. 900 gives 90 degrees, π/2. The unit vector's y is
  // negated because surface rows grow downward, so at 90 degrees the pen moves up.
  double angle = font.LogFont().lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
  double ux = std::cos(angle), uy = -std::sin(angle);
  int width = 0;
  {
    long sum = 0;
    // Override advances are read by character index, so that vector needs one entry per character.
    for (std::size_t i = 0; i < text.size(); ++i) {
      sum += options.advances ? (*options.advances)[i] : AdvanceOf(font, text[i]);
    }
    width = static_cast<int>((sum + 32) / 64);
  }
  double ox = x + t.origin.x, oy = y + t.origin.y;
  std::uint32_t color = dc.Pixel(dc.state.textColor);
  std::uint32_t back = dc.Pixel(dc.state.bkColor);
  if (t.mono) {
    color = ToMonoPixel(color);
    back = ToMonoPixel(back);
  }
  // The cell spans from ascent above the baseline to descent below it, across the run's rounded
  // width. It is filled only for unrotated text, and before the glyphs so they draw over it.
  if (options.opaque && angle == 0.0) {
    RECT cell{static_cast<LONG>(std::lround(ox)), static_cast<LONG>(std::lround(oy)) - m.ascent,
              static_cast<LONG>(std::lround(ox)) + width, static_cast<LONG>(std::lround(oy)) + m.descent};
    clip.ForEachSpan(
        cell, [&](int sy, int x0, int x1) { std::fill(t.surface->Row(sy) + x0, t.surface->Row(sy) + x1, back); });
  }
  // The pen moves in 26.6 units so fractional advances accumulate before each glyph is placed.
  double penX = ox * 64.0, penY = oy * 64.0;
  double underlineStart = 0, underlineEnd = 0;
  std::vector<PlacedGlyph> placed;
  placed.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& g = font.GlyphOf(text[i]);
    // The pen is rounded to the nearest pixel. Adding the left bearing and subtracting the glyph's
    // top, measured up from the baseline, gives the bitmap's top left.
    int gx = static_cast<int>(std::floor(penX / 64.0 + 0.5)) + g.left;
    int gy = static_cast<int>(std::floor(penY / 64.0 + 0.5)) - g.top;
    placed.push_back(PlacedGlyph{&g, gx, gy});
    double adv =
        options.advances ? static_cast<double>((*options.advances)[i]) : static_cast<double>(AdvanceOf(font, text[i]));
    // The prefix underline covers just this character, from the pen before it to the pen after its
    // advance, in pixels.
    if (static_cast<int>(i) == options.underlineIndex) {
      underlineStart = penX / 64.0;
      underlineEnd = (penX + adv * ux) / 64.0;
    }
    penX += adv * ux;
    penY += adv * uy;
  }
  // Kept runs are tried only for unrotated text with the font's own advances on a colour target. A
  // false from CopyKeptRun has drawn nothing, so blending each glyph afterwards is complete.
  const bool copied = angle == 0.0 && !options.advances && !t.mono && CopyKeptRun(t, clip, font, text, color, ox, oy, placed);
  if (!copied) {
    RunBlend blend(color);
    for (const PlacedGlyph& p : placed) BlendGlyph(t, clip, *p.glyph, p.x, p.y, color, blend);
  }
  const LOGFONT& lf = font.LogFont();
  // Draws a bar lineThickness rows tall, yOffset below the baseline, between two pen positions in
  // the text colour, clipped like the glyphs.
  auto rule = [&](double x0, double x1, int yOffset) {
    RECT r{static_cast<LONG>(std::lround(x0)), static_cast<LONG>(std::lround(oy)) + yOffset,
           static_cast<LONG>(std::lround(x1)), static_cast<LONG>(std::lround(oy)) + yOffset + m.lineThickness};
    clip.ForEachSpan(r,
                     [&](int sy, int a, int b) { std::fill(t.surface->Row(sy) + a, t.surface->Row(sy) + b, color); });
  };
  // Underline, strikeout and prefix rules are drawn only for unrotated text.
  if (angle == 0.0) {
    if (lf.lfUnderline) rule(ox, ox + width, m.underlinePosition);
    // Strikeout sits a third of the ascent above the baseline, e.g. 4 pixels for an ascent of 12.
    if (lf.lfStrikeOut) rule(ox, ox + width, -m.ascent / 3);
    if (options.underlineIndex >= 0 && underlineEnd > underlineStart)
      rule(underlineStart, underlineEnd, m.underlinePosition);
  }
}

// Baseline start of a text of device width w at reference point (x, y) for an alignment.
void AlignedOrigin(const FontMetrics& m, UINT align, double angle, int w, POINT ref, double* x, double* y) {
  // along moves the start back along the baseline for centred or right text. down moves it across,
  // from the reference point to the baseline: 0 for baseline, descent up for bottom, ascent down
  // for the default top.
  double along = 0, down = 0;
  // Centre is tested first and for all its bits, then right; baseline is likewise tested before
  // bottom.
  if ((align & TA_CENTER) == TA_CENTER)
    along = -w / 2.0;
  else if (align & TA_RIGHT)
    along = -w;
  if ((align & TA_BASELINE) == TA_BASELINE)
    down = 0;
  else if (align & TA_BOTTOM)
    down = -m.descent;
  else
    down = m.ascent;
  // The offsets are rotated by the escapement, u along the baseline and v perpendicular towards
  // the text's bottom. E.g. width 100, centre and top, angle 0, ascent 12 and reference (50, 20)
  // give a start of (0, 32).
  double ux = std::cos(angle), uy = -std::sin(angle);
  double vx = std::sin(angle), vy = std::cos(angle);
  *x = ref.x + ux * along + vx * down;
  *y = ref.y + uy * along + vy * down;
}

BOOL TextOutImpl(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, int count, const int* dx) {
  std::shared_ptr<DeviceContext> dc = Ctx(hdc);
  // A zero count with a null text is accepted; it lays no glyphs but may still fill the opaque
  // rectangle.
  if (!dc || count < 0 || (count > 0 && !text)) return FALSE;
  // With ETO_OPAQUE the given rectangle is filled with the background colour before any text.
  if (rect && (options & ETO_OPAQUE)) FillSolid(*dc, dc->ToDevice(*rect), dc->state.bkColor);
  std::u32string u = DecodeText(text, count);
  FontInstance& font = CurrentFont(*dc);
  std::vector<long> advances;
  if (dx) {
    // One entry per byte: a double-byte character advances by the sum of its two entries.
    int i = 0;
    for (std::size_t c = 0; c < u.size() && i < count; ++c) {
      // A lead byte that is the text's last byte has no trail and counts as one byte. E.g. a
      // single-byte character and a double-byte one with dx {7, 8, 8} give logical advances {7,
      // 16}, each mapped to device width and scaled by 64.
      int bytes = (IsCp949LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < count) ? 2 : 1;
      long logical = 0;
      for (int k = 0; k < bytes; ++k) logical += dx[i + k];
      advances.push_back(static_cast<long>(dc->WidthToDevice(static_cast<int>(logical))) * 64);
      i += bytes;
    }
    // Pads with zero advances, or trims, to exactly one per decoded character, since DrawRun reads
    // them by index.
    advances.resize(u.size(), 0);
  }
  long sum = 0;
  for (std::size_t i = 0; i < u.size(); ++i) sum += dx ? advances[i] : AdvanceOf(font, u[i]);
  int width = static_cast<int>((sum + 32) / 64);
  UINT align = dc->state.textAlign;
  // With TA_UPDATECP the current position replaces (x, y) as the reference point.
  POINT refLogical = (align & TA_UPDATECP) ? dc->state.current : POINT{x, y};
  POINT ref = dc->ToDevice(refLogical);
  double angle = font.LogFont().lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
  double ox = 0, oy = 0;
  AlignedOrigin(font.Metrics(), align, angle, width, ref, &ox, &oy);
  RunOptions run;
  RECT clipDevice{};
  if (rect && (options & ETO_CLIPPED)) {
    clipDevice = dc->ToDevice(*rect);
    run.clip = &clipDevice;
  }
  run.advances = dx ? &advances : nullptr;
  // The background cell follows the background mode, separately from the ETO_OPAQUE rectangle
  // filled above.
  run.opaque = dc->state.bkMode == OPAQUE;
  DrawRun(*dc, font, ox, oy, u, run);
  // Only x of the current position moves, by the unrotated width from the device reference point,
  // whatever the alignment.
  if (align & TA_UPDATECP) dc->state.current.x = dc->ToLogical(POINT{ref.x + width, ref.y}).x;
  return TRUE;
}

// ---- DrawText layout ----

struct TextLine {
  std::u32string text;
  int underline{-1};
  int width{0};
};

// Removes "&" prefixes; "&&" stands for "&". Returns the index of the underlined character.
int StripPrefix(std::u32string& s, bool keepUnderline) {
  // E.g. "&File && Exit" becomes "File & Exit" with index 0 underlined. A lone trailing "&" is
  // dropped, and where several prefixes appear the last one counts. With keepUnderline false the
  // prefixes are still removed but -1 is returned.
  std::u32string out;
  int underline = -1;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == U'&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != U'&' && keepUnderline) underline = static_cast<int>(out.size());
    } else if (s[i] == U'&') {
      continue;
    }
    out.push_back(s[i]);
  }
  s.swap(out);
  return underline;
}

// Every code point from U+1100 up is a break opportunity on both sides, so such characters wrap
// one at a time; a blank allows a break only after it.
bool BreaksAfter(char32_t c) { return c == U' ' || c >= 0x1100; }
bool BreaksBefore(char32_t c) { return c >= 0x1100; }

// Splits one paragraph into lines no wider than width, breaking after blanks and around wide
// characters; a word wider than the line stays whole.
std::vector<std::u32string> Wrap(FontInstance& font, const std::u32string& para, int width) {
  std::vector<std::u32string> lines;
  std::u32string line;
  long lineWidth = 0;
  std::size_t i = 0;
  while (i < para.size()) {
    // A word runs from i up to the next break opportunity and keeps its trailing blanks. The fit
    // test uses its width without them, so blanks may run past the edge.
    std::size_t j = i + 1;
    while (j < para.size() && !BreaksAfter(para[j - 1]) && !BreaksBefore(para[j])) ++j;
    std::u32string word = para.substr(i, j - i);
    long w = 0;
    for (char32_t c : word) w += AdvanceOf(font, c);
    std::u32string trimmed = word;
    while (!trimmed.empty() && trimmed.back() == U' ') trimmed.pop_back();
    long wt = 0;
    for (char32_t c : trimmed) wt += AdvanceOf(font, c);
    // A word that does not fit ends the line, minus its trailing blanks, and a word of only blanks
    // is then dropped. A word always goes on an empty line, however wide. E.g. width 10, 4-pixel
    // characters, "ab cd": "ab " fits, "cd" would need 16, giving "ab" and "cd".
    if (!line.empty() && (lineWidth + wt + 32) / 64 > width) {
      while (!line.empty() && line.back() == U' ') line.pop_back();
      lines.push_back(line);
      line.clear();
      lineWidth = 0;
      if (trimmed.empty()) {
        i = j;
        continue;
      }
    }
    line += word;
    lineWidth += w;
    i = j;
  }
  while (!line.empty() && line.back() == U' ') line.pop_back();
  // An empty paragraph still gives one empty line.
  lines.push_back(line);
  return lines;
}

// Drops characters from the end until the rest plus "..." fits within width, or nothing is left; a
// line that already fits is unchanged. The underline is cleared if its character was dropped, and
// the width is measured again with the dots.
void AddEllipsis(FontInstance& font, TextLine& line, int width) {
  if (line.width <= width) return;
  const std::u32string dots = U"...";
  int dotsWidth = MeasureDevice(font, dots);
  std::u32string s = line.text;
  // The advances of what is left are kept as characters go, rather than summed again for each.
  long left = 0;
  for (char32_t c : s) left += AdvanceOf(font, c);
  while (!s.empty() && static_cast<int>((left + 32) / 64) + dotsWidth > width) {
    left -= AdvanceOf(font, s.back());
    s.pop_back();
  }
  if (line.underline >= static_cast<int>(s.size())) line.underline = -1;
  line.text = s + dots;
  line.width = MeasureDevice(font, line.text);
}

std::vector<TextLine> LayOut(FontInstance& font, std::u32string all, UINT format, int width) {
  std::vector<std::u32string> paragraphs;
  if (format & DT_SINGLELINE) {
    // DT_SINGLELINE joins all lines by deleting the CR and LF characters.
    std::erase_if(all, [](char32_t c) { return c == U'\r' || c == U'\n'; });
    paragraphs.push_back(std::move(all));
  } else {
    std::u32string cur;
    for (std::size_t i = 0; i < all.size(); ++i) {
      // CR, LF and a CR LF pair each end one paragraph, so "a\r\n\nb" gives "a", "" and "b".
      if (all[i] == U'\r' || all[i] == U'\n') {
        paragraphs.push_back(cur);
        cur.clear();
        if (all[i] == U'\r' && i + 1 < all.size() && all[i + 1] == U'\n') ++i;
      } else {
        cur.push_back(all[i]);
      }
    }
    paragraphs.push_back(cur);
  }
  std::vector<TextLine> lines;
  for (std::u32string& p : paragraphs) {
    int underline = -1;
    // Prefixes are stripped before tabs are expanded to eight blanks each.
    if (!(format & DT_NOPREFIX)) underline = StripPrefix(p, !(format & DT_HIDEPREFIX));
    if (format & DT_EXPANDTABS) {
      std::u32string expanded;
      for (char32_t c : p) expanded += c == U'\t' ? std::u32string(8, U' ') : std::u32string(1, c);
      p = expanded;
    }
    bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    if (!wrap) {  // most text, a label's or a cell's, is one line as it stands
      TextLine line;
      if (underline >= 0 && underline < static_cast<int>(p.size())) line.underline = underline;
      line.width = MeasureDevice(font, p);
      line.text = std::move(p);
      lines.push_back(std::move(line));
      continue;
    }
    std::vector<std::u32string> pieces = Wrap(font, p, width);
    // offset tracks where each piece starts in the paragraph, so the underline index can be made
    // relative to its line. The blanks Wrap dropped between lines are skipped.
    std::size_t offset = 0;
    for (std::u32string& piece : pieces) {
      TextLine line;
      line.text = piece;
      if (underline >= static_cast<int>(offset) && underline < static_cast<int>(offset + piece.size())) {
        line.underline = underline - static_cast<int>(offset);
      }
      line.width = MeasureDevice(font, piece);
      offset += piece.size();
      while (offset < p.size() && p[offset] == U' ') ++offset;
      lines.push_back(line);
    }
  }
  // All three ellipsis flags are handled alike, by trimming the end of each line.
  if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) {
    for (TextLine& line : lines) AddEllipsis(font, line, width);
  }
  return lines;
}

int DrawTextImpl(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  std::shared_ptr<DeviceContext> dc = Ctx(hdc);
  if (!dc || !rect || !text) return 0;
  // A negative count means the text runs to its terminating null.
  if (count < 0) count = static_cast<int>(std::strlen(text));
  RECT d = dc->ToDevice(*rect);
  FontInstance& font = CurrentFont(*dc);
  const FontMetrics& m = font.Metrics();
  std::vector<TextLine> lines = LayOut(font, DecodeText(text, count), format, d.right - d.left);
  int lineHeight = m.height;
  int total = lineHeight * static_cast<int>(lines.size());
  // LayOut gives one empty line even for empty text, but empty text counts as no height.
  if (count == 0) total = 0;
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const TextLine& l : lines) widest = std::max(widest, l.width);
    // Each axis's sign is that of viewport times window extent, so a flipped axis grows the
    // rectangle the other way. E.g. viewport cy -1 and window cy 1 give sy -1 and bottom = top -
    // height. The logical height is returned without drawing.
    int sx = dc->state.viewportExt.cx * dc->state.windowExt.cx < 0 ? -1 : 1;
    int sy = dc->state.viewportExt.cy * dc->state.windowExt.cy < 0 ? -1 : 1;
    rect->right = rect->left + sx * ToLogicalX(*dc, widest);
    rect->bottom = rect->top + sy * ToLogicalY(*dc, total);
    return ToLogicalY(*dc, total);
  }
  int y = d.top;
  // Vertical centring and bottom placement apply to single-line text only; other text starts at
  // the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = d.top + (d.bottom - d.top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      y = d.bottom - lineHeight;
  }
  RunOptions run;
  if (!(format & DT_NOCLIP)) run.clip = &d;
  run.opaque = dc->state.bkMode == OPAQUE;
  for (const TextLine& line : lines) {
    int x = d.left;
    if (format & DT_CENTER)
      x = d.left + (d.right - d.left - line.width) / 2;
    else if (format & DT_RIGHT)
      x = d.right - line.width;
    run.underlineIndex = line.underline;
    // y is the line's top; DrawRun wants the baseline, ascent below it.
    DrawRun(*dc, font, x, y + m.ascent, line.text, run);
    y += lineHeight;
  }
  // With vertical placement the result is the distance from the rectangle's top to the drawn
  // line's bottom. E.g. a 40-pixel rectangle, a 16-pixel line and DT_VCENTER give y = top + 12 and
  // a result of 28 under an unscaled mapping.
  if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return ToLogicalY(*dc, y - d.top);
  return ToLogicalY(*dc, total);
}

}  // namespace

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  return TextOutImpl(dc, x, y, 0, nullptr, text, count, nullptr);
}
int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  return DrawTextImpl(dc, text, count, rect, format);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, SIZE* size) {
  std::shared_ptr<DeviceContext> dc = Ctx(hdc);
  if (!dc || !size || count < 0 || (count > 0 && !text)) return FALSE;
  FontInstance& font = CurrentFont(*dc);
  int w = MeasureDevice(font, DecodeText(text, count));
  *size = SIZE{ToLogicalX(*dc, w), ToLogicalY(*dc, font.Metrics().height)};
  return TRUE;
}

namespace platform::gdi {

// m_before holds prefix sums of 26.6 advances with a leading 0, so m_before[k] is the advance of
// the first k characters. The ruler stays invalid on a rejected DC or text, or when the decoded
// count differs from characters. The x extents are captured here for every later Width call.
TextRuler::TextRuler(HDC hdc, const char* text, int count, int characters) {
  std::shared_ptr<DeviceContext> dc = Ctx(hdc);
  if (!dc || count < 0 || (count > 0 && !text)) return;
  const std::u32string decoded = DecodeText(text, count);
  // A piece measured alone decodes to the same characters only when each character is one.
  if (static_cast<int>(decoded.size()) != characters) return;
  FontInstance& font = CurrentFont(*dc);
  m_before.reserve(decoded.size() + 1);
  long sum = 0;
  m_before.push_back(sum);
  for (char32_t ch : decoded) m_before.push_back(sum += AdvanceOf(font, ch));
  m_windowExt = dc->state.windowExt.cx;
  m_viewportExt = dc->state.viewportExt.cx;
  m_valid = true;
}

// Takes the advance of characters [from, to) as a difference of prefix sums, rounds it to device
// pixels and maps it to logical units. E.g. advances 256 and 320 give m_before {0, 256, 576}, and
// Width(1, 2) = (320 + 32) / 64 = 5 pixels. from and to must lie in 0..characters of a ruler built
// valid.
int TextRuler::Width(int from, int to) const {
  const long sum = m_before[static_cast<std::size_t>(to)] - m_before[static_cast<std::size_t>(from)];
  return LogicalLength(static_cast<int>((sum + 32) / 64), m_windowExt, m_viewportExt);
}

}  // namespace platform::gdi

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
  std::shared_ptr<DeviceContext> dc = Ctx(hdc);
  if (!dc || !tm) return FALSE;
  FontInstance& font = CurrentFont(*dc);
  const FontMetrics& m = font.Metrics();
  const LOGFONT& lf = font.LogFont();
  *tm = TEXTMETRIC{};
  tm->tmHeight = ToLogicalY(*dc, m.height);
  tm->tmAscent = ToLogicalY(*dc, m.ascent);
  tm->tmDescent = ToLogicalY(*dc, m.descent);
  tm->tmInternalLeading = ToLogicalY(*dc, m.internalLeading);
  tm->tmAveCharWidth = ToLogicalX(*dc, m.aveCharWidth);
  tm->tmMaxCharWidth = ToLogicalX(*dc, m.maxCharWidth);
  // A weight of zero in the LOGFONT reports FW_NORMAL.
  tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = dc->Dpi();
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmItalic = lf.lfItalic;
  tm->tmUnderlined = lf.lfUnderline;
  tm->tmStruckOut = lf.lfStrikeOut;
  tm->tmPitchAndFamily = lf.lfPitchAndFamily;
  tm->tmCharSet = lf.lfCharSet;
  return TRUE;
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count) { return ::TextOut(m_hDC, x, y, text, count); }
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, const int* dx) {
  return TextOutImpl(m_hDC, x, y, options, rect, text, static_cast<int>(count), dx);
}
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* dx) {
  return ExtTextOut(x, y, options, rect, text, static_cast<UINT>(text.GetLength()), dx);
}
int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
  return ::DrawText(m_hDC, text, count, rect, format);
}
int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  return ::DrawText(m_hDC, text, text.GetLength(), rect, format);
}
// On failure the size stays 0 by 0, since s is initialised before the call.
CSize CDC::GetTextExtent(LPCSTR text, int count) const {
  SIZE s{0, 0};
  GetTextExtentPoint32(m_hDC, text, count, &s);
  return s;
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
// With no buffer or a non-positive count it returns the length needed, terminator included.
// Otherwise it copies at most count - 1 characters, terminates them and returns the number copied.
// E.g. a five-character name into a buffer of 4 gives its first 3 characters and 3. The name is
// read up to LF_FACESIZE characters, so it need not be terminated.
int CDC::GetTextFace(int count, LPSTR face) const {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  if (!dc || !dc->state.font.data) return 0;
  const char* name = dc->state.font.data->logFont.lfFaceName;
  int len = static_cast<int>(strnlen(name, LF_FACESIZE));
  if (!face || count <= 0) return len + 1;
  int n = std::min(len, count - 1);
  std::memcpy(face, name, static_cast<std::size_t>(n));
  face[n] = '\0';
  return n;
}
