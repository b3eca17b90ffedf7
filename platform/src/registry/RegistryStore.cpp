/*
 * Keeps a tree of named keys and typed values in memory and mirrors it to a text file under a
 * configurable folder. Load reads the file and parses each "[path]" line into a key under one of
 * three fixed roots, and the lines after it into that key's values. Serialise writes the tree back
 * in the same form, with awkward bytes escaped as %HH. Refresh reloads only when the file's path
 * or stamp differs from what was last loaded or written. Commit writes through a temporary file
 * that is renamed into place, and ChangeLock serialises changes across processes with a lock file
 * beside the store. Names are compared without regard to letter case.
 */
#include "RegistryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Indexed in the same order as the root handles Root accepts, so the handle's offset from
// 0x80000000 picks the entry.
const char* const kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
// Written at the top of every serialised file; Parse skips it as a ';' comment line.
const char kHeader[] = "; registry store: [key], then @ (default) or \"name\" = type:data; bytes as %HH\n";

char Fold(char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); }

std::string Folder() {
  // A non-empty PLATFORM_HOME replaces the whole folder; otherwise HOME, or /tmp when HOME is
  // unset or empty, gets the fixed subfolder.
  if (const char* home = std::getenv("PLATFORM_HOME"); home && *home) return home;
  const char* user = std::getenv("HOME");
  return std::string(user && *user ? user : "/tmp") + "/.local/share/pellomar";
}

// Makes every missing folder of path.
bool MakeFolders(const std::string& path) {
  // Walks every '/' after the first character, plus the end of the path, so "/a/b" makes "/a" and
  // then "/a/b"; starting at 1 skips mkdir on the bare leading slash.
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    std::string part = path.substr(0, at);
    // A folder that already exists is not an error, so calling this on a complete path succeeds.
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// ---- text form ----

bool NeedsEscape(unsigned char ch, bool inKeyName) {
  // Control bytes, bytes from 0x7F up, the escape sign itself and the quote that delimits names
  // and strings are always escaped, so a value line never holds a stray quote.
  if (ch < 0x20 || ch >= 0x7F || ch == '%' || ch == '"') return true;
  // In a key path only, brackets and backslashes are escaped too, so "a\b" as one key name becomes
  // "a%5Cb" and cannot be read back as two levels.
  return inKeyName && (ch == '[' || ch == ']' || ch == '\\');  // a backslash separates key names
}

std::string Escape(std::string_view bytes, bool inKeyName) {
  std::string out;
  for (char ch : bytes) {
    auto byte = static_cast<unsigned char>(ch);
    if (NeedsEscape(byte, inKeyName)) {
      char code[4];
      // Always three characters plus the terminator, e.g. '%' becomes "%25".
      std::snprintf(code, sizeof code, "%%%02X", byte);
      out += code;
    } else {
      out += ch;
    }
  }
  return out;
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  ch = Fold(ch);
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' not followed by two hex digits is kept as it stands, so "50%" unescapes to "50%".
    if (text[i] == '%' && i + 2 < text.size() + 0 && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool IsPlainString(const RegistryStore::Value& value) {
  const std::string& d = value.data;
  // Exactly one NUL, and it is the last byte; such data is written as a quoted string without that
  // NUL, and ParseData adds it back.
  return !d.empty() && d.back() == '\0' && d.find('\0') == d.size() - 1;
}

std::string DataText(const RegistryStore::Value& value) {
  char prefix[32];
  // A 4-byte type 4 value is read little-endian: bytes 78 56 34 12 print as "dword:12345678". A
  // type 4 value of any other length falls through to the string or hex forms.
  if (value.type == 4 && value.data.size() == 4) {
    DWORD number = 0;
    for (int i = 3; i >= 0; --i)
      number = (number << 8) | static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)]);
    std::snprintf(prefix, sizeof prefix, "dword:%08x", number);
    return prefix;
  }
  if (IsPlainString(value)) {
    std::snprintf(prefix, sizeof prefix, "str(%u):\"", static_cast<unsigned>(value.type));
    return prefix + Escape(std::string_view(value.data).substr(0, value.data.size() - 1), false) + "\"";
  }
  std::snprintf(prefix, sizeof prefix, "hex(%u):", static_cast<unsigned>(value.type));
  std::string out = prefix;
  for (std::size_t i = 0; i < value.data.size(); ++i) {
    char byte[4];
    // Bytes after the first are preceded by a comma, giving e.g. "hex(3):01,ff".
    std::snprintf(byte, sizeof byte, i ? ",%02x" : "%02x", static_cast<unsigned char>(value.data[i]));
    out += byte;
  }
  return out;
}

