/*
 * Paints the board into a 32-bit pixel buffer from bitmap resources, then writes coordinates and
 * move numbers through a device context in a second pass. LoadPictures fills a map of pictures by
 * resource id. Scaled and RunsOf build caches from that map, and the caches are keyed by size or
 * by surface address. PaintBoard or PaintPoint reads the model once into a Frame, then draws
 * background, grid, star points and each point's stones and marks. The paint stores the move
 * numbers and whether labels are due, and DrawTexts must follow it to put the texts on top.
 */
#include "control/BoardPainter.h"

#include <algorithm>
#include <cstdio>

#include "control/BoardPictures.h"
#include "control/StolvexBoard.h"
#include "control/StolvexIds.h"
#include "platform/gdi.h"

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// Zero-based line numbers of the star points; every row is crossed with every column, giving nine
// points.
constexpr int kStarLines[3] = {3, 9, 15};

// Fills out even when the rectangles do not meet; the result is true only for a non-empty overlap,
// so rectangles that only touch give false.
bool Intersect(const RECT& a, const RECT& b, RECT& out) {
  out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return out.left < out.right && out.top < out.bottom;
}

// True when pixel (x, y) lies inside the ellipse inscribed in r.
bool InEllipse(const RECT& r, int x, int y) {
  const double a = (r.right - r.left) / 2.0;
  const double b = (r.bottom - r.top) / 2.0;
  if (a <= 0 || b <= 0)
    return false;
  // Tests the pixel's centre, not its corner. For r = {0,0,10,10}, pixel (0,0) gives dx = dy =
  // -0.9 and a sum of 1.62, so it is outside; pixel (4,4) gives -0.1 each and is inside.
  const double dx = (x + 0.5 - (r.left + a)) / a;
  const double dy = (y + 0.5 - (r.top + b)) / b;
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

// What one paint reads once from the model instead of once per point.
struct CBoardPainter::Frame {
  std::vector<const CStoneInfo*> firstRecord = std::vector<const CStoneInfo*>(POINT_COUNT, nullptr);
  int markPoint{NO_POINT};  // point of the last-move mark
  long numberLimit{0};      // move numbers of records beyond it are not shown
  LONG mode{0};
  bool rotated{false};
};

void CBoardPainter::LoadPictures() {
  // m_runs is keyed by the addresses of surfaces held in the other two maps, so all three are
  // emptied together.
  m_runs.clear();
  m_pictures.clear();
  m_scaled.clear();
  std::vector<unsigned> ids{IDB_BOARD,           IDB_STAR_POINT,   IDB_TERRITORY,        IDB_DEAD_ON_BLACK,
                            IDB_DEAD_ON_WHITE,   IDB_LAST_MOVE_SMALL, IDB_LAST_MOVE_MEDIUM, IDB_LAST_MOVE_LARGE,
                            IDB_RESULT_BLACK,    IDB_RESULT_NEUTRAL, IDB_RESULT_WHITE,     IDB_RESULT_MASK};
  // Each width from 0 to 48 asks for its stone ids; widths sharing a size repeat ids, which the
  // check below skips.
  for (int w = 0; w <= 48; ++w) {
    const StoneImageIds stones = StoneImagesForWidth(w);
    ids.push_back(stones.black);
    ids.push_back(stones.white);
  }
  for (unsigned id : ids) {
    if (m_pictures.count(id))
      continue;
    CBitmap bitmap;
    BITMAP info{};
    // A picture that fails to load is left out of the map, so Picture returns null for it and
    // callers draw nothing.
    if (!bitmap.LoadBitmap(id) || !bitmap.GetBitmap(&info) || info.bmWidth <= 0 || info.bmHeight <= 0)
      continue;
    platform::Surface picture(info.bmWidth, info.bmHeight);
    const DWORD bytes = static_cast<DWORD>(picture.pixels.size() * 4);
    // Only 32-bit bitmaps are taken, and every byte of width x height x 4 must be read.
    if (info.bmBitsPixel != 32 || bitmap.GetBitmapBits(bytes, picture.pixels.data()) != bytes)
      continue;
    // The top byte is dropped so that pixels compare equal to 24-bit key colours such as kBlack
    // whatever that byte held.
    for (std::uint32_t& p : picture.pixels)
      p &= 0xFFFFFF;
    m_pictures.emplace(id, std::move(picture));
  }
}

const platform::Surface* CBoardPainter::Picture(unsigned id) const {
  auto it = m_pictures.find(id);
  return it == m_pictures.end() ? nullptr : &it->second;
}

const platform::Surface& CBoardPainter::Scaled(unsigned id, int w, int h) {
  // A shared empty surface stands for a missing picture or a zero size, so callers always get a
  // reference.
  static const platform::Surface kNone;
  const platform::Surface* source = Picture(id);
  if (!source || w <= 0 || h <= 0)
    return kNone;
  // A picture already of the asked size is returned itself and is not cached.
  if (source->width == w && source->height == h)
    return *source;
  // Width goes in the high 32 bits and height in the low 32, so each size has its own key.
  const auto key = std::make_pair(id, (static_cast<std::uint64_t>(w) << 32) | static_cast<std::uint32_t>(h));
  auto it = m_scaled.find(key);
  if (it != m_scaled.end())
    return it->second;
  // Pictures of earlier control sizes go: a control resized many times keeps only a few.
  if (m_scaled.size() >= 64) {
    // Runs go too, because some are keyed by addresses of the scaled surfaces being freed; runs of
    // the loaded pictures are rebuilt on demand.
    m_runs.clear();
    m_scaled.clear();
  }
  platform::Surface scaled(w, h);
  for (int y = 0; y < h; ++y) {
    // Nearest pixel by integer division. A 17-pixel source scaled to 34 maps x = 33 to 33 * 17 /
    // 34 = 16, so each source pixel is used twice.
    const std::uint32_t* from = source->Row(y * source->height / h);
    for (int x = 0; x < w; ++x)
      scaled.Row(y)[x] = from[x * source->width / w];
  }
  // The map does not move its entries on insert, so the reference stays valid until the cache is
  // cleared.
  return m_scaled.emplace(key, std::move(scaled)).first->second;
}

// ---- blits ---------------------------------------------------------------------------------------

const std::vector<platform::PixelRun>& CBoardPainter::RunsOf(const platform::Surface& picture,
                                                            std::uint32_t key) const {
  // try_emplace adds an empty entry only on the first request for this surface and key, and the
  // runs are computed just then.
  auto [it, fresh] = m_runs.try_emplace(std::make_pair(&picture, key));
  if (fresh)
    it->second = platform::RunsOtherThan(picture, key);
  return it->second;
}

void CBoardPainter::BlitKeyed(const PixelView& view, const platform::Surface& picture, int x, int y,
                              std::uint32_t key) const {
  // The picture's runs are copied whole: a stone is drawn for every point at every paint.
  const int left = -x, right = view.width - x;
  for (const platform::PixelRun& run : RunsOf(picture, key)) {
    // Rows above or below the view are skipped whole.
    if (y + run.row < 0 || y + run.row >= view.height)
      continue;
    const int first = std::max(run.left, left), last = std::min(run.right, right);
    if (first >= last)
      continue;
    const std::uint32_t* from = picture.Row(run.row);
    std::copy(from + first, from + last, view.pixels + static_cast<std::size_t>(y + run.row) * view.stride + x + first);
  }
}

void CBoardPainter::BlitKeyedInEllipse(const PixelView& view, const platform::Surface& picture, int x, int y,
                                       std::uint32_t key, const RECT& clipEllipse) {
  // Limits the loop to picture pixels that fall inside the view. Each pixel is then tested against
  // the ellipse in view coordinates, one by one rather than by runs.
  const int x0 = std::max(0, -x), y0 = std::max(0, -y);
  const int x1 = std::min(picture.width, view.width - x), y1 = std::min(picture.height, view.height - y);
  for (int py = y0; py < y1; ++py) {
    const std::uint32_t* from = picture.Row(py);
    std::uint32_t* to = view.pixels + static_cast<std::size_t>(y + py) * view.stride + x;
    for (int px = x0; px < x1; ++px) {
      if (from[px] != key && InEllipse(clipEllipse, x + px, y + py))
        to[px] = from[px];
    }
  }
}

void CBoardPainter::BlitMasked(const PixelView& view, const platform::Surface& picture, const platform::Surface& mask,
                               int x, int y, const RECT* clipEllipse) {
  const int x0 = std::max(0, -x), y0 = std::max(0, -y);
  // Only the part covered by both picture and mask is drawn, so a mask smaller than the picture
  // cuts it.
  const int x1 = std::min({picture.width, mask.width, view.width - x});
  const int y1 = std::min({picture.height, mask.height, view.height - y});
  for (int py = y0; py < y1; ++py) {
    std::uint32_t* to = view.pixels + static_cast<std::size_t>(y + py) * view.stride + x;
    for (int px = x0; px < x1; ++px) {
      if (mask.Row(py)[px] == kBlack && (!clipEllipse || InEllipse(*clipEllipse, x + px, y + py)))
        to[px] = picture.Row(py)[px];
    }
  }
}

void CBoardPainter::BlitInEllipse(const PixelView& view, const platform::Surface& picture, int x, int y,
                                  const RECT& clipEllipse) {
  // The stone key colour is the one left out here.
  BlitKeyedInEllipse(view, picture, x, y, kStoneKey, clipEllipse);
}

void CBoardPainter::BlitCentred(const PixelView& view, unsigned id, const RECT& r, std::uint32_t key, int dx) {
  const platform::Surface* picture = Picture(id);
  if (!picture)
    return;
  // Centres by integer division. A 9-pixel picture in a 20-pixel region starts at left + 5, and dx
  // then shifts it.
  const int x = r.left + (r.right - r.left - picture->width) / 2 + dx;
  const int y = r.top + (r.bottom - r.top - picture->height) / 2;
  BlitKeyed(view, *picture, x, y, key);
}

// ---- the board -----------------------------------------------------------------------------------

void CBoardPainter::PrepareFrame(Frame& frame, CStolvexBoard& board) const {
  const CStoneList& list = board.StoneList();
  const long count = list.Count();
  // Records are numbered from 1. Only the first record found for each point is kept, so later
  // records at that point do not replace it.
  for (long k = 1; k <= count; ++k) {
    const CStoneInfo* record = list.At(k);
    if (record && IsBoardPoint(record->SelfPos()) && !frame.firstRecord[record->SelfPos()])
      frame.firstRecord[record->SelfPos()] = record;
  }
  frame.mode = board.GetGameMode();
  // Only the value 1 counts as turned.
  frame.rotated = board.GetRotate() == 1;
  // Records with a sequence above this limit are moved back past and get no number.
  frame.numberLimit = count - board.GetMovedBackCount();
  if (board.GetLogicalPos() > 0) {
    long k = board.GetLogicalPos();
    // In replay mode the logical position counts from the moved-back point, so the steps moved
    // back are added to reach the record.
    if (frame.mode & REPLAY)
      k += board.GetMovedBackCount();
    if (const CStoneInfo* current = list.At(k))
      frame.markPoint = current->IsPass() ? board.GetPassMarkPoint() : current->SelfPos();
  }
}

void CBoardPainter::DrawBackground(const PixelView& view, const RECT& area, const platform::Surface* texture) const {
  // An empty texture counts as none. Without the board picture as well, the area is filled with
  // one flat colour.
  const platform::Surface* wood = texture && texture->width > 0 && texture->height > 0 ? texture : Picture(IDB_BOARD);
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint32_t* row = view.pixels + static_cast<std::size_t>(y) * view.stride;
    if (!wood) {
      std::fill(row + area.left, row + area.right, 0xDEB26E);
      continue;
    }
    // Tiles are anchored at the view's origin, not at the area, so a point repainted alone matches
    // the whole-board paint around it.
    const std::uint32_t* tile = wood->Row(y % wood->height);
    for (int x = area.left; x < area.right;) {
      const int tx = x % wood->width;
      // Copies up to the end of the tile or of the area. With a 128-pixel tile and x = 300, tx is
      // 44 and at most 84 pixels are copied.
      const int run = std::min(wood->width - tx, static_cast<int>(area.right - x));
      std::copy(tile + tx, tile + tx + run, row + x);
      x += run;
    }
  }
}

