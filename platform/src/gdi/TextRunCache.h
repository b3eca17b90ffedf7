#pragma once
// Text drawn again as it was drawn before. A list paints the same cells in the same font and
// colours over the same grounds paint after paint: the pixels a run of glyphs made over a ground
// of one colour are kept, and the same run over the same ground is copied rather than laid glyph
// by glyph.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi_defs.h"

namespace platform::gdi {

// What makes a run's pixels: the font, the characters, the colours, and where the run starts
// within its first pixel (whole or half), which places every glyph.
struct TextRunKey {
  const void* font{nullptr};
  std::u32string text;
  std::uint32_t colour{0};
  std::uint32_t ground{0};
  bool halfX{false};
  bool halfY{false};
  bool operator==(const TextRunKey&) const = default;
};

// The pixels of a run's inked box, laid over its ground; box is relative to the whole pixel the
// run starts in.
struct TextRunBlock {
  RECT box{0, 0, 0, 0};
  std::vector<std::uint32_t> pixels;  // box's rows, top to bottom
};

class TextRunCache {
public:
  // The block kept for key; null when none is.
  const TextRunBlock* Find(const TextRunKey& key) const;
  // Keeps block for key; every block kept so far goes when the kept pixels would pass the budget.
  void Keep(TextRunKey key, TextRunBlock block);

private:
  struct KeyHash {
    std::size_t operator()(const TextRunKey& key) const;
  };
  // 4 MiB: a lobby's two lists at two sizes keep a few hundred blocks, well under it.
  static constexpr std::size_t kPixelBudget = std::size_t{1} << 20;
  std::unordered_map<TextRunKey, TextRunBlock, KeyHash> m_blocks;
  std::size_t m_pixels{0};
};

}  // namespace platform::gdi
