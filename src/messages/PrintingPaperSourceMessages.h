// Message 3900.
// The message that tells which paper source the printer prints from: the chosen one, or
// its borderless companion while borderless printing is on.
#pragma once

#include <optional>
#include <string>

#include "messages/ResultMessageHandler.h"
#include "os/Setting.h"

class CQOLYPTDataManager;

namespace yuld {

// The first borderless companion of the paper source among the choices "YULD_PSrc" offers
// while the borderless value is "1"; otherwise, and when there is none, the paper source.
std::string printingPaperSource(const CQOLYPTDataManager& dataManager,
                                const std::string& paperSource,
                                const std::optional<std::string>& borderlessPrinting);

}  // namespace yuld

// Message 3900.
class CQOLYPTGetPrintingPaperSourceData : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override {
    return sizeof(YDMGetPrintingPaperSourceDataBlock);
  }

  // InternalMethod
  // From the settings' "YULD_PSrc" and "YULD_Bdls" (a missing entry is none), or without
  // settings from the stored values; none without a data manager.
  std::optional<std::string> printingPaperSource(const std::optional<yuld::Setting>& settings);
  // The first borderless companion of the paper source that "YULD_PSrc" offers while the
  // borderless value is "1"; otherwise, and when there is none, the paper source itself.
  std::optional<std::string> printingPaperSource(
      const std::optional<std::string>& paperSource,
      const std::optional<std::string>& borderlessPrinting);

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;
};
