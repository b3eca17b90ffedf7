/*
 * Keeps blend tables for recent colour and ground pairs, and on a miss refills the least recently
 * used slot.
 */
#include "GlyphBlend.h"

namespace platform::gdi {

const BlendTable& BlendTables::Of(std::uint32_t colour, std::uint32_t ground) {
  ++m_clock;
  std::size_t oldest = 0;
  for (std::size_t i = 0; i < kKept; ++i) {
    if (m_lastUse[i] != 0 && m_tables[i].colour == colour && m_tables[i].ground == ground) {
      m_lastUse[i] = m_clock;
      return m_tables[i];
    }
    // Unmade slots hold lastUse 0, below any stamped clock value, so they are filled before any
    // made table is replaced.
    if (m_lastUse[i] < m_lastUse[oldest]) oldest = i;
  }
  BlendTable& table = m_tables[oldest];
  table.colour = colour;
  table.ground = ground;
  for (unsigned a = 0; a < table.mixed.size(); ++a) table.mixed[a] = MixPixel(ground, colour, a);
  m_lastUse[oldest] = m_clock;
  return table;
}

}  // namespace platform::gdi
