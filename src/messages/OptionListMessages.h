// The messages that hand a client lists of option keywords: the options of a category
// (3100), the options the last set changed (3402) and the options an option's captions or
// values depend on (3700). Lists are built in the engine's keyword form, sorted by option
// order where the message says so, and handed out in the client's form, never as none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/MessageKeywordForms.h"
#include "messages/ResultMessageHandler.h"

class CQOLYPTDataManagerCommonInfo;
class CQOLYPTPPDAttributeManager;
class CQOLYPTPPDExtendItemInfoAttributeManager;

// What the list messages share: their one result is a keyword list.
class CQOLYPTKeywordListHandler : public CQOLYPTResultMessageHandler {
 protected:
  // Stores the list, in the field's form, into the result field and marks the block.
  Status handOutKeywords(void* field, CQOLYPTKeywordForm form,
                         const std::vector<std::string>& keywords);
};

// Message 3100.
class CQOLYPTGetAvailableOptions : public CQOLYPTKeywordListHandler {
 public:
  using Options = std::optional<std::vector<std::string>>;

  // ResultMessageHandlerMethod
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetAvailableOptionsBlock); }

  // GetAvailableOptionsMethod: each stores its list (none allowed) on success only.
  Status allDataOptions(Options& options);                        // 0
  Status mediaSpecRabgeSupportDataOptions(Options& options);      // 1
  Status dynamicLocalizeSupportDataOptions(Options& options);     // 2
  Status definiteSupportDataOptions(Options& options);            // 3
  Status settingsSummarySupportDataOptions(Options& options);     // 4
  Status globalSettingSupportDataOptions(Options& options);       // 5
  Status directDataRangeSupportDataOptions(Options& options);     // 6
  Status pageSizeSpecRabgeSupportDataOptions(Options& options);   // 7
  Status installableOptionsSupportDataOptions(Options& options);  // 8
  Status doubleValueRangeSupportDataOptions(Options& options);    // 9
  Status printerPreviewImageSupportOptions(Options& options);     // 10
  Status layoutSummarySupportDataOptions(Options& options);       // 11
  Status extensionSummarySupportDataOptions(Options& options);    // 12
  // The keyword list of the machine plug-in's first attribute of that name.
  Status supportDataOptions(const std::string& attributeName, Options& options);

 private:
  // The entries of a common-information list that are store keywords, in list order.
  using CommonList = yuld::Value (CQOLYPTDataManagerCommonInfo::*)() const;
  Status commonInfoDataOptions(CommonList list, Options& options);
};

// Message 3402.
class CQOLYPTGetChangedOptions : public CQOLYPTKeywordListHandler {
 public:
  // ResultMessageHandlerMethod
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetChangedOptionsBlock); }

  // GetChangedOptionsMethod
  // The store keywords whose choice differs from the previous-value store's, unsorted.
  Status changedOptions(std::vector<std::string>& options);
};

// Message 3700. The handler of message 3403 derives from it for the definite list.
class CQOLYPTGetConditionInfoOption : public CQOLYPTKeywordListHandler {
 public:
  // ResultMessageHandlerMethod
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override {
    return sizeof(YDMGetConditionInfoOptionBlock);
  }

  // ConditionInfoOptionMethod
  // The options that select the option's captions (kind 2).
  Status dynamicLocalizeConditionInfoOption(const std::optional<std::string>& option,
                                            std::vector<std::string>& conditionOptions);
  // The options that select the option's condition values (kind 3): the machine plug-in's
  // first, then the PPD's, each once in order of first occurrence, unsorted and in the
  // engine's form. No option gives an empty list.
  Status definiteConditionInfoOption(const std::optional<std::string>& option,
                                     std::vector<std::string>& conditionOptions);
  // The keywords of the automatic preset's keyword order, as written.
  Status autoPriorityDynamicLocalizeConditionInfo(std::vector<std::string>& conditionOptions);
  // Append the condition options one manager gives for the option, each once.
  Status dynamicLocalizeConditionInfoOption(const std::string& option,
                                            const CQOLYPTPPDAttributeManager* manager,
                                            std::vector<std::string>& conditionOptions);
  Status dynamicExtendLocalizeConditionInfoOption(
      const std::string& option, const CQOLYPTPPDExtendItemInfoAttributeManager* manager,
      std::vector<std::string>& conditionOptions);
  Status definiteConditionInfoOption(const std::string& option,
                                     const CQOLYPTPPDAttributeManager* manager,
                                     std::vector<std::string>& conditionOptions);
};
