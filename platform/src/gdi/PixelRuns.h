#pragma once
// Runs of a picture's pixels put on a context at once: what a control drawing an image with
// transparent parts would otherwise ask of SetDIBitsToDevice a run at a time, each call looking
// its target up again.

#include <cstdint>
#include <vector>

#include "platform/gdi_defs.h"
#include "platform/surface.h"

namespace platform::gdi {

using ::platform::PixelRun;

// Copies the runs of a top-down picture of 0x00RRGGBB pixels (stride pixels a row) with its
// (0, 0) at logical (x, y) of dc, each run landing where SetDIBitsToDevice would put it. False,
// with nothing drawn, where the copy would take more than moving pixels (a monochrome target, a
// mapping that scales): the caller then puts the runs one by one.
bool CopyPixelRuns(HDC dc, int x, int y, const std::uint32_t* pixels, int stride, const std::vector<PixelRun>& runs);

}  // namespace platform::gdi
