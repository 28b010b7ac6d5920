/*
 * Translates a status entry's printer codes back into driver choices by searching the driver's own
 * tables in reverse: a row is found by its printer code and gives the driver value. The size and
 * the media are found first, because the paper path rows can depend on both. Codes of size, media
 * and path are compared as decimal text, and most matches count only when the current range offers
 * the choice. The data manager has to be handed over first; without it a lookup answers with the
 * invalid value instead of failing.
 */
#include "paper/DriverDataFromPrinterStatusConverter.h"

#include <charconv>
#include <cstdint>

#include "driverdata/CommandData.h"
#include "driverdata/CommandSpec.h"
#include "driverdata/ConvertTable.h"
#include "driverdata/NumberText.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperDataReader.h"
#include "ppd/MachinePluginType.h"

namespace {

// A table number as the decimal text that entry values are compared with.
std::optional<std::string> decimalText(const yuld::Value& value) {
  std::optional<std::int64_t> number = yuld::integerFromNumber(value);
  if (!number) return std::nullopt;
  return yuld::engine::decimalText(*number);
}

// An entry value that holds a decimal integer as text.
std::optional<std::int64_t> entryInteger(const yuld::Value& value) {
  const std::string* text = value.asString();
  if (!text || text->empty()) return std::nullopt;
  std::int64_t number = 0;
  // The whole text has to be one number: "12" gives 12, while "12a", " 12", "+12" and a number too
  // large for 64 bits give none.
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return number;
}

// The printer-side values of a row, or null when either level is missing. Both callers take null
// as a broken table and give up instead of passing over the row.
const yuld::Dictionary* setParam(const yuld::Dictionary& row) {
  const yuld::Dictionary* convert = row.findDictionary("ConvertParam");
  return convert ? convert->findDictionary("SetParam") : nullptr;
}

// True when the row's parameter is absent or, written in decimal, equals the given value.
bool matchesWhenPresent(const yuld::Dictionary* parameters, std::string_view key,
                        const std::optional<std::string>& given) {
  const yuld::Value* value = parameters ? parameters->find(key) : nullptr;
  if (!value) return true;
  // A condition cannot be met by a value that was not given: without a paper size, a row that
  // names a PaperSizeID does not match, while a row without one still does.
  return given && decimalText(*value) == *given;
}

}  // namespace

// Without a plug-in or a printer category the answer is false, so the media is not replaced by its
// group and the path gives a single paper source.
bool CQOLYPTDriverDataFromPrinterStatusConverter::isLargeFormatPrinter() const {
  if (!mDataManagerP || !mDataManagerP->machinePluginType()) return false;
  std::optional<std::string> category =
      mDataManagerP->machinePluginType()->valueStringForKeyword(kPrinterCategoryKeyword);
  return category && (category->starts_with("LFP") || category->starts_with("Arcline"));
}

// A keyword without a range offers no choice, so the answer is false. The paper path walk wants
// the opposite for a missing range, which is why it looks for the range itself before asking here.
bool CQOLYPTDriverDataFromPrinterStatusConverter::isAvailable(const std::string& keyword,
                                                              const std::string& choice) const {
  if (!mDataManagerP) return false;
  auto range = mDataManagerP->nsDataRangeForKeyword(keyword);
  return range && range->isAvailableDataValue(choice);
}

Status CQOLYPTDriverDataFromPrinterStatusConverter::getDriverDataFromPrinterStatusData(
    const yuld::Value& entry, yuld::Value& driverData) const {
  const yuld::Dictionary* fields = entry.asDictionary();
  if (!fields) return YULD_REFUSE("refused: a printer status paper entry is not a dictionary");
  yuld::Value result = yuld::Value::dictionary();
  yuld::Dictionary& values = *result.asDictionary();

  std::optional<std::string> size;
  if (const std::string* printerSize = fields->findString("PaperSize")) {
    size = paperSize(*printerSize);
    values.set(kSizeKeyword, yuld::Value::string(*size));
  }

  std::optional<std::string> driverMedia;
  const yuld::Value tzr = fields->get("TZRMediaID");
  std::optional<std::int64_t> tzrNumber = entryInteger(tzr);
  // A TZRMediaID of "0", or one that is no integer, counts as not given and leaves the choice to
  // Media. A usable one decides alone: when the table does not know it, the unknown TZR media is
  // used and Media is not read.
  if (tzrNumber && *tzrNumber != 0) {
    // The number was read from a text, so asString cannot be null here.
    driverMedia = media(*tzr.asString(), "TZRMediaID");
    if (*driverMedia == kInvalidDataValue) driverMedia = std::string(kUnknownTZRMedia);
  } else if (const std::string* printerMedia = fields->findString("Media")) {
    driverMedia = media(*printerMedia, "Media");
  }
  if (!driverMedia) {
    return YULD_REFUSE(
        "refused: a printer status paper entry has neither a TZRMediaID nor a Media");
  }
  values.set(kMediaKeyword, yuld::Value::string(*driverMedia));

  const std::string* pathM1 = fields->findString("PaperPath_m1");
  const std::string* pathM2 = fields->findString("PaperPath_m2");
  // Both halves are needed to find a row. With only one of them the result carries no feed source
  // at all, not even the invalid value.
  if (pathM1 && pathM2) {
    yuld::Value path = paperPathDictionary(*pathM1, *pathM2, size, driverMedia);
    for (const auto& [key, value] : path.asDictionary()->entries()) values.set(key, value);
  }

  if (const yuld::Value* local = fields->find("LocalMedia")) {
    values.set("LocalMedia", yuld::Value::string(localMedia(*local)));
  }
  // Handed over only at the end, so a refused entry leaves the caller's value as it was.
  driverData = std::move(result);
  return kNoErr;
}

