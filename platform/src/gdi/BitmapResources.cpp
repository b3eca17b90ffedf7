// Bitmaps in a module's resource table, loaded with LoadBitmap and LoadImage.
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "DibFormat.h"
#include "GdiObjects.h"
#include "platform/gdi.h"
#include "platform/resources.h"

using namespace platform::gdi;

namespace {

// A bitmap resource as stored: its BITMAPINFO (header and colour table) and its rows, or what
// paints them when first asked for.
struct BitmapResource {
  // The BITMAPINFO bytes: the header, then the colour table or the three BI_BITFIELDS masks, with
  // room for at least one RGBQUAD.
  std::vector<std::uint8_t> info;
  // The rows, exactly as many bytes as ImageSize of the parsed format counts.
  std::vector<std::uint8_t> bits;
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// The table holds either kind under one id; one still to be made is made when first found, by
// what registers it again with its pixels.
struct StoredBitmap {
  // Null for a resource registered by AddBitmapResourceMaker until its maker has run.
  std::shared_ptr<BitmapResource> pixels;
  // Held by shared pointer so that FindResource can keep the maker alive while the maker replaces
  // this very entry.
  std::shared_ptr<std::function<void()>> make;
};

// The stored form of a DIB: its header with the colour table it uses, and its rows.
std::optional<BitmapResource> ResourceOf(const BITMAPINFO* info, const void* bits) {
  // Parse checks the header and the colour table; an unusable header or a null bits pointer gives
  // no resource.
  std::optional<DibFormat> f = DibFormat::Parse(info, DIB_RGB_COLORS, nullptr);
  if (!f || !bits) return std::nullopt;
  BitmapResource r;
  // BI_BITFIELDS keeps its three DWORD masks, and other formats keep as many RGBQUADs as the
  // parsed colour list; an 8-bit DIB using 16 colours keeps 64 bytes.
  std::size_t tableBytes =
      info->bmiHeader.biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : f->Colors().size() * sizeof(RGBQUAD);
  // At least one RGBQUAD follows the header, so Info() points at a whole BITMAPINFO even for a
  // 32-bit DIB without a table; the spare bytes stay zero.
  r.info.resize(sizeof(BITMAPINFOHEADER) + std::max<std::size_t>(tableBytes, sizeof(RGBQUAD)));
  std::memcpy(r.info.data(), info, sizeof(BITMAPINFOHEADER) + tableBytes);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(r.info.data());
  // biClrUsed is set to the exact count of stored entries, so a header that left it 0 still
  // describes the table that was copied.
  header->biClrUsed = static_cast<DWORD>(f->Colors().size());
  r.bits.assign(static_cast<const std::uint8_t*>(bits), static_cast<const std::uint8_t*>(bits) + f->ImageSize());
  return r;
}

BitmapResource PixelsOf(const platform::Surface& pixels) {
  BITMAPINFO info{};
  // A negative height makes the DIB top-down, so surface row 0 is the first stored row.
  info.bmiHeader =
      BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      std::uint32_t p = pixels.Row(y)[x];
      std::uint8_t* out = bits.data() + (static_cast<std::size_t>(y) * pixels.width + x) * 4;
      // Surface pixels are 0x00RRGGBB; each one is stored as the bytes B, G, R, 0 of a 32-bit
      // BI_RGB row.
      out[0] = static_cast<std::uint8_t>(p);
      out[1] = static_cast<std::uint8_t>(p >> 8);
      out[2] = static_cast<std::uint8_t>(p >> 16);
      out[3] = 0;
    }
  }
  return ResourceOf(&info, bits.data()).value_or(BitmapResource{});
}

