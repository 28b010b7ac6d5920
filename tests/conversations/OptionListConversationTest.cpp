// The messages that hand out lists of option keywords, sent through the entry point in a
// print dialog's conversation on the sample driver.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "SampleConversation.h"
#include "engine/DataValueManager.h"
#include "messages/OptionListMessages.h"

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

namespace {

// A conversation whose queue has no PPD, so that no data manager can be built.
class OptionListWithoutDataManager : public SampleConversation {
 protected:
  std::string queueName() const override { return "MessageBare"; }
  bool withoutPPD() const override { return true; }
};

}  // namespace

TEST_F(OptionListWithoutDataManager, EveryListNeedingTheEngineIsRefused) {
  auto changed = block<YDMGetChangedOptionsBlock>();
  changed.changedOptions = kUntouched;
  EXPECT_EQ(send(kYDMMessageGetChangedOptions, changed), kParamErr);
  EXPECT_EQ(changed.header.resultFlag, 0);
  EXPECT_EQ(field(changed.changedOptions), kUntouched);

  // Categories 5 and 8 need no engine: empty lists.
  for (std::uint64_t category : {0ull, 1ull, 2ull, 3ull, 5ull, 8ull}) {
    auto options = block<YDMGetAvailableOptionsBlock>();
    options.category = category;
    options.options = kUntouched;
    const bool answers = category == 5 || category == 8;
    EXPECT_EQ(send(kYDMMessageGetAvailableOptions, options), answers ? kNoErr : kParamErr);
    EXPECT_EQ(options.header.resultFlag, answers ? 1 : 0) << category;
    if (!answers) {
      EXPECT_EQ(field(options.options), kUntouched) << category;
      continue;
    }
    YDMObjectRef result = options.options;
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(texts(result).empty());
    EXPECT_EQ(release(kYDMMessageGetAvailableOptions, options), kNoErr);
  }

  auto condition = block<YDMGetConditionInfoOptionBlock>();
  condition.kind = 3;
  condition.conditionOptions = kUntouched;
  EXPECT_EQ(send(kYDMMessageGetConditionInfoOption, condition), kParamErr);
  EXPECT_EQ(condition.header.resultFlag, 0);
  EXPECT_EQ(field(condition.conditionOptions), kUntouched);
}

namespace {

// Sends the category message as a client does.
class OptionListConversation : public SampleConversation {
 protected:
  using Keywords = std::vector<std::string>;
  // Sends a list message on the block and answers its status and, on success, the list
  // (given back at once). A refusal must leave the result field and the flag alone.
  template <class Block>
  Status listMessage(std::uint32_t message, Block& data, void* result, Keywords& keywords) {
    std::memcpy(result, &kUntouched, sizeof kUntouched);
    Status status = send(message, data);
    EXPECT_EQ(data.header.resultFlag, status == kNoErr ? 1 : 0) << message;
    YDMObjectRef list = nullptr;
    std::memcpy(&list, result, sizeof list);
    if (status != kNoErr) {
      EXPECT_EQ(list, kUntouched) << message;
      return status;
    }
    EXPECT_NE(list, nullptr) << message;
    keywords = texts(list);
    EXPECT_EQ(release(message, data), kNoErr);
    return status;
  }
  Status availableOptions(std::uint64_t category, Keywords& keywords) {
    auto options = block<YDMGetAvailableOptionsBlock>();
    options.category = category;
    return listMessage(kYDMMessageGetAvailableOptions, options, &options.options, keywords);
  }
};

// The sample driver with captions, condition values and lists of the machine plug-in file
// and the PPD that the category and condition option messages read.
class AttributeConversation : public OptionListConversation {
 protected:
  std::string queueName() const override { return "MessageAttributes"; }
  std::string pluginLines() const override {
    return "*YULDDynamicLocalize YULD_ACut: \"*YULD_Medi 2|@@CutCoated\n"
           "*YULD_RoWd 594|@@CutNarrow\"\n"
           "*YULDExtendItemInfo YULD_RoWd,594: \"*YULD_PSrc 9|@@Narrow||\"\n"
           "*YULDExtendItemInfo YULD_PrntRoSw,1: \"*YULD_FdSo 2||*YULD_ACut 1|\"\n"
           "*YULDExtendItemInfo YULD_Bdls,0: \"*YULD_RoWd 594|@@BdlsNarrow||\"\n"
           "*YULDConditionValue YULD_ACut: \"*YULD_Medi 5|0\n"
           "*PageSize YULD_4_7|1\"\n"
           "*YULDPresetKeywordOrder YULDAutoPreset: \"*YULD_Medi *YULD_RoWd *YULD_Medi\"\n"
           "*YULDSummaryInfoT: \"*YULD_RoWd *PageSize *YULD_Medi\"\n"
           "*YULDSummaryInfo: \"*YULD_ACut\"\n"
           "*YULDLayoutSummaryInfo: \"*YULD_RoWd  *YULD_Medi\"\n";
  }
  std::string ppdLines() const override {
    return "*YULDDynamicLocalize YULD_Medi,2: \"*YULD_PSrc 7|@@CoatedAuto\"\n"
           "*YULDDynamicLocalize YULD_ACut,1: \"*YULD_Bdls 1|@@CutBorderless\n"
           "*YULD_Medi 2|@@CutCoated2\"\n"
           "*YULDExtendItemInfo YULD_Bdls,1: \"*Resolution 1200dpi|@@BdlsFine||\"\n"
           "*YULDConditionValue YULD_ACut: \"*YULD_Bdls 1|0\"\n"
           "*YULDConditionValue PageSize: \"*YULD_Size 4|YULD_4_7\"\n";
  }
};

}  // namespace