void SerialiseKey(const RegistryStore::Key& key, const std::string& path, std::string& out) {
  out += "[" + path + "]" + (key.isProtected ? " protected" : "") + "\n";
  for (const auto& value : key.values) {
    if (value.name.empty()) {
      out += '@';
    } else {
      out += '"';
      out += Escape(value.name, false);
      out += '"';
    }
    out += '=';
    out += DataText(value);
    out += '\n';
  }
  // Child names are escaped as key names, so only the joining backslashes stay literal; children
  // follow their parent's values, so each value line lands under the right "[path]".
  for (const auto& child : key.children) SerialiseKey(*child, path + "\\" + Escape(child->name, true), out);
}

// Parses "type)" after "str(" or "hex("; returns the position after ')' or npos.
std::size_t ParseType(std::string_view text, std::size_t at, DWORD& type) {
  std::size_t close = text.find(')', at);
  // Refuses an empty type, one with more than ten digits, and below, one that does not fit 32
  // bits.
  if (close == std::string_view::npos || close == at || close - at > 10) return std::string_view::npos;
  unsigned long long number = 0;
  for (std::size_t i = at; i < close; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::string_view::npos;
    number = number * 10 + static_cast<unsigned>(text[i] - '0');
  }
  if (number > 0xFFFFFFFFull) return std::string_view::npos;
  type = static_cast<DWORD>(number);
  return close + 1;
}

bool ParseData(std::string_view text, DWORD& type, std::string& data) {
  if (text.substr(0, 6) == "dword:") {
    std::string_view digits = text.substr(6);
    // Up to eight hex digits; the number is stored as four little-endian bytes, mirroring
    // DataText.
    if (digits.empty() || digits.size() > 8) return false;
    DWORD number = 0;
    for (char ch : digits) {
      if (HexDigit(ch) < 0) return false;
      number = number * 16 + static_cast<DWORD>(HexDigit(ch));
    }
    type = 4;
    data.clear();
    for (int i = 0; i < 4; ++i) data += static_cast<char>((number >> (8 * i)) & 0xFF);
    return true;
  }
  if (text.substr(0, 4) == "str(") {
    std::size_t after = ParseType(text, 4, type);
    if (after == std::string_view::npos || text.substr(after, 2) != ":\"" || text.size() < after + 3 ||
        text.back() != '"')
      return false;
    // For `str(1):"ab"`, after is 6 and the inner text is the two characters between the quotes;
    // the trailing NUL is added back here.
    data = Unescape(text.substr(after + 2, text.size() - after - 3));
    data += '\0';
    return true;
  }
  if (text.substr(0, 4) == "hex(") {
    std::size_t after = ParseType(text, 4, type);
    if (after == std::string_view::npos || text.substr(after, 1) != ":") return false;
    data.clear();
    std::string_view bytes = text.substr(after + 1);
    for (std::size_t i = 0; i < bytes.size();) {
      // Each byte needs two hex digits in either case and must be followed by a comma or the end;
      // "hex(3):" with nothing after gives empty data.
      if (i + 1 >= bytes.size() || HexDigit(bytes[i]) < 0 || HexDigit(bytes[i + 1]) < 0) return false;
      data += static_cast<char>(HexDigit(bytes[i]) * 16 + HexDigit(bytes[i + 1]));
      i += 2;
      if (i < bytes.size() && bytes[i++] != ',') return false;
    }
    return true;
  }
  return false;
}

