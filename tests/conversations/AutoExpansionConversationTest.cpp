// Borderless printing by automatic expansion in a print dialog's conversation on the sample
// driver: 3803 over the draw source areas that the library's own paper data gives for each
// base resolution, on a borderless sheet and a borderless roll source.
#include <optional>
#include <string>

#include "PaperConversation.h"
#include "ppd/PPDPageSize.h"

namespace {

// A4 imageable all over on paper source 11 (consumer sheet) and 21 (consumer roll), both
// borderless with automatic expansion.
constexpr const char* kPaperSizeLines =
    "*PageSize YULD_4_11/A4 (Sheet Borderless): \"<</PageSize[595.28 841.89]>>setpagedevice\"\n"
    "*PageSize YULD_4_21/A4 (Roll Borderless): \"<</PageSize[595.28 841.89]>>setpagedevice\"\n";
constexpr const char* kPaperDimensionLines =
    "*ImageableArea YULD_4_11/A4 (Sheet Borderless): \"0 0 595.28 841.89\"\n"
    "*PaperDimension YULD_4_11/A4 (Sheet Borderless): \"595.28 841.89\"\n"
    "*ImageableArea YULD_4_21/A4 (Roll Borderless): \"0 0 595.28 841.89\"\n"
    "*PaperDimension YULD_4_21/A4 (Roll Borderless): \"595.28 841.89\"\n";

class AutoExpansionConversation : public PaperConversation {
 protected:
  void SetUp() override {}

  void startBorderlessDialog(const std::string& queue, const char* baseResolution) {
    setBaseResolution(baseResolution);
    startDialogWithPPD(
        queue,
        ppdWithInsertions({
            {"*CloseUI: *PageSize\n", kPaperSizeLines},
            {"*DefaultPaperDimension:", kPaperDimensionLines},
            {"*CloseUI: *YULD_PSrc\n",
             "*YULD_PSrc 11/Sheet (Borderless): \"\"\n*YULD_PSrc 21/Roll (Borderless): \"\"\n"},
        }));
  }
  // 3803's factor for the page size and level; none when it fails.
  std::optional<double> scalingFactor(const char* pageSize, const char* level) {
    auto data = block<YDMGetScalingFactorBlock>();
    data.pageSizeName = string(pageSize);
    data.expansion = string(level);
    if (send(kYDMMessageGetScalingFactor, data) != kNoErr) return std::nullopt;
    return double{data.scalingFactor};
  }
};

}  // namespace

// 600 and 300 dots per inch have their own data; any other base reads the 360 data.
class ShippedAutoExpansion : public AutoExpansionConversation,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedAutoExpansion, EachLevelEnlargesTheImage) {
  startBorderlessDialog("AutoExpandLevels", GetParam());
  for (const char* pageSize : {"YULD_4_11", "YULD_4_21"}) {
    SCOPED_TRACE(pageSize);
    double previous = 1.0;
    for (const char* level : {"0", "1", "2"}) {
      std::optional<double> factor = scalingFactor(pageSize, level);
      ASSERT_TRUE(factor) << level;
      EXPECT_GT(*factor, previous) << level;
      previous = factor.value_or(previous);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BaseResolutions, ShippedAutoExpansion,
                         ::testing::Values("600.0", "300.0", "360.0"));

TEST_F(AutoExpansionConversation, LevelOneAt600DotsPerInch) {
  startBorderlessDialog("AutoExpandLevelOne", "600.0");
  // 89 dots beyond each edge; the width grows the most.
  const double width =
      engine().ppdPageSizeForPageSize("YULD_4_11")->paperSize()->width() * 600.0 / 72.0;
  EXPECT_DOUBLE_EQ(scalingFactor("YULD_4_11", "1").value_or(0.0), (width + 2 * 89.0) / width);
  // The roll overflows at the sides only.
  EXPECT_DOUBLE_EQ(scalingFactor("YULD_4_21", "1").value_or(0.0), (width + 2 * 89.0) / width);
}
