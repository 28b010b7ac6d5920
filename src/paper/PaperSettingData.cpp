/*
 * Turns paper information entries into shared records and reads single fields back with type and
 * range checks. A list becomes records through the dictionary factory, which creates an empty
 * record and attaches a cleaned copy of the entry; one entry that cannot be attached makes the
 * whole list fail. The readers take their field from the held dictionary on each call, so after
 * detach they find no values. Numbers go through one strict parser, whether they arrive as texts
 * or as integer objects.
 */
#include "paper/PaperSettingData.h"

#include <charconv>
#include <limits>

#include "driverdata/NumberText.h"

namespace {

// A whole decimal number of the entry: a text of digits (an optional sign first) or an
// integer number object.
std::optional<std::int64_t> wholeNumber(const yuld::Value& value) {
  if (const yuld::Number* number = value.asNumber()) {
    if (number->isFloat()) return std::nullopt;
    return number->integerValue();
  }
  const std::string* text = value.asString();
  if (!text || text->empty()) return std::nullopt;
  std::int64_t result = 0;
  const char* first = text->data();
  const char* last = first + text->size();
  // from_chars takes a leading minus but no plus sign or blanks, and the test on end refuses
  // leftover characters: "12" gives 12, "12 mm" gives none. A number beyond 64 bits sets the error
  // code and also gives none.
  auto [end, error] = std::from_chars(first, last, result);
  if (error != std::errc() || end != last) return std::nullopt;
  return result;
}

std::optional<std::uint16_t> sizeSteps(const yuld::Value& value) {
  std::optional<std::int64_t> number = wholeNumber(value);
  // Checked before the cast, which would wrap 65536 to 0.
  if (!number || *number < 0 || *number > std::numeric_limits<std::uint16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(*number);
}

}  // namespace

std::shared_ptr<CQOLYPTPaperSettingData> CQOLYPTPaperSettingData::paperSettingDataWithNSDictionary(
    const yuld::Value& entry) {
  auto record = create();
  if (!record || record->attach(entry) != kNoErr) return nullptr;
  return record;
}

std::optional<CQOLYPTPaperSettingData::Records>
CQOLYPTPaperSettingData::paperSettingDatasWithPrinterStatusDataInfo(const yuld::Value& info) {
  const yuld::Dictionary* dictionary = info.asDictionary();
  const yuld::Array* entries = dictionary ? dictionary->findArray("PaperSettingDatas") : nullptr;
  if (!entries) return std::nullopt;
  Records records;
  records.reserve(entries->size());
  for (const yuld::Value& entry : *entries) {
    auto record = paperSettingDataWithNSDictionary(entry);
    if (!record) return std::nullopt;
    records.push_back(std::move(record));
  }
  return records;
}

Status CQOLYPTPaperSettingData::attach(const yuld::Value& entry) {
  if (!entry.isDictionary()) return kParamErr;
  yuld::Value copy = entry.shallowCopy();
  yuld::Dictionary& entries = *copy.asDictionary();
  for (const std::string& key : entries.keys()) {
    // Top-level texts alone are compared with the marker; a list such as "PaperSources" stays as
    // it is, whatever it contains.
    const std::string* text = entries.findString(key);
    if (text && *text == kInvalidDataValue) entries.remove(key);
  }
  return setInfo(std::move(copy));
}

yuld::Value CQOLYPTPaperSettingData::detach() {
  // Taken before setInfo clears the record, or there would be nothing left to return.
  yuld::Value held = info();
  setInfo({});
  return held;
}

std::optional<std::string> CQOLYPTPaperSettingData::text(std::string_view key) const {
  const yuld::Value value = infoEntry(key);
  if (const std::string* text = value.asString()) return *text;
  return std::nullopt;
}

std::optional<std::vector<std::string>> CQOLYPTPaperSettingData::paperSources() const {
  const yuld::Value value = infoEntry("PaperSources");
  const yuld::Array* items = value.asArray();
  if (!items) return std::nullopt;
  std::vector<std::string> sources;
  for (const yuld::Value& item : *items) {
    // Elements that are not texts are skipped, so the result can be shorter than the list. An
    // empty list gives an empty vector, not none.
    if (const std::string* source = item.asString()) sources.push_back(*source);
  }
  return sources;
}

std::int32_t CQOLYPTPaperSettingData::paperState() const {
  std::optional<std::int64_t> state = wholeNumber(infoEntry("PaperState"));
  return state ? yuld::clampToInt32(*state) : 0;
}

bool CQOLYPTPaperSettingData::isUserMedia() const {
  std::optional<std::string> tzr = tzrMedia();
  if (tzr && *tzr != "0") return false;
  std::optional<std::string> number = userMediaNumber();
  return number && *number != "0";
}

Status CQOLYPTPaperSettingData::userDefinedWidth(double& width, double& height) const {
  std::optional<std::string> unit = userDefinedUnit();
  std::optional<std::uint16_t> widthSteps = sizeSteps(infoEntry("UserDefinitionWidth"));
  std::optional<std::uint16_t> heightSteps = sizeSteps(infoEntry("UserDefinitionHeight"));
  if (!unit || !widthSteps || !heightSteps) return kParamErr;
  if (*unit == "Millimeters") {
    // The factor 0.01 makes centimetres of the steps and 2.54 makes inches of those: 2100 steps
    // are 21 cm, about 595.28 points.
    width = *widthSteps * 0.01 / 2.54 * 72.0;
    height = *heightSteps * 0.01 / 2.54 * 72.0;
  } else if (*unit == "Inches") {
    // The step is formed in single precision: 850 steps are 612 points, one step is not 0.72.
    width = static_cast<double>(static_cast<float>(*widthSteps) * 0.01f) * 72.0;
    height = static_cast<double>(static_cast<float>(*heightSteps) * 0.01f) * 72.0;
  } else {
    return kParamErr;
  }
  return kNoErr;
}
