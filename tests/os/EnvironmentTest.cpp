/*
 * Checks how folder paths and the platform release follow environment variables. Each case holds a
 * ScopedEnvironment on the stack and asks the function while it lives, and inner blocks end one
 * setting before the next is made. A null value leaves the variable unset.
 */
#include <gtest/gtest.h>

#include "os/Paths.h"
#include "os/PlatformRelease.h"
#include "os/TemporaryFolder.h"

namespace yuld {
namespace {

using testing::ScopedEnvironment;

TEST(Paths, FixedPathsLieUnderTheRootFolder) {
  {
    ScopedEnvironment root("YULD_ROOT", nullptr);
    EXPECT_EQ(rootFolder(), "/");
    EXPECT_EQ(rootedPath("/Library/Caches/x.plist"), "/Library/Caches/x.plist");
  }
  {
    ScopedEnvironment root("YULD_ROOT", "");
    EXPECT_EQ(rootedPath("/Library/Caches"), "/Library/Caches");
  }
  // The root keeps its trailing slash when asked for directly, but joining does not double it. A
  // path of "/" adds nothing and even loses that slash, giving "/tmp/tree".
  ScopedEnvironment root("YULD_ROOT", "/tmp/tree/");
  EXPECT_EQ(rootFolder(), "/tmp/tree/");
  EXPECT_EQ(rootedPath("/Library/Caches/x.plist"), "/tmp/tree/Library/Caches/x.plist");
  EXPECT_EQ(rootedPath("Library/Printers"), "/tmp/tree/Library/Printers");
  EXPECT_EQ(rootedPath("/"), "/tmp/tree");
}

TEST(Paths, HomeAndCupsFolders) {
  {
    ScopedEnvironment home("HOME", "/home/someone");
    EXPECT_EQ(homeFolder(), "/home/someone");
    EXPECT_EQ(homePath("Library/Printers/x"), "/home/someone/Library/Printers/x");
    EXPECT_EQ(homePath("~/Library"), "/home/someone/Library");
  }
  {
    ScopedEnvironment home("HOME", nullptr);
    const auto fallback = homeFolder();  // the account's own folder, if it has one
    if (fallback) {
      EXPECT_FALSE(fallback->empty());
    }
  }
  {
    ScopedEnvironment server("CUPS_SERVERROOT", nullptr);
    EXPECT_EQ(cupsServerRoot(), "/etc/cups");
    EXPECT_EQ(printersConfPath(), "/etc/cups/printers.conf");
  }
  ScopedEnvironment server("CUPS_SERVERROOT", "/tmp/cups/");
  EXPECT_EQ(printersConfPath(), "/tmp/cups/printers.conf");
}

TEST(Paths, JoinPutsOneSlashBetweenPieces) {
  EXPECT_EQ(joinPath("/a/", "/b"), "/a/b");
  EXPECT_EQ(joinPath("/", "b"), "/b");
  EXPECT_EQ(joinPath("a", ""), "a");
  EXPECT_EQ(joinPath("", "b"), "b");
}

TEST(PlatformRelease, DefaultsNewerThanEveryGateAndReadsTheVariable) {
  // The whole text must be one finite number, with blanks allowed around it. So "1138,0" gives the
  // default and is not read as 1138 up to the comma.
  struct Case {
    const char* value;
    double release;
  } cases[] = {
      {nullptr, kDefaultPlatformRelease},
      {"1138.0", 1138.0},
      {"949", 949.0},
      {" 1038.5 ", 1038.5},
      {"", kDefaultPlatformRelease},
      {"abc", kDefaultPlatformRelease},
      {"1138,0", kDefaultPlatformRelease},
      {"inf", kDefaultPlatformRelease},
  };
  for (const Case& c : cases) {
    ScopedEnvironment release("YULD_PLATFORM_RELEASE", c.value);
    EXPECT_EQ(platformRelease(), c.release) << (c.value ? c.value : "(unset)");
  }
  // Code that compares the release with 1187.0 must take the newer side while the variable is
  // unset.
  EXPECT_GT(kDefaultPlatformRelease, 1187.0);
}

}  // namespace
}  // namespace yuld
