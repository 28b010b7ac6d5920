/*
 * Picks the paper setting record that belongs to a paper source and a feed source, either among a
 * client's records or from the printer status model. The lookup for the current path reads both
 * values from the data manager and then chooses between the two ways. Once a model exists its
 * answer is final: the client's records are not searched, even when the model fails or has no
 * entry. A record found by searching is shared with the caller's list, not copied.
 */
#include "paper/PaperPathRecord.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "driverdata/NumberText.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/Vocabulary.h"
#include "paper/PaperDataReader.h"
#include "paper/PrinterMediaConverter.h"
#include "paper/PrinterStatusDataManager.h"

namespace {

// The paper path m2 value of the roll that the roll switch names; -1 names no roll.
std::int64_t paperPathM2OfRollSwitch(const std::optional<std::string>& rollSwitch) {
  const std::int64_t roll = rollSwitch ? yuld::leadingInteger(*rollSwitch) : 0;
  // The switch counts rolls from 1 and the path value from 0: "1" gives 0 and "2" gives 1. Any
  // other value, or an unset switch, gives -1.
  return roll == 1 ? 0 : roll == 2 ? 1 : -1;
}

// A record's paper path m2 value, when it holds one: a missing value is no roll's.
std::optional<std::int64_t> paperPathM2(const CQOLYPTPaperSettingData& record) {
  std::optional<std::string> text = record.paperPathCommandM2();
  // A missing value has to stay apart from 0, which is the path value of the first roll.
  if (!text || text->empty()) return std::nullopt;
  return yuld::leadingInteger(*text);
}

}  // namespace

namespace yuld {

std::shared_ptr<CQOLYPTPaperSettingData> paperSettingDataWithPaperPath(
    const CQOLYPTPaperDataReader& dataManager, const CQOLYPTPaperSettingData::Records& records,
    const std::optional<std::string>& paperSource, const std::optional<std::string>& feedSource) {
  std::shared_ptr<CQOLYPTDataRange> feedRange =
      dataManager.nsDataRangeForKeyword(kFeedSourceKeyword);
  // A feed source that can be set decides alone: when no record fits, the answer is none and the
  // paper source is not tried. An unset feed source, one without a range or one that cannot be set
  // leads to the paper source search below.
  if (feedSource && feedRange && feedRange->isCanSetDataValue(*feedSource)) {
    if (*feedSource == CQOLYPTPrinterMediaConverter::kAutomaticRollFeedSource) {
      const std::int64_t expected =
          paperPathM2OfRollSwitch(dataManager.dataValueForKeyword(kPrintRollSwitchKeyword));
      for (const std::shared_ptr<CQOLYPTPaperSettingData>& record : records) {
        // A record without a path value compares unequal to every number, so it is not taken even
        // when the switch names no roll.
        if (record && paperPathM2(*record) == expected) return record;
      }
      return nullptr;
    }
    for (const std::shared_ptr<CQOLYPTPaperSettingData>& record : records) {
      if (record && record->feedSource() == feedSource) return record;
    }
    return nullptr;
  }
  if (!paperSource) return nullptr;
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    if (!*record) continue;
    // Kept in a local so that both iterators of the search belong to the same list.
    const std::optional<std::vector<std::string>> sources = (*record)->paperSources();
    if (sources && std::find(sources->begin(), sources->end(), *paperSource) != sources->end()) {
      return *record;
    }
  }
  return nullptr;
}

std::shared_ptr<CQOLYPTPaperSettingData> paperSettingDataOfPrinterStatus(
    const CQOLYPTPrinterStatusDataManager& status, const std::string& paperSource,
    const std::string& feedSource) {
  yuld::Value entry;
  if (status.getPaperSettingInfoWithDriverPaperPath(paperSource, feedSource, entry) != kNoErr) {
    return nullptr;
  }
  if (entry.isNone()) return CQOLYPTPaperSettingData::create();
  return CQOLYPTPaperSettingData::paperSettingDataWithNSDictionary(entry);
}

std::shared_ptr<CQOLYPTPaperSettingData> paperSettingDataAtCurrentPaperPath(
    const CQOLYPTPaperDataReader& dataManager, const CQOLYPTPaperSettingData::Records* records) {
  const std::optional<std::string> paperSource =
      dataManager.dataValueForKeyword(kPaperSourceKeyword);
  const std::optional<std::string> feedSource = dataManager.dataValueForKeyword(kFeedSourceKeyword);
  if (const std::shared_ptr<CQOLYPTPrinterStatusDataManager>& status =
          dataManager.printerStatusDataManager()) {
    // The model takes plain strings, so an unset source is passed as an empty one.
    return paperSettingDataOfPrinterStatus(*status, paperSource.value_or(std::string()),
                                           feedSource.value_or(std::string()));
  }
  if (!records) return nullptr;
  return paperSettingDataWithPaperPath(dataManager, *records, paperSource, feedSource);
}

}  // namespace yuld
