#pragma once
// CMaskedPicture: a bitmap resource prepared once for fast transparent drawing: a copy in the
// screen's format, drawn in one keyed transfer that leaves the pixels of the see-through colour
// unpainted (no mask, no second pass).

#include "platform/gdi.h"

class CMaskedPicture {
public:
  CMaskedPicture() = default;
  ~CMaskedPicture() { Unload(); }
  CMaskedPicture(const CMaskedPicture&) = delete;
  CMaskedPicture& operator=(const CMaskedPicture&) = delete;

  // Loads resource id (its palette into palette) with transparent as the see-through colour;
  // FALSE when there is no such bitmap.
  BOOL Load(UINT id, COLORREF transparent, CPalette& palette);
  void Unload();
  BOOL IsLoaded() const { return m_image.GetSafeHandle() != nullptr; }
  CSize GetSize() const { return m_size; }
  // Draws the whole picture with its top-left at (x, y), leaving transparent pixels unpainted.
  void Draw(CDC* dc, int x, int y);

private:
  CBitmap m_image;   // the picture in the screen's format, see-through colour included
  CDC m_imageDC;     // holds the picture selected while loaded
  CBitmap* m_oldImage{nullptr};
  COLORREF m_transparent{0};
  CSize m_size;
};