std::string CQOLYPTDriverDataFromPrinterStatusConverter::paperSize(
    const std::string& printerPaperSize) const {
  if (!mDataManagerP || !mDataManagerP->commandData()) return std::string(kInvalidDataValue);
  auto table = mDataManagerP->commandData()->commandDataSettingForKey("PaperSize");
  const yuld::Dictionary* sizes = table ? table->commandDataInfo().asDictionary() : nullptr;
  if (!sizes) return std::string(kInvalidDataValue);
  for (const auto& [sizeCode, printerCode] : sizes->entries()) {
    // A table code that is no number gives none, which differs from every text, so its row is
    // passed over.
    if (decimalText(printerCode) != printerPaperSize) continue;
    // Several sizes may carry the same printer code, so an unavailable match does not end the
    // search. The custom size is accepted without asking the range.
    if (sizeCode == kCustomSizeCode || isAvailable(kSizeKeyword, sizeCode)) return sizeCode;
  }
  return std::string(kInvalidDataValue);
}

// Takes the first available match with an ID up to 1899, else the first one above it. If the
// matches come as 2000, 150, 2100, the answer is 150; with only 2000 and 2100 it is 2000.
std::string CQOLYPTDriverDataFromPrinterStatusConverter::media(
    const std::string& printerMedia, std::string_view commandDataSettingKey) const {
  // Ordinary media IDs end here; above it lie the TZR media.
  constexpr std::int64_t kLastOrdinaryMedia = 1899;
  if (!mDataManagerP || !mDataManagerP->commandData()) return std::string(kInvalidDataValue);
  auto table = mDataManagerP->commandData()->commandDataSettingForKey(commandDataSettingKey);
  const yuld::Dictionary* medias = table ? table->commandDataInfo().asDictionary() : nullptr;
  if (!medias) return std::string(kInvalidDataValue);
  std::optional<std::string> answer;
  std::optional<std::string> firstAbove;
  for (const auto& [mediaID, codes] : medias->entries()) {
    const yuld::Dictionary* byKind = codes.asDictionary();
    const yuld::Value* code = byKind ? byKind->find(kAnyPaperSizeKey) : nullptr;
    // A media without a code for any paper size ends the whole lookup as invalid, even after a
    // match above 1899 was noted. A code that merely differs only passes over its row.
    if (!code) return std::string(kInvalidDataValue);
    if (decimalText(*code) != printerMedia || !isAvailable(kMediaKeyword, mediaID)) continue;
    if (yuld::leadingInteger(mediaID) <= kLastOrdinaryMedia) {
      answer = mediaID;
      break;
    }
    if (!firstAbove) firstAbove = mediaID;
  }
  if (!answer) answer = firstAbove;
  if (!answer) return std::string(kInvalidDataValue);
  // Large-format printers answer with the media's group. When no group is found the media itself
  // is the answer.
  if (isLargeFormatPrinter()) {
    std::optional<std::string> group;
    if (mDataManagerP->groupedMediaWithMedia(*answer, &group, nullptr) == kNoErr && group) {
      return *group;
    }
  }
  return *answer;
}

