/*
 * Splits a command line into arguments by the Windows quoting rules, and finds the runnable
 * regular file a program name refers to. ResolveProgram turns backslashes into slashes and hands
 * the name to FindAsGiven. A name with a slash is tried exactly as it stands; a bare name is tried
 * in the current folder and then along PATH. If nothing is found, a trailing ".exe" in any case is
 * dropped and the search is repeated once.
 */
#include "CommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace platform::shell {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsRunnableFile(const std::string& path) {
  struct stat st {};
  // The path must be a regular file that this process may execute; a folder with execute
  // permission does not count.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool EndsWithExe(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".exe";
}

std::optional<std::string> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string folders = path;
  std::size_t start = 0;
  // The `<=` lets the entry after the last colon be tried even when it is empty: "/bin:" tries
  // "/bin/name" and then "./name".
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty entry names the current folder.
    std::string candidate = end > start ? folders.substr(start, end - start) : std::string(1, '.');
    candidate += '/';
    candidate += name;
    if (IsRunnableFile(candidate)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> FindAsGiven(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    if (IsRunnableFile(name)) return name;
    return std::nullopt;
  }
  if (IsRunnableFile("./" + name)) return "./" + name;
  return FindOnPath(name);
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    std::string arg;
    bool quoted = false;
    // Inside quotes a blank belongs to the argument, so "a b" stays one argument.
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
      std::size_t slashes = 0;
      while (i < line.size() && line[i] == '\\') {
        ++slashes;
        ++i;
      }
      // Before a quote, each pair of backslashes gives one backslash, and an odd one left over
      // escapes the quote. Three backslashes and a quote give one backslash and a literal quote;
      // two give one backslash and turn quoting on or off. Backslashes not followed by a quote are
      // kept as they are.
      if (i < line.size() && line[i] == '"') {
        arg.append(slashes / 2, '\\');
        if (slashes % 2 == 1) {
          arg += '"';
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        arg.append(slashes, '\\');
        // An unquoted blank is not taken here; the outer loop then ends the argument on it.
        if (i < line.size() && (quoted || !IsBlank(line[i]))) arg += line[i++];
      }
    }
    // A bare "" still yields an argument, which is an empty string.
    args.push_back(std::move(arg));
  }
  return args;
}

std::optional<std::string> ResolveProgram(const std::string& name) {
  if (name.empty()) return std::nullopt;
  std::string unixName = name;
  std::replace(unixName.begin(), unixName.end(), '\\', '/');
  if (auto found = FindAsGiven(unixName)) return found;
  if (EndsWithExe(unixName)) return FindAsGiven(unixName.substr(0, unixName.size() - 4));
  return std::nullopt;
}

}  // namespace platform::shell
