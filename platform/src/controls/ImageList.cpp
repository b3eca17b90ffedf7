/*
 * Keeps image lists in a process-wide table keyed by handles that are the addresses of their own
 * data, cuts bitmap strips into fixed-size images with a per-pixel transparency flag, and draws
 * them onto device contexts. Adding reads a strip pixel by pixel through a memory context, and a
 * mask bitmap or a mask colour decides which pixels are transparent. Drawing first turns an image
 * into shown pixels plus runs of opaque columns for the requested style, and keeps that result on
 * the image until a different style is asked for. The CImageList wrapper owns one handle, created
 * or attached, and destroys it when it goes away.
 */
#include "platform/controls_imagelist.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "../gdi/PixelRuns.h"
#include "ImageListStore.h"

namespace {

// An image made ready to put on a context in one way: the pixels to show and the runs of them
// between transparent ones.
struct PreparedImage {
  // The style fields here, with background and highlight, are the key that Prepare compares to
  // decide whether the kept result can be reused.
  bool mask{false};
  bool blend{false};
  bool transparent{false};
  COLORREF background{CLR_NONE};
  COLORREF highlight{CLR_NONE};
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
  // Runs are per row and in image coordinates; pixels of skipped columns are left unset and are
  // never copied.
  std::vector<platform::gdi::PixelRun> runs;
};

// pixels and transparent both hold cx * cy entries, row-major, one flag per pixel.
struct Image {
  std::vector<COLORREF> pixels;
  std::vector<bool> transparent;
  // The way it was drawn last: a list draws the same images the same way row after row.
  mutable std::optional<PreparedImage> prepared;
};

// Every image in a list has the same cx by cy size; background CLR_NONE means transparent pixels
// show whatever is already on the context.
struct ImageListData {
  int cx{0};
  int cy{0};
  bool masked{false};
  COLORREF background{CLR_NONE};
  std::vector<Image> images;
};

// Owns every list's data; the handle handed out is the data's own address, so a lookup needs
// nothing beyond this map.
std::unordered_map<HIMAGELIST, std::unique_ptr<ImageListData>>& Lists() {
  static std::unordered_map<HIMAGELIST, std::unique_ptr<ImageListData>> lists;
  return lists;
}

// Unknown or destroyed handles give null, which every public entry point checks before it goes on.
ImageListData* Find(HIMAGELIST list) {
  auto it = Lists().find(list);
  return it == Lists().end() ? nullptr : it->second.get();
}

// Reads every pixel of a bitmap through a memory context; empty on failure.
std::vector<COLORREF> ReadPixels(HBITMAP bitmap, int& width, int& height) {
  // width and height are assigned only once the bitmap has been read, so on failure the caller's
  // values stay as they were.
  BITMAP info{};
  CBitmap* wrapper = bitmap ? CBitmap::FromHandle(bitmap) : nullptr;
  if (!wrapper || !wrapper->GetBitmap(&info)) return {};
  CDC memory;
  if (!memory.CreateCompatibleDC(nullptr)) return {};
  CBitmap* old = memory.SelectObject(wrapper);
  width = info.bmWidth;
  height = info.bmHeight;
  // Each pixel is read with a separate GetPixel call, so reading costs one call for every pixel of
  // the bitmap.
  std::vector<COLORREF> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y) * width + x] = memory.GetPixel(x, y);
  }
  // The previous bitmap is selected back in before the memory context is destroyed, so the
  // caller's bitmap is not left selected in it.
  memory.SelectObject(old);
  return pixels;
}