TEST_F(AttributeConversation, EachCategoryListsItsOptions) {
  struct Case {
    std::uint64_t category;
    Keywords expected;
  };
  const Case cases[] = {
      // The media spec list in option order, then the option of the connective info.
      {1, {"YULD_PSrc", "YULD_FdSo", "YULD_Bdls", "YULD_Medi"}},
      // "YULD_APri" always; extend-item options only where they carry captions.
      {2, {"YULD_APri", "YULD_Bdls", "YULD_Medi", "YULD_RoWd", "YULD_ACut"}},
      {3, {"YULD_PageSize", "YULD_ACut"}},
      // The plug-in's lists as written, without asterisks or empty pieces.
      {4, {"YULD_RoWd", "YULD_PageSize", "YULD_Medi"}},
      {0x100000004, {"YULD_RoWd", "YULD_PageSize", "YULD_Medi"}},
      {11, {"YULD_RoWd", "YULD_Medi"}},
      // Platform releases from 1138.0 on keep no global settings.
      {5, {}},
      // No store keyword among the direct-range options; the size percentage has a double
      // range.
      {6, {}},
      {7, {"YULD_PageSize", "YULD_Size"}},
      {8, {}},
      {9, {"YULD_ESizePer"}},
  };
  for (const Case& c : cases) {
    Keywords keywords;
    EXPECT_EQ(availableOptions(c.category, keywords), kNoErr) << c.category;
    EXPECT_EQ(keywords, c.expected) << c.category;
  }
}

TEST_F(AttributeConversation, AllOptionsAreTheStoreKeywordsInOptionOrder) {
  Keywords keywords;
  ASSERT_EQ(availableOptions(0, keywords), kNoErr);
  std::set<std::string> expected;
  for (const auto& [keyword, choice] : *dataManager()->dataValueManager()->allDatas()) {
    expected.insert(CQOLYPTDataManagerKeywordConverter::exportDataKeyword(keyword));
  }
  EXPECT_EQ(std::set<std::string>(keywords.begin(), keywords.end()), expected);
  EXPECT_EQ(keywords.size(), expected.size());
  EXPECT_TRUE(inOptionOrder(keywords));
  EXPECT_NE(std::find(keywords.begin(), keywords.end(), "YULD_PageSize"), keywords.end());
}

TEST_F(AttributeConversation, UnknownCategoriesAndMissingListsAreRefused) {
  // Categories 10 and 12 have no attribute in the plug-in file.
  for (std::uint64_t category : {13ull, 0xffffffffull, 0x10000000dull, 10ull, 12ull}) {
    Keywords keywords;
    EXPECT_EQ(availableOptions(category, keywords), kParamErr) << category;
  }
}

namespace {

class OlderReleaseConversation : public AttributeConversation {
 protected:
  ScopedEnvironment release_{"YULD_PLATFORM_RELEASE", "1100.0"};
};

}  // namespace