void CBoardPainter::DrawGrid(const PixelView& view, const CBoardGeometry& geometry, const RECT& area) const {
  // The centres of the first and last points bound every line, so lines end at the outer points.
  const POINT first = geometry.Centre(0);
  const POINT last = geometry.Centre(POINT_COUNT - 1);
  for (int line = 0; line < BOARD_LINES; ++line) {
    // Row line, inclusive of both end points.
    const int y = geometry.Centre(line * BOARD_LINES).y;
    if (y >= area.top && y < area.bottom) {
      std::uint32_t* row = view.pixels + static_cast<std::size_t>(y) * view.stride;
      std::fill(row + std::max<int>(first.x, area.left), row + std::min<int>(last.x + 1, area.right), kBlack);
    }
    const int x = geometry.Centre(line).x;
    if (x >= area.left && x < area.right) {
      // The +1 keeps the last point's pixel inside the column line, as with the rows.
      for (int py = std::max<int>(first.y, area.top); py < std::min<int>(last.y + 1, area.bottom); ++py)
        view.pixels[static_cast<std::size_t>(py) * view.stride + x] = kBlack;
    }
  }
}

void CBoardPainter::DrawStarPoints(const PixelView& view, const CBoardGeometry& geometry, const RECT& area) const {
  const platform::Surface* star = Picture(IDB_STAR_POINT);
  // No star points when half the pitch is 3 pixels or less, that is, a pitch under 8.
  if (!star || geometry.PitchX() / 2 <= 3)
    return;
  for (int row : kStarLines) {
    for (int col : kStarLines) {
      const POINT c = geometry.Centre(row * BOARD_LINES + col);
      RECT r{c.x - 3, c.y - 3, c.x - 3 + star->width, c.y - 3 + star->height}, clipped;
      // The overlap only decides whether to draw; the blit clips to the view, not to the area.
      if (Intersect(r, area, clipped))
        BlitKeyed(view, *star, r.left, r.top, kStoneKey);
    }
  }
}

