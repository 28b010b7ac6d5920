// What the settings engine asks of the paper side, answered by the data manager's
// paper-size engine: paper name conversions, the current paper of a page size, the output
// paper recomputations and the default paper source of a custom paper.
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
  Status updateOutputPaperAndPageRect(CQOLYPTDataManager& dataManager,
                                      OutputPaperUpdate update) override;
  std::optional<std::string> defaultPaperSource(
      const CQOLYPTDataManager& dataManager) const override;
};
