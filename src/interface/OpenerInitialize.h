// Message 1001: the Opener starts its conversation from an application's page format and
// print settings, which are imported into the conversation's data manager.
#pragma once

#include <optional>
#include <string>

#include "interface/Initialize.h"

class CQOLYPTDataManager;
class CQOLYPTPMPageFormat;
class CQOLYPTPMTicket;

class CQOLYPTOpenerInitialize : public CQOLYPTInitialize {
 public:
  // EventHandlerMethod
  // The common start, client kind 2, then the import when the block carries both the page
  // format and the print settings; without them nothing is imported or built now. A field
  // that holds anything but a live page format or print settings of the library answers -50
  // first, before anything of it is read.
  Status onOperation() override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMOpenerInitializeBlock); }

  // OpenerInitializeMethod
  // "Custom" when the page format's rectangles are not its paper's PPD page size, else the
  // paper ID; none when the page format cannot be read.
  static std::optional<std::string> ppdPageSize(const CQOLYPTPMPageFormat& pageFormat,
                                                const CQOLYPTDataManager& dataManager);
  // The page format's paper and unadjusted rectangles, handed to the paper-size engine.
  static Status setPaperSizeToPageSizeDataManager(const CQOLYPTPMPageFormat& pageFormat,
                                                  CQOLYPTDataManager& dataManager);
  // The human-readable text of the "PageSize" choice of the paper ID, else of the default
  // page size; none without either.
  static std::optional<std::string> ppdPageSizeText(const std::string& paperID,
                                                    const CQOLYPTDataManager& dataManager);
  static std::optional<std::string> hasDoneOpenerChoice(const CQOLYPTDataManager& dataManager);
  // "YULD_DoneOpnr" goes from "0" to "1"; any other value stays.
  static Status setHasDoneOpener(CQOLYPTDataManager& dataManager);
  // The import: every option's choice from the print settings in one set, the page format's
  // paper with the data manager's client kind at 0, values and ranges recomputed, the done
  // mark, and last the print settings' client information. On failure the data manager
  // keeps what was set and its client kind goes back to 2.
  Status initializeDataManagerSystemPageFormat(void* pageFormat, void* printSettings);
  static std::optional<std::string> choiceForOption(const std::string& keyword,
                                                    const CQOLYPTPMPageFormat& pageFormat,
                                                    const CQOLYPTPMTicket& printSettingsTicket,
                                                    const CQOLYPTDataManager& dataManager);
  // The string under the vendor key prefix, "." and the keyword; none without one.
  static std::optional<std::string> standardChoiceForOption(
      const std::string& keyword, const CQOLYPTPMTicket& printSettingsTicket);
  // "1" for vendor colour matching, "2" for the application's, "0" otherwise.
  static std::optional<std::string> osColorMatchingChoice(
      const CQOLYPTPMTicket& printSettingsTicket);
  static std::optional<std::string> clientInfoChoice(const CQOLYPTPMTicket& printSettingsTicket);
  static Status setClientInfoDataValueToDataManager(const CQOLYPTPMTicket& printSettingsTicket,
                                                    CQOLYPTDataManager& dataManager);

 private:
  Status importPageFormat(void* pageFormat, void* printSettings,
                          std::shared_ptr<CQOLYPTDataManager>& dataManager);
};
