/*
 * Builds paths from environment variables with fixed fallbacks, and passes the joining to joinPath
 * so that stray slashes in a variable do no harm. The variables are read on each call, so a change
 * shows in the next result.
 */
#include "os/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "os/File.h"

namespace yuld {
namespace {

// The value of an environment variable, none when unset or empty.
std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

// Slashes are trimmed at the seam only, and a lone "/" folder survives: "/" with "/etc" gives
// "/etc", and "/a//" with "b" gives "/a/b". An empty folder gives the name without its leading
// slashes.
std::string joinPath(std::string_view folder, std::string_view name) {
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  std::string result(folder);
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  if (name.empty()) return result;
  if (result.empty()) return std::string(name);
  if (result.back() != '/') result += '/';
  result += name;
  return result;
}

std::string rootFolder() { return environment("YULD_ROOT").value_or("/"); }

std::string rootedPath(std::string_view fixedPath) { return joinPath(rootFolder(), fixedPath); }

std::string missingEntryCause(std::string_view folder, std::string_view name) {
  std::string cause = environment("YULD_ROOT") ? "" : "YULD_ROOT is not set; ";
  std::string shown(folder);
  while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  if (!folderExists(shown)) return cause + "no folder " + shown;
  return cause + "no " + std::string(name) + " in " + shown;
}

std::optional<std::string> homeFolder() {
  if (auto home = environment("HOME")) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no limit to report, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // A user without an entry gives result 0 with a null found, so both are checked. The entry's
  // strings lie in the buffer, so the folder is copied out before returning.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr || *found->pw_dir == '\0') {
    return std::nullopt;
  }
  return std::string(found->pw_dir);
}

std::optional<std::string> homePath(std::string_view relativePath) {
  auto home = homeFolder();
  if (!home) return std::nullopt;
  if (relativePath.starts_with("~")) relativePath.remove_prefix(1);
  return joinPath(*home, relativePath);
}

std::string cupsServerRoot() { return environment("CUPS_SERVERROOT").value_or("/etc/cups"); }

std::string printersConfPath() { return joinPath(cupsServerRoot(), "printers.conf"); }

}  // namespace yuld
