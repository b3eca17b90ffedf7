// CDC drawing: lines, shapes, fills, edges, frame controls, focus rectangles, icons, DrawState and
// block transfers.
#include <algorithm>
#include <cstring>
#include <optional>

#include "DeviceContext.h"
#include "Raster.h"
#include "Shapes.h"
#include "platform/gdi.h"

using namespace platform::gdi;

namespace {

// Null when the handle names no device context; each entry point below then fails or does nothing.
std::shared_ptr<DeviceContext> Ctx(HDC h) { return FindDC(h); }

// Moves each side inwards by its own amount: left and top grow, right and bottom shrink.
RECT Deflate(RECT r, int l, int t, int rt, int b) { return RECT{r.left + l, r.top + t, r.right - rt, r.bottom - b}; }

// Shape rectangles: with a pen the outline takes the outer pen-width ring, without one the shape
// is a pixel smaller on the right and bottom.
struct ShapeRects {
  // The shape's whole area in device coordinates.
  RECT outer;
  // The area the brush fills; without a pen it equals outer.
  RECT inner;
  // The pen width in device pixels; 0 means no outline.
  int pen;
};

ShapeRects ShapeOf(DeviceContext& dc, int l, int t, int r, int b) {
  RECT d = dc.ToDevice(RECT{l, t, r, b});
  int pen = PenWidth(dc);
  // Without a pen, left 0 to right 10 gives outer and inner 0 to 9: the brush alone covers one
  // pixel less on the right and bottom.
  if (pen == 0) return ShapeRects{Deflate(d, 0, 0, 1, 1), Deflate(d, 0, 0, 1, 1), 0};
  // With a pen 2 wide, a 0,0,10,10 rectangle gives inner 2,2,8,8, and the pen fills the 2-pixel
  // ring between them.
  return ShapeRects{d, Deflate(d, pen, pen, pen, pen), pen};
}

void DrawShape(DeviceContext& dc, const ShapeRects& s, Region outer, Region inner) {
  if (!s.pen) {
    FillWithBrush(dc, std::move(outer));
    return;
  }
  // The ring is computed before inner is moved into FillWithBrush.
  Region ring = Region::Combine(outer, inner, RGN_DIFF);
  FillWithBrush(dc, std::move(inner));
  FillWithPen(dc, std::move(ring));
}

SourceImage SourceOf(DeviceContext& src, const Target& t) {
  // The third value is the source context's background colour as a pixel of its own target.
  return SourceImage{t.surface, t.mono, src.Pixel(src.state.bkColor)};
}

// key: the source colour left out (TransparentBlt), with rop SRCCOPY.
BOOL BlitFrom(HDC dest, int x, int y, int w, int h, HDC srcDc, int xs, int ys, int ws, int hs, DWORD rop,
              std::optional<COLORREF> key = std::nullopt) {
  std::shared_ptr<DeviceContext> dc = Ctx(dest);
  if (!dc) return FALSE;
  // The raster op is reduced to an index; ops that ignore the source need no source context, which
  // is how PatBlt works with a null source DC.
  std::uint8_t code = RopIndex(rop);
  // Both corners are mapped, so a mapping that flips an axis can give negative extents; the
  // pattern path below orders the corners, the blit passes the extents on signed.
  POINT d0 = dc->ToDevice(POINT{x, y}), d1 = dc->ToDevice(POINT{x + w, y + h});
  if (!RopUsesSource(code)) {
    PaintRect(*dc, RECT{std::min(d0.x, d1.x), std::min(d0.y, d1.y), std::max(d0.x, d1.x), std::max(d0.y, d1.y)},
              BrushPattern(*dc, dc->CurrentTarget()), code);
    return TRUE;
  }
  std::shared_ptr<DeviceContext> src = Ctx(srcDc);
  if (!src) return FALSE;
  // The source target stays locked for reading for the whole blit.
  TargetLock srcLock(*src, TargetLock::Access::Read);
  if (!srcLock) return FALSE;
  const Target& st = srcLock.target();
  // Source extents that differ from the destination's make this a stretch.
  POINT s0 = src->ToDevice(POINT{xs, ys}), s1 = src->ToDevice(POINT{xs + ws, ys + hs});
  SourceImage image = SourceOf(*src, st);
  if (key) {
    image.keyed = true;
    // The key colour is converted to a pixel of the source target, like any other colour.
    image.key = src->Pixel(*key);
    const std::shared_ptr<BitmapData>& bitmap = src->state.bitmap.data;
    // For a colour memory bitmap that is not a DIB section, the bitmap's runs of pixels other than
    // the key are used; only the key's low 24 bits take part.
    if (src->type == DeviceContext::Type::Memory && bitmap && !bitmap->mono && !bitmap->dib)
      image.runs = &bitmap->RunsOtherThan(image.key & 0xFFFFFF);
  }
  // Source points are shifted by the source target's origin into surface coordinates.
  Blit(*dc, d0.x, d0.y, d1.x - d0.x, d1.y - d0.y, image, s0.x + st.origin.x, s0.y + st.origin.y, s1.x - s0.x,
       s1.y - s0.y, code);
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC src, int xs, int ys, DWORD rop) {
  return BlitFrom(dest, x, y, w, h, src, xs, ys, w, h, rop);
}
BOOL StretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop) {
  return BlitFrom(dest, x, y, w, h, src, xs, ys, ws, hs, rop);
}
BOOL PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop) {
  return BlitFrom(dc, x, y, w, h, nullptr, 0, 0, 0, 0, rop);
}
BOOL TransparentBlt(HDC dest, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, UINT transparent) {
  // Empty or negative extents fail here, whereas the other blits pass them through.
  if (w <= 0 || h <= 0 || ws <= 0 || hs <= 0) return FALSE;
  return BlitFrom(dest, x, y, w, h, src, xs, ys, ws, hs, SRCCOPY, transparent);
}

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop) {
  return ::BitBlt(m_hDC, x, y, w, h, src ? src->GetSafeHdc() : nullptr, xs, ys, rop);
}
BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
  return ::StretchBlt(m_hDC, x, y, w, h, src ? src->GetSafeHdc() : nullptr, xs, ys, ws, hs, rop);
}
BOOL CDC::TransparentBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, UINT transparent) {
  return ::TransparentBlt(m_hDC, x, y, w, h, src ? src->GetSafeHdc() : nullptr, xs, ys, ws, hs, transparent);
}

