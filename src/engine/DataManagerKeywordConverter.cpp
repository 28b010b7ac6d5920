/*
 * Translates paper keywords between the form the engine stores and the form clients see, for
 * single keywords, lists and keyed data. The public methods only choose a direction and pass the
 * input to a local helper, and those helpers all end in convertedForm, which looks the keyword up
 * in one small table. A keyword without a row passes through unchanged. Inputs are not modified
 * and no state is kept between calls, so the order of calls does not matter.
 */
#include "engine/DataManagerKeywordConverter.h"

#include <array>
#include <utility>

#include "engine/Vocabulary.h"

namespace {

// Holds views and not copies, so both texts must outlive the table, as string literals do.
struct KeywordRow {
  std::string_view internal;
  std::string_view exported;
};

// One row serves both directions, so a new pair needs adding only here. A form should occur once
// in its column, because the search stops at the first match.
constexpr std::array<KeywordRow, 2> kKeywordRows{{
    {kPageSizeKeyword, "YULD_PageSize"},
    {kPageRegionKeyword, "YULD_PageRegion"},
}};

enum class Direction { Export, Internal };

// The other form of keyword, or none when no row names it.
const std::string_view* convertedForm(std::string_view keyword, Direction direction) {
  for (const KeywordRow& row : kKeywordRows) {
    // Only the column for the given direction is compared. Exporting "PageSize" finds
    // "YULD_PageSize", while exporting "YULD_PageSize" finds nothing and leaves it as it is, so a
    // second export changes nothing. The pointer returned refers to the static table and stays
    // valid after the call.
    if (direction == Direction::Export && keyword == row.internal) return &row.exported;
    if (direction == Direction::Internal && keyword == row.exported) return &row.internal;
  }
  return nullptr;
}

std::string convert(std::string_view keyword, Direction direction) {
  const std::string_view* other = convertedForm(keyword, direction);
  return std::string(other != nullptr ? *other : keyword);
}

yuld::Value convert(const yuld::Value& keyword, Direction direction) {
  const std::string* text = keyword.asString();
  if (text == nullptr) return keyword;
  const std::string_view* other = convertedForm(*text, direction);
  return other != nullptr ? yuld::Value::string(*other) : keyword;  // unmatched: same object
}

// Serves both the string vector and the value array; the element type selects the matching convert
// overload. Length, order and duplicates are kept.
template <class List>
List convertList(const List& keywords, Direction direction) {
  List converted;
  converted.reserve(keywords.size());
  for (const auto& keyword : keywords) converted.push_back(convert(keyword, direction));
  return converted;
}

yuld::Dictionary convertKeys(const yuld::Dictionary& printingData, Direction direction) {
  yuld::Dictionary converted;
  for (const auto& [key, value] : printingData.entries()) {
    // Values are passed on untouched; only the key is looked up.
    converted.set(convert(key, direction), value);
  }
  return converted;
}

yuld::Setting convertKeys(const yuld::Setting& printingData, Direction direction) {
  yuld::Setting converted;
  for (const auto& [key, value] : printingData) {
    // Overwrites on purpose, where a plain insert would keep the first. On export, "PageSize" with
    // "A4" followed by "YULD_PageSize" with "A3" leaves one entry, "YULD_PageSize" with "A3".
    converted.insert_or_assign(convert(key, direction), value);
  }
  return converted;
}

}  // namespace

std::string CQOLYPTDataManagerKeywordConverter::exportDataKeyword(std::string_view keyword) {
  return convert(keyword, Direction::Export);
}

std::string CQOLYPTDataManagerKeywordConverter::dataManagerKeyword(std::string_view keyword) {
  return convert(keyword, Direction::Internal);
}

yuld::Value CQOLYPTDataManagerKeywordConverter::exportDataKeyword(const yuld::Value& keyword) {
  return convert(keyword, Direction::Export);
}

yuld::Value CQOLYPTDataManagerKeywordConverter::dataManagerKeyword(const yuld::Value& keyword) {
  return convert(keyword, Direction::Internal);
}

std::vector<std::string> CQOLYPTDataManagerKeywordConverter::exportDataKeywrods(
    const std::vector<std::string>& keywords) {
  return convertList(keywords, Direction::Export);
}

std::vector<std::string> CQOLYPTDataManagerKeywordConverter::dataManagerKeywrords(
    const std::vector<std::string>& keywords) {
  return convertList(keywords, Direction::Internal);
}

yuld::Array CQOLYPTDataManagerKeywordConverter::exportDataKeywrods(const yuld::Array& keywords) {
  return convertList(keywords, Direction::Export);
}

yuld::Array CQOLYPTDataManagerKeywordConverter::dataManagerKeywrords(const yuld::Array& keywords) {
  return convertList(keywords, Direction::Internal);
}

yuld::Dictionary CQOLYPTDataManagerKeywordConverter::exportPrintingData(
    const yuld::Dictionary& printingData) {
  return convertKeys(printingData, Direction::Export);
}

yuld::Dictionary CQOLYPTDataManagerKeywordConverter::dataManagerPrintingData(
    const yuld::Dictionary& printingData) {
  return convertKeys(printingData, Direction::Internal);
}

yuld::Setting CQOLYPTDataManagerKeywordConverter::exportPrintingData(
    const yuld::Setting& printingData) {
  return convertKeys(printingData, Direction::Export);
}

yuld::Setting CQOLYPTDataManagerKeywordConverter::dataManagerPrintingData(
    const yuld::Setting& printingData) {
  return convertKeys(printingData, Direction::Internal);
}
