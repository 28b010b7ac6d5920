// The kind of a paper size when the PPD gives no custom page size limits.
#include <gtest/gtest.h>

#include "PaperDataManager.h"

namespace yuld::testing {
namespace {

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