// ---- lines and shapes ----

CPoint CDC::MoveTo(int x, int y) {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  if (!dc) return CPoint();
  // The current position is kept in logical coordinates and mapped only when drawn.
  POINT old = dc->state.current;
  dc->state.current = POINT{x, y};
  return old;
}

CPoint CDC::GetCurrentPosition() const {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  return dc ? CPoint(dc->state.current) : CPoint();
}

BOOL CDC::LineTo(int x, int y) {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  if (!dc) return FALSE;
  DrawPenLine(*dc, dc->ToDevice(dc->state.current), dc->ToDevice(POINT{x, y}), false);
  // The position moves to the line's end, so successive LineTo calls join up.
  dc->state.current = POINT{x, y};
  return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  // Fewer than two points draw nothing and fail; the current position is neither used nor changed.
  if (!dc || !points || count < 2) return FALSE;
  for (int i = 0; i + 1 < count; ++i) DrawPenLine(*dc, dc->ToDevice(points[i]), dc->ToDevice(points[i + 1]), false);
  return TRUE;
}

BOOL CDC::Rectangle(int l, int t, int r, int b) {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  if (!dc) return FALSE;
  ShapeRects s = ShapeOf(*dc, l, t, r, b);
  DrawShape(*dc, s, Region::FromRect(s.outer), Region::FromRect(s.inner));
  return TRUE;
}

