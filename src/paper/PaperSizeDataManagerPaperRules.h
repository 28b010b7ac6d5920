// The paper side of the settings engine's update loop, answered by the data manager's
// paper-size engine: paper name conversions, the output paper recomputations, the output
// paper info fix-up of a bulk set, the default paper source of a custom paper and the roll
// paper sources. What it does not answer keeps the do-nothing base.
#pragma once

#include "engine/DataManagerPaperRules.h"

class CQOLYPTPaperSizeDataManagerPaperRules : public CQOLYPTDataManagerPaperRules {
 public:
  std::string yuldPaperNameFromOSPapername(const CQOLYPTDataManager& dataManager,
                                           const std::string& osPaperName) const override;
  std::string osPaperNameFromYULDPaperName(const CQOLYPTDataManager& dataManager,
                                           const std::string& yuldPaperName) const override;
  Status updateOutputPaperAndPageRect(CQOLYPTDataManager& dataManager,
                                      OutputPaperUpdate update) override;
  // The Converter makes such a choice available and enabled; every other client replaces
  // it.
  Status updateOutputPaperInfoDataValue(CQOLYPTDataManager& dataManager, std::string& value,
                                        const std::string& keyword) override;
  std::optional<std::string> defaultPaperSource(
      const CQOLYPTDataManager& dataManager) const override;
  std::optional<std::string> rollPaperSource(const CQOLYPTDataManager& dataManager) const override;
  std::optional<std::string> previousRollPaperSource(
      const CQOLYPTDataManager& dataManager) const override;
};
