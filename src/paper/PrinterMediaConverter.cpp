/*
 * Maps paper paths to PPD keywords once, at setup, and then answers lookups from that map. A
 * lookup joins paper source and feed source to a key, reads the printer media under the PPD
 * keyword found there, and has the status converter translate it into the driver's media. Setup
 * must run first, because it fills the map and keeps the data manager that the lookup goes
 * through; before that, a lookup finds none.
 */
#include "paper/PrinterMediaConverter.h"

#include "driverdata/CommandSpec.h"
#include "driverdata/NumberText.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/DriverDataFromPrinterStatusConverter.h"
#include "paper/PaperDataReader.h"
#include "ppd/PPDFileType.h"

namespace {

// The decimal text of a table number; none when the value is missing or no number.
std::optional<std::string> numberText(const yuld::Dictionary* fields, std::string_view key) {
  // The fields may be null, as for a row without "MatchingParam"; this gives none, like a missing
  // key.
  const yuld::Value* value = fields ? fields->find(key) : nullptr;
  std::optional<std::int64_t> number = value ? yuld::integerFromNumber(*value) : std::nullopt;
  if (!number) return std::nullopt;
  return yuld::engine::decimalText(*number);
}

}  // namespace

Status CQOLYPTPrinterMediaConverter::setupPrinterMediaConverter(
    const CQOLYPTPaperDataReader* dataManager) {
  try {
    mDataManagerP = dataManager;
    if (!mDataManagerP || !mDataManagerP->commandSpec()) return kParamErr;
    std::unique_ptr<CQOLYPTCommandSpecParameter> spec =
        mDataManagerP->commandSpec()->commandSpecSettingForKey("PaperPath");
    if (!spec) return kParamErr;
    const yuld::Value rows = spec->convertTable();
    const yuld::Array* table = rows.asArray();
    if (!table) return kParamErr;
    for (const yuld::Value& rowValue : *table) {
      const yuld::Dictionary* row = rowValue.asDictionary();
      const yuld::Dictionary* convert = row ? row->findDictionary("ConvertParam") : nullptr;
      const yuld::Dictionary* set = convert ? convert->findDictionary("SetParam") : nullptr;
      if (!set) return kParamErr;
      std::optional<std::string> m1 = numberText(set, "Command_PPm1Value");
      std::optional<std::string> m2 = numberText(set, "Command_PPm2Value");
      // A row without both command values is passed over and the build goes on, unlike a row
      // without "SetParam".
      if (!m1 || !m2) continue;
      // A row with paper source 5, feed source 2 and the values 3 and 0 stores
      // "YULDPrinterMedia_3_0" under "5_2". Without "MatchingParam" both parts are empty and the
      // key is "_".
      const yuld::Dictionary* matching = row->findDictionary("MatchingParam");
      // A later row of the same paper path replaces an earlier one.
      mPrinterMediaTableP[getPrinterMediaTableKeyWithPaperPath(
          numberText(matching, "PaperSourceID"), numberText(matching, "FeedSourceID"))] =
          kPrinterMediaKeywordPrefix + *m1 + "_" + *m2;
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPrinterMediaConverter::setupPrinterMediaConverter");
    return kParamErr;
  }
}

// Setup and lookup both build their keys here, so they agree on the form. The separator keeps
// source 1 with feed 12 ("1_12") apart from source 11 with feed 2 ("11_2").
std::string CQOLYPTPrinterMediaConverter::getPrinterMediaTableKeyWithPaperPath(
    const std::optional<std::string>& paperSource, const std::optional<std::string>& feedSource) {
  return paperSource.value_or(std::string()) + "_" + feedSource.value_or(std::string());
}

std::optional<std::string> CQOLYPTPrinterMediaConverter::getPrinterMediaWithPaperPath(
    const std::optional<std::string>& paperSource,
    const std::optional<std::string>& feedSource) const {
  // Only the key is changed: feed source "11" finds the entry stored for "2".
  const std::optional<std::string> lookedUpFeed =
      feedSource == kAutomaticRollFeedSource ? std::optional<std::string>(kFirstRollFeedSource)
                                             : feedSource;
  auto entry =
      mPrinterMediaTableP.find(getPrinterMediaTableKeyWithPaperPath(paperSource, lookedUpFeed));
  if (entry == mPrinterMediaTableP.end() || !mDataManagerP || !mDataManagerP->ppdFileType()) {
    return std::nullopt;
  }
  std::optional<std::string> printerMedia =
      mDataManagerP->ppdFileType()->valueStringForKeyword(entry->second);
  if (!printerMedia) return std::nullopt;
  std::unique_ptr<CQOLYPTDriverDataFromPrinterStatusConverter> converter =
      CQOLYPTDriverDataFromPrinterStatusConverter::create();
  if (!converter) return std::nullopt;
  converter->setupDriverDataFromPrinterStatusConverter(mDataManagerP);
  std::string media = converter->media(*printerMedia, "Media");
  // The converter reports failure through a special text; it becomes none here, so that callers do
  // not take it for a media.
  if (media == CQOLYPTDriverDataFromPrinterStatusConverter::kInvalidDataValue) {
    return std::nullopt;
  }
  return media;
}