TEST_F(OlderReleaseConversation, GlobalSettingOptionsInOptionOrder) {
  Keywords keywords;
  ASSERT_EQ(availableOptions(5, keywords), kNoErr);
  EXPECT_EQ(keywords, (Keywords{"YULD_RoWd", "YULD_ACut"}));
}

TEST_F(OptionListConversation, TheSampleDriverAloneHasFewAttributeLists) {
  Keywords keywords;
  ASSERT_EQ(availableOptions(2, keywords), kNoErr);
  EXPECT_EQ(keywords, Keywords{"YULD_APri"});
  ASSERT_EQ(availableOptions(3, keywords), kNoErr);
  EXPECT_TRUE(keywords.empty());
  // Neither summary attribute.
  EXPECT_EQ(availableOptions(4, keywords), kParamErr);
}

namespace {

class ConditionInfoConversation : public AttributeConversation {
 protected:
  Status conditionOptions(YDMObjectRef keyword, std::uint64_t kind, Keywords& keywords) {
    auto condition = block<YDMGetConditionInfoOptionBlock>();
    condition.keyword = keyword;
    condition.kind = kind;
    return listMessage(kYDMMessageGetConditionInfoOption, condition, &condition.conditionOptions,
                       keywords);
  }
};

}  // namespace

TEST_F(ConditionInfoConversation, ListsTheOptionsCaptionsAndValuesDependOn) {
  struct Case {
    const char* option;  // null: no keyword
    std::uint64_t kind;
    Keywords expected;
  };
  const Case cases[] = {
      // Dynamic captions of both files, each condition once; extend items then unread.
      {"YULD_ACut", 2, {"YULD_Bdls", "YULD_Medi", "YULD_RoWd"}},
      // No dynamic caption: the PPD's extend items, else the plug-in's, captions or not.
      {"YULD_Bdls", 2, {"Resolution"}},
      {"YULD_RoWd", 2, {"YULD_PSrc"}},
      {"YULD_PrntRoSw", 2, {"YULD_FdSo"}},
      // The automatic preset's keyword order, repetitions kept.
      {"YULD_APri", 2, {"YULD_Medi", "YULD_Medi", "YULD_RoWd"}},
      {"YULD_ACut", 3, {"YULD_PageSize", "YULD_Bdls", "YULD_Medi"}},
      // The keyword is taken as sent: only the engine's form names the page size.
      {"PageSize", 3, {"YULD_Size"}},
      {"YULD_PageSize", 3, {}},
      {"YULD_Medi", 3, {}},
      {nullptr, 3, {}},
      {nullptr, 2, {}},
  };
  for (const Case& c : cases) {
    Keywords keywords;
    const char* name = c.option ? c.option : "(none)";
    EXPECT_EQ(conditionOptions(c.option ? string(c.option) : nullptr, c.kind, keywords), kNoErr)
        << name << " " << c.kind;
    EXPECT_EQ(keywords, c.expected) << name << " " << c.kind;
  }
}

TEST_F(ConditionInfoConversation, TheDefiniteListUnsortedHasThePluginFirst) {
  auto condition = block<YDMGetConditionInfoOptionBlock>();
  auto handler = CQOLYPTDataManagerMessageHandler::create<CQOLYPTGetConditionInfoOption>(
      systemOfBlock(&start_), &condition, nullptr);
  ASSERT_TRUE(handler);
  Keywords keywords;
  ASSERT_EQ(handler->definiteConditionInfoOption(std::optional<std::string>("YULD_ACut"), keywords),
            kNoErr);
  EXPECT_EQ(keywords, (Keywords{"YULD_Medi", "PageSize", "YULD_Bdls"}));
}

TEST_F(ConditionInfoConversation, OtherKindsAndKeywordsOfAnotherKindAreRefused) {
  Keywords keywords;
  for (std::uint64_t kind : {0ull, 1ull, 4ull, 0x100000002ull, 0x100000003ull}) {
    EXPECT_EQ(conditionOptions(string("YULD_ACut"), kind, keywords), kParamErr) << kind;
  }
  yuld::Value number = yuld::Value::int32(3);
  EXPECT_EQ(conditionOptions(number.ref(), 3, keywords), kParamErr);
}
