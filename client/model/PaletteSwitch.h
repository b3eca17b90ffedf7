#pragma once
// CPaletteSwitch: selects and realises a palette into one context for a run of drawings, each
// naming the palette it needs, and puts the context's own palette back at the end. A run that
// keeps to one palette selects it once, not once a drawing.

#include "platform/gdi.h"

class CPaletteSwitch {
public:
  explicit CPaletteSwitch(CDC* dc) : m_dc(dc) {}
  ~CPaletteSwitch();
  CPaletteSwitch(const CPaletteSwitch&) = delete;
  CPaletteSwitch& operator=(const CPaletteSwitch&) = delete;

  // Makes palette the context's realised palette (nothing when it already is); null or a palette
  // without a handle: the context's own palette again.
  void Select(CPalette* palette);

private:
  CDC* m_dc;
  HPALETTE m_current{nullptr};   // the palette last selected here (null: none yet)
  HPALETTE m_original{nullptr};  // the context's palette before the first selection
};
