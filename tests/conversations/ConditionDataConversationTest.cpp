// The condition data message of a print dialog's conversation: the combinations of other
// options' choices that give an option a wanted choice, least disturbing first.
#include <fstream>

#include "OptionConversation.h"

namespace {

// The current values of the sample are size 31, source 8 and media 1; in PPD order the
// size comes first, then the source, then the media, so a change of the size weighs more
// than changes of both the others.
constexpr const char* kConditionLines =
    "*YULDConditionValue YULD_UseHDDOp: \"*YULD_Size 7*YULD_PSrc 8|1\n"
    "*YULD_Medi 5*YULD_PSrc 9|1\n"
    "*YULD_Size 31*YULD_PSrc 8|1\n"
    "*YULD_Medi 2*PageSize YULD_4_8|0\"\n"
    // The source's force-set data replaces or adds the automatic media switch.
    "*YULDConditionValue YULD_PSrc: \"*YULD_Medi 5*YULD_IsMedAut 1|9\n"
    "*YULD_Medi 6|9\"\n";

// The same combination as one of the PPD's, from the machine plug-in.
constexpr const char* kPluginLines =
    "*YULDConditionValue YULD_UseHDDOp: \"*YULD_Size 31*YULD_PSrc 8|1\"\n";

class ConditionDataConversation : public OptionConversation {
 protected:
  void SetUp() override {
    std::ofstream(root_.path() + "/" + yuld::testing::kSampleMachineResources + "PDEData.dat",
                  std::ios::app)
        << "\n"
        << kPluginLines;
  }
  // The combinations as the client reads them; none when the message fails.
  std::optional<std::vector<yuld::Setting>> conditionDatas(const char* keyword, const char* choice,
                                                           Status expected = kNoErr) {
    auto data = block<YDMGetConditionDatasBlock>();
    data.keyword = keyword ? string(keyword) : nullptr;
    data.choice = choice ? string(choice) : nullptr;
    const Status status = send(kYDMMessageGetConditionDatas, data);
    EXPECT_EQ(status, expected);
    EXPECT_EQ(data.header.resultFlag, status == kNoErr ? 1 : 0);
    YDMObjectRef list = field(data, &YDMGetConditionDatasBlock::conditionDatas);
    if (status != kNoErr) {
      EXPECT_EQ(list, nullptr);
      return std::nullopt;
    }
    std::vector<yuld::Setting> answer;
    for (std::size_t i = 0; i < YDMArrayGetCount(list); ++i) {
      answer.push_back(entries(YDMArrayGetValueAtIndex(list, i)).value_or(yuld::Setting{}));
    }
    EXPECT_EQ(release(kYDMMessageGetConditionDatas, data), kNoErr);
    return answer;
  }
  using Combinations = std::vector<yuld::Setting>;
};

}  // namespace

TEST_F(ConditionDataConversation, CombinationsFromTheLeastDisturbing) {
  startDialog("ConditionOrder", kConditionLines);
  EXPECT_EQ(conditionDatas("YULD_UseHDDOp", "1"),
            (Combinations{{{"YULD_Size", "31"}, {"YULD_PSrc", "8"}},  // the plug-in's
                          {{"YULD_Size", "31"}, {"YULD_PSrc", "8"}},
                          {{"YULD_Medi", "5"}, {"YULD_PSrc", "9"}},
                          {{"YULD_Size", "7"}, {"YULD_PSrc", "8"}}}));
  // The keys stay in the engine's form.
  EXPECT_EQ(conditionDatas("YULD_UseHDDOp", "0"),
            (Combinations{{{"YULD_Medi", "2"}, {"PageSize", "YULD_4_8"}}}));
}

TEST_F(ConditionDataConversation, ForceSetDataIsLaidOverEveryCombination) {
  startDialog("ConditionForceSet", kConditionLines);
  EXPECT_EQ(conditionDatas("YULD_PSrc", "9"),
            (Combinations{{{"YULD_Medi", "5"}, {"YULD_IsMedAut", "0"}},
                          {{"YULD_Medi", "6"}, {"YULD_IsMedAut", "0"}}}));
}

TEST_F(ConditionDataConversation, NothingGivesTheChoiceAnEmptyList) {
  startDialog("ConditionEmpty", kConditionLines);
  EXPECT_EQ(conditionDatas("YULD_UseHDDOp", "7"), Combinations{});
  EXPECT_EQ(conditionDatas("YULD_Bdls", "1"), Combinations{});
  EXPECT_EQ(conditionDatas(nullptr, "1"), Combinations{});
  EXPECT_EQ(conditionDatas("YULD_UseHDDOp", nullptr), Combinations{});
}

TEST_F(ConditionDataConversation, Refusals) {
  startDialog("ConditionRefusals");
  auto data = block<YDMGetConditionDatasBlock>();
  std::int32_t number = 3;
  data.keyword = keep(yuld::Value::adopting(YDMNumberCreate(YDMNumberSInt32, &number)));
  EXPECT_EQ(send(kYDMMessageGetConditionDatas, data), kParamErr);
  EXPECT_EQ(field(data, &YDMGetConditionDatasBlock::conditionDatas), nullptr);
}
