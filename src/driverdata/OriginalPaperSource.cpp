/*
 * Translates a chosen paper source, paired with a feed source or a borderless state, into the
 * values that a matching entry of the "PaperPathInfo" array holds. Both kinds of lookup, the one
 * that answers a text and the one that answers a dictionary, go through matchingEntry and differ
 * in what they make of a miss. Callers either fix the form of the table by the method they choose,
 * or pass a value reader and let currentForm work it out. The table has to be loaded before a
 * lookup can match.
 */
#include "driverdata/OriginalPaperSource.h"

#include "driverdata/DataFolder.h"
#include "driverdata/NumberText.h"
#include "engine/Vocabulary.h"

namespace {

constexpr std::string_view kOriginalPaperSource = "YULD_OrgnPSrc";
constexpr std::string_view kOriginalFeedSource = "YULD_OrgnFdSo";
constexpr std::string_view kOriginalBorderless = "YULD_OrgnBdls";

// A missing key and a value that is not a number both read as 0, so a number stored as text in the
// table counts as 0 too.
std::int64_t entryNumber(const yuld::Dictionary& entry, std::string_view key) {
  return yuld::integerFromNumber(entry.get(key)).value_or(0);
}

// A choice given as text is the integer at its start; one not given is `absent`.
std::int64_t inputNumber(const std::optional<std::string>& text, std::int64_t absent) {
  return text ? yuld::leadingInteger(*text) : absent;
}

}  // namespace

Status CQOLYPTOriginalPaperSource::loadOriginalPaperSource(
    const std::optional<std::string>& machineBundleName,
    const std::optional<std::string>& driverBasePath) {
  return yuld::loadDataFolderResource(*this, driverBasePath, yuld::kMachineSubfolder,
                                      machineBundleName, "OriginalPaperSource", "xml", true);
}

const yuld::Array* CQOLYPTOriginalPaperSource::entries() const {
  yuld::Value list = dictionaryEntry("PaperPathInfo");
  // The array lives in the held tree, which outlives this handle.
  return list.asArray();
}

const yuld::Dictionary* CQOLYPTOriginalPaperSource::matchingEntry(
    Form form, const std::optional<std::string>& paperSource,
    const std::optional<std::string>& second) const {
  const yuld::Array* list = entries();
  // No array counts as no match, so callers treat a missing table like an unknown source.
  if (!list) return nullptr;
  // The defaults differ: a paper source not given is looked up as 0, while a second value not
  // given becomes -1.
  const std::int64_t source = inputNumber(paperSource, 0);
  const std::int64_t other = inputNumber(second, -1);
  for (const yuld::Value& item : *list) {
    const yuld::Dictionary* entry = item.asDictionary();
    // Items that are not dictionaries are skipped, so one bad item does not end the search.
    if (!entry || entryNumber(*entry, kPaperSourceKeyword) != source) continue;
    if (form == Form::FeedSource) {
      std::int64_t feed = entryNumber(*entry, kFeedSourceKeyword);
      // A feed source of -1 in the table fits every input. The first fit wins, so such an entry
      // hides later ones for the same paper source, and specific entries must come before it.
      if (feed == -1 || feed == other) return entry;
    } else if (entryNumber(*entry, kBorderlessKeyword) == other) {
      return entry;
    }
  }
  return nullptr;
}

std::optional<std::string> CQOLYPTOriginalPaperSource::originalPaperSource(
    Form form, const std::optional<std::string>& paperSource,
    const std::optional<std::string>& second) const {
  const yuld::Dictionary* entry = matchingEntry(form, paperSource, second);
  // Without a match the input passes through unchanged, none included. With an entry of source 4,
  // feed -1 and original 7, "4" becomes "7" and "5" stays "5".
  if (!entry) return paperSource;
  if (!entry->contains(kOriginalPaperSource)) return std::nullopt;
  return std::to_string(entryNumber(*entry, kOriginalPaperSource));
}

yuld::Value CQOLYPTOriginalPaperSource::originalPaperSourceInfo(
    Form form, const std::optional<std::string>& paperSource,
    const std::optional<std::string>& second) const {
  const yuld::Dictionary* entry = matchingEntry(form, paperSource, second);
  // An empty value means that no entry matched; an empty dictionary, returned below, means that
  // one matched but names no original source.
  if (!entry) return {};
  yuld::Value info = yuld::Value::dictionary();
  if (!entry->contains(kOriginalPaperSource)) return info;
  // Points into info, so what is set through it is part of the returned value.
  yuld::Dictionary* result = info.asDictionary();
  result->set(kOriginalPaperSource,
              yuld::Value::string(std::to_string(entryNumber(*entry, kOriginalPaperSource))));
  std::string_view secondKey = form == Form::FeedSource ? kOriginalFeedSource : kOriginalBorderless;
  std::int64_t secondValue = entryNumber(*entry, secondKey);
  // Only -1 leaves the second value out. An entry without the key reads as 0 and is written as
  // "0".
  if (secondValue != -1) result->set(secondKey, yuld::Value::string(std::to_string(secondValue)));
  return info;
}

CQOLYPTOriginalPaperSource::Form CQOLYPTOriginalPaperSource::currentForm() const {
  const yuld::Array* list = entries();
  if (list && !list->empty()) {
    // The first entry alone decides the form for the whole table, so entries of both forms must
    // not be mixed. An absent or empty table, or a first item that is not a dictionary, counts as
    // the feed source form.
    const yuld::Dictionary* first = list->front().asDictionary();
    if (first && first->contains(kBorderlessKeyword)) return Form::Borderless;
  }
  return Form::FeedSource;
}

std::optional<std::string> CQOLYPTOriginalPaperSource::originalPaperSource(
    const std::optional<std::string>& paperSource,
    const std::optional<std::string>& feedSource) const {
  return originalPaperSource(Form::FeedSource, paperSource, feedSource);
}

std::optional<std::string> CQOLYPTOriginalPaperSource::originalPaperSourceBorderlessState(
    const std::optional<std::string>& paperSource,
    const std::optional<std::string>& borderlessState) const {
  return originalPaperSource(Form::Borderless, paperSource, borderlessState);
}

std::optional<std::string> CQOLYPTOriginalPaperSource::originalPaperSource(
    const CQOLYPTDataValueReader& values) const {
  // The form must be known first, because it selects which current value is read as the second
  // one.
  Form form = currentForm();
  return originalPaperSource(
      form, values.dataValueForKeyword(kPaperSourceKeyword),
      values.dataValueForKeyword(form == Form::Borderless ? kBorderlessKeyword
                                                          : kFeedSourceKeyword));
}

yuld::Value CQOLYPTOriginalPaperSource::originalPaperSourceInfo(
    const std::optional<std::string>& paperSource,
    const std::optional<std::string>& feedSource) const {
  return originalPaperSourceInfo(Form::FeedSource, paperSource, feedSource);
}

yuld::Value CQOLYPTOriginalPaperSource::originalPaperSourceInfoBorderlessState(
    const std::optional<std::string>& paperSource,
    const std::optional<std::string>& borderlessState) const {
  return originalPaperSourceInfo(Form::Borderless, paperSource, borderlessState);
}

yuld::Value CQOLYPTOriginalPaperSource::originalPaperSourceInfo(
    const CQOLYPTDataValueReader& values) const {
  Form form = currentForm();
  return originalPaperSourceInfo(
      form, values.dataValueForKeyword(kPaperSourceKeyword),
      values.dataValueForKeyword(form == Form::Borderless ? kBorderlessKeyword
                                                          : kFeedSourceKeyword));
}