BOOL CDC::RoundRect(int l, int t, int r, int b, int ew, int eh) {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  if (!dc) return FALSE;
  ShapeRects s = ShapeOf(*dc, l, t, r, b);
  int w = dc->WidthToDevice(ew), h = dc->HeightToDevice(eh);
  // The inner corner ellipse is smaller by the pen width on each side, matching the inner
  // rectangle; without a pen both are the same.
  DrawShape(*dc, s, Region::RoundRect(s.outer, w, h), Region::RoundRect(s.inner, w - 2 * s.pen, h - 2 * s.pen));
  return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b) {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  if (!dc) return FALSE;
  ShapeRects s = ShapeOf(*dc, l, t, r, b);
  DrawShape(*dc, s, Region::Ellipse(s.outer), Region::Ellipse(s.inner));
  return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  if (!dc || !points || count < 2) return FALSE;
  std::vector<POINT> device(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) device[static_cast<std::size_t>(i)] = dc->ToDevice(points[i]);
  // Filled by the context's fill mode first, then outlined, with the modulo closing the last point
  // back to the first.
  FillWithBrush(*dc, Region::Polygon(device.data(), count, dc->state.polyFillMode));
  for (int i = 0; i < count; ++i) {
    DrawPenLine(*dc, device[static_cast<std::size_t>(i)], device[static_cast<std::size_t>((i + 1) % count)], false);
  }
  return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  if (!dc) return CLR_INVALID;
  POINT d = dc->ToDevice(POINT{x, y});
  FillSolid(*dc, RECT{d.x, d.y, d.x + 1, d.y + 1}, color);
  // Returns the colour GetPixel reads back, not the colour asked for.
  return GetPixel(x, y);
}

COLORREF CDC::GetPixel(int x, int y) const {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  if (!dc) return CLR_INVALID;
  TargetLock lock(*dc, TargetLock::Access::Read);
  if (!lock) return CLR_INVALID;
  const Target& t = lock.target();
  POINT d = dc->ToDevice(POINT{x, y});
  // The device point is moved by the target's origin into the surface; a point outside it gives
  // CLR_INVALID.
  int sx = d.x + t.origin.x, sy = d.y + t.origin.y;
  if (sx < 0 || sy < 0 || sx >= t.surface->width || sy >= t.surface->height) return CLR_INVALID;
  std::uint32_t p = t.surface->Row(sy)[sx];
  // Surface pixels are 0x00RRGGBB; RGB rebuilds the COLORREF byte order from them.
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

// ---- fills ----

int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush) {
  std::shared_ptr<DeviceContext> dc = Ctx(hdc);
  std::shared_ptr<BrushData> b = FindBrush(brush);
  if (!dc || !rect || !b) return 0;
  // A null brush paints nothing but still reports success.
  if (b->style == BS_NULL) return 1;
  PaintRect(*dc, dc->ToDevice(*rect), BrushPattern(*dc, dc->CurrentTarget(), b.get()), RopIndex(PATCOPY));
  return 1;
}

int FrameRect(HDC hdc, LPCRECT rect, HBRUSH brush) {
  std::shared_ptr<DeviceContext> dc = Ctx(hdc);
  std::shared_ptr<BrushData> b = FindBrush(brush);
  if (!dc || !rect || !b) return 0;
  RECT d = dc->ToDevice(*rect);
  // An empty rectangle draws nothing and still succeeds.
  if (d.right <= d.left || d.bottom <= d.top) return 1;
  // Four one-pixel strips: full-width top and bottom, then the left and right sides between them,
  // so each corner is painted once.
  std::vector<RECT> sides = {RECT{d.left, d.top, d.right, d.top + 1}, RECT{d.left, d.bottom - 1, d.right, d.bottom},
                             RECT{d.left, d.top + 1, d.left + 1, d.bottom - 1},
                             RECT{d.right - 1, d.top + 1, d.right, d.bottom - 1}};
  PaintRects(*dc, sides, BrushPattern(*dc, dc->CurrentTarget(), b.get()), RopIndex(PATCOPY));
  return 1;
}

BOOL InvertRect(HDC hdc, LPCRECT rect) {
  std::shared_ptr<DeviceContext> dc = Ctx(hdc);
  if (!dc || !rect) return FALSE;
  PaintRect(*dc, dc->ToDevice(*rect), Pattern{}, RopIndex(DSTINVERT));
  return TRUE;
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  if (brush) ::FillRect(m_hDC, rect, *brush);
}
void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  if (brush) ::FrameRect(m_hDC, rect, *brush);
}
void CDC::InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }

BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  std::shared_ptr<RegionData> r = region ? FindRegion(region->m_hObject) : nullptr;
  std::shared_ptr<BrushData> b = brush ? FindBrush(brush->m_hObject) : nullptr;
  if (!dc || !r || !b) return FALSE;
  TargetLock lock(*dc);
  if (!lock) return FALSE;
  Region rgn = r->region;
  // The region is taken as stored, with no logical-to-device mapping; only the target's origin is
  // added, to a copy, so the CRgn itself is unchanged.
  rgn.Offset(lock.target().origin.x, lock.target().origin.y);
  PaintRegion(*dc, rgn, BrushPattern(*dc, lock.target(), b.get()), RopIndex(PATCOPY));
  return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height) {
  std::shared_ptr<RegionData> r = region ? FindRegion(region->m_hObject) : nullptr;
  if (!r) return FALSE;
  // The frame is the region less itself shifted inwards from every side.
  Region inner = r->region;
  // Intersecting with copies moved left, right, up and down keeps the points whose neighbours
  // width and height away are all inside; a rectangle 0 to 10 with width 2 keeps 2 to 8.
  for (int dx : {-width, width}) {
    Region shifted = r->region;
    shifted.Offset(dx, 0);
    inner = Region::Combine(inner, shifted, RGN_AND);
  }
  for (int dy : {-height, height}) {
    Region shifted = r->region;
    shifted.Offset(0, dy);
    inner = Region::Combine(inner, shifted, RGN_AND);
  }
  CRgn frame;
  // A temporary region whose data is then replaced by the frame.
  frame.CreateRectRgn(0, 0, 0, 0);
  FindRegion(frame.m_hObject)->region = Region::Combine(r->region, inner, RGN_DIFF);
  return FillRgn(&frame, brush);
}

BOOL CDC::InvertRgn(CRgn* region) {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  std::shared_ptr<RegionData> r = region ? FindRegion(region->m_hObject) : nullptr;
  if (!dc || !r) return FALSE;
  TargetLock lock(*dc);
  if (!lock) return FALSE;
  Region rgn = r->region;
  rgn.Offset(lock.target().origin.x, lock.target().origin.y);
  PaintRegion(*dc, rgn, Pattern{}, RopIndex(DSTINVERT));
  return TRUE;
}

