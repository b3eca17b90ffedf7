#pragma once
// Laying a glyph's coverage over a surface in the text colour. Text in lists and labels sits on
// a ground of one colour, so the mixes of a colour over that ground are worked out once per
// coverage value and kept; other pixels are mixed one at a time, with the same arithmetic.

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::gdi {

// One channel of colour over ground at coverage a (0..255), rounded as every glyph is drawn.
inline unsigned MixChannel(unsigned ground, unsigned colour, unsigned a) {
  return ground + ((static_cast<int>(colour) - static_cast<int>(ground)) * static_cast<int>(a) + 127) / 255;
}

// A 0x00RRGGBB pixel of colour laid over ground at coverage a.
inline std::uint32_t MixPixel(std::uint32_t ground, std::uint32_t colour, unsigned a) {
  return MixChannel((ground >> 16) & 0xFF, (colour >> 16) & 0xFF, a) << 16 |
         MixChannel((ground >> 8) & 0xFF, (colour >> 8) & 0xFF, a) << 8 | MixChannel(ground & 0xFF, colour & 0xFF, a);
}

// The mixes of one colour over one ground, for every coverage value.
struct BlendTable {
  std::uint32_t colour{0};
  std::uint32_t ground{0};
  std::array<std::uint32_t, 256> mixed{};
};

// The tables of the colour and ground pairs drawn lately.
class BlendTables {
public:
  // The table of colour over ground: kept, or made in place of the one used longest ago.
  const BlendTable& Of(std::uint32_t colour, std::uint32_t ground);

private:
  static constexpr std::size_t kKept = 16;  // a lobby's rows show a handful of colours on two grounds
  std::array<BlendTable, kKept> m_tables{};
  std::array<std::uint64_t, kKept> m_lastUse{};  // 0: never made
  std::uint64_t m_clock{0};
};

}  // namespace platform::gdi
