// Messages 3804 and 3810.
// Messages that tell whether custom paper ("PageSize" "Custom") can be used with a paper
// source, within which limits, and at which paper widths a borderless paper source prints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/ResultMessageHandler.h"
#include "os/PMRect.h"
#include "os/Value.h"

class CQOLYPTDataManager;

// Message 3804: for a paper source and the current feed source.
class CQOLYPTGetCustomPaperInfo : public CQOLYPTResultMessageHandler {
 public:
  // Width types: which widths are handed out.
  static constexpr std::uint32_t kNoWidths = 0;
  static constexpr std::uint32_t kAvailableWidths = 1;
  static constexpr std::uint32_t kLFPCutPaperAvailableWidths = 2;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetCustomPaperInfoBlock); }

  // GetCustomPaperInfoMethod: each answers NO, 0, a zero rectangle or none when a step
  // inside it fails.
  bool isEnabledCustomPaperPaperSource(const std::optional<std::string>& paperSource);
  std::uint32_t availableWidthTypeFromPaperSource(const std::optional<std::string>& paperSource,
                                                  const std::optional<std::string>& feedSource);
  // In points: (0, 0, length, width) of the smallest and the largest custom paper.
  PMRect standardizedMinimumRect();
  PMRect standardizedMaximumRect();
  // Dictionaries "MinWidth" and "MaxWidth", signed 32-bit dots of the resolution.
  yuld::Value availableWidths(double resolution, std::uint32_t type);

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;

  // The steps both messages share once the block's resolutions are checked, the paper and
  // feed sources known and the message has decided whether custom paper can be used.
  Status answerCustomPaperInfo(const std::optional<std::string>& paperSource,
                               const std::optional<std::string>& feedSource, bool isEnabled);
};

// Message 3810: for a paper source and a feed source the client names; a feed source that
// custom paper bars is refused while another available feed source is not barred.
class CQOLYPTGetCustomPaperInfoV2 : public CQOLYPTGetCustomPaperInfo {
 public:
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetCustomPaperInfoV2Block); }

  // GetCustomPaperInfoV2Method
  bool isEnabledCustomPaperPaperSource(const std::optional<std::string>& paperSource,
                                       const std::optional<std::string>& feedSource);
  bool isAvailableCustomPaperConstraintDescriptionWithPaperSource(
      const std::optional<std::string>& paperSource, const std::optional<std::string>& feedSource);
  using CQOLYPTGetCustomPaperInfo::isEnabledCustomPaperPaperSource;

 protected:
  Status answerMessage() override;
};
