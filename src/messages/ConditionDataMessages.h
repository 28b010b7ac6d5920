// Message 3403: the combinations of other options' choices that give an option a wanted
// choice, the one that disturbs the current settings least first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/OptionListMessages.h"
#include "os/Setting.h"

class CQOLYPTPPDConditionValueAttributeManager;

// Reuses the option listing of the condition info option message and answers its own.
class CQOLYPTGetConditionDatas : public CQOLYPTGetConditionInfoOption {
 public:
  // What the weights read: the weighed options, earliest in the PPD first, and the
  // current values.
  struct RelationshipData {
    std::vector<std::string> weighedOptions;
    yuld::Setting currentValues;
  };

  // ResultMessageHandlerMethod
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetConditionDatasBlock); }

  // InternalMethod
  // Appends one dictionary per line of the option's attribute whose result is the choice,
  // the force-set data laid over it.
  Status addConditionDatas(const std::optional<std::string>& option,
                           const std::optional<std::string>& choice,
                           const CQOLYPTPPDConditionValueAttributeManager& manager,
                           const yuld::Setting* forceSetDataInfo,
                           std::vector<yuld::Setting>& conditionDatas);

  // SortMethod
  // The sum of 2 to the power of each weighed option's position whose choice the
  // combination changes.
  static double settingsRelationshipValue(const yuld::Setting& conditionData,
                                          const RelationshipData& relationshipData);
};
