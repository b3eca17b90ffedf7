/*
 * Keeps blocks of run pixels in a hash map keyed by font, text, colours and half-pixel offsets,
 * dropping every block at once when the kept pixel count would pass the budget.
 */
#include "TextRunCache.h"

#include <functional>
#include <string_view>

namespace platform::gdi {

std::size_t TextRunCache::KeyHash::operator()(const TextRunKey& key) const {
  std::size_t hash = std::hash<std::u32string_view>{}(key.text);
  hash = hash * 1000003u ^ std::hash<const void*>{}(key.font);
  hash = hash * 1000003u ^ (std::size_t{key.colour} << 24 ^ key.ground);
  // The low two bits carry halfX and halfY, so keys differing only in offset hash apart.
  return hash * 4u + (key.halfX ? 2u : 0u) + (key.halfY ? 1u : 0u);
}

const TextRunBlock* TextRunCache::Find(const TextRunKey& key) const {
  auto it = m_blocks.find(key);
  return it == m_blocks.end() ? nullptr : &it->second;
}

void TextRunCache::Keep(TextRunKey key, TextRunBlock block) {
  const std::size_t size = block.pixels.size();
  if (size > kPixelBudget) return;
  if (m_pixels + size > kPixelBudget) {
    m_blocks.clear();
    m_pixels = 0;
  }
  // A duplicate key keeps its first block and is not counted again.
  if (m_blocks.try_emplace(std::move(key), std::move(block)).second) m_pixels += size;
}

}  // namespace platform::gdi