void CBoardPainter::DrawLabels(CDC& dc, const CBoardGeometry& geometry, bool rotated,
                               const PaintOptions& options) const {
  if (!geometry.Labels())
    return;
  CFont* old = options.labelFont ? dc.SelectObject(options.labelFont) : nullptr;
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  const int px = geometry.PitchX(), py = geometry.PitchY();
  for (int line = 0; line < BOARD_LINES; ++line) {
    // On a turned board, both numbers and letters run in reverse.
    const int number = rotated ? BOARD_LINES - line : line + 1;
    char text[4];
    std::snprintf(text, sizeof text, "%d", number);
    const int y = geometry.Centre(line * BOARD_LINES).y;
    // One-digit numbers start 3 pixels further right than two-digit ones.
    dc.TextOut(19 * px + geometry.OffsetX() + (number < 10 ? 10 : 7), y - 4, text, number < 10 ? 1 : 2);
    const char letter = "ABCDEFGHIJKLMNOPQRS"[rotated ? BOARD_LINES - 1 - line : line];
    dc.TextOut(geometry.Centre(line).x - 4, 19 * py + geometry.OffsetY() + 10, &letter, 1);
  }
  if (old)
    dc.SelectObject(old);
}

void CBoardPainter::PaintBoard(const PixelView& view, CStolvexBoard& board, const CBoardGeometry& geometry,
                               const PaintOptions& options) {
  Frame frame;
  PrepareFrame(frame, board);
  // The texts of this paint replace those of the last, and labels are due only after a whole-board
  // paint.
  m_numbers.clear();
  m_labelsDue = true;
  m_rotated = frame.rotated;
  const RECT all{0, 0, view.width, view.height};
  DrawBackground(view, all, options.texture);
  DrawGrid(view, geometry, all);
  if (options.starPoints)
    DrawStarPoints(view, geometry, all);
  // Points come after grid and star points so that stones cover the lines.
  for (int i = 0; i < POINT_COUNT; ++i)
    DrawPoint(view, board, geometry, options, frame, i);
}