// Cuts a strip into images; isTransparent(x, y, colour) decides the mask.
template <class Transparent>
int AddStrip(ImageListData& data, HBITMAP strip, Transparent isTransparent) {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels = ReadPixels(strip, width, height);
  // A strip narrower than one image adds nothing and gives -1; a failed read gives -1 the same
  // way.
  if (pixels.empty() || width < data.cx) return -1;
  int first = static_cast<int>(data.images.size());
  // Only whole images are cut: with cx 16 a strip 40 wide gives images at left 0 and 16, and its
  // last 8 columns are dropped.
  for (int left = 0; left + data.cx <= width; left += data.cx) {
    Image image;
    for (int y = 0; y < data.cy; ++y) {
      for (int x = 0; x < data.cx; ++x) {
        bool inside = y < height;
        // Rows below the strip's height are padded with black; in a masked list those padded
        // pixels are also transparent.
        COLORREF c = inside ? pixels[static_cast<std::size_t>(y) * width + left + x] : RGB(0, 0, 0);
        image.pixels.push_back(c);
        // A list created without ILC_MASK never marks a pixel transparent, whatever the mask
        // bitmap or colour says.
        image.transparent.push_back(data.masked && (!inside || isTransparent(left + x, y, c)));
      }
    }
    data.images.push_back(std::move(image));
  }
  // The index of the first image added; the rest follow it in order.
  return first;
}

// Averages each channel, rounding down: (200, 0, 0) with (0, 0, 100) gives (100, 0, 50).
COLORREF Blend(COLORREF a, COLORREF b) {
  return RGB(static_cast<BYTE>((GetRValue(a) + GetRValue(b)) / 2), static_cast<BYTE>((GetGValue(a) + GetGValue(b)) / 2),
             static_cast<BYTE>((GetBValue(a) + GetBValue(b)) / 2));
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  // Sizes outside 1..4096 give no list; the initial and grow counts are not used.
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) return nullptr;
  auto data = std::make_unique<ImageListData>();
  data->cx = cx;
  data->cy = cy;
  data->masked = (flags & ILC_MASK) != 0;
  // The handle is the address of the data, so it stays valid for exactly as long as the map entry
  // that owns it.
  auto handle = reinterpret_cast<HIMAGELIST>(data.get());
  Lists()[handle] = std::move(data);
  return handle;
}

// Erasing destroys the data, and with it every image and any prepared result kept on them.
BOOL ImageList_Destroy(HIMAGELIST list) { return Lists().erase(list) ? TRUE : FALSE; }

int ImageList_GetImageCount(HIMAGELIST list) {
  ImageListData* data = Find(list);
  return data ? static_cast<int>(data->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  ImageListData* data = Find(list);
  if (!data || !cx || !cy) return FALSE;
  *cx = data->cx;
  *cy = data->cy;
  return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  ImageListData* data = Find(list);
  if (!data) return -1;
  int maskWidth = 0;
  int maskHeight = 0;
  // With no mask, or a mask that cannot be read, maskWidth stays 0, so the lambda below finds
  // every pixel opaque.
  std::vector<COLORREF> maskPixels = mask ? ReadPixels(mask, maskWidth, maskHeight) : std::vector<COLORREF>{};
  return AddStrip(*data, image, [&](int x, int y, COLORREF) {
    // Pixels outside the mask bitmap are opaque; only pure white mask pixels count as transparent.
    if (x >= maskWidth || y >= maskHeight) return false;
    return maskPixels[static_cast<std::size_t>(y) * maskWidth + x] == RGB(255, 255, 255);
  });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor) {
  ImageListData* data = Find(list);
  if (!data) return -1;
  // Transparency is an exact colour match; a pixel that differs from maskColor in any channel
  // stays opaque.
  return AddStrip(*data, image, [&](int, int, COLORREF c) { return c == maskColor; });
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
  ImageListData* data = Find(list);
  if (!data) return FALSE;
  // Index -1 removes every image, as in the Win32 call.
  if (index == -1) {
    data->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(data->images.size())) return FALSE;
  data->images.erase(data->images.begin() + index);
  return TRUE;
}

// Returns the previous colour; a changed colour no longer matches any kept result, so each image
// is prepared again the next time it is drawn.
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
  ImageListData* data = Find(list);
  if (!data) return CLR_NONE;
  COLORREF old = data->background;
  data->background = color;
  return old;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style) {
  CDC* dc = hdc ? CDC::FromHandle(hdc) : nullptr;
  return dc && platform::detail::DrawImage(list, index, *dc, x, y, style);
}

