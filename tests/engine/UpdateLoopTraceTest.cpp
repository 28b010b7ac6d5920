// The options a loop that does not settle names, where a link undoes a repair within the
// pass, so that the values before and after the pass are the same.

#include <YULDDataManager/YULDDataManager.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoopDataManager.h"
#include "os/Trace.h"

namespace {

void collect(void* context, std::int32_t /*level*/, const char* line) {
  static_cast<std::vector<std::string>*>(context)->emplace_back(line);
}

}  // namespace

TEST(UpdateLoopTrace, ARepairThatALinkUndoesNamesItsOption) {
  loop_test::LoopDataManager manager;
  ASSERT_EQ(manager.build(loop_test::kFixtures + "loop-forced-link.ppd", std::nullopt, 1), kNoErr);
  ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  std::vector<std::string> lines;
  yuld::trace::installLogFunction(collect, &lines, 2);
  // A a1 disables b2; the forced constrained value of the quality links b2 again.
  const Status status = manager.setDataValue("a1", "YULD_A");
  yuld::trace::resetForTesting();
  ASSERT_EQ(status, kYDMErrUpdateDidNotSettle);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "yuld:2 loop pass 2 changed nothing");
  EXPECT_EQ(lines[lines.size() - 2], "yuld:2 unsettled YULD_B");
  EXPECT_EQ(lines.back(), "yuld:2 loop end status -9810 passes 2");
}
