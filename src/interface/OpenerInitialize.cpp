/*
 * Starts an Opener conversation by checking the client's two print manager objects, running the
 * common start and importing both objects into the data manager. The choices come from a ticket
 * made out of the flattened print settings, the paper from the page format. The import is split in
 * two: importPageFormat does the steps and leaves at the first status that must stop it, and
 * initializeDataManagerSystemPageFormat around it catches exceptions and restores the client kind.
 * That kind is state shared by the steps and changes midway, so their order matters.
 */
#include "interface/OpenerInitialize.h"

#include <string_view>

#include "engine/DataManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataValueManager.h"
#include "engine/EngineTrace.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "os/PrintManager.h"
#include "os/Trace.h"
#include "paper/PaperSizeDataManager.h"
#include "platform/HandleAllocate.h"
#include "platform/PMPageFormat.h"
#include "platform/PMPaper.h"
#include "platform/PMPrintSettings.h"
#include "platform/PMTicket.h"
#include "platform/Vendor.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace {

// This key is looked up as it stands, without the vendor prefix that the options' own keys carry.
constexpr std::string_view kColorMatchingModeKey = "AP_ColorMatchingMode";
constexpr std::string_view kVendorColorMatching = "AP_VendorColorMatching";
constexpr std::string_view kApplicationColorMatching = "AP_ApplicationColorMatching";

}  // namespace

// EventHandlerMethod

Status CQOLYPTOpenerInitialize::onOperation() {
  // Both fields are checked before the common start and before the client kind is set, so a
  // refusal here comes before this method has changed the system.
  void* const pageFormat = block<YDMOpenerInitializeBlock>()->pageFormat;
  void* const printSettings = block<YDMOpenerInitializeBlock>()->printSettings;
  // What the fields point to is known to be the print manager's before any of it is read.
  if (pageFormat != nullptr && yuld::pm::livePageFormat(pageFormat) == nullptr) {
    YULD_TRACE(1, "refused: the page format field holds no page format of the library");
    return kParamErr;
  }
  if (printSettings != nullptr && yuld::pm::livePrintSettings(printSettings) == nullptr) {
    YULD_TRACE(1, "refused: the print settings field holds no print settings of the library");
    return kParamErr;
  }
  if (Status status = CQOLYPTInitialize::onOperation(); status != kNoErr) return status;
  if (Status status = system()->setClientInfo(kClientInfoOpener); status != kNoErr) return status;
  // A null field passes the checks above, so it has to be stopped here, before the import wraps
  // it.
  if (pageFormat == nullptr || printSettings == nullptr) return kNoErr;
  return initializeDataManagerSystemPageFormat(pageFormat, printSettings);
}

// OpenerInitializeMethod

std::optional<std::string> CQOLYPTOpenerInitialize::ppdPageSize(
    const CQOLYPTPMPageFormat& pageFormat, const CQOLYPTDataManager& dataManager) {
  std::unique_ptr<CQOLYPTPMPaper> paper;
  std::string paperID;
  PMRect pageRect;
  PMRect paperRect;
  if (pageFormat.pmPaper(paper) != kNoErr || paper->paperID(paperID) != kNoErr ||
      pageFormat.unadjustedPageRect(pageRect) != kNoErr ||
      pageFormat.unadjustedPaperRect(paperRect) != kNoErr) {
    return std::nullopt;
  }
  const std::shared_ptr<CQOLYPTPaperSizeDataManager>& engine = dataManager.paperSizeDataManager();
  // Without a paper size engine the custom test is skipped and the paper ID is answered as it is.
  if (engine && engine->isCustomPaper(paperRect, pageRect, paperID)) return kCustomChoice;
  return paperID;
}

Status CQOLYPTOpenerInitialize::setPaperSizeToPageSizeDataManager(
    const CQOLYPTPMPageFormat& pageFormat, CQOLYPTDataManager& dataManager) {
  const std::shared_ptr<CQOLYPTPaperSizeDataManager> engine = dataManager.paperSizeDataManager();
  if (!engine) return YULD_REFUSE("refused: no paper size engine to take the page format's paper");
  std::unique_ptr<CQOLYPTPMPaper> paper;
  if (Status status = pageFormat.pmPaper(paper); status != kNoErr) return status;
  std::string paperID;
  if (Status status = paper->paperID(paperID); status != kNoErr) return status;
  PMRect pageRect;
  if (Status status = pageFormat.unadjustedPageRect(pageRect); status != kNoErr) return status;
  PMRect paperRect;
  if (Status status = pageFormat.unadjustedPaperRect(paperRect); status != kNoErr) return status;
  // The name may be none, when the PPD offers neither this paper nor a usable default; the
  // rectangles are handed over all the same.
  const std::optional<std::string> paperName = ppdPageSizeText(paperID, dataManager);
  return engine->setPaperRect(paperRect, pageRect, paperID, false, false, paperName);
}