void CBoardPainter::PaintPoint(const PixelView& view, CStolvexBoard& board, const CBoardGeometry& geometry,
                               const PaintOptions& options, int index) {
  // Cleared before the index is checked, so a later DrawTexts after a bad index writes nothing.
  m_numbers.clear();
  m_labelsDue = false;
  if (!IsBoardPoint(index))
    return;
  Frame frame;
  PrepareFrame(frame, board);
  // The region follows the turned board while the model is read at the unturned index.
  const RECT& region = geometry.Region(frame.rotated ? RotateIndex(index) : index);
  RECT area;
  if (!Intersect(region, RECT{0, 0, view.width, view.height}, area))
    return;
  DrawBackground(view, area, options.texture);
  DrawGrid(view, geometry, area);
  if (options.starPoints)
    DrawStarPoints(view, geometry, area);
  DrawPoint(view, board, geometry, options, frame, index);
}

void CBoardPainter::DrawTexts(CDC& dc, const CBoardGeometry& geometry, const PaintOptions& options) {
  if (m_labelsDue)
    DrawLabels(dc, geometry, m_rotated, options);
  if (m_numbers.empty())
    return;
  CFont* old = options.numberFont ? dc.SelectObject(options.numberFont) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  for (Number& n : m_numbers) {
    char text[8];
    const int length = std::snprintf(text, sizeof text, "%d", n.value);
    dc.SetTextColor(n.onWhite ? RGB(0, 0, 0) : RGB(255, 255, 255));
    dc.DrawText(text, length, &n.box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (old)
    dc.SelectObject(old);
}

void CBoardPainter::DrawPoint(const PixelView& view, CStolvexBoard& board, const CBoardGeometry& geometry,
                              const PaintOptions& options, const Frame& frame, int index) {
  // A cell with none of these bits has no stone or mark of its own; in result mode it may still
  // get a result mark.
  constexpr int kDrawn = BLACK | WHITE | REDRAW | INVALID | DIE | CHECKED | SELF | PLAY;
  const RECT& r = geometry.Region(frame.rotated ? RotateIndex(index) : index);
  const int cell = board.GetCell(index);
  const bool result = frame.mode & RESULT;
  if (!(cell & kDrawn)) {
    if (result)
      DrawResultMark(view, board, index, r);
    return;
  }
  DrawStones(view, board, options, frame, index, r);
  if (!result)
    return;
  const int value = board.GetResultAt(index);
  // Over a stone, the result mark shows only when the stone's colour differs from the result
  // there, or when the cell is INVALID or PLAY.
  if (((cell & BLACK) && (value & WHITE)) || ((cell & WHITE) && (value & BLACK)) || (cell & INVALID) ||
      (cell & PLAY))
    DrawResultMark(view, board, index, r);
}

void CBoardPainter::DrawStones(const PixelView& view, CStolvexBoard& board, const PaintOptions& options,
                               const Frame& frame, int index, const RECT& r) {
  int cell = board.GetCell(index);
  // Plain means exactly one colour bit and no other bit set.
  const bool plainStone = cell == BLACK || cell == WHITE;
  if (!plainStone && (cell & (CHECKED | SELF | PLAY))) {
    BlitCentred(view, IDB_TERRITORY, r, kBlack);
    return;
  }
  if (cell & (REDRAW | INVALID)) {
    // The model is told the point was painted and may change the cell, so it is read again.
    board.OnPointPainted(index);
    cell = board.GetCell(index);
  }
  if (!(cell & (BLACK | WHITE)))
    return;
  const int w = r.right - r.left, h = r.bottom - r.top;
  const StoneImageIds ids = StoneImagesForWidth(w);
  const bool black = cell & BLACK;
  BlitKeyed(view, Scaled(black ? ids.black : ids.white, w, h), r.left, r.top, kStoneKey);
  const CStoneInfo* record = frame.firstRecord[index];
  // The dead mark depends on the first record at the point and is shown only in CHECK_STONE mode.
  if ((frame.mode & CHECK_STONE) && record && (record->State() & DIE))
    BlitCentred(view, black ? IDB_DEAD_ON_BLACK : IDB_DEAD_ON_WHITE, r, black ? kBlack : kWhite);
  if (index == frame.markPoint && options.lastMoveMark)
    DrawLastMoveMark(view, cell, r);
  if ((frame.mode & SEQ) && record && board.GetSequence(index) > 0 && record->Sequence() <= frame.numberLimit)
    m_numbers.push_back({board.GetSequence(index), !black, r});
}

void CBoardPainter::DrawLastMoveMark(const PixelView& view, int cell, const RECT& r) {
  if (cell != BLACK && cell != WHITE)
    return;
  const int w = r.right - r.left;
  // Picked by region width: for example, 24 pixels gives the medium mark, and 36 or more the large
  // one.
  const unsigned id = w < 20 ? IDB_LAST_MOVE_SMALL : w < 36 ? IDB_LAST_MOVE_MEDIUM : IDB_LAST_MOVE_LARGE;
  // On a black stone the mark is shifted one pixel left.
  BlitCentred(view, id, r, kLastMoveKey, cell == BLACK ? -1 : 0);
}

void CBoardPainter::DrawResultMark(const PixelView& view, const CStolvexBoard& board, int index, const RECT& r) {
  const int value = board.GetResultAt(index);
  const int cell = board.GetCell(index);
  const auto centred = [&](const platform::Surface& p) {
    return POINT{r.left + (r.right - r.left - p.width) / 2, r.top + (r.bottom - r.top - p.height) / 2};
  };
  const platform::Surface* mask = Picture(IDB_RESULT_MASK);
  // Each bit of the entry draws its own mark, all inside the ellipse of the point.
  if (value & BLACK) {
    if (const platform::Surface* p = Picture(IDB_RESULT_BLACK))
      BlitInEllipse(view, *p, centred(*p).x, centred(*p).y, r);
  }
  // Empty ground with no colour gets the neutral mark; when the cell holds NONE or a stone, the
  // territory picture is drawn instead at the end.
  if ((value & NONE) && !(cell & (NONE | BLACK | WHITE))) {
    // Without the mask, the neutral and white marks are skipped.
    if (const platform::Surface* p = Picture(IDB_RESULT_NEUTRAL); p && mask)
      BlitMasked(view, *p, *mask, centred(*p).x, centred(*p).y, &r);
  }
  if (value & WHITE) {
    if (const platform::Surface* p = Picture(IDB_RESULT_WHITE); p && mask)
      BlitMasked(view, *p, *mask, centred(*p).x, centred(*p).y, &r);
  }
  if ((value & NONE) && (cell & (NONE | BLACK | WHITE))) {
    if (const platform::Surface* p = Picture(IDB_TERRITORY))
      BlitKeyedInEllipse(view, *p, centred(*p).x, centred(*p).y, kBlack, r);
  }
}