namespace {

// Puts count pixels (0x00RRGGBB) of one row at (x, y) of dc.
void PutRun(CDC& dc, int x, int y, const std::uint32_t* run, int count) {
  // A one-row, 32-bit, top-down DIB is handed straight to SetDIBitsToDevice, so each run costs one
  // call.
  if (count <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = count;
  info.bmiHeader.biHeight = -1;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  ::SetDIBitsToDevice(dc.GetSafeHdc(), x, y, static_cast<DWORD>(count), 1, 0, 0, 0, 1, run, &info, DIB_RGB_COLORS);
}

// The image made ready for style, kept until it is drawn another way.
const PreparedImage& Prepare(const ImageListData& data, const Image& image, UINT style) {
  // wanted doubles as the lookup key and, when the key does not match, as the new result.
  PreparedImage wanted;
  wanted.mask = (style & ILD_MASK) != 0;
  wanted.blend = (style & (ILD_BLEND50 | ILD_BLEND25)) != 0;
  // With no background colour there is nothing to fill transparent pixels with, so they are
  // skipped as if ILD_TRANSPARENT had been given.
  wanted.transparent = (style & ILD_TRANSPARENT) || data.background == CLR_NONE;
  wanted.background = data.background;
  // The highlight colour is read on every call, so a change of the system colour makes the kept
  // result stale.
  wanted.highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  const std::optional<PreparedImage>& kept = image.prepared;
  if (kept && kept->mask == wanted.mask && kept->blend == wanted.blend && kept->transparent == wanted.transparent &&
      kept->background == wanted.background && kept->highlight == wanted.highlight)
    return *kept;
  // Starts from an empty run list and fills only the pixels of runs; skipped pixels keep 0 and are
  // never drawn.
  wanted.pixels.resize(image.pixels.size());
  for (int row = 0; row < data.cy; ++row) {
    int runStart = 0;
    // Column cx is a sentinel that closes the row's last run: with cx 5 and only column 2
    // transparent, the row gives runs [0, 2) and [3, 5).
    for (int col = 0; col <= data.cx; ++col) {
      std::size_t at = static_cast<std::size_t>(row) * data.cx + col;
      // A mask draw skips nothing, because transparent pixels must show up in it as white.
      bool skip = col == data.cx || (!wanted.mask && image.transparent[at] && wanted.transparent);
      if (skip) {
        if (col > runStart) wanted.runs.push_back(platform::gdi::PixelRun{row, runStart, col});
        runStart = col + 1;
        continue;
      }
      bool clear = image.transparent[at];
      // Mask gives black for opaque and white for transparent; ILD_BLEND25 and ILD_BLEND50 both
      // average with the highlight; otherwise transparent pixels take the background colour.
      COLORREF c = wanted.mask    ? (clear ? RGB(255, 255, 255) : RGB(0, 0, 0))
                   : wanted.blend ? Blend(clear ? data.background : image.pixels[at], wanted.highlight)
                                  : (clear ? data.background : image.pixels[at]);
      wanted.pixels[at] = std::uint32_t{GetRValue(c)} << 16 | std::uint32_t{GetGValue(c)} << 8 | GetBValue(c);
    }
  }
  // prepared is mutable, so a const Image can keep its result; the reference returned stays valid
  // until this image is prepared for a different style or removed.
  image.prepared = std::move(wanted);
  return *image.prepared;
}

}  // namespace

namespace platform::detail {

bool DrawImage(HIMAGELIST list, int index, CDC& dc, int x, int y, UINT style) {
  ImageListData* data = Find(list);
  // An out-of-range index or an unknown list draws nothing and gives false.
  if (!data || index < 0 || index >= static_cast<int>(data->images.size())) return false;
  const Image& image = data->images[static_cast<std::size_t>(index)];
  const PreparedImage& ready = Prepare(*data, image, style);
  // Put on the context at once: drawing calls each look for their window's surface, which for a
  // run at a time cost a list's paint more than all the rest of it.
  if (gdi::CopyPixelRuns(dc.GetSafeHdc(), x, y, ready.pixels.data(), data->cx, ready.runs)) return true;
  // Runs are put one call at a time only when CopyPixelRuns declines the context.
  for (const gdi::PixelRun& run : ready.runs)
    PutRun(dc, x + run.left, y + run.row, ready.pixels.data() + static_cast<std::size_t>(run.row) * data->cx + run.left,
           run.right - run.left);
  return true;
}

// Draws the embossed look of a disabled glyph: a highlight copy shifted one pixel down and right,
// then the shadow copy on top at the image's own place.
bool DrawDisabledImage(HIMAGELIST list, int index, CDC& dc, int x, int y) {
  ImageListData* data = Find(list);
  if (!data || index < 0 || index >= static_cast<int>(data->images.size())) return false;
  const Image& image = data->images[static_cast<std::size_t>(index)];
  // The shape is the image's darker pixels; light ones (the glyph's own highlights) fall away.
  auto inShape = [&](std::size_t at) {
    if (image.transparent[at]) return false;
    COLORREF c = image.pixels[at];
    // Weighted brightness against 192: grey 191 gives 19100 and belongs to the shape, while grey
    // 192 gives 19200 and is left out.
    return GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11 < 192 * 100;
  };
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  // The light pass has to come first so that the shadow pass covers it wherever the two overlap.
  for (int pass = 0; pass < 2; ++pass) {
    for (int row = 0; row < data->cy; ++row) {
      for (int col = 0; col < data->cx; ++col) {
        if (!inShape(static_cast<std::size_t>(row) * data->cx + col)) continue;
        if (pass == 0) dc.SetPixel(x + col + 1, y + row + 1, light);
        else dc.SetPixel(x + col, y + row, shadow);
      }
    }
  }
  return true;
}

SIZE ImageSize(HIMAGELIST list) {
  ImageListData* data = Find(list);
  // An unknown list measures 0 by 0, so callers can lay out room for no image without checking the
  // handle.
  return data ? SIZE{data->cx, data->cy} : SIZE{0, 0};
}

}  // namespace platform::detail

// The destructor destroys the list the object holds; a list released with Detach beforehand is
// left alone.
CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

// The image height is the bitmap's height, and every image is cx wide and masked by maskColor.
BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF maskColor) {
  CBitmap strip;
  BITMAP info{};
  if (!strip.LoadBitmap(bitmapId) || !strip.GetBitmap(&info)) return FALSE;
  if (!Create(cx, info.bmHeight, ILC_COLOR32 | ILC_MASK, 0, grow)) return FALSE;
  // A bitmap narrower than cx still counts as success, leaving an empty list; any other failure to
  // add gives FALSE with the list already created.
  return ImageList_AddMasked(m_hImageList, strip, maskColor) >= 0 || info.bmWidth < cx;
}

// Destroys through ImageList_Destroy after detaching, so m_hImageList is already null when the
// data is freed.
BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  ImageList_Destroy(Detach());
  return TRUE;
}

BOOL CImageList::Attach(HIMAGELIST list) {
  // Refuses a null handle, and refuses while one is already held, so a held list is never silently
  // dropped.
  if (m_hImageList || !list) return FALSE;
  m_hImageList = list;
  return TRUE;
}

// Gives up ownership without destroying anything: the caller becomes responsible for the handle.
HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = m_hImageList;
  m_hImageList = nullptr;
  return list;
}

int CImageList::Add(CBitmap* image, CBitmap* mask) {
  // A null bitmap reaches ImageList_Add as a null handle, its strip read fails and the result is
  // -1.
  return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr, mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF maskColor) {
  return ImageList_AddMasked(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr, maskColor);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style) {
  return dc && platform::detail::DrawImage(m_hImageList, index, *dc, point.x, point.y, style);
}
