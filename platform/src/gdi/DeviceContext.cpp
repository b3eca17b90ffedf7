/*
 * Holds a device context's drawing state and maps its coordinates between logical and device
 * space. A new context starts with the stock pen, brush, font and palette. A memory context also
 * starts with a shared 1x1 default bitmap. CurrentTarget picks the surface that drawing goes to by
 * context type, and ClipRegion narrows that target's clip by the paint rectangle and the selected
 * clip region. Each non-stock bitmap carries a selectedIn count that SelectBitmap, ReplaceState
 * and the destructor keep in step. NewDC registers a context in the handle table and FindDC looks
 * it up.
 */
#include "DeviceContext.h"

#include <cmath>

#include "platform/gdi.h"
#include "platform/windows.h"

namespace platform::gdi {
namespace {

// Pairs a stock object's handle with its shared data, cast to the type T that the state slot
// holds.
template <class T>
Selected<T> SelectedStock(int index) {
  Selected<T> s;
  s.handle = StockHandle(index);
  s.data = std::static_pointer_cast<T>(StockObject(index));
  return s;
}

long RoundDiv(double v) { return std::lround(v); }

}  // namespace

Selected<BitmapData> DefaultBitmap() {
  // Built once on the first call and returned to every caller, so all memory contexts share this
  // one bitmap. Marking it stock keeps the selectedIn counting off it.
  static Selected<BitmapData> bmp = [] {
    Selected<BitmapData> s;
    s.data = MakeBitmap(1, 1, true);
    s.data->stock = true;
    s.handle = HandleTable::Instance().Add(s.data);
    return s;
  }();
  return bmp;
}

DeviceContext::DeviceContext(Type t) : Object(Kind::Context), type(t) {
  state.pen = SelectedStock<PenData>(BLACK_PEN);
  state.brush = SelectedStock<BrushData>(WHITE_BRUSH);
  state.font = SelectedStock<FontData>(SYSTEM_FONT);
  state.palette = SelectedStock<PaletteData>(DEFAULT_PALETTE);
  // Only memory contexts draw into a selected bitmap; the other types find their surface in
  // CurrentTarget.
  if (t == Type::Memory) { state.bitmap = DefaultBitmap(); }
}

DeviceContext::~DeviceContext() {
  // Releases this context's hold on its bitmap so another context can select it. Stock bitmaps are
  // never counted.
  if (state.bitmap.data && !state.bitmap.data->stock) --state.bitmap.data->selectedIn;
}

Target DeviceContext::CurrentTarget() {
  Target t;
  switch (type) {
    case Type::Window: {
      // Window contexts take surface, origin and clip from the window's paint target, with
      // nonClient passed along.
      PaintTarget pt = GetPaintTarget(window, nonClient);
      t.surface = pt.surface;
      t.origin = pt.origin;
      t.clip = pt.clip;
      break;
    }
    case Type::Memory:
      if (state.bitmap.data) {
        t.surface = &state.bitmap.data->surface;
        t.mono = state.bitmap.data->mono;
      }
      break;
    case Type::Printer:
      if (print) t.surface = &print->page;
      break;
    case Type::Screen: t.surface = &ScreenSurface(); break;
  }
  // Other targets clip to their whole surface. A memory context with no bitmap, or a printer with
  // no job, keeps a null surface and a default clip.
  if (t.surface && type != Type::Window) t.clip = RECT{0, 0, t.surface->width, t.surface->height};
  return t;
}

POINT DeviceContext::ToDevice(POINT p) const {
  const DcState& s = state;
  // Most contexts map one to one: only the origins move the point.
  if (s.viewportExt.cx == s.windowExt.cx && s.viewportExt.cy == s.windowExt.cy)
    return POINT{p.x - s.windowOrg.x + s.viewportOrg.x, p.y - s.windowOrg.y + s.viewportOrg.y};
  // The offset from the window origin is scaled by viewport/window extent and rounded to nearest.
  // Example: windowOrg 0, viewportOrg 10, windowExt 100, viewportExt 50, x 7 gives 7*50/100 = 3.5,
  // which lround makes 4, so the result is 14.
  return POINT{
      static_cast<LONG>(RoundDiv(static_cast<double>(p.x - s.windowOrg.x) * s.viewportExt.cx / s.windowExt.cx) +
                        s.viewportOrg.x),
      static_cast<LONG>(RoundDiv(static_cast<double>(p.y - s.windowOrg.y) * s.viewportExt.cy / s.windowExt.cy) +
                        s.viewportOrg.y)};
}

// Inverse of ToDevice, always on the scaled path, so rounding can make a round trip land off by a
// unit. Example: with the numbers above, device 14 gives (14-10)*100/50 = 8, not 7.
POINT DeviceContext::ToLogical(POINT p) const {
  const DcState& s = state;
  return POINT{
      static_cast<LONG>(RoundDiv(static_cast<double>(p.x - s.viewportOrg.x) * s.windowExt.cx / s.viewportExt.cx) +
                        s.windowOrg.x),
      static_cast<LONG>(RoundDiv(static_cast<double>(p.y - s.viewportOrg.y) * s.windowExt.cy / s.viewportExt.cy) +
                        s.windowOrg.y)};
}

RECT DeviceContext::ToDevice(const RECT& r) const {
  POINT a = ToDevice(POINT{r.left, r.top});
  POINT b = ToDevice(POINT{r.right, r.bottom});
  // Corners are reordered so the rectangle stays well ordered even when a negative extent flips an
  // axis.
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int DeviceContext::WidthToDevice(int logical) const {
  // abs turns a flipped extent into a plain size, so widths and heights never come out negative.
  return static_cast<int>(
      std::lround(std::abs(static_cast<double>(logical) * state.viewportExt.cx / state.windowExt.cx)));
}

int DeviceContext::HeightToDevice(int logical) const {
  return static_cast<int>(
      std::lround(std::abs(static_cast<double>(logical) * state.viewportExt.cy / state.windowExt.cy)));
}

bool DeviceContext::SelectBitmap(std::uintptr_t handle, std::shared_ptr<BitmapData> bmp) {
  if (type != Type::Memory || !bmp) return false;
  // Reselecting the current bitmap succeeds without touching any count.
  if (bmp == state.bitmap.data) return true;
  // A bitmap already held by some context (selectedIn above zero) is refused here.
  if (bmp->selectedIn > 0) return false;
  if (state.bitmap.data && !state.bitmap.data->stock) --state.bitmap.data->selectedIn;
  if (!bmp->stock) ++bmp->selectedIn;
  state.bitmap.handle = handle;
  state.bitmap.data = std::move(bmp);
  return true;
}

void DeviceContext::ReplaceState(DcState next) {
  // Counts move only when the bitmap changes, so restoring a state with the same bitmap leaves
  // selectedIn as it is.
  if (next.bitmap.data != state.bitmap.data) {
    if (state.bitmap.data && !state.bitmap.data->stock) --state.bitmap.data->selectedIn;
    if (next.bitmap.data && !next.bitmap.data->stock) ++next.bitmap.data->selectedIn;
  }
  state = std::move(next);
}

Region DeviceContext::ClipRegion(const Target& t) const {
  RECT box = t.clip;
  Region r = Region::FromRect(box);
  // The paint rectangle and the selected clip are shifted by the target origin before each is
  // intersected with the target clip.
  if (paintRect) {
    RECT p = *paintRect;
    OffsetRect(&p, t.origin.x, t.origin.y);
    r = Region::Combine(r, Region::FromRect(p), RGN_AND);
  }
  if (state.clip) {
    Region c = *state.clip;
    c.Offset(t.origin.x, t.origin.y);
    r = Region::Combine(r, c, RGN_AND);
  }
  return r;
}

std::shared_ptr<DeviceContext> FindDC(const void* hdc) {
  return HandleTable::Instance().Get<DeviceContext>(hdc, Kind::Context);
}

HDC NewDC(DeviceContext::Type type, std::shared_ptr<DeviceContext>* out) {
  auto dc = std::make_shared<DeviceContext>(type);
  // A printer context gets a print job, whose page CurrentTarget uses as the surface.
  if (type == DeviceContext::Type::Printer) dc->print = std::make_unique<PrintJob>();
  if (out) *out = dc;
  return AddObject<HDC>(dc);
}

Surface& ScreenSurface() {
  static Surface screen;
  SIZE size = platform::GetScreenSize();
  // Resized in place whenever the screen size differs from the surface size at the time of the
  // call.
  if (screen.width != size.cx || screen.height != size.cy) screen.Resize(size.cx, size.cy);
  return screen;
}

}  // namespace platform::gdi
