// The handlers of messages 7000, 7001 and 8000.
#include "messages/ModelDataMessages.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driverdata/OriginalPaperSource.h"
#include "engine/DataManager.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/MessageValues.h"
#include "os/Trace.h"

namespace {

constexpr const char* kPaperPathInfoKey = "PaperPathInfo";

// The contents of the data manager's original paper source table; none without a data
// manager, a table or contents.
yuld::Value originalPaperSourceContents(CQOLYPTDataManagerSystem& system) {
  // The shared pointer is held until the contents have been read, which keeps the data manager
  // alive for that time.
  std::shared_ptr<CQOLYPTDataManager> dataManager = system.dataManager();
  if (!dataManager || !dataManager->originalPaperSource()) return {};
  return dataManager->originalPaperSource()->originalPaperSourceData();
}

// Whether the entry holds, under every key of the query, a number equal to the query's.
bool entryMatches(const yuld::Value& entry, const yuld::Dictionary& query) {
  const yuld::Dictionary* numbers = entry.asDictionary();
  if (numbers == nullptr) return false;
  // Keys that only the entry has are ignored: a query of A=1, B=2 matches an entry A=1, B=2, C=3
  // but not an entry with A=1 alone. An empty query would match every dictionary entry, so the
  // caller has to turn it away first.
  return std::all_of(query.entries().begin(), query.entries().end(), [numbers](const auto& pair) {
    const yuld::Value* number = numbers->find(pair.first);
    // The type test comes before the comparison, so a missing key or a value of another type makes
    // the entry fail to match and is not an error.
    return number != nullptr && number->isNumber() && *number == pair.second;
  });
}

}  // namespace

// ---- 7000

Status CQOLYPGetOriginalPaperSourceData::answerMessage() {
  // The copy serves for reading the request; the answer has to be written through block() again,
  // since a write to the copy would not reach the client.
  const YDMGetOriginalPaperSourceDataBlock fields = *block<YDMGetOriginalPaperSourceDataBlock>();
  const yuld::Value contents = originalPaperSourceContents(*system());
  if (!contents) return YULD_REFUSE("refused: no original paper source table");
  const yuld::Array* entries = contents.asDictionary()->findArray(kPaperPathInfoKey);
  if (entries == nullptr) {
    return YULD_REFUSE("refused: the original paper source table has no %s", kPaperPathInfoKey);
  }
  // The query's keys are looked up without conversion. If the table row changed to another form,
  // the build would stop here instead of the lookups going wrong at run time.
  static_assert(keywordFormOf(kYDMMessageGetOriginalPaperSourceData, "query") ==
                CQOLYPTKeywordForm::Internal);  // keys as the data file writes them
  // The numbers pointer below refers into this value, so it has to stay in scope until the search
  // is over.
  const yuld::Value query = yuld::Value::retaining(fields.query);
  const yuld::Dictionary* numbers = query.asDictionary();
  // No keys match no entry; a value that is no number compares with none.
  if (numbers == nullptr || numbers->empty()) {
    return YULD_REFUSE("refused: query holds no dictionary of numbers");
  }
  // Checking the whole query before the search lets the refusal name the bad value, where the
  // search would only report that no entry matches.
  if (!std::all_of(numbers->entries().begin(), numbers->entries().end(),
                   [](const auto& pair) { return pair.second.isNumber(); })) {
    return YULD_REFUSE("refused: query holds a value other than a number");
  }
  // The first match in the table's order wins, so a query with few keys that fits several entries
  // gets the earliest of them.
  const auto match = std::find_if(entries->begin(), entries->end(), [numbers](const auto& entry) {
    return entryMatches(entry, *numbers);
  });
  if (match == entries->end()) {
    return YULD_REFUSE("refused: no entry of %s matches the query", kPaperPathInfoKey);
  }
  static_assert(keywordFormOf(kYDMMessageGetOriginalPaperSourceData, "originalPaperSourceData") ==
                CQOLYPTKeywordForm::Internal);
  return createCFObject(&block<YDMGetOriginalPaperSourceDataBlock>()->originalPaperSourceData,
                        *match);
}

// ---- 7001

Status CQOLYPGetOriginalPaperSource::answerMessage() {
  const yuld::Value contents = originalPaperSourceContents(*system());
  if (!contents) return YULD_REFUSE("refused: no original paper source table");
  static_assert(keywordFormOf(kYDMMessageGetOriginalPaperSource, "paperPathInfo") ==
                CQOLYPTKeywordForm::Internal);
  // A value that is no list counts as no list.
  yuld::Value list = contents.asDictionary()->get(kPaperPathInfoKey);
  // Unlike message 7000, a missing list is not refused here: the empty value goes on to
  // createCFObject, whose status becomes the answer.
  if (!list.isArray()) list = yuld::Value();
  return createCFObject(&block<YDMGetOriginalPaperSourceBlock>()->paperPathInfo, list);
}

// ---- 8000

Status CQOLYPTGetGroupedMediaData::answerMessage() {
  const YDMGetGroupedMediaDataBlock fields = *block<YDMGetGroupedMediaDataBlock>();
  std::optional<std::string> media;
  if (Status status = stringFromField(fields.media, media); status != kNoErr) return status;
  // A NULL media is refused before the data manager is asked for, so this refusal comes first when
  // both are missing.
  if (!media) return refuseNullField("media");
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  std::optional<std::vector<std::string>> groupedMedia;
  if (Status status = dataManager->groupedMediaWithMedia(*media, nullptr, &groupedMedia);
      status != kNoErr) {
    return status;
  }
  // No list and an empty list stay distinct: the first is passed on as an empty value, the second
  // as an array without items.
  return createCFObject(&block<YDMGetGroupedMediaDataBlock>()->groupedMedia,
                        groupedMedia ? yuld::stringListValue(*groupedMedia) : yuld::Value());
}
