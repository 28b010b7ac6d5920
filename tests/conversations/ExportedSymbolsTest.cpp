// The shared library shows its clients the entry point and the object API, nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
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

bool isBoundary(const std::string& name) {
  return name == "SendMessageToCoreDataManagerT" || name.starts_with("YDM") ||
         name.starts_with("kYDM");
}

}  // namespace

TEST(ExportedSymbols, OnlyTheBoundaryIsExported) {
  std::vector<std::string> names = definedDynamicSymbols();
  ASSERT_FALSE(names.empty());
  bool hasEntryPoint = false;
  for (const std::string& name : names) {
    EXPECT_TRUE(isBoundary(name)) << name;
    hasEntryPoint = hasEntryPoint || name == "SendMessageToCoreDataManagerT";
  }
  EXPECT_TRUE(hasEntryPoint);
}