// The key a "[path]" line names, made when missing; null when the line is refused.
RegistryStore::Key* ParseKeyLine(std::string_view line, std::vector<std::unique_ptr<RegistryStore::Key>>& roots) {
  std::size_t close = line.find(']');
  if (close == std::string_view::npos) return nullptr;
  std::string_view path = line.substr(1, close - 1);
  std::string_view rest = line.substr(close + 1);
  std::size_t slash = path.find('\\');
  std::string_view rootName = path.substr(0, slash);
  RegistryStore::Key* key = nullptr;
  for (auto& root : roots) {
    // Root names match without regard to case; an unknown root leaves key null, so the line and
    // its value lines are dropped.
    if (SameRegistryName(root->name, rootName)) key = root.get();
  }
  // The names are checked before any key is made, so that a refused line leaves no trace.
  std::vector<std::string> names;
  while (key && slash != std::string_view::npos) {
    std::size_t next = path.find('\\', slash + 1);
    std::string name = Unescape(path.substr(slash + 1, next == std::string_view::npos ? next : next - slash - 1));
    if (!name.empty() && !RegistryStore::IsKeyName(name)) {
      std::fprintf(stderr, "registry: key [%s] skipped: a name holds a NUL or a backslash\n",
                   std::string(path.substr(0, 200)).c_str());
      return nullptr;
    }
    // Empty names, as from a doubled backslash, are skipped rather than made into keys.
    if (!name.empty()) names.push_back(std::move(name));
    // Checked as the names are gathered, so an overlong path is refused before any key is made.
    if (names.size() > RegistryStore::kMaxDepth) {
      std::fprintf(stderr, "registry: key [%s...] skipped: more than %zu levels deep\n",
                   std::string(path.substr(0, 80)).c_str(), RegistryStore::kMaxDepth);
      return nullptr;
    }
    slash = next;
  }
  for (std::size_t i = 0; key && i < names.size(); ++i) {
    RegistryStore::Key* child = key->Child(names[i]);
    // Existing keys are reused, so a path repeated later in the file adds values to the same key.
    key = child ? child : key->AddChild(names[i]);
  }
  // Only the exact suffix " protected" sets the flag; any other text after ']' is ignored.
  if (key && rest == " protected") key->isProtected = true;
  return key;
}

void ParseValueLine(std::string_view line, RegistryStore::Key& key) {
  std::string name;
  std::size_t equals = 0;
  if (line[0] == '@') {
    equals = 1;
  } else {
    // Quotes inside names are written as %22, so the first quote after the opening one closes the
    // name.
    std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos) return;
    name = Unescape(line.substr(1, close - 1));
    equals = close + 1;
  }
  if (equals >= line.size() || line[equals] != '=') return;
  DWORD type = 0;
  std::string data;
  // A line whose data cannot be parsed is skipped without affecting the rest of the key.
  if (ParseData(line.substr(equals + 1), type, data)) key.SetValue(name, type, std::move(data));
}

}  // namespace

bool SameRegistryName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

bool RegistryStore::IsKeyName(std::string_view name) {
  return !name.empty() && name.find('\0') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}

// ---- Key ----

RegistryStore::Key* RegistryStore::Key::Child(std::string_view childName) const {
  for (const auto& child : children) {
    if (SameRegistryName(child->name, childName)) return child.get();
  }
  return nullptr;
}

RegistryStore::Value* RegistryStore::Key::FindValue(std::string_view valueName) {
  for (auto& value : values) {
    if (SameRegistryName(value.name, valueName)) return &value;
  }
  return nullptr;
}

RegistryStore::Key* RegistryStore::Key::AddChild(std::string_view childName) {
  // Does not look for an existing child of the same name; callers such as ParseKeyLine check with
  // Child first.
  if (!IsKeyName(childName)) return nullptr;
  children.push_back(std::make_unique<Key>());
  children.back()->name = std::string(childName);
  return children.back().get();
}

void RegistryStore::Key::SetValue(std::string_view valueName, DWORD type, std::string data) {
  Value* value = FindValue(valueName);
  if (!value) {
    // A new value keeps the spelling it was first set with; a later set differing only in case
    // replaces type and data but leaves that name.
    values.push_back(Value{std::string(valueName), type, {}});
    value = &values.back();
  }
  value->type = type;
  value->data = std::move(data);
}

bool RegistryStore::Key::RemoveValue(std::string_view valueName) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (SameRegistryName(it->name, valueName)) {
      values.erase(it);
      return true;
    }
  }
  return false;
}

bool RegistryStore::Key::RemoveChild(const Key* child) {
  for (auto it = children.begin(); it != children.end(); ++it) {
    if (it->get() == child) {
      // Destroys the child and its whole subtree through the owning pointer.
      children.erase(it);
      return true;
    }
  }
  return false;
}

// ---- RegistryStore ----

RegistryStore& RegistryStore::Instance() {
  static RegistryStore store;
  return store;
}

// The three roots exist even before anything is loaded, so Root never indexes an empty list.
RegistryStore::RegistryStore() { ResetRoots(); }

void RegistryStore::ResetRoots() {
  m_roots.clear();
  for (const char* name : kRootNames) {
    m_roots.push_back(std::make_unique<Key>());
    m_roots.back()->name = name;
  }
}

