/*
 * Keeps font file answers between runs in a tab-separated text file: a header line, then one line
 * per request holding the request, the file path, the face index, the file size and the
 * modification time in nanoseconds. The constructor takes the whole file or nothing. Find gives an
 * answer only while stat still shows the same size and time. Remember replaces or adds an entry
 * and writes the whole file again, through a temporary file and a rename.
 */
#include "FontFileCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/registry.h"

namespace platform::gdi {
namespace {

// A file whose first line differs from this is ignored as a whole.
constexpr char kHeader[] = "font files 1";

struct FileStamp {
  long long size{0};
  long long changedNs{0};
};

// Only regular files count. Seconds and nanoseconds combine into one number: 5 s and 7 ns give
// 5000000007.
std::optional<FileStamp> StampOf(const std::string& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileStamp{static_cast<long long>(info.st_size),
                   static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

// The fields of a line split at tabs.
std::vector<std::string> Fields(const std::string& line) {
  // Empty fields are kept: "a\t\tb" gives three fields with an empty middle one, and a line
  // without tabs gives a single field.
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
    fields.push_back(line.substr(from, tab - from));
  fields.push_back(line.substr(from));
  return fields;
}

// The text must be a number from end to end: "12" passes, while "12x", "" and out-of-range values
// fail.
template <class Number>
bool ParseWhole(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end && !text.empty();
}

// A tab or line break would split a field or a line, so values containing one are never written.
bool Writable(const std::string& text) { return text.find_first_of("\t\n\r") == std::string::npos; }

// Makes each prefix that ends before a slash, then the whole path, accepting folders that already
// exist: "/a/b" makes "/a", then "/a/b". Starting at 1 skips the root.
bool MakeFolders(const std::string& path) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    if (::mkdir(path.substr(0, at).c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

FontFileCache::FontFileCache(std::string path) : m_path(std::move(path)) { Read(); }

// Keeps the store path up to and including its last slash. Without a slash, rfind gives npos and
// adding 1 wraps to 0, so the bare file name is used, relative to the working folder.
std::string FontFileCache::DefaultPath() {
  const std::string store = RegistryStorePath();
  return store.substr(0, store.rfind('/') + 1) + "font-files.txt";
}

void FontFileCache::Read() {
  std::ifstream in(m_path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || line != kHeader) return;
  std::vector<Entry> entries;
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = Fields(line);
    Entry e;
    // Every line must have exactly five fields, a non-empty request, an absolute path, a
    // non-negative index and whole-number stamps.
    if (fields.size() != 5 || fields[0].empty() || fields[1].empty() || fields[1][0] != '/' ||
        !ParseWhole(fields[2], e.answer.index) || e.answer.index < 0 || !ParseWhole(fields[3], e.size) ||
        !ParseWhole(fields[4], e.changedNs))
      return;  // a damaged line spoils the whole file: none of it is trusted
    e.request = fields[0];
    e.answer.file = fields[1];
    entries.push_back(std::move(e));
  }
  // getline also stops on a read error; only a clean end of file accepts the entries.
  if (!in.eof()) return;
  m_entries = std::move(entries);
}

// The first entry for the request decides. If its file is gone or its size or time has changed,
// there is no answer and the caller looks the face up in full again.
std::optional<FontFileAnswer> FontFileCache::Find(const std::string& request) const {
  for (const Entry& e : m_entries) {
    if (e.request != request) continue;
    const std::optional<FileStamp> now = StampOf(e.answer.file);
    if (!now || now->size != e.size || now->changedNs != e.changedNs) return std::nullopt;
    return e.answer;
  }
  return std::nullopt;
}

void FontFileCache::Remember(const std::string& request, const FontFileAnswer& answer) {
  const std::optional<FileStamp> stamp = StampOf(answer.file);
  // The stamp is taken now. Empty requests, values with tabs or line breaks, and relative paths
  // are refused, so every written line passes Read's checks.
  if (!stamp || request.empty() || !Writable(request) || !Writable(answer.file) || answer.file[0] != '/') return;
  Entry fresh{request, answer, stamp->size, stamp->changedNs};
  bool replaced = false;
  // Every entry for the request is replaced, since a file written elsewhere could hold duplicates.
  for (Entry& e : m_entries) {
    if (e.request == request) {
      e = fresh;
      replaced = true;
    }
  }
  if (!replaced) m_entries.push_back(fresh);
  Write();
}

void FontFileCache::Write() const {
  const std::size_t slash = m_path.rfind('/');
  // A path with no slash, or with only a leading one, has no folders to make.
  if (slash != std::string::npos && slash > 0 && !MakeFolders(m_path.substr(0, slash))) return;
  std::ostringstream text;
  text << kHeader << '\n';
  for (const Entry& e : m_entries)
    text << e.request << '\t' << e.answer.file << '\t' << e.answer.index << '\t' << e.size << '\t' << e.changedNs
         << '\n';
  // Written beside and renamed over: a reader (another program starting) sees the old file or
  // the new one, never half of one.
  const std::string partial = m_path + ".part" + std::to_string(::getpid());
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text.str();
    // A failed write removes the partial file and leaves the old cache in place.
    if (!out.flush()) {
      out.close();
      std::remove(partial.c_str());
      return;
    }
  }
  // rename replaces the old file in one step; if it fails, the temporary file is removed and the
  // old cache stays.
  if (std::rename(partial.c_str(), m_path.c_str()) != 0) std::remove(partial.c_str());
}

}  // namespace platform::gdi