std::optional<std::string> CQOLYPTOpenerInitialize::ppdPageSizeText(
    const std::string& paperID, const CQOLYPTDataManager& dataManager) {
  const CQOLYPTPPDOptionManager* options = dataManager.ppdOptionManager();
  // A missing option table and a missing page size option both end as a null pageSize, so one test
  // covers them.
  std::shared_ptr<CQOLYPTPPDOption> pageSize =
      options != nullptr ? options->ppdOptionForKeyword(kPageSizeKeyword) : nullptr;
  if (!pageSize) return std::nullopt;
  std::shared_ptr<CQOLYPTPPDChoice> choice = pageSize->ppdChoiceForChoice(paperID);
  if (!choice) {
    // The default choice is itself only a keyword and must be looked up again. If the paper ID has
    // no choice and the default is "A4", the text answered is that of the "A4" choice, and none if
    // the table lacks that too.
    if (std::optional<std::string> defaultChoice = pageSize->defaultChoice()) {
      choice = pageSize->ppdChoiceForChoice(*defaultChoice);
    }
  }
  if (!choice) return std::nullopt;
  return choice->humanReadableText();
}

std::optional<std::string> CQOLYPTOpenerInitialize::hasDoneOpenerChoice(
    const CQOLYPTDataManager& dataManager) {
  return dataManager.dataValueForKeyword(kDoneOpenerKeyword);
}

Status CQOLYPTOpenerInitialize::setHasDoneOpener(CQOLYPTDataManager& dataManager) {
  // A missing value also compares unequal to "0", so a data manager without this mark is left
  // alone and the answer is success.
  if (hasDoneOpenerChoice(dataManager) != "0") return kNoErr;
  return dataManager.setDataValue("1", kDoneOpenerKeyword);
}

Status CQOLYPTOpenerInitialize::initializeDataManagerSystemPageFormat(void* pageFormat,
                                                                      void* printSettings) {
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  // Until the import answers, the status counts as a failure.
  Status status = kParamErr;
  try {
    status = importPageFormat(pageFormat, printSettings, dataManager);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTOpenerInitialize::initializeDataManagerSystemPageFormat");
    status = kParamErr;
  }
  // importPageFormat fills dataManager as soon as it has fetched it, so an empty pointer means
  // that the failure came earlier and no kind was changed. The answers of the two calls are
  // dropped so that the caller gets the status of the import.
  if (status != kNoErr && dataManager) {
    // Whatever failed, the data manager serves the Opener again; what was set stays.
    dataManager->setClientInfo(kClientInfoOpener);
    dataManager->updateClientInfoDataValue();
  }
  return status;
}