std::string RegistryStore::FilePath() { return Folder() + "/registry.txt"; }

RegistryStore::Key* RegistryStore::Root(HKEY root) {
  auto value = reinterpret_cast<std::uintptr_t>(root);
  // Only the three handles 0x80000000 to 0x80000002 are accepted, e.g. 0x80000001 yields
  // m_roots[1].
  if (value < 0x80000000u || value > 0x80000002u) return nullptr;
  return m_roots[value - 0x80000000u].get();
}

RegistryStore::Stamp RegistryStore::StampOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Stamp{};
  // Modification time in nanoseconds, size and inode together catch a rewrite or a rename over the
  // file even when the time alone stays the same.
  return Stamp{true, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec,
               static_cast<long long>(info.st_size), static_cast<unsigned long long>(info.st_ino)};
}

void RegistryStore::Refresh() {
  std::string path = FilePath();
  if (m_loaded && path == m_loadedPath && StampOf(path) == m_loadedStamp) return;
  Load();
}

void RegistryStore::Load() {
  m_loadedPath = FilePath();
  m_loadedStamp = StampOf(m_loadedPath);
  // Set even when the file cannot be opened, so the empty tree stands as the loaded state.
  m_loaded = true;
  m_storedText.clear();
  ResetRoots();
  FILE* file = std::fopen(m_loadedPath.c_str(), "rb");
  if (!file) return;
  std::string text;
  char chunk[4096];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  std::fclose(file);
  Parse(text, m_roots);
  // Kept in serialised form rather than as read, so Commit can tell an unchanged tree even if the
  // file had comments or another layout.
  m_storedText = Serialise(m_roots);
}

std::string RegistryStore::Serialise(const std::vector<std::unique_ptr<Key>>& roots) {
  std::string out = kHeader;
  for (const auto& root : roots) {
    // Empty roots are left out, so a store with nothing in it writes only the header.
    if (!root->children.empty() || !root->values.empty()) SerialiseKey(*root, root->name, out);
  }
  return out;
}

void RegistryStore::Parse(std::string_view text, std::vector<std::unique_ptr<Key>>& roots) {
  Key* current = nullptr;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line need not end with a newline.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      current = ParseKeyLine(line, roots);
    } else if (current) {
      ParseValueLine(line, *current);
    }
  }
}

RegistryStore::ChangeLock::ChangeLock(RegistryStore& store) {
  std::string path = store.FilePath();
  std::string folder = path.substr(0, path.rfind('/'));
  if (!MakeFolders(folder)) return;
  m_fd = ::open((folder + "/registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // Blocks until no other holder of the lock file remains; only an interrupted call is retried.
  // The lock is not taken when the folder cannot be made or the file cannot be opened.
  while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

RegistryStore::ChangeLock::~ChangeLock() {
  if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
}

bool RegistryStore::Commit() {
  std::string text = Serialise(m_roots);
  // A change that changed nothing (a program setting at every start what it set before) is not
  // written: each write waits for the disk.
  if (m_loadedStamp.exists && text == m_storedText && StampOf(m_loadedPath) == m_loadedStamp) return true;
  if (WriteFile(text)) {
    m_storedText = std::move(text);
    return true;
  }
  // Throws away the in-memory change so the tree matches what is on disk again.
  Load();  // the file still holds the state before the change
  return false;
}

bool RegistryStore::WriteFile(const std::string& text) {
  std::string path = FilePath();
  std::string folder = path.substr(0, path.rfind('/'));
  if (!MakeFolders(folder)) return false;
  // The process id keeps two processes writing at once from sharing one temporary file.
  std::string temporary = path + ".tmp." + std::to_string(::getpid());
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = true;
  for (std::size_t done = 0; written && done < text.size();) {
    ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // Partial writes continue from where they stopped; a write that puts nothing fails the whole
    // commit.
    written = put > 0;
    if (written) done += static_cast<std::size_t>(put);
  }
  // Flushed to disk before the rename, so the renamed file is never seen with missing content.
  written = written && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  // The rename replaces the store in one step; on any failure the temporary file is removed and
  // the old store stays.
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  m_loadedPath = path;
  // Stamping the new file keeps the next Refresh from reloading what this process just wrote.
  m_loadedStamp = StampOf(path);
  m_loaded = true;
  return true;
}

}  // namespace platform
