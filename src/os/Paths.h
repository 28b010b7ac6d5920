// Where the library finds the platform's fixed folders on this system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yuld {

// The root folder under which fixed platform paths lie: YULD_ROOT when set and not empty,
// else "/".
std::string rootFolder();

// A fixed platform path ("/Library/Caches/...") resolved under the root folder.
std::string rootedPath(std::string_view fixedPath);

// Why the entry `name` of a folder (a bundle, a file) was not found there, for a failure's
// cause: "no <name> in <folder>", or "no folder <folder>" when the folder itself is missing,
// each after "YULD_ROOT is not set; " while fixed paths are resolved under "/" for want of it.
std::string missingEntryCause(std::string_view folder, std::string_view name);

// The user's home folder: HOME when set and not empty, else the account's home folder;
// none when neither is known.
std::optional<std::string> homeFolder();

// A path relative to the home folder ("Library/..." or "~/Library/..."); none without a
// home folder.
std::optional<std::string> homePath(std::string_view relativePath);

// The CUPS configuration folder: CUPS_SERVERROOT when set and not empty, else "/etc/cups".
std::string cupsServerRoot();

// The CUPS printer configuration file, "printers.conf" in the CUPS configuration folder.
std::string printersConfPath();

// Joins two path pieces with exactly one "/" between them.
std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace yuld
