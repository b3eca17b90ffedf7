/*
 * Copies a bitmap resource once into a screen-compatible bitmap kept selected in its own memory
 * context, then draws it with a colour-keyed TransparentBlt; Draw paints nothing until Load
 * succeeds, and Unload (also run by Load and the destructor) selects the context's old bitmap back
 * before deleting.
 */
#include "client/model/MaskedPicture.h"

#include "client/widgets/DrawUtilities.h"

BOOL CMaskedPicture::Load(UINT id, COLORREF transparent, CPalette& palette) {
  Unload();
  CBitmap loaded;
  if (!LoadSysColorBitmap(id, loaded, palette)) return FALSE;
  BITMAP size{};
  loaded.GetBitmap(&size);
  m_size = CSize(size.bmWidth, size.bmHeight);
  m_transparent = transparent;

  // Kept in the screen's format: drawing then needs no colour conversion per pixel.
  CClientDC screen(nullptr);
  m_image.CreateCompatibleBitmap(&screen, m_size.cx, m_size.cy);
  m_imageDC.CreateCompatibleDC(&screen);
  // Kept so Unload can select it back before the context is deleted.
  m_oldImage = m_imageDC.SelectObject(&m_image);
  CDC source;
  source.CreateCompatibleDC(&screen);
  CBitmap* old = source.SelectObject(&loaded);
  m_imageDC.BitBlt(0, 0, m_size.cx, m_size.cy, &source, 0, 0, SRCCOPY);
  source.SelectObject(old);
  return TRUE;
}

void CMaskedPicture::Unload() {
  if (m_imageDC.GetSafeHdc()) {
    m_imageDC.SelectObject(m_oldImage);
    m_imageDC.DeleteDC();
  }
  m_oldImage = nullptr;
  m_image.DeleteObject();
  m_size = CSize(0, 0);
}

void CMaskedPicture::Draw(CDC* dc, int x, int y) {
  if (!IsLoaded()) return;
  dc->TransparentBlt(x, y, m_size.cx, m_size.cy, &m_imageDC, 0, 0, m_size.cx, m_size.cy, m_transparent);
}