Status CQOLYPTOpenerInitialize::importPageFormat(void* pageFormat, void* printSettings,
                                                 std::shared_ptr<CQOLYPTDataManager>& dataManager) {
  // Held to the end of the function, so it spans every step that sets values.
  const yuld::engine::UpdateLoopCause cause("import");
  std::unique_ptr<CQOLYPTPMPageFormat> pageFormatWrapper = CQOLYPTPMPageFormat::create();
  std::unique_ptr<CQOLYPTPMPrintSettings> printSettingsWrapper = CQOLYPTPMPrintSettings::create();
  std::unique_ptr<CQOLYPTPMTicket> ticket = CQOLYPTPMTicket::create();
  if (!pageFormatWrapper || !printSettingsWrapper || !ticket) {
    return YULD_REFUSE("refused: the page format, print settings or ticket could not be wrapped");
  }
  // Stored through the caller's reference right away, so that a later failure can still reach the
  // data manager. A null is not refused until the ticket has been made.
  dataManager = system()->dataManager();
  // The client keeps its own references; the wrappers take theirs.
  pageFormatWrapper->attach(static_cast<yuld::pm::Object*>(pageFormat), true);
  printSettingsWrapper->attach(static_cast<yuld::pm::Object*>(printSettings), true);

  std::unique_ptr<CQOLYPTHandleAllocate> flattened;
  if (Status status = printSettingsWrapper->flattenPrintSettings(flattened); status != kNoErr) {
    return status;
  }
  // The block is locked before its handle is passed on to make the ticket.
  if (Status status = flattened->setIsLocked(true); status != kNoErr) return status;
  if (Status status = ticket->createTicketFromHandle(flattened->handle()); status != kNoErr) {
    return status;
  }
  if (!dataManager || dataManager->ppdOptionManager() == nullptr) {
    // Without a data manager, its fetch wrote why.
    return !dataManager ? kParamErr : YULD_REFUSE("refused: the data manager has no option table");
  }

  // The choices are gathered first and set in one call, so no option is set while others are still
  // unread.
  yuld::Setting choices;
  for (const std::shared_ptr<CQOLYPTPPDOption>& option :
       dataManager->ppdOptionManager()->sortedPPDOptions()) {
    const std::string keyword = option->keyword();
    // An option without a string in the ticket is left out of the set. The colour matching option
    // is the exception: its choice falls back to "0" and so goes in whenever the option is listed.
    if (std::optional<std::string> choice =
            choiceForOption(keyword, *pageFormatWrapper, *ticket, *dataManager)) {
      choices[keyword] = std::move(*choice);
    }
  }
  // Values that did not settle do not keep the rest of the import from running.
  yuld::engine::UnsettledSteps steps;
  if (Status status = dataManager->setDataValues(choices); !steps.goesOn(status)) return status;

  // The paper reaches the data manager through the paper-size engine alone: the rules of
  // the Opener kind would derive "PageSize" from the paper size and source on the way.
  if (Status status = dataManager->setClientInfo(kClientInfoNone); status != kNoErr) return status;
  // Each setClientInfo on the data manager is followed by this call, here, below and on the
  // failure path; keep the two together.
  if (Status status = dataManager->updateClientInfoDataValue(); status != kNoErr) return status;
  if (Status status = setPaperSizeToPageSizeDataManager(*pageFormatWrapper, *dataManager);
      !steps.goesOn(status)) {
    return status;
  }
  if (Status status = dataManager->setClientInfo(kClientInfoOpener); status != kNoErr) {
    return status;
  }
  if (Status status = dataManager->updateClientInfoDataValue(); status != kNoErr) return status;

  // Runs after the switch back, so values and ranges are worked out with the Opener kind and with
  // the imported paper in place.
  if (Status status = dataManager->initializeDataValuesAndDataRanges(); !steps.goesOn(status)) {
    return status;
  }
  if (Status status = setHasDoneOpener(*dataManager); !steps.goesOn(status)) return status;
  // The client information may already have gone in with the choices, but
  // updateClientInfoDataValue has run twice since, so the ticket's value is set again at the end.
  if (Status status = setClientInfoDataValueToDataManager(*ticket, *dataManager);
      !steps.goesOn(status)) {
    return status;
  }
  // A status other than kNoErr from here also takes the caller through its failure path, even
  // though every step has run.
  return steps.result();
}

std::optional<std::string> CQOLYPTOpenerInitialize::choiceForOption(
    const std::string& keyword, const CQOLYPTPMPageFormat& /*pageFormat*/,
    const CQOLYPTPMTicket& printSettingsTicket, const CQOLYPTDataManager& /*dataManager*/) {
  // Colour matching is the one choice translated from a print manager key; the others are strings
  // stored under the vendor prefix.
  if (keyword == kOSColorMatchingKeyword) return osColorMatchingChoice(printSettingsTicket);
  if (keyword == kClientInfoKeyword) return clientInfoChoice(printSettingsTicket);
  return standardChoiceForOption(keyword, printSettingsTicket);
}

std::optional<std::string> CQOLYPTOpenerInitialize::standardChoiceForOption(
    const std::string& keyword, const CQOLYPTPMTicket& printSettingsTicket) {
  // For the keyword "PageSize" the key is the prefix followed by ".PageSize".
  std::string key(yuld::kVendorKeyPrefix);
  key += '.';
  key += keyword;
  yuld::Value value;
  if (printSettingsTicket.stringValueForKey(key, value) != kNoErr) return std::nullopt;
  const std::string* text = value.asString();
  // A value that is present but is not a string counts as no choice.
  if (text == nullptr) return std::nullopt;
  return *text;
}

std::optional<std::string> CQOLYPTOpenerInitialize::osColorMatchingChoice(
    const CQOLYPTPMTicket& printSettingsTicket) {
  yuld::Value value;
  // A key that cannot be read, a value that is not a string and an unknown mode all fall through
  // to "0", so this method answers a choice in every case.
  if (printSettingsTicket.stringValueForKey(kColorMatchingModeKey, value) == kNoErr) {
    if (const std::string* mode = value.asString()) {
      if (*mode == kVendorColorMatching) return "1";
      if (*mode == kApplicationColorMatching) return "2";
    }
  }
  return "0";
}

std::optional<std::string> CQOLYPTOpenerInitialize::clientInfoChoice(
    const CQOLYPTPMTicket& printSettingsTicket) {
  return standardChoiceForOption(kClientInfoKeyword, printSettingsTicket);
}

Status CQOLYPTOpenerInitialize::setClientInfoDataValueToDataManager(
    const CQOLYPTPMTicket& printSettingsTicket, CQOLYPTDataManager& dataManager) {
  std::optional<std::string> choice = clientInfoChoice(printSettingsTicket);
  // No client information in the ticket is no failure: the data manager keeps the value it has.
  if (!choice) return kNoErr;
  return dataManager.setDataValue(*choice, kClientInfoKeyword);
}
