// Message 3701: the choice that an option's condition values give under a setting (the
// client's, or the current values), and for the colour profile option also the kind of
// profile it means and the ICC profile the PPD names for it.
#pragma once

#include <memory>
#include <string>

#include "messages/ResultMessageHandler.h"
#include "os/Setting.h"
#include "os/Value.h"

class CQOLYPTPPDConditionValueAttributeManager;
class CQOLYPTValueConditionInfo;

class CQOLYPTGetDefiniteOptionDataInfo : public CQOLYPTResultMessageHandler {
 public:
  static constexpr const char* kDefiniteChoiceKey = "DefiniteChoice";
  static constexpr const char* kProfileKindKey = "ColorSyncProfileKind";
  static constexpr const char* kProfilePathKey = "ColorSyncProfilePath";

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override {
    return sizeof(YDMGetDefiniteOptionDataInfoBlock);
  }

  // GetDefiniteOptionDataInfoMethod
  // The definite data of the option (engine form) under the setting: the PPD's condition
  // values first, the machine plug-in's only when the PPD's give no line; -50 when neither
  // does.
  Status definiteDataInfo(const std::string& keyword, const yuld::Setting& conditionOptions,
                          yuld::Dictionary& definiteDataInfo);
  // The first line that holds of the source's first attribute of the option; none (and 0)
  // when there is no such attribute or no line holds.
  static Status definiteValueConditionInfo(
      const std::string& keyword, const yuld::Setting& conditionOptions,
      const CQOLYPTPPDConditionValueAttributeManager* attributeManager,
      std::shared_ptr<CQOLYPTValueConditionInfo>& valueConditionInfo);
  // 0 for the choice "0", 1 for "1", 2 for any other.
  static Status addColorSyncProfileKind(const std::string& choice, yuld::Dictionary& dataInfo);
  // The path of the PPD's first ICC profile that the choice selects; nothing without one.
  Status addColorSyncProfilePath(const std::string& choice, yuld::Dictionary& dataInfo);

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override {
    return {&block<YDMGetDefiniteOptionDataInfoBlock>()->definiteDataInfo};
  }
};