// Walks the rows in table order and accepts one when both path values match, its media and size
// conditions hold and the sources it names are available. Other printers stop at the first
// accepted row. A large-format printer goes on to gather paper sources, and each further accepted
// row sets the feed source again.
yuld::Value CQOLYPTDriverDataFromPrinterStatusConverter::paperPathDictionary(
    const std::string& paperPathm1, const std::string& paperPathm2,
    const std::optional<std::string>& paperSize, const std::optional<std::string>& media) const {
  yuld::Value result = yuld::Value::dictionary();
  yuld::Dictionary& values = *result.asDictionary();
  const bool largeFormat = isLargeFormatPrinter();
  // Without a range for its keyword, a source named in a row neither rules the row out nor reaches
  // the result.
  const bool hasFeedRange =
      mDataManagerP && mDataManagerP->nsDataRangeForKeyword(kFeedSourceKeyword);
  const bool hasSourceRange =
      mDataManagerP && mDataManagerP->nsDataRangeForKeyword(kPaperSourceKeyword);
  yuld::Array sources;
  bool failed = false;

  yuld::Value rows;
  if (mDataManagerP && mDataManagerP->commandSpec()) {
    if (auto spec = mDataManagerP->commandSpec()->commandSpecSettingForKey("PaperPath")) {
      rows = spec->convertTable();
    }
  }
  if (const yuld::Array* table = rows.asArray()) {
    for (const yuld::Value& rowValue : *table) {
      const yuld::Dictionary* row = rowValue.asDictionary();
      const yuld::Dictionary* set = row ? setParam(*row) : nullptr;
      if (!set) {
        failed = true;
        break;
      }
      const yuld::Value* m1 = set->find("Command_PPm1Value");
      const yuld::Value* m2 = set->find("Command_PPm2Value");
      if (!m1 || !m2 || decimalText(*m1) != paperPathm1 || decimalText(*m2) != paperPathm2) {
        continue;
      }
      const yuld::Dictionary* matching = row->findDictionary("MatchingParam");
      if (!matchesWhenPresent(matching, "MediaID", media) ||
          !matchesWhenPresent(matching, "PaperSizeID", paperSize)) {
        continue;
      }
      const yuld::Value* feed = matching ? matching->find("FeedSourceID") : nullptr;
      const yuld::Value* source = matching ? matching->find("PaperSourceID") : nullptr;
      std::optional<std::string> feedText = feed ? decimalText(*feed) : std::nullopt;
      std::optional<std::string> sourceText = source ? decimalText(*source) : std::nullopt;
      // The feed source is kept only once the row's paper source has passed as well.
      if (feed && hasFeedRange && !(feedText && isAvailable(kFeedSourceKeyword, *feedText))) {
        continue;
      }
      if (source && hasSourceRange &&
          !(sourceText && isAvailable(kPaperSourceKeyword, *sourceText))) {
        continue;
      }
      // The checks above let a row through only when its feed source was readable, so feedText
      // holds a value; the same goes for sourceText below.
      if (feed && hasFeedRange) values.set(kFeedSourceKeyword, yuld::Value::string(*feedText));
      const bool sourceUsable = source && hasSourceRange;
      if (!largeFormat) {
        if (sourceUsable) values.set(kPaperSourceKeyword, yuld::Value::string(*sourceText));
        // The first accepted row settles the path here, even when it gave no value.
        break;
      }
      if (sourceUsable) {
        sources.push_back(yuld::Value::string(*sourceText));
      } else if (mRowWithoutPaperSource == RowWithoutPaperSource::EndsWalk) {
        break;
      }
    }
  } else {
    failed = true;
  }
  if (largeFormat && !sources.empty()) values.set("PaperSources", yuld::Value::array(sources));
  // A broken row or a missing table replaces any feed source found so far with the invalid value,
  // but paper sources already gathered stay. An accepted row that gave nothing also ends up here,
  // because the dictionary is still empty.
  if (failed || values.empty()) {
    values.set(kFeedSourceKeyword, yuld::Value::string(kInvalidDataValue));
  }
  return result;
}

std::string CQOLYPTDriverDataFromPrinterStatusConverter::localMedia(
    const yuld::Value& printerLocalMedia) const {
  if (!mDataManagerP || !mDataManagerP->convertTable()) return std::string(kInvalidDataValue);
  auto table = mDataManagerP->convertTable()->convertTableSettingForKey("PrintingMode");
  yuld::Value rows = table ? table->convertTable() : yuld::Value();
  const yuld::Array* list = rows.asArray();
  if (!list) return std::string(kInvalidDataValue);
  for (const yuld::Value& rowValue : *list) {
    const yuld::Dictionary* row = rowValue.asDictionary();
    const yuld::Dictionary* set = row ? setParam(*row) : nullptr;
    if (!set) return std::string(kInvalidDataValue);
    const yuld::Value* custom = set->find("CustomMediaID");
    // Compared as the value itself, without the decimal text used for the other codes.
    if (!custom || !(*custom == printerLocalMedia)) continue;
    const yuld::Dictionary* matching = row->findDictionary("MatchingParam");
    const yuld::Value* mediaID = matching ? matching->find("MediaID") : nullptr;
    std::optional<std::string> text = mediaID ? decimalText(*mediaID) : std::nullopt;
    // The first row with this custom media decides. If it has no numeric MediaID the answer is
    // invalid and later rows are not tried; the media found is not checked against the range.
    return text ? *text : std::string(kInvalidDataValue);
  }
  return std::string(kInvalidDataValue);
}