BOOL CDC::PaintRgn(CRgn* region) {
  // Fails when no brush is selected.
  CBrush* brush = GetCurrentBrush();
  return brush ? FillRgn(region, brush) : FALSE;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  std::shared_ptr<DeviceContext> dc = Ctx(m_hDC);
  if (!dc || !rect) return;
  // The background colour changes as a side effect and stays set after the call.
  dc->state.bkColor = color;
  FillSolid(*dc, dc->ToDevice(*rect), color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  if (rect) Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  // Top and left take cx-1 and cy-1 pixels, so both far corners go to bottomRight; with cx=cy=4
  // the top row covers 0 to 2, the right column and bottom row are full.
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

// ---- edges and frame controls ----

namespace {

void EdgeLines(DeviceContext& dc, const RECT& r, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
  // Each flagged side is one pixel wide inside r; bottom and right are drawn last, so they take
  // the shared corners.
  if (flags & BF_TOP) FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
  if (flags & BF_LEFT) FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
  if (flags & BF_BOTTOM) FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  if (flags & BF_RIGHT) FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

RECT Shrink(const RECT& r, UINT flags) {
  // Moves in by one pixel only on the sides that were drawn.
  return RECT{r.left + ((flags & BF_LEFT) ? 1 : 0), r.top + ((flags & BF_TOP) ? 1 : 0),
              r.right - ((flags & BF_RIGHT) ? 1 : 0), r.bottom - ((flags & BF_BOTTOM) ? 1 : 0)};
}

// Draws the edge in device coordinates; returns the rectangle inside it.
RECT DrawEdgeDevice(DeviceContext& dc, RECT r, UINT edge, UINT flags) {
  UINT outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
  UINT inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
  // Flat and mono edges use one colour per ring: the outer ring the frame or shadow colour, the
  // inner ring the window or face colour.
  if (flags & (BF_FLAT | BF_MONO)) {
    COLORREF c = (flags & BF_MONO) ? GetSysColor(COLOR_WINDOWFRAME) : GetSysColor(COLOR_BTNSHADOW);
    if (outer) {
      EdgeLines(dc, r, flags, c, c);
      r = Shrink(r, flags);
    }
    if (inner) {
      COLORREF face = (flags & BF_MONO) ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE);
      EdgeLines(dc, r, flags, face, face);
      r = Shrink(r, flags);
    }
  } else {
    // Raised outer is light at top-left and dark shadow at bottom-right, sunken is shadow and
    // highlight; when both bits are set the raised one wins.
    if (outer & BDR_RAISEDOUTER)
      EdgeLines(dc, r, flags, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    else if (outer & BDR_SUNKENOUTER)
      EdgeLines(dc, r, flags, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    if (outer) r = Shrink(r, flags);
    if (inner & BDR_RAISEDINNER)
      EdgeLines(dc, r, flags, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    else if (inner & BDR_SUNKENINNER)
      EdgeLines(dc, r, flags, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    if (inner) r = Shrink(r, flags);
  }
  // BF_MIDDLE fills what is left inside the rings.
  if (flags & BF_MIDDLE) FillSolid(dc, r, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  // The interior after the rings, used by BF_ADJUST and by the check box.
  return r;
}

void DrawTick(DeviceContext& dc, const RECT& box, COLORREF color) {
  int s = std::min(box.right - box.left, box.bottom - box.top);
  // Boxes under 5 pixels get no tick.
  if (s < 5) return;
  // Tick points are tenths of the side s: for s=10 the tick runs from (2,5) to (4,7) to (8,3),
  // relative to the box.
  POINT a{box.left + s * 2 / 10, box.top + s * 5 / 10};
  POINT b{box.left + s * 4 / 10, box.top + s * 7 / 10};
  POINT c{box.left + s * 8 / 10, box.top + s * 3 / 10};
  std::vector<RECT> dots;
  auto line = [&](POINT p, POINT q) {
    // Each line is stepped along its longer axis with one 1x2 dot per step, so the stroke is two
    // pixels tall.
    int n = std::max(std::abs(q.x - p.x), std::abs(q.y - p.y));
    for (int i = 0; i <= n; ++i) {
      // max(n, 1) keeps a zero-length line from dividing by zero; it draws one dot.
      int x = p.x + (q.x - p.x) * i / std::max(n, 1), y = p.y + (q.y - p.y) * i / std::max(n, 1);
      dots.push_back(RECT{x, y, x + 1, y + 2});
    }
  };
  line(a, b);
  line(b, c);
  TargetLock lock(dc);
  if (lock) PaintRects(dc, dots, SolidPattern(dc, lock.target(), color), RopIndex(PATCOPY));
}

void FillEllipse(DeviceContext& dc, const RECT& r, COLORREF color) {
  TargetLock lock(dc);
  if (!lock) return;
  Region e = Region::Ellipse(r);
  // Regions handed to PaintRegion are in surface coordinates, so the device rectangle is moved by
  // the target's origin.
  e.Offset(lock.target().origin.x, lock.target().origin.y);
  PaintRegion(dc, e, SolidPattern(dc, lock.target(), color), RopIndex(PATCOPY));
}

RECT SquareAtLeft(const RECT& r) {
  // A square of at most 13 pixels or the shorter side, at the left edge and centred vertically.
  int s = std::min(13, std::min<int>(r.right - r.left, r.bottom - r.top));
  int top = r.top + (r.bottom - r.top - s) / 2;
  return RECT{r.left, top, r.left + s, top + s};
}

void DrawButtonControl(DeviceContext& dc, const RECT& r, UINT state) {
  bool inactive = state & DFCS_INACTIVE, pushed = state & DFCS_PUSHED, checked = state & DFCS_CHECKED;
  COLORREF mark = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  // The well is the face colour when inactive or pushed, otherwise the window colour.
  COLORREF well = GetSysColor(inactive || pushed ? COLOR_BTNFACE : COLOR_WINDOW);
  if (state & DFCS_BUTTONPUSH) {
    // A checked push button is drawn pushed in.
    DrawEdgeDevice(dc, r, (pushed || checked) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
  } else if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
    RECT box = SquareAtLeft(r);
    // Radio: a shadow disk, the well one pixel inside it, and when checked a dot 4 pixels inside;
    // a 13-pixel box gives a 5-pixel dot.
    FillEllipse(dc, box, GetSysColor(COLOR_BTNSHADOW));
    FillEllipse(dc, Deflate(box, 1, 1, 1, 1), well);
    if (checked) FillEllipse(dc, Deflate(box, 4, 4, 4, 4), mark);
  } else {
    RECT box = SquareAtLeft(r);
    // Check box: a sunken edge, the well inside it, and a tick when checked.
    RECT inside = DrawEdgeDevice(dc, box, EDGE_SUNKEN, BF_RECT);
    FillSolid(dc, inside, well);
    if (checked) DrawTick(dc, inside, mark);
  }
}

void DrawMenuControl(DeviceContext& dc, const RECT& r, UINT state) {
  // Menu images are masks: black marks on white.
  FillSolid(dc, r, RGB(255, 255, 255));
  // The low byte of state picks the glyph; any kind other than check or bullet draws the arrow
  // triangle.
  UINT kind = state & 0xFF;
  if (kind == DFCS_MENUCHECK) {
    DrawTick(dc, r, RGB(0, 0, 0));
  } else if (kind == DFCS_MENUBULLET) {
    // Bullet: a disk a third of the shorter side, centred.
    int s = std::min(r.right - r.left, r.bottom - r.top) / 3;
    POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    FillEllipse(dc, RECT{c.x - s / 2, c.y - s / 2, c.x - s / 2 + s, c.y - s / 2 + s}, RGB(0, 0, 0));
  } else {
    int h = std::min(r.right - r.left, r.bottom - r.top) / 2;
    // Arrow: a right-pointing triangle near the top-left; a 16x16 rectangle gives h=8 and points
    // (4,4), (8,8), (4,12) from its corner.
    POINT tri[3] = {{r.left + h / 2, r.top + h / 2}, {r.left + h, r.top + h}, {r.left + h / 2, r.top + 3 * h / 2}};
    TargetLock lock(dc);
    if (!lock) return;
    Region t = Region::Polygon(tri, 3, ALTERNATE);
    t.Offset(lock.target().origin.x, lock.target().origin.y);
    PaintRegion(dc, t, SolidPattern(dc, lock.target(), RGB(0, 0, 0)), RopIndex(PATCOPY));
  }
}

}  // namespace

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  std::shared_ptr<DeviceContext> dc = Ctx(hdc);
  if (!dc || !rect) return FALSE;
  RECT inside = DrawEdgeDevice(*dc, dc->ToDevice(*rect), edge, flags);
  // BF_ADJUST writes the interior back in logical coordinates.
  if (flags & BF_ADJUST) {
    POINT a = dc->ToLogical(POINT{inside.left, inside.top}), b = dc->ToLogical(POINT{inside.right, inside.bottom});
    *rect = RECT{a.x, a.y, b.x, b.y};
  }
  return TRUE;
}

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state) {
  std::shared_ptr<DeviceContext> dc = Ctx(hdc);
  if (!dc || !rect) return FALSE;
  RECT d = dc->ToDevice(*rect);
  switch (type) {
    case DFC_BUTTON: DrawButtonControl(*dc, d, state); return TRUE;
    case DFC_MENU: DrawMenuControl(*dc, d, state); return TRUE;
    // Caption and scroll pieces are only a raised or pushed face, with no glyph.
    case DFC_CAPTION:
    case DFC_SCROLL:
      DrawEdgeDevice(*dc, d, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
      return TRUE;
    default: return FALSE;
  }
}

BOOL DrawFocusRect(HDC hdc, LPCRECT rect) {
  std::shared_ptr<DeviceContext> dc = Ctx(hdc);
  if (!dc || !rect) return FALSE;
  RECT d = dc->ToDevice(*rect);
  // An empty rectangle has nothing to invert.
  if (d.right <= d.left || d.bottom <= d.top) return TRUE;
  std::vector<RECT> dots;
  auto dot = [&](int x, int y) {
    // Only pixels with even x+y are inverted, so the dots are anchored to device coordinates and
    // drawing the same rectangle twice restores what was there.
    if (((x + y) & 1) == 0) dots.push_back(RECT{x, y, x + 1, y + 1});
  };
  for (int x = d.left; x < d.right; ++x) {
    dot(x, d.top);
    // The bottom row and right column are skipped when the rectangle is one pixel tall or wide, so
    // no pixel is inverted twice.
    if (d.bottom - 1 > d.top) dot(x, d.bottom - 1);
  }
  for (int y = d.top + 1; y < d.bottom - 1; ++y) {
    dot(d.left, y);
    if (d.right - 1 > d.left) dot(d.right - 1, y);
  }
  PaintRects(*dc, dots, Pattern{}, RopIndex(DSTINVERT));
  return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
  std::shared_ptr<DeviceContext> dc = Ctx(hdc);
  std::shared_ptr<IconData> data = FindIcon(icon);
  if (!dc || !data || !data->mask) return FALSE;
  POINT d = dc->ToDevice(POINT{x, y});
  // Icons combine as destination AND mask, then XOR colour, whatever the context's colours are.
  COLORREF text = dc->state.textColor, back = dc->state.bkColor;
  dc->state.textColor = RGB(0, 0, 0);
  dc->state.bkColor = RGB(255, 255, 255);
  const platform::Surface& mask = data->mask->surface;
  // The mask is ANDed at its own size, then the colour image is XORed at its own size; the colours
  // are put back after both.
  Blit(*dc, d.x, d.y, mask.width, mask.height, SourceImage{&mask, data->mask->mono, 0xFFFFFF}, 0, 0, mask.width,
       mask.height, RopIndex(SRCAND));
  if (data->color) {
    const platform::Surface& color = data->color->surface;
    Blit(*dc, d.x, d.y, color.width, color.height, SourceImage{&color, false, 0xFFFFFF}, 0, 0, color.width,
         color.height, RopIndex(SRCINVERT));
  }
  dc->state.textColor = text;
  dc->state.bkColor = back;
  return TRUE;
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rect, type, state); }
void CDC::DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
BOOL CDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

// ---- DrawState ----

namespace {

// Embossed look of a disabled image: highlight one pixel down-right, shadow on the ink itself.
void Emboss(DeviceContext& dc, const Region& inkDevice) {
  TargetLock lock(dc);
  if (!lock) return;
  // The highlight is painted first and the shadow then on the ink's own place, so only a one-pixel
  // light rim shows at the bottom-right.
  Region shadow = inkDevice, highlight = inkDevice;
  shadow.Offset(lock.target().origin.x, lock.target().origin.y);
  highlight.Offset(lock.target().origin.x + 1, lock.target().origin.y + 1);
  PaintRegion(dc, highlight, SolidPattern(dc, lock.target(), GetSysColor(COLOR_BTNHIGHLIGHT)), RopIndex(PATCOPY));
  PaintRegion(dc, shadow, SolidPattern(dc, lock.target(), GetSysColor(COLOR_BTNSHADOW)), RopIndex(PATCOPY));
}

// Dark means the pixel becomes 0 when reduced to monochrome.
bool IsDark(std::uint32_t p) { return ToMonoPixel(p) == 0; }

BOOL DrawStateImage(HDC hdc, CPoint pt, CSize size, const platform::Surface& image, bool mono, UINT flags,
                    HBRUSH brush) {
  std::shared_ptr<DeviceContext> dc = Ctx(hdc);
  if (!dc) return FALSE;
  // A zero or negative size takes the image's own size.
  int w = size.cx > 0 ? size.cx : image.width, h = size.cy > 0 ? size.cy : image.height;
  POINT d = dc->ToDevice(pt);
  if (flags & (DSS_DISABLED | DSS_MONO)) {
    // The ink is the image's dark pixels placed at the device point; light pixels leave the
    // destination untouched.
    Region ink = InkRegion(image, d.x, d.y, w, h, IsDark);
    if (flags & DSS_DISABLED) {
      Emboss(*dc, ink);
    } else {
      std::shared_ptr<BrushData> b = FindBrush(brush);
      TargetLock lock(*dc);
      if (!lock) return FALSE;
      ink.Offset(lock.target().origin.x, lock.target().origin.y);
      // Mono ink is filled with the given brush, or with the context's text colour when there is
      // none.
      Pattern p = b ? BrushPattern(*dc, lock.target(), b.get()) : SolidPattern(*dc, lock.target(), dc->state.textColor);
      PaintRegion(*dc, ink, p, RopIndex(PATCOPY));
    }
    return TRUE;
  }
  // Without those flags the image is copied as it is.
  Blit(*dc, d.x, d.y, w, h, SourceImage{&image, mono, 0xFFFFFF}, 0, 0, w, h, RopIndex(SRCCOPY));
  return TRUE;
}

}  // namespace

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush) {
  std::shared_ptr<BitmapData> bmp = FindBitmap(bitmap);
  if (!bmp) return FALSE;
  // The DIB section's bits are brought into the surface before it is read.
  bmp->PullFromDib();
  return DrawStateImage(m_hDC, pt, size, bmp->surface, bmp->mono, flags, brush);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush) {
  return bitmap
             ? DrawState(pt, size, static_cast<HBITMAP>(*bitmap), flags, brush ? static_cast<HBRUSH>(*brush) : nullptr)
             : FALSE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON icon, UINT flags, HBRUSH brush) {
  std::shared_ptr<IconData> data = FindIcon(icon);
  if (!data || !data->mask) return FALSE;
  // Plain icons go through DrawIcon, which takes no size.
  if (!(flags & (DSS_DISABLED | DSS_MONO))) return DrawIcon(pt.x, pt.y, icon);
  // The icon's visible pixels: mask 0 with a dark colour.
  platform::Surface visible = data->mask->surface;
  for (int y = 0; y < visible.height; ++y) {
    for (int x = 0; x < visible.width; ++x) {
      // Mask 0 marks a shown pixel; it counts as ink only when it is also dark in the colour
      // image, or always without one; pixels beyond the colour image count as light.
      bool shown = visible.Row(y)[x] == 0;
      bool dark = !data->color || (y < data->color->surface.height && x < data->color->surface.width &&
                                   IsDark(data->color->surface.Row(y)[x]));
      // The result is a black-on-white monochrome image of the ink.
      visible.Row(y)[x] = shown && dark ? 0u : 0xFFFFFFu;
    }
  }
  return DrawStateImage(m_hDC, pt, size, visible, true, flags, brush);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON icon, UINT flags, CBrush* brush) {
  return DrawState(pt, size, icon, flags, brush ? static_cast<HBRUSH>(*brush) : nullptr);
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCSTR text, UINT flags, BOOL prefixText, int textLength, HBRUSH) {
  if (!text) return FALSE;
  int len = textLength > 0 ? textLength : static_cast<int>(std::strlen(text));
  // The low four bits give the kind; DST_TEXT or a false prefixText turns off prefix handling.
  UINT kind = flags & 0xF;
  UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP;
  if (kind == DST_TEXT || !prefixText) format |= DT_NOPREFIX;
  CSize extent = size;
  // A missing size is measured from the text.
  if (extent.cx <= 0 || extent.cy <= 0) extent = GetTextExtent(text, len);
  RECT r{pt.x, pt.y, pt.x + extent.cx, pt.y + extent.cy};
  int oldMode = SetBkMode(TRANSPARENT);
  COLORREF oldColor = GetTextColor();
  // Disabled text: the highlight one pixel down-right, then the text itself in the shadow colour.
  if (flags & DSS_DISABLED) {
    RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawText(text, len, &shifted, format);
    SetTextColor(GetSysColor(COLOR_BTNSHADOW));
  }
  DrawText(text, len, &r, format);
  // The text colour and background mode are put back as they were.
  SetTextColor(oldColor);
  SetBkMode(oldMode);
  return TRUE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCSTR text, UINT flags, BOOL prefixText, int textLength, CBrush* brush) {
  return DrawState(pt, size, text, flags, prefixText, textLength, brush ? static_cast<HBRUSH>(*brush) : nullptr);
}