platform::Surface Paint(int width, int height, const std::function<void(CDC&)>& paint) {
  CDC dc;
  // A memory DC with a fresh 32-bit bitmap selected; the painter draws into it, and the pixels are
  // copied out before the old bitmap is selected back.
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateBitmap(width, height, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  paint(dc);
  platform::Surface pixels;
  platform::CopyDCPixels(&dc, pixels);
  dc.SelectObject(old);
  return pixels;
}

const BitmapResource* FindResource(HINSTANCE module, LPCSTR name) {
  // A null module means the module currently in scope.
  platform::ResourceModule* m = module ? platform::FindResourceModule(module) : platform::CurrentResourceModule();
  const StoredBitmap* stored = m ? m->Find<StoredBitmap>(name) : nullptr;
  if (!stored) return nullptr;
  // A maker without pixels is run now, once.
  if (!stored->pixels && stored->make) {
    // Made once, in the module it belongs to, then kept as any other bitmap.
    const std::shared_ptr<std::function<void()>> make = stored->make;
    // Putting an empty entry in first means that if the maker registers nothing, later lookups
    // find neither pixels nor maker and return null rather than running it again.
    m->Add<StoredBitmap>(name, StoredBitmap{});
    {
      // The scope makes this module current while the maker runs, so lookups it does with a null
      // module resolve here.
      platform::ResourceScope scope(m->Handle());
      (*make)();
    }
    // Found again, because the maker's AddBitmapResource put a new entry under the same name.
    stored = m->Find<StoredBitmap>(name);
  }
  return stored ? stored->pixels.get() : nullptr;
}

}  // namespace

// Returns false, registering nothing, when the DIB cannot be parsed or has no bits.
bool platform::AddBitmapResource(ResourceModule& module, UINT id, const BITMAPINFO* info, const void* bits) {
  std::optional<BitmapResource> r = ResourceOf(info, bits);
  if (!r) return false;
  module.Add<StoredBitmap>(id, StoredBitmap{std::make_shared<BitmapResource>(std::move(*r)), nullptr});
  return true;
}

void platform::AddBitmapResource(ResourceModule& module, UINT id, const Surface& pixels) {
  module.Add<StoredBitmap>(id, StoredBitmap{std::make_shared<BitmapResource>(PixelsOf(pixels)), nullptr});
}

void platform::AddBitmapResourceMaker(ResourceModule& module, UINT id, std::function<void()> make) {
  module.Add<StoredBitmap>(id, StoredBitmap{nullptr, std::make_shared<std::function<void()>>(std::move(make))});
}

void platform::AddPaintedBitmapResource(ResourceModule& module, UINT id, int width, int height,
                                        std::function<void(CDC&)> paint) {
  // The lambda holds module by reference, so the module must outlive the maker; painting waits
  // until the bitmap is first loaded.
  AddBitmapResourceMaker(module, id, [&module, id, width, height, paint = std::move(paint)] {
    AddBitmapResource(module, id, Paint(width, height, paint));
  });
}

bool platform::AddBitmapResourcePng(ResourceModule& module, UINT id, const char* path) {
  Surface s;
  if (!LoadPng(path, s)) return false;
  AddBitmapResource(module, id, s);
  return true;
}

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) {
  const BitmapResource* r = FindResource(module, name);
  if (!r) return nullptr;
  const BITMAPINFOHEADER& h = r->Info()->bmiHeader;
  // Always a 32-bit bitmap whatever the stored depth; SetDIBits converts the stored rows into it.
  HBITMAP bmp = CreateBitmap(h.biWidth, std::abs(h.biHeight), 1, 32, nullptr);
  if (bmp)
    SetDIBits(nullptr, bmp, 0, static_cast<UINT>(std::abs(h.biHeight)), r->bits.data(), r->Info(), DIB_RGB_COLORS);
  return bmp;
}

HANDLE LoadImage(HINSTANCE module, LPCSTR name, UINT type, int, int, UINT flags) {
  // Only bitmap resources are served; files and other image types give null.
  if (type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE)) return nullptr;
  // Without LR_CREATEDIBSECTION the result comes from LoadBitmap; the size arguments are ignored
  // either way.
  if (!(flags & LR_CREATEDIBSECTION)) return LoadBitmap(module, name);
  const BitmapResource* r = FindResource(module, name);
  if (!r) return nullptr;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, r->Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
  std::shared_ptr<BitmapData> data = FindBitmap(bmp);
  if (!data || !bits) return bmp;
  // Copies no more than either buffer holds, then PullFromDib brings the new DIB bits into the
  // bitmap's data.
  std::memcpy(bits, r->bits.data(), std::min(r->bits.size(), data->dib->ImageSize()));
  data->PullFromDib();
  return bmp;
}
