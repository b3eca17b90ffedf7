#pragma once
// Widths of the pieces of one text in a context's font, each as GetTextExtentPoint32 gives it for
// that piece alone, for a caller that measures many pieces of the same text (wrapping a line):
// the text is decoded and its characters' advances looked up once, and a piece costs a
// subtraction.

#include <vector>

#include "platform/gdi_defs.h"

namespace platform::gdi {

class TextRuler {
public:
  // Measures count bytes of code page 949 text that hold characters whole characters.
  TextRuler(HDC dc, const char* text, int count, int characters);
  // False when the text could not be measured a character at a time (no context, or bytes that
  // do not decode one character each): the caller measures its pieces itself.
  bool IsValid() const { return m_valid; }
  // The width of characters [from, to), logical units.
  int Width(int from, int to) const;

private:
  std::vector<long> m_before;  // 26.6 advance of the characters before each one, and of all
  LONG m_windowExt{1};    // the context's mapping along x
  LONG m_viewportExt{1};
  bool m_valid{false};
};

}  // namespace platform::gdi
