// The paper side of the settings engine's update loop, answered by the data manager's
// paper-size engine and its paper rules: paper name conversions, the current paper of a
// page size, the paper range rules, the derived paper values, the Opener's ranges, the
// output paper recomputations, the output paper info fix-up of a bulk set, the default
// paper source of a custom paper and the roll paper sources.
#pragma once

#include "engine/DataManagerPaperRules.h"

class CQOLYPTPaperSizeDataManagerPaperRules : public CQOLYPTDataManagerPaperRules {
 public:
  std::string yuldPaperNameFromOSPapername(const CQOLYPTDataManager& dataManager,
                                           const std::string& osPaperName) const override;
  std::string osPaperNameFromYULDPaperName(const CQOLYPTDataManager& dataManager,
                                           const std::string& yuldPaperName) const override;
  Status setPaperAndPageRectForPageSize(CQOLYPTDataManager& dataManager,
                                        const std::string& pageSizeName) override;
  Status updatePaperDataRange(CQOLYPTDataManager& dataManager, CQOLYPTDataRange& dataRange,
                              const std::string& keyword) override;
  Status updateMatchSizeCustomPapers(CQOLYPTDataManager& dataManager) override;
  Status updateOutputPaperAndPageRect(CQOLYPTDataManager& dataManager,
                                      OutputPaperUpdate update) override;
  Status updateOptimizePaperSettings(CQOLYPTDataManager& dataManager) override;
  Status updateDataValueForPrinterPreview(CQOLYPTDataManager& dataManager) override;
  Status updateOpenerDataRanges(CQOLYPTDataManager& dataManager) override;
  // The Converter makes such a choice available and enabled; every other client replaces
  // it.
  Status updateOutputPaperInfoDataValue(CQOLYPTDataManager& dataManager, std::string& value,
                                        const std::string& keyword) override;
  std::optional<std::string> defaultPaperSource(
      const CQOLYPTDataManager& dataManager) const override;
  std::optional<std::string> rollPaperSource(const CQOLYPTDataManager& dataManager) const override;
  std::optional<std::string> previousRollPaperSource(
      const CQOLYPTDataManager& dataManager) const override;
  // Makes the user media coordinator where the option table needs one.
  Status adjustDataValuesForUserMedia(CQOLYPTDataManager& dataManager,
                                      yuld::Setting& values) override;
};
