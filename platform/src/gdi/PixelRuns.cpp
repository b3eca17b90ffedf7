/*
 * Copies precomputed pixel runs straight into a context's colour surface, clipped. It returns
 * false when the caller must draw another way: no context, a scaling mapping or a monochrome
 * target.
 */
#include "PixelRuns.h"

#include <algorithm>
#include <cstring>

#include "DeviceContext.h"
#include "Raster.h"

namespace platform::gdi {

bool CopyPixelRuns(HDC hdc, int x, int y, const std::uint32_t* pixels, int stride, const std::vector<PixelRun>& runs) {
  std::shared_ptr<DeviceContext> dc = FindDC(hdc);
  if (!dc) return false;
  const DcState& s = dc->state;
  if (s.windowExt.cx != s.viewportExt.cx || s.windowExt.cy != s.viewportExt.cy) return false;
  TargetLock lock(*dc);
  if (!lock) return true;  // nowhere to draw: nothing a run at a time would draw either
  const Target& t = lock.target();
  if (t.mono) return false;
  const ClipArea clip = ClipOf(*dc, t);
  // Only pixels that differ count as changed, as with a copy a run at a time.
  RECT changed{0, 0, 0, 0};
  for (const PixelRun& run : runs) {
    const POINT at = dc->ToDevice(POINT{x + run.left, y + run.row});
    const int left = at.x + t.origin.x, top = at.y + t.origin.y;
    // source is offset so it can be indexed by device x: with run.left 3 at device x 103,
    // source[103] is pixel 3 of the run's row.
    const std::uint32_t* source = pixels + static_cast<std::ptrdiff_t>(run.row) * stride + run.left - left;
    clip.ForEachSpan(RECT{left, top, left + run.right - run.left, top + 1}, [&](int sy, int x0, int x1) {
      std::uint32_t* d = t.surface->Row(sy);
      if (std::memcmp(d + x0, source + x0, static_cast<std::size_t>(x1 - x0) * sizeof *d) == 0) return;
      std::copy(source + x0, source + x1, d + x0);
      // changed grows to the union of the spans actually rewritten and is reported once, after all
      // runs.
      changed = IsRectEmpty(&changed) ? RECT{x0, sy, x1, sy + 1}
                                      : RECT{std::min<LONG>(changed.left, x0), std::min<LONG>(changed.top, sy),
                                             std::max<LONG>(changed.right, x1), std::max<LONG>(changed.bottom, sy + 1)};
    });
  }
  lock.Changed(changed);
  return true;
}

}  // namespace platform::gdi
