// The kind of a paper size: a driver size, or a custom size within or outside the PPD's
// custom page size limits (width 100 to 1000, length 200 to 2000 points in the fixture).
#include <gtest/gtest.h>

#include <limits>

#include "PaperDataManager.h"

namespace yuld::testing {
namespace {

TEST(PaperKind, TheLimitsOfThePPDAreIncluded) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    PMRect paper;  // top, left, bottom, right
    const char* sizeCode;
    std::int32_t kind;
  } cases[] = {
      {"a driver size, whatever its rectangle", {0, 0, 5000, 5000}, "4", 0},
      {"a driver size of no size", {0, 0, 0, 0}, "4", 0},
      {"an empty size code is a driver's", {0, 0, 5000, 5000}, "", 0},
      {"the minimum", {0, 0, 200, 100}, "-1", 1},
      {"the maximum", {0, 0, 2000, 1000}, "-1", 1},
      {"the maximum anywhere", {50, 30, 2050, 1030}, "-1", 1},
      {"wider", {0, 0, 2000, 1000.001}, "-1", 2},
      {"narrower", {0, 0, 200, 99.999}, "-1", 2},
      {"longer", {0, 0, 2000.001, 1000}, "-1", 2},
      {"shorter", {0, 0, 199.999, 100}, "-1", 2},
      {"no number", {0, 0, 500, nan}, "-1", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(manager.engine().paperKind(c.paper, c.sizeCode), c.kind);
  }
}

TEST(PaperKind, WithoutCustomLimitsEveryCustomSizeIsOutside) {
  PaperDataManager::Files files;
  for (const char* line : {"*MaxMediaWidth: \"1000\"\n", "*MaxMediaHeight: \"2000\"\n",
                           "*ParamCustomPageSize Width: 1 points 100 1000\n",
                           "*ParamCustomPageSize Height: 2 points 200 2000\n"}) {
    files.ppdText = replaced(files.ppdText, line, "");
  }
  PaperDataManager manager;
  ASSERT_EQ(manager.build(files), kNoErr);
  EXPECT_EQ(manager.engine().paperKind({0, 0, 400, 300}, "-1"), 2);
  EXPECT_EQ(manager.engine().paperKind({0, 0, 400, 300}, "4"), 0);
}

}  // namespace
}  // namespace yuld::testing
