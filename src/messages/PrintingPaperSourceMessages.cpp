// The handlers of message 3900.
#include "messages/PrintingPaperSourceMessages.h"

#include "engine/DataManager.h"
#include "engine/DataRange.h"
#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/MessageValues.h"
#include "paper/PaperSourceManager.h"

namespace {

// Compared as text, so a missing value or any other spelling counts as borderless off.
constexpr const char* kBorderlessOn = "1";

// Tells a missing entry from an empty one: the first gives none, the second an empty string.
std::optional<std::string> entryOf(const yuld::Setting& settings, const char* keyword) {
  auto entry = settings.find(keyword);
  if (entry == settings.end()) return std::nullopt;
  return entry->second;
}

}  // namespace

// Parses the client's settings, lets the overloads of printingPaperSource find the source and
// hands it out as a new string. Settings that cannot be read fail the message before the data
// manager is asked for.
Status CQOLYPTGetPrintingPaperSourceData::answerMessage() {
  YDMGetPrintingPaperSourceDataBlock* data = block<YDMGetPrintingPaperSourceDataBlock>();
  std::optional<yuld::Setting> settings;
  static_assert(keywordFormOf(kYDMMessageGetPrintingPaperSourceData, "settingValues") ==
                CQOLYPTKeywordForm::Internal);  // the settings are used as they come
  if (Status status = yuld::settingFromField(data->settingValues, settings); status != kNoErr) {
    return status;
  }
  // Without a data manager no paper source can be told: a failure, not an empty answer.
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  const std::optional<std::string> paperSource = printingPaperSource(settings);
  // When no paper source is known the message still succeeds, with NULL in the field.
  return handOutResults(
      {{&data->printPaperSource, paperSource ? yuld::Value::string(*paperSource) : yuld::Value()}});
}

std::vector<void*> CQOLYPTGetPrintingPaperSourceData::resultFields() const {
  return {&block<YDMGetPrintingPaperSourceDataBlock>()->printPaperSource};
}

// The three functions of this name form a chain: this one chooses where the two values come from,
// the next deals with a missing source, and the one in yuld looks for the borderless companion.
std::optional<std::string> CQOLYPTGetPrintingPaperSourceData::printingPaperSource(
    const std::optional<yuld::Setting>& settings) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return std::nullopt;
  // Settings that are given replace the stored values completely. If they name a source but have
  // no borderless entry, borderless counts as off even when the stored value is "1".
  if (settings) {
    return printingPaperSource(entryOf(*settings, kPaperSourceKeyword),
                               entryOf(*settings, kBorderlessKeyword));
  }
  const std::shared_ptr<CQOLYPTDataValueManager>& values = dataManager->dataValueManager();
  if (!values) return std::nullopt;
  return printingPaperSource(values->dataValueForKeyword(kPaperSourceKeyword),
                             values->dataValueForKeyword(kBorderlessKeyword));
}

std::optional<std::string> CQOLYPTGetPrintingPaperSourceData::printingPaperSource(
    const std::optional<std::string>& paperSource,
    const std::optional<std::string>& borderlessPrinting) {
  // Without a source there is nothing to find a companion for, and none is passed back.
  if (!paperSource) return paperSource;
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return paperSource;
  // The namespace must be written out: inside the class the member functions of the same name hide
  // the free one.
  return yuld::printingPaperSource(*dataManager, *paperSource, borderlessPrinting);
}

std::string yuld::printingPaperSource(const CQOLYPTDataManager& dataManager,
                                      const std::string& paperSource,
                                      const std::optional<std::string>& borderlessPrinting) {
  // An empty optional is unequal to any text, so a missing borderless value takes this exit too.
  if (borderlessPrinting != kBorderlessOn || !dataManager.paperSourceManager()) {
    return paperSource;
  }
  // The manager is given the choices on offer, so the companion is sought among these; without
  // such a range the chosen source stands.
  std::shared_ptr<CQOLYPTDataRange> paperSources =
      dataManager.nsDataRangeForKeyword(kPaperSourceKeyword);
  if (!paperSources) return paperSource;
  return dataManager.paperSourceManager()
      ->borderlessPrintingPaperSource(paperSource, *paperSources)
      .value_or(paperSource);
}
