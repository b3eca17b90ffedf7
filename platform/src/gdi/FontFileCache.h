#pragma once
// The font files that answered the faces a program asked for, kept between starts in a small file
// beside the registry store: a start that finds its answers there need not read the whole font
// configuration. An answer counts only while its file is still there with the size and time of
// change it had; a file that cannot be read as a whole counts as empty. Either way the caller
// looks the face up in full and remembers the new answer.

#include <optional>
#include <string>
#include <vector>

namespace platform::gdi {

struct FontFileAnswer {
  std::string file;  // absolute path
  int index{0};      // face within the file
};

class FontFileCache {
public:
  // Reads the cache kept at path (nothing when it is missing or damaged).
  explicit FontFileCache(std::string path);
  // The answer kept for request, while its file is unchanged.
  std::optional<FontFileAnswer> Find(const std::string& request) const;
  // Keeps answer for request and writes the file anew (whole or not at all).
  void Remember(const std::string& request, const FontFileAnswer& answer);
  // The cache's file for the current PLATFORM_HOME.
  static std::string DefaultPath();

private:
  struct Entry {
    std::string request;
    FontFileAnswer answer;
    long long size{0};
    long long changedNs{0};
  };
  void Read();
  void Write() const;

  std::string m_path;
  std::vector<Entry> m_entries;
};

}  // namespace platform::gdi
