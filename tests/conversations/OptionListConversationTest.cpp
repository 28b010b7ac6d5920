// The messages that hand out lists of option keywords, sent through the entry point in a
// print dialog's conversation on the sample driver.
#include <set>
#include <string>
#include <vector>

#include "SampleConversation.h"
#include "engine/DataValueManager.h"

using namespace yuld::testing;

namespace {

// A sentinel a client may have left in a result field; refusals must not touch it.
const YDMObjectRef kUntouched = reinterpret_cast<YDMObjectRef>(0x5a5a);

class ChangedOptionsConversation : public SampleConversation {
 protected:
  // The keywords (client form) whose current choice differs from the previous one.
  std::set<std::string> differingKeywords() {
    std::set<std::string> keywords;
    std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
    for (const auto& [keyword, choice] : *manager->dataValueManager()->allDatas()) {
      if (manager->previousDataValueManager()->dataValueForKeyword(keyword) != choice) {
        keywords.insert(CQOLYPTDataManagerKeywordConverter::exportDataKeyword(keyword));
      }
    }
    return keywords;
  }
  std::vector<std::string> changedOptions() {
    auto changed = block<YDMGetChangedOptionsBlock>();
    EXPECT_EQ(send(kYDMMessageGetChangedOptions, changed), kNoErr);
    EXPECT_EQ(changed.header.resultFlag, 1);
    YDMObjectRef result = changed.changedOptions;
    EXPECT_NE(result, nullptr);
    std::vector<std::string> keywords = texts(result);
    EXPECT_EQ(release(kYDMMessageGetChangedOptions, changed), kNoErr);
    return keywords;
  }
};

}  // namespace

TEST_F(ChangedOptionsConversation, ListsExactlyTheChangedOptionsInOptionOrder) {
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  ASSERT_TRUE(manager);
  ASSERT_EQ(manager->setDataValue("594", "YULD_RoWd"), kNoErr);
  ASSERT_EQ(manager->setDataValue("YULD_4_7", "PageSize"), kNoErr);

  std::vector<std::string> changed = changedOptions();
  EXPECT_EQ(std::set<std::string>(changed.begin(), changed.end()), differingKeywords());
  EXPECT_EQ(std::set<std::string>(changed.begin(), changed.end()).size(), changed.size());
  EXPECT_TRUE(inOptionOrder(changed));
  EXPECT_NE(std::find(changed.begin(), changed.end(), "YULD_PageSize"), changed.end());
  EXPECT_EQ(std::find(changed.begin(), changed.end(), "PageSize"), changed.end());
  // Nothing between two messages: the same answer.
  EXPECT_EQ(changedOptions(), changed);
}

TEST_F(ChangedOptionsConversation, ChoicesCompareAsTextAndNoChangeIsAnEmptyList) {
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  ASSERT_TRUE(manager);
  // Setting every value to itself leaves nothing changed.
  ASSERT_EQ(manager->setDataValue(*manager->dataValueForKeyword("YULD_Medi"), "YULD_Medi"), kNoErr);
  ASSERT_TRUE(differingKeywords().empty());
  auto changed = block<YDMGetChangedOptionsBlock>();
  ASSERT_EQ(send(kYDMMessageGetChangedOptions, changed), kNoErr);
  EXPECT_EQ(changed.header.resultFlag, 1);
  YDMObjectRef result = changed.changedOptions;
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(texts(result).empty());
  EXPECT_EQ(release(kYDMMessageGetChangedOptions, changed), kNoErr);

  // The same number written otherwise is another choice.
  ASSERT_EQ(manager->previousDataValueManager()->setDataValue(std::string("01"), "YULD_Medi"),
            kNoErr);
  EXPECT_EQ(changedOptions(), std::vector<std::string>{"YULD_Medi"});
}

TEST_F(ChangedOptionsConversation, AWrongSizeIsRefusedWithoutTouchingTheBlock) {
  auto changed = block<YDMGetChangedOptionsBlock>();
  changed.changedOptions = kUntouched;
  changed.header.resultFlag = 1;
  changed.header.structureSize -= 1;
  EXPECT_EQ(send(kYDMMessageGetChangedOptions, changed), kParamErr);
  EXPECT_EQ(changed.header.resultFlag, 0);
  EXPECT_EQ(field(changed.changedOptions), kUntouched);
  EXPECT_EQ(release(kYDMMessageGetChangedOptions, changed), kParamErr);
  EXPECT_EQ(field(changed.changedOptions), kUntouched);
}

namespace {

// A conversation whose queue has no PPD, so that no data manager can be built.
class OptionListWithoutDataManager : public SampleConversation {
 protected:
  std::string queueName() const override { return "MessageBare"; }
  void SetUp() override {
    ASSERT_TRUE(CUPSScheduler::shared().addQueue(queueName(), "").empty());
    start_ = newBlock<YDMPDEInitializeBlock>();
    start_.printerID = string(queueName().c_str());
    ASSERT_EQ(send(kYDMMessagePDEInitialize, start_), kNoErr);
  }
};

}  // namespace

TEST_F(OptionListWithoutDataManager, EveryListNeedingTheEngineIsRefused) {
  auto changed = block<YDMGetChangedOptionsBlock>();
  changed.changedOptions = kUntouched;
  EXPECT_EQ(send(kYDMMessageGetChangedOptions, changed), kParamErr);
  EXPECT_EQ(changed.header.resultFlag, 0);
  EXPECT_EQ(field(changed.changedOptions), kUntouched);
}
