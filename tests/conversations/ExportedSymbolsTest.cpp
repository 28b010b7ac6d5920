// The shared library shows its clients the entry point, the object API and the Opener's print
// objects, nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> definedDynamicSymbols() {
  std::string command =
      std::string("'") + YULD_NM + "' -D --defined-only '" + YULD_SHARED_LIBRARY + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<std::string> names;
  if (!pipe) return names;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::istringstream fields(line);
    std::string address, kind, name;
    if (fields >> address >> kind >> name) names.push_back(name);
  }
  return names;
}

// The entry point, every function and constant of the object API, and the Opener's print
// objects.
const std::set<std::string> kBoundary = {
    "SendMessageToCoreDataManagerT",
    "YDMSetLogFunction",
    "YDMGetType",
    "YDMRetain",
    "YDMRelease",
    "YDMEqual",
    "YDMStringCreate",
    "YDMStringGetUTF8",
    "YDMNumberCreate",
    "YDMNumberGetType",
    "YDMNumberGetValue",
    "kYDMBooleanTrue",
    "kYDMBooleanFalse",
    "YDMBooleanGetValue",
    "YDMArrayCreate",
    "YDMArrayGetCount",
    "YDMArrayGetValueAtIndex",
    "YDMDictionaryCreate",
    "YDMDictionaryGetCount",
    "YDMDictionaryGetValue",
    "YDMDictionaryGetKeysAndValues",
    "YDMDataCreate",
    "YDMDataGetBytes",
    "YDMDataGetLength",
    "YDMDateCreate",
    "YDMDateGetAbsoluteTime",
    "YDMPageFormatCreate",
    "YDMPageFormatRelease",
    "YDMPrintSettingsCreate",
    "YDMPrintSettingsRelease",
};

}  // namespace

TEST(ExportedSymbols, OnlyTheBoundaryIsExported) {
  std::vector<std::string> names = definedDynamicSymbols();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) EXPECT_TRUE(kBoundary.contains(name)) << name;
  // A function of the boundary that lost its export would be missing here.
  const std::set<std::string> exported(names.begin(), names.end());
  for (const std::string& name : kBoundary) EXPECT_TRUE(exported.contains(name)) << name;
}
