/*
 * Selects palettes into one context, skipping a repeat of the handle already selected, and the
 * destructor or a null selection puts back the palette the context held before the first
 * selection.
 */
#include "client/model/PaletteSwitch.h"

CPaletteSwitch::~CPaletteSwitch() {
  if (m_current != nullptr && m_original != nullptr) ::SelectPalette(m_dc->GetSafeHdc(), m_original, FALSE);
}

void CPaletteSwitch::Select(CPalette* palette) {
  const HPALETTE handle = palette ? reinterpret_cast<HPALETTE>(palette->GetSafeHandle()) : nullptr;
  if (handle == nullptr) {
    // Back to the context's own palette, selected without realising, as it was.
    if (m_current != nullptr && m_original != nullptr) ::SelectPalette(m_dc->GetSafeHdc(), m_original, FALSE);
    m_current = nullptr;
    return;
  }
  if (handle == m_current) return;
  const HPALETTE previous = ::SelectPalette(m_dc->GetSafeHdc(), handle, FALSE);
  // Only the first switch records the original, so after A then B the context's own palette comes
  // back, not A.
  if (m_original == nullptr) m_original = previous;
  m_current = handle;
  m_dc->RealizePalette();
}
