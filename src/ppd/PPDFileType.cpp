/*
 * Turns an open libcups PPD record into UTF-8 records, an index of its attribute lines and the
 * managers built on them. A set operation opens or borrows the record, takes its contents, chooses
 * a language among those the PPD lists and then builds managers, either in this source or in a
 * companion source that reads the PPD in that language. While a companion is set, the manager
 * accessors answer from it. Records and index point into the libcups record, so they are dropped
 * before it is closed or replaced.
 */
#include "ppd/PPDFileType.h"

#include <cups/cups.h>
#include <cups/language.h>
#include <cups/ppd.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/Vocabulary.h"
#include "os/File.h"
#include "os/Locale.h"
#include "os/PlatformRelease.h"
#include "os/PrintManager.h"
#include "os/Text.h"
#include "os/Trace.h"
#include "os/Value.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDGroup.h"
#include "ppd/PPDICCProfileAttributeManager.h"
#include "ppd/PPDLanguageChoice.h"
#include "ppd/PPDLanguageEnvironment.h"
#include "ppd/PPDOpening.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPageSize.h"
#include "ppd/PPDPageSizeManager.h"
#include "ppd/PPDReadingStore.h"
#include "ppd/PPDText.h"
#include "ppd/PPDUIConstraint.h"
#include "ppd/PPDUIConstraintManager.h"
#include "ppd/PPDValueConvertAttribute.h"

namespace {

// A libcups text field as it stands, without copying it.
std::string_view field(const char* text) {
  // A string_view must not be built from a null pointer, so an absent text becomes an empty view.
  return text ? std::string_view(text) : std::string_view();
}

// A text of one of libcups's fixed fields as it stands, with whether it is ASCII throughout:
// most keywords and choice names are. The field is read eight bytes at a time, up to the
// word that holds its end.
template <std::size_t N>
std::string_view asciiField(const char (&text)[N], bool& isASCII) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::uint64_t bits = 0;
  std::size_t length = 0;
  // The word scan needs the first character in the lowest byte of the word, which holds on
  // little-endian machines; others take the byte loop below.
  if constexpr (std::endian::native == std::endian::little) {
    // Only words that lie wholly inside the array are loaded, so a field without a terminator is
    // not read past its N bytes.
    for (; length + sizeof bits <= N; length += sizeof bits) {
      std::uint64_t word;
      std::memcpy(&word, text + length, sizeof word);
      // The lowest byte flagged here is the first zero byte of the word.
      if (const std::uint64_t zeros = (word - kOnes) & ~word & kHighBits) {
        // Each flagged byte has its top bit set, so the division gives the byte's index. For "A4"
        // and its terminator the zero is byte 2, the flag is bit 23, and 23 / 8 = 2 characters
        // come before the end.
        const auto before = static_cast<unsigned>(std::countr_zero(zeros)) / 8;
        // What follows the terminator is leftover and must not count against ASCII, so the word is
        // cut to the bytes before it: for 2 bytes the shift is 64 - 16 = 48, which leaves the low
        // 16 bits. Zero bytes are skipped because a shift by 64 is undefined.
        if (before > 0) bits |= word & (~std::uint64_t{0} >> (64 - 8 * before));
        isASCII = (bits & kHighBits) == 0;
        return std::string_view(text, length + before);
      }
      bits |= word;
    }
  }
  // Takes the bytes left when N is no multiple of eight, or the whole field where the word scan
  // does not run. Without a terminator the length ends at N.
  for (; length < N && text[length] != '\0'; ++length) {
    bits |= static_cast<unsigned char>(text[length]);
  }
  isASCII = (bits & kHighBits) == 0;
  return std::string_view(text, length);
}

}  // namespace

CQOLYPTPPDFileType::CQOLYPTPPDFileType(ConstructionKey) {}
CQOLYPTPPDFileType::~CQOLYPTPPDFileType() { cleanUpClass(); }

// Failure has one form for callers: a failed initializeClass and an exception both come back as
// null.
std::shared_ptr<CQOLYPTPPDFileType> CQOLYPTPPDFileType::create() {
  try {
    auto source = std::make_shared<CQOLYPTPPDFileType>(ConstructionKey{});
    if (source->initializeClass() != kNoErr) return nullptr;
    return source;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::create");
    return nullptr;
  }
}

namespace {

// Runs a set operation on a new source; none when either fails.
template <class SetOperation>
std::shared_ptr<CQOLYPTPPDFileType> createAndSet(SetOperation set) {
  auto source = CQOLYPTPPDFileType::create();
  // When set fails, the source is dropped here and its destructor closes a record it opened. A
  // record borrowed from the caller stays open.
  if (!source || set(*source) != kNoErr) return nullptr;
  return source;
}

// Fills in the analyzer and the language code; the other fields keep the defaults of
// PPDSourceSystemInfo.
PPDSourceSystemInfo systemWithAnalyzer(
    std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer,
    const std::optional<std::string>& languageCode = std::nullopt) {
  PPDSourceSystemInfo system;
  system.attributeAnalyzeManager = std::move(analyzer);
  system.specifyLanguageCode = languageCode;
  return system;
}

}  // namespace

std::shared_ptr<CQOLYPTPPDFileType> CQOLYPTPPDFileType::createWithPPDFileType(
    ppd_file_s* ppd, const PPDSourceSystemInfo& system) {
  return createAndSet(
      [&](CQOLYPTPPDFileType& source) { return source.setPPDFileType(ppd, system); });
}

std::shared_ptr<CQOLYPTPPDFileType> CQOLYPTPPDFileType::createWithPPDFilePath(
    const std::string& path, const std::optional<std::string>& language,
    const PPDSourceSystemInfo& system) {
  return createAndSet(
      [&](CQOLYPTPPDFileType& source) { return source.setPPDFilePath(path, language, system); });
}

std::shared_ptr<CQOLYPTPPDFileType> CQOLYPTPPDFileType::createWithPPDFilePath(
    const std::string& path, const PPDSourceSystemInfo& system) {
  return createAndSet(
      [&](CQOLYPTPPDFileType& source) { return source.setPPDFilePath(path, system); });
}

std::shared_ptr<CQOLYPTPPDFileType> CQOLYPTPPDFileType::createWithPPDFileName(
    const std::string& queueName, const PPDSourceSystemInfo& system) {
  return createAndSet(
      [&](CQOLYPTPPDFileType& source) { return source.setPPDFileName(queueName, system); });
}

std::shared_ptr<CQOLYPTPPDFileType> CQOLYPTPPDFileType::createWithPPDFilePath(
    const std::string& path, const std::optional<std::string>& language,
    std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer) {
  // The language here is the one to open the file in. It does not become specifyLanguageCode,
  // which stays unset in this system info.
  return createWithPPDFilePath(path, language, systemWithAnalyzer(std::move(analyzer)));
}

std::shared_ptr<CQOLYPTPPDFileType> CQOLYPTPPDFileType::createWithPPDFileType(
    ppd_file_s* ppd, const std::optional<std::string>& language,
    std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer) {
  // The record is open already, so the language goes in as specifyLanguageCode, the candidate that
  // setupLauguage matches against the languages the PPD lists.
  return createWithPPDFileType(ppd, systemWithAnalyzer(std::move(analyzer), language));
}

namespace {

// Platform releases from which the rules below hold.
constexpr double kLocalizedCompanionRelease = 1187.0;
constexpr double kModernLanguageRelease = 949.0;

// Asked by setPPDFileType and setPPDFilePath before they let a second source, read in the chosen
// language, take over the managers.
bool wantsLocalizedCompanion() { return yuld::platformRelease() >= kLocalizedCompanionRelease; }

}  // namespace

Status CQOLYPTPPDFileType::initializeClass() {
  if (Status status = CQOLYPTAttributeDataType::initializeClass(); status != kNoErr) return status;
  mPPDFileTypeP = nullptr;
  mIsOwner = false;
  return kNoErr;
}

void CQOLYPTPPDFileType::cleanUpClass() {
  // The option model points into the records: release it before the records go.
  mPPDICCProfileAttributeManagerP.reset();
  mPPDOptionManagerP.reset();
  mPPDPageSizeManagerP.reset();
  mPPDUIConstraintManagerP.reset();
  closePPD();
}

Status CQOLYPTPPDFileType::openPPD(const std::string& path) {
  return replaceOpenPPD([&path] { return yuld::openPPDFile(path); });
}

Status CQOLYPTPPDFileType::openPPDWithFile(std::FILE* file) {
  // A null stream counts as a failed open and ends as kParamErr. ppdOpen reads the stream without
  // closing it, so closing stays with the caller.
  return replaceOpenPPD([file] { return file ? ppdOpen(file) : nullptr; });
}

Status CQOLYPTPPDFileType::replaceOpenPPD(const std::function<ppd_file_s*()>& open) {
  try {
    // The old record goes before the new one is opened, so a failed open leaves the source without
    // a PPD instead of on its former one.
    closePPD();
    ppd_file_t* ppd = open();
    if (!ppd) return kParamErr;
    mPPDFileTypeP = ppd;
    // Ownership is noted before takeRecords runs: if that throws, closePPD in the handler then
    // knows that the new record is its to release.
    mIsOwner = true;
    takeRecords();
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::replaceOpenPPD");
    closePPD();
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::closePPD() {
  // Must come first: the attribute list, the index keys and the marks all point into the record
  // that is released below.
  forgetRecords();
  // A reading from the store goes back to the store. replaceOpenPPD sets mIsOwner for such a
  // reading too, so this case has to be tested before the ppdClose branch. A borrowed record meets
  // neither case and is merely let go.
  if (mReading) {
    yuld::PPDReadingStore::shared().giveBack(std::move(mReading));
  } else if (mPPDFileTypeP && mIsOwner) {
    ppdClose(mPPDFileTypeP);
  }
  mPPDFileTypeP = nullptr;
  mIsOwner = false;
  return kNoErr;
}

namespace {

// Copies the fixed fields of libcups into the records of one source. It refers to the encoding
// string instead of copying it, and each choice record is given that string's address, so the
// string must outlast reader and records.
struct RecordReader {
  const std::string& encoding;

  // Keywords and choice names, as the file holds them.
  template <std::size_t N>
  std::string text(const char (&bytes)[N]) const {
    bool isASCII = false;
    const std::string_view view = asciiField(bytes, isASCII);
    // Plain ASCII reads the same in UTF-8, so the conversion is spared for such fields.
    return isASCII ? std::string(view) : ppdTextToUTF8(view, encoding);
  }
  // Option, choice and group texts, which libcups has converted already.
  template <std::size_t N>
  static std::string convertedText(const char (&bytes)[N]) {
    bool isASCII = false;
    const std::string_view view = asciiField(bytes, isASCII);
    return isASCII ? std::string(view) : ppdConvertedTextToUTF8(view);
  }

  // Filled in place: each choice points at its option's keyword, so no record moves once
  // it is made.
  void option(ppd_option_t& option, PPDOptionRecord& record) const {
    record.keyword = text(option.keyword);
    record.defaultChoice = text(option.defchoice);
    record.text = convertedText(option.text);
    record.order = option.order;
    // A negative count is taken as zero; cast to size_t as it is, it would ask for an enormous
    // block.
    record.choices.reserve(static_cast<std::size_t>(std::max(option.num_choices, 0)));
    for (int i = 0; i < option.num_choices; ++i) {
      ppd_choice_t& choice = option.choices[i];
      // The last argument is the address of libcups's own mark, not a copy of its value. That is
      // why choice must be a reference to the array element and not a local copy.
      record.choices.push_back(PPDChoiceRecord{text(choice.choice), convertedText(choice.text),
                                               choice.code, &encoding, &record.keyword,
                                               &choice.marked});
    }
  }

  void group(ppd_group_t& group, PPDGroupRecord& record) const {
    record.name = text(group.name);
    record.text = convertedText(group.text);
    // Given its full size before any option is filled. Growing the vector later would move the
    // options and leave their choices pointing at keywords that are gone.
    record.options.resize(static_cast<std::size_t>(std::max(group.num_options, 0)));
    for (std::size_t i = 0; i < record.options.size(); ++i) {
      option(group.options[i], record.options[i]);
    }
    record.subGroups.resize(static_cast<std::size_t>(std::max(group.num_subgroups, 0)));
    for (std::size_t i = 0; i < record.subGroups.size(); ++i) {
      // Subgroups are read by the same method, to whatever depth the record nests them.
      this->group(group.subgroups[i], record.subGroups[i]);
    }
  }
};

}  // namespace

// Builds from the open record all that the lookups read. The order matters: the encoding comes
// first because the conversions need it, the attribute list comes before its index, and the groups
// come before the constraints are matched with them.
void CQOLYPTPPDFileType::takeRecords() {
  forgetRecords();
  ppd_file_t* ppd = mPPDFileTypeP;
  if (!ppd) return;
  // Attribute lines in file order, read from the record's array: no shared cursor moves.
  for (int i = 0; i < ppd->num_attrs; ++i) {
    // The raw lines are searched because the index does not exist yet. The first LanguageEncoding
    // line that has a value wins; without one the encoding stays empty.
    if (ppd->attrs[i] && std::string_view(ppd->attrs[i]->name) == "LanguageEncoding" &&
        ppd->attrs[i]->value) {
      mLanguageEncoding = ppd->attrs[i]->value;
      break;
    }
  }
  const RecordReader reader{mLanguageEncoding};
  mAttributes.reserve(static_cast<std::size_t>(std::max(ppd->num_attrs, 0)));
  for (int i = 0; i < ppd->num_attrs; ++i) {
    // Null entries are left out, so a position counts the kept lines and can differ from libcups's
    // own index: of the entries a, null, b, the last gets position 1, not 2.
    if (ppd->attrs[i]) mAttributes.push_back(ppd->attrs[i]);
  }
  indexAttributeLines();
  // One empty slot for each line; attributeRecordAtPosition fills a slot when its line is first
  // asked for.
  mAttributeRecords.resize(mAttributes.size());
  mGroups.resize(static_cast<std::size_t>(std::max(ppd->num_groups, 0)));
  mPageSizes.reserve(static_cast<std::size_t>(std::max(ppd->num_sizes, 0)));
  mConstraints.reserve(static_cast<std::size_t>(std::max(ppd->num_consts, 0)));
  for (std::size_t i = 0; i < mGroups.size(); ++i) reader.group(ppd->groups[i], mGroups[i]);
  for (int i = 0; i < ppd->num_sizes; ++i) {
    ppd_size_t& size = ppd->sizes[i];
    // As with choices, the mark is passed by address, so size has to refer to the element in
    // libcups's array.
    mPageSizes.push_back(PPDSizeRecord{reader.text(size.name), &size.marked, size.width,
                                       size.length, size.left, size.bottom, size.right, size.top});
  }
  for (int i = 0; i < ppd->num_consts; ++i) {
    const ppd_const_t& constraint = ppd->consts[i];
    PPDConstraintRecord& record = mConstraints.emplace_back();
    using Field = char[PPD_MAX_NAME];
    // The two arrays pair source and target by place, so both must keep the same order of option
    // and choice.
    const Field* const texts[] = {&constraint.option1, &constraint.choice1, &constraint.option2,
                                  &constraint.choice2};
    std::string_view* const fields[] = {&record.option1, &record.choice1, &record.option2,
                                        &record.choice2};
    for (std::size_t k = 0; k < std::size(fields); ++k) {
      bool isASCII = false;
      const std::string_view bytes = asciiField(*texts[k], isASCII);
      // Text that is valid UTF-8 is viewed where it lies in the libcups record. Only other bytes
      // are converted, into a copy the constraint owns.
      if (isASCII || yuld::isValidUTF8(bytes)) {
        *fields[k] = bytes;
        continue;
      }
      // The copies live on the heap behind a pointer, so a view of them survives a move of the
      // record. Strings held directly in the record would not allow that, since a short string
      // carries its characters inside itself.
      if (!record.converted) record.converted = std::make_unique<std::array<std::string, 4>>();
      (*record.converted)[k] = reader.text(*texts[k]);
      *fields[k] = (*record.converted)[k];
    }
  }
  // Runs last because it takes the finished constraints together with the finished groups.
  matchConstraintChoices(mConstraints, mGroups);
}

// Groups line positions by keyword in one flat array. For lines with the keywords A, B, A the
// counts are 2 and 1; if the map yields A first, A starts at 0 and B at 2, and the array becomes
// 0, 2, 1. Each keyword then owns one run, which attributePositions hands out as a span.
void CQOLYPTPPDFileType::indexAttributeLines() {
  // Each line's keyword is counted first, then every keyword is given its place, so that
  // all positions lie in one array.
  std::vector<KeywordLines*> lineKeywords;
  lineKeywords.reserve(mAttributes.size());
  // Room for the case that every line has its own keyword, so the map need not grow while
  // lineKeywords collects pointers into it.
  mAttributeIndex.reserve(mAttributes.size());
  std::string_view lastKeyword;
  KeywordLines* lastLines = nullptr;
  for (const ppd_attr_t* attr : mAttributes) {
    // The key lies in the record, which stays open as long as the index. Lines of one
    // keyword often follow each other.
    const std::string_view keyword(attr->name);
    // A repeat of the last keyword skips the map lookup. The comparison is exact, so a name that
    // differs only in case just costs one more lookup.
    if (lastLines == nullptr || keyword != lastKeyword) {
      lastLines = &mAttributeIndex[keyword];
      lastKeyword = keyword;
    }
    ++lastLines->count;
    lineKeywords.push_back(lastLines);
  }
  std::size_t next = 0;
  for (auto& [keyword, lines] : mAttributeIndex) {
    lines.first = next;
    next += lines.count;
    // The count is set back to zero to serve as the fill cursor below, which brings it up to the
    // same number again.
    lines.count = 0;
  }
  mAttributeLinePositions.resize(mAttributes.size());
  for (std::size_t position = 0; position < lineKeywords.size(); ++position) {
    KeywordLines& lines = *lineKeywords[position];
    // Positions are visited in rising order, so the lines of one keyword keep their file order
    // within its run. Lookups that take the first match rely on this.
    mAttributeLinePositions[lines.first + lines.count++] = position;
  }
}

void CQOLYPTPPDFileType::forgetRecords() {
  mLanguageEncoding.clear();
  mGroups.clear();
  mPageSizes.clear();
  mConstraints.clear();
  mLastKeywordP.clear();
  // The remembered span points into mAttributeLinePositions, so it must be dropped together with
  // that array or the next lookup of the same keyword would read stale memory.
  mLastKeywordPositionsP = {};
  mAttributeIndex.clear();
  mAttributeLinePositions.clear();
  mAttributeRecords.clear();
  mAttributes.clear();
}

Status CQOLYPTPPDFileType::setupAttributeManagers() {
  if (Status status = CQOLYPTAttributeDataType::setupAttributeManagers(); status != kNoErr)
    return status;
  // This step and the two after it report kNoErr even when their manager could not be built.
  // Callers therefore have to test what the accessors return, not this status.
  if (Status status = setupPPDICCProfileAttributeManager(); status != kNoErr) return status;
  if (Status status = setupUIConstraintManager(); status != kNoErr) return status;
  return setupPageSizeManager();
}

// Each manager that fails to build leaves its field empty; the set-up goes on.
Status CQOLYPTPPDFileType::setupPPDOptionManager() {
  // Emptied before the new manager is made, so old and new do not exist side by side and an
  // exception from create leaves the field empty.
  mPPDOptionManagerP.reset();
  mPPDOptionManagerP = CQOLYPTPPDOptionManager::create(this);
  return kNoErr;
}

Status CQOLYPTPPDFileType::setupPPDICCProfileAttributeManager() {
  mPPDICCProfileAttributeManagerP.reset();
  mPPDICCProfileAttributeManagerP = CQOLYPTPPDICCProfileAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTPPDFileType::setupUIConstraintManager() {
  mPPDUIConstraintManagerP.reset();
  mPPDUIConstraintManagerP = CQOLYPTPPDUIConstraintManager::create(this);
  return kNoErr;
}

Status CQOLYPTPPDFileType::setupPageSizeManager() {
  mPPDPageSizeManagerP.reset();
  mPPDPageSizeManagerP = CQOLYPTPPDPageSizeManager::create(this);
  return kNoErr;
}

namespace {

// ASCII case folding, as libcups compares keywords (no locale).
constexpr unsigned char foldedASCII(char c) {
  // Only A to Z change: 'P' (80) becomes 'p' (112). Going through unsigned char keeps bytes from
  // 128 up out of the negative range, and they pass unchanged.
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

}  // namespace

// Hashes the folded bytes, so "PageSize" and "pagesize" give one value. KeywordEqual folds in the
// same way, and the two must stay in step: keys that compare equal have to hash equal. The
// constants are those of the 64-bit form.
std::size_t CQOLYPTPPDFileType::KeywordHash::operator()(std::string_view keyword) const {
  std::size_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : keyword) hash = (hash ^ foldedASCII(c)) * 1099511628211ull;
  return hash;
}

bool CQOLYPTPPDFileType::KeywordEqual::operator()(std::string_view a, std::string_view b) const {
  // The sizes are compared first, which also keeps std::equal from reading past the end of the
  // shorter text.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return foldedASCII(x) == foldedASCII(y);
         });
}

// Requests the attribute record in steps of 64 bytes before it is needed. This is a hint to the
// processor and changes no result. The position must lie within mAttributes.
void CQOLYPTPPDFileType::prefetchAttribute(std::size_t position) const {
  const auto* bytes = reinterpret_cast<const char*>(mAttributes[position]);
  for (std::size_t offset = 0; offset < sizeof(ppd_attr_t); offset += 64) {
    __builtin_prefetch(bytes + offset);
  }
}

PPDAttributeRecord CQOLYPTPPDFileType::convertedAttributeRecord(std::size_t position) const {
  // A record that was already made is copied. Otherwise the line is converted for the caller alone
  // and its slot stays empty, so a single pass over the lines does not fill the cache.
  if (const auto& made = mAttributeRecords[position]) return *made;
  const ppd_attr_t* attr = mAttributes[position];
  const auto convert = [&](std::string_view bytes) {
    return ppdTextToUTF8(bytes, mLanguageEncoding);
  };
  // A line without a value keeps an empty optional, which differs from a value of no characters:
  // makeAttribute refuses the first and accepts the second.
  return PPDAttributeRecord{
      convert(field(attr->name)), convert(field(attr->spec)), convert(field(attr->text)),
      attr->value ? std::optional<std::string>(convert(attr->value)) : std::nullopt};
}

const PPDAttributeRecord& CQOLYPTPPDFileType::attributeRecordAtPosition(
    std::size_t position) const {
  // The slot owns its record on the heap, so the returned reference holds until forgetRecords.
  // Even this const call may write to the cache.
  std::unique_ptr<PPDAttributeRecord>& made = mAttributeRecords[position];
  if (!made) made = std::make_unique<PPDAttributeRecord>(convertedAttributeRecord(position));
  return *made;
}

std::span<const std::size_t> CQOLYPTPPDFileType::attributePositions(
    std::string_view keyword) const {
  // The managers read a keyword's lines one index after the other.
  if (!mLastKeywordPositionsP.empty() && mLastKeywordP == keyword) return mLastKeywordPositionsP;
  const auto found = mAttributeIndex.find(keyword);
  if (found == mAttributeIndex.end()) return {};
  mLastKeywordP = keyword;
  // The span refers to the shared position array and is good until the records are forgotten;
  // callers must not keep it across a reopening.
  mLastKeywordPositionsP = std::span<const std::size_t>(mAttributeLinePositions)
                               .subspan(found->second.first, found->second.count);
  return mLastKeywordPositionsP;
}

std::uint32_t CQOLYPTPPDFileType::attributeRecordCount(const std::string& keyword) const {
  return static_cast<std::uint32_t>(attributePositions(keyword).size());
}

const PPDAttributeRecord* CQOLYPTPPDFileType::attributeRecordAtIndex(const std::string& keyword,
                                                                     std::uint32_t index) const {
  const auto positions = attributePositions(keyword);
  // An index past the last line gives null, and so does an unknown keyword, whose list is empty.
  if (index >= positions.size()) return nullptr;
  return &attributeRecordAtPosition(positions[index]);
}

const PPDAttributeRecord* CQOLYPTPPDFileType::attributeRecordForKeyword(
    const std::string& keyword, const std::string& specifier) const {
  for (std::size_t position : attributePositions(keyword)) {
    const PPDAttributeRecord& record = attributeRecordAtPosition(position);
    // The specifier must match exactly, and the first such line in file order wins. Each record
    // passed on the way stays in the cache, so later searches of the same keyword compare without
    // converting.
    if (record.specifier == specifier) return &record;
  }
  return nullptr;
}

// Localized strings are written with escapes.
bool CQOLYPTPPDFileType::isEscapedAttributeName(std::string_view name) {
  // Tested by its ending so that a name with a language prefix, such as "de.YULDLocalizedString",
  // counts as well.
  return name.ends_with("YULDLocalizedString");
}

std::shared_ptr<CQOLYPTPPDAttribute> CQOLYPTPPDFileType::makeAttribute(
    PPDAttributeRecord record) const {
  // A line without a value makes no record.
  if (!record.value) return nullptr;
  // The name is read before it is moved from; the moves happen inside the branch that is taken.
  if (isEscapedAttributeName(record.name)) {
    return CQOLYPTPPDAttribute::create<CQOLYPTPPDValueConvertAttribute>(
        std::move(record.name), std::move(record.specifier), std::move(record.text),
        std::move(record.value), attributeAnalyzeManager().get());
  }
  return CQOLYPTPPDAttribute::create(std::move(record.name), std::move(record.specifier),
                                     std::move(record.text), std::move(record.value),
                                     attributeAnalyzeManager().get());
}

Status CQOLYPTPPDFileType::attributeDataForKeyword(
    const std::string& keyword, std::uint32_t index,
    std::shared_ptr<CQOLYPTPPDAttribute>* attribute) const {
  try {
    // Read once by each family: converted for the record alone, not kept.
    const auto positions = attributePositions(keyword);
    if (index >= positions.size()) return kParamErr;
    PPDAttributeRecord record = convertedAttributeRecord(positions[index]);
    // Worked out before the record is moved into makeAttribute, because its name and value cannot
    // be relied on afterwards.
    const bool unreadableEscapes = record.value && isEscapedAttributeName(record.name);
    auto made = makeAttribute(std::move(record));
    // A localized string whose escapes cannot be read is handed out as no record: its
    // family lists it without a key rather than losing every other string.
    if (!made && !unreadableEscapes) return kParamErr;
    // The pointer may be null although kNoErr follows, namely for a localized string with
    // unreadable escapes. Callers have to test it.
    if (attribute) *attribute = std::move(made);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::attributeDataForKeyword");
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::attributeTextsForKeyword(const std::string& keyword, std::uint32_t index,
                                                    CQOLYPTPPDAttribute::Texts* texts) const {
  try {
    // Follows the same lookup as attributeDataForKeyword but hands out plain texts, which saves
    // building an attribute object for each line.
    const auto positions = attributePositions(keyword);
    if (index >= positions.size()) return kParamErr;
    // The managers read a keyword's lines in turn: the records of the lines ahead are
    // fetched while this one is read (the value of the next, fetched the line before).
    if (index + 2 < positions.size()) prefetchAttribute(positions[index + 2]);
    if (index + 1 < positions.size()) {
      if (const char* value = mAttributes[positions[index + 1]]->value) __builtin_prefetch(value);
    }
    PPDAttributeRecord record = convertedAttributeRecord(positions[index]);
    // Their records rewrite the texts: the texts are those of the record handed out.
    if (isEscapedAttributeName(record.name)) {
      return CQOLYPTAttributeDataType::attributeTextsForKeyword(keyword, index, texts);
    }
    // Repeats the rule of makeAttribute, which this path goes around: a missing value is an error,
    // an empty one is not.
    if (!record.value) {
      YULD_TRACE_NOTE("the PPD line *%s has no value", keyword.c_str());
      return kParamErr;
    }
    // Every family reads its lines once: a record of the line alone would be copied and
    // dropped at once.
    if (texts) {
      *texts = {std::move(record.name), std::move(record.specifier), std::move(record.text),
                std::move(record.value)};
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::attributeTextsForKeyword");
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::attributeCountForKeywordCount(const std::string& keyword,
                                                         std::uint32_t* count) const {
  // An unknown keyword is no error: the count is 0 and the status kNoErr.
  if (count) *count = attributeRecordCount(keyword);
  return kNoErr;
}

Status CQOLYPTPPDFileType::attributeForKeyword(
    const std::string& keyword, const std::string& specifier,
    std::shared_ptr<CQOLYPTPPDAttribute>* attribute) const {
  try {
    const PPDAttributeRecord* record = attributeRecordForKeyword(keyword, specifier);
    if (!record) return kParamErr;
    // The record belongs to the cache, so a copy is passed on. Unlike attributeDataForKeyword,
    // this method reports a localized string with unreadable escapes as an error.
    auto made = makeAttribute(*record);
    if (!made) return kParamErr;
    if (attribute) *attribute = std::move(made);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::attributeForKeyword");
    return kParamErr;
  }
}

std::uint32_t CQOLYPTPPDFileType::groupCount() const {
  return static_cast<std::uint32_t>(mGroups.size());
}

Status CQOLYPTPPDFileType::groupDataAtIndex(std::uint32_t index,
                                            std::shared_ptr<CQOLYPTPPDGroup>* group) {
  try {
    if (index >= mGroups.size()) return kParamErr;
    // A group that cannot be built is handed out as none.
    if (group) *group = CQOLYPTPPDGroup::create(&mGroups[index], this);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::groupDataAtIndex");
    return kParamErr;
  }
}

std::uint32_t CQOLYPTPPDFileType::pageSizeCount() const {
  return static_cast<std::uint32_t>(mPageSizes.size());
}

namespace {

// A new object on the index-th record; an absent out-parameter makes nothing.
template <class Object, class Record>
Status objectAtIndex(const std::vector<Record>& records, std::uint32_t index,
                     std::shared_ptr<Object>* object) {
  try {
    if (index >= records.size()) return kParamErr;
    // The index is checked first, so a call without an out-parameter still tells whether the index
    // exists.
    if (!object) return kNoErr;
    *object = Object::create(&records[index]);
    // Here an object that could not be built is an error, whereas groupDataAtIndex hands out none
    // with kNoErr.
    return *object ? kNoErr : kParamErr;
  } catch (...) {
    YULD_CAUGHT("objectAtIndex");
    return kParamErr;
  }
}

}  // namespace

Status CQOLYPTPPDFileType::pageSizeDataAtIndex(std::uint32_t index,
                                               std::shared_ptr<CQOLYPTPPDPageSize>* pageSize) {
  return objectAtIndex(mPageSizes, index, pageSize);
}

std::uint32_t CQOLYPTPPDFileType::uiConstraintCount() const {
  return static_cast<std::uint32_t>(mConstraints.size());
}

Status CQOLYPTPPDFileType::uiConstraintDataAtIndex(
    std::uint32_t index, std::shared_ptr<CQOLYPTPPDUIConstraint>* uiConstraint) {
  return objectAtIndex(mConstraints, index, uiConstraint);
}

Status CQOLYPTPPDFileType::uiConstraintDatas(
    std::vector<std::shared_ptr<CQOLYPTPPDUIConstraint>>* uiConstraints) {
  try {
    // Without an out-parameter there is no index to check, so this call refuses what objectAtIndex
    // accepts.
    if (!uiConstraints) return kParamErr;
    *uiConstraints = CQOLYPTPPDUIConstraint::createAll(mConstraints);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::uiConstraintDatas");
    return kParamErr;
  }
}

// Set operations.

Status CQOLYPTPPDFileType::setPPDFileType(ppd_file_s* ppd, const PPDSourceSystemInfo& system) {
  try {
    if (!ppd) return YULD_REFUSE("refused: no PPD record to set up from");
    closePPD();
    mPPDFileTypeP = ppd;
    // The record stays the caller's: closePPD will forget it without closing it. The caller must
    // keep it open for as long as this source works on it.
    mIsOwner = false;
    takeRecords();
    setAttributeAnalyzeManager(system.attributeAnalyzeManager);
    if (Status status = setupLauguage(system.specifyLanguageCode, system.convertLanguage);
        status != kNoErr) {
      return status;
    }
    // Below the companion release, and for the converter client, the managers are built straight
    // on the caller's record.
    if (!wantsLocalizedCompanion() || system.clientInfo == kClientInfoConverter) {
      return setupAttributeManagers();
    }
    // A record read in the chosen language is the companion's reading already.
    if (holdsLinesOfLanguage(language().value_or("en"))) return setupAttributeManagers();
    // These two managers are made on the caller's record chiefly to read its marks, which are
    // carried over to the companion further down. If no companion comes about,
    // setupWithoutCompanion runs the full set-up instead.
    if (Status status = setupPPDOptionManager(); status != kNoErr) return status;
    if (Status status = setupPageSizeManager(); status != kNoErr) return status;
    yuld::Value queuePPD;
    // The borrowed record has no path or bytes to read again, so the PPD for the companion is
    // fetched by the queue's identifier. Without an identifier or a fetched PPD this step builds
    // none.
    if (system.printerID && !system.printerID->empty() &&
        yuld::pm::fetchQueuePPD(*system.printerID, queuePPD)) {
      setupLocalizedAttributeDataType(queuePPD, system);
    }
    // The pointer is the real test of success: setupLocalizedAttributeDataType returns kNoErr even
    // when its source could not be created.
    const auto companion = localizedPPDFileType();
    if (!companion) return setupWithoutCompanion();
    // The companion's option and page size managers answer from now on: they take the marks
    // that the caller's record holds.
    if (CQOLYPTPPDOptionManager* options = companion->ppdOptionManager()) {
      // The field is passed and not ppdOptionManager(), which would answer with the companion's
      // own manager now that a companion is set. The page sizes below follow the same rule.
      if (Status status = options->setMarkedChoiceAllOptions(mPPDOptionManagerP.get());
          status != kNoErr) {
        return status;
      }
    }
    if (CQOLYPTPPDPageSizeManager* sizes = companion->ppdPageSizeManager()) {
      if (Status status = sizes->setMarkedPageSize(mPPDPageSizeManagerP.get()); status != kNoErr) {
        return status;
      }
    }
    // The profile and constraint managers are not built on this path, since their accessors ask
    // the companion.
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::setPPDFileType");
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::setupWithoutCompanion() { return setupAttributeManagers(); }

Status CQOLYPTPPDFileType::openPPDWithBytes(std::string_view data, const yuld::Value* holder) {
  // Carries the store's own status past replaceOpenPPD, which turns each failure into kParamErr.
  // The last line prefers it when it is set.
  Status taken = kNoErr;
  const Status opened = replaceOpenPPD([&]() -> ppd_file_s* {
    // Assigned inside the callback because replaceOpenPPD calls closePPD first. A reading stored
    // any earlier would be given back to the store before use.
    mReading = yuld::PPDReadingStore::shared().take(data, taken, holder);
    return mReading ? mReading->ppd() : nullptr;
  });
  return taken != kNoErr ? taken : opened;
}

// Finishes a set-up on a record that has just been opened: choose the language, let a companion
// take over when a path is given, otherwise read again if the language calls for it, then build
// the managers. The open argument must reopen the same PPD on this source, as it may be called
// here a second time.
Status CQOLYPTPPDFileType::setupOpenedPPD(const PPDSourceSystemInfo& system,
                                          const std::function<Status()>& open,
                                          const std::string* companionPath) {
  if (Status status = setupLauguage(system.specifyLanguageCode, system.convertLanguage);
      status != kNoErr) {
    return status;
  }
  setAttributeAnalyzeManager(system.attributeAnalyzeManager);
  if (companionPath) {
    setupLocalizedAttributeDataType(*companionPath, system);
    // When no companion could be made, control falls through to the second reading below, so the
    // source still gets managers of its own.
    if (localizedPPDFileType()) return kNoErr;
  }
  // libcups keeps only the translation lines of the language it sees while it reads, and the
  // language is chosen among those the PPD lists: once one is chosen, the PPD is read again
  // in it. libcups keeps or drops all lines of one language prefix alike, so one line of the
  // language shows that this reading holds them all.
  if (language() && !holdsLinesOfLanguage(*language())) {
    // Has to live across the call of open below. The earlier language comes back when this scope
    // ends, and a reading after that would drop the wanted lines again.
    yuld::PPDLanguageEnvironment environment;
    if (Status status = environment.apply(*language()); status != kNoErr) return status;
    // Replaces the record and rebuilds records and index. The chosen language survives, since
    // forgetRecords does not clear it.
    if (Status status = open(); status != kNoErr) return status;
  }
  return setupAttributeManagers();
}

bool CQOLYPTPPDFileType::holdsLinesOfLanguage(const std::string& language) const {
  // With "de", the name "de.PageSize" counts, while "de_AT.PageSize" does not, because its
  // character after the prefix is no dot. The size test comes first and keeps the index of that
  // character inside the name.
  return std::any_of(mAttributes.begin(), mAttributes.end(), [&](const ppd_attr_t* attr) {
    const std::string_view name = attr->name;
    return name.size() > language.size() && name.starts_with(language) &&
           name[language.size()] == '.';
  });
}

Status CQOLYPTPPDFileType::setPPDData(std::string_view data, const PPDSourceSystemInfo& system) {
  return setPPDData(data, system, nullptr);
}

Status CQOLYPTPPDFileType::setPPDData(const yuld::Value& data, const PPDSourceSystemInfo& system) {
  const yuld::Bytes* bytes = data.asData();
  if (bytes == nullptr) return YULD_REFUSE("refused: the registered PPD is no data block");
  // The view points into the value's bytes without a copy, so data must stay alive during the
  // call. Its address goes along to the store with the view.
  return setPPDData(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                    system, &data);
}

Status CQOLYPTPPDFileType::setPPDData(std::string_view data, const PPDSourceSystemInfo& system,
                                      const yuld::Value* holder) {
  try {
    // The first opening happens in whatever language is in force, which is enough to read the list
    // of languages. setupOpenedPPD may then call the same function again, so the bytes must remain
    // in place until it returns.
    const auto open = [&] { return openPPDWithBytes(data, holder); };
    if (Status status = open(); status != kNoErr) return status;
    return setupOpenedPPD(system, open);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::setPPDData");
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::setGZippedPPDFilePath(const std::string& path,
                                                 const PPDSourceSystemInfo& system) {
  try {
    std::string text;
    if (yuld::trace::on(1)) yuld::trace::takeNote();  // the line names this read's cause alone
    // A file that unpacks to nothing is refused like an unreadable one. In that case there may be
    // no note to quote, and the message says that it holds no text.
    if (yuld::readGzipCompressedFile(path, text) != kNoErr || text.empty()) {
      const std::string why = yuld::trace::on(1) ? yuld::trace::takeNote() : std::string();
      return YULD_REFUSE("refused: the support PPD %s cannot be read: %s", path.c_str(),
                         why.empty() ? "it holds no text" : why.c_str());
    }
    return setPPDData(text, system);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::setGZippedPPDFilePath");
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::setPPDFilePath(const std::string& path,
                                          const std::optional<std::string>& language,
                                          const PPDSourceSystemInfo& system) {
  try {
    return setPPDInLanguage([&] { return openPPD(path); }, language, system);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::setPPDFilePath");
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::setPPDData(const yuld::Value& data,
                                      const std::optional<std::string>& language,
                                      const PPDSourceSystemInfo& system) {
  try {
    const yuld::Bytes* bytes = data.asData();
    if (bytes == nullptr) return YULD_REFUSE("refused: the queue's PPD is no data block");
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // Differs from the overloads above in that the caller's language rules the opening, so the
    // bytes are read once.
    return setPPDInLanguage([&] { return openPPDWithBytes(text, &data); }, language, system);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::setPPDData");
    return kParamErr;
  }
}

// Opens the PPD once, in the given language or in "en" when there is none, whereas setupOpenedPPD
// opens first and reads again after choosing. It sets no companion, which makes it the way in
// which companions themselves are built.
Status CQOLYPTPPDFileType::setPPDInLanguage(const std::function<Status()>& open,
                                            const std::optional<std::string>& language,
                                            const PPDSourceSystemInfo& system) {
  // Put back when this scope ends, whichever way.
  yuld::PPDLanguageEnvironment environment;
  // Must precede open, since libcups decides while reading which translation lines it keeps.
  if (Status status = environment.apply(language.value_or("en")); status != kNoErr) {
    return status;
  }
  if (Status status = open(); status != kNoErr) return status;
  if (Status status = setupLauguage(system.specifyLanguageCode, system.convertLanguage);
      status != kNoErr) {
    return status;
  }
  // Replaces what setupLauguage has just chosen, also when no language was given. In that case the
  // PPD was read in "en" but language() returns none.
  setLanguage(language);
  setAttributeAnalyzeManager(system.attributeAnalyzeManager);
  return setupAttributeManagers();
}

Status CQOLYPTPPDFileType::setPPDFilePath(const std::string& path,
                                          const PPDSourceSystemInfo& system) {
  try {
    const auto open = [&] { return openPPD(path); };
    if (Status status = open(); status != kNoErr) return status;
    // The companion opens the file again in the chosen language; this source then builds no
    // managers of its own.
    const bool companion = wantsLocalizedCompanion() && system.specifyLanguageCode;
    return setupOpenedPPD(system, open, companion ? &path : nullptr);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::setPPDFilePath");
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::setPPDFileName(const std::string& queueName,
                                          const PPDSourceSystemInfo& system) {
  try {
    const auto path = printerPPDFileForName(queueName);
    if (!path) {
      return YULD_REFUSE("refused: the scheduler gives no PPD of queue %s", queueName.c_str());
    }
    const Status status = setPPDFilePath(*path, system);
    // Once opened, the PPD is held in memory, so the file can go. It is removed after a failed
    // set-up too, because setPPDFilePath turns exceptions into a status. A failed removal is
    // returned in place of the set-up's own result.
    if (Status removed = unlinkPrinterPPDFile(*path); removed != kNoErr) return removed;
    return status;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::setPPDFileName");
    return kParamErr;
  }
}

std::optional<std::string> CQOLYPTPPDFileType::printerPPDFileForName(
    const std::optional<std::string>& queueName) {
  try {
    // No name, or an empty one, gives none without asking the print system.
    if (!queueName || queueName->empty()) return std::nullopt;
    return yuld::pm::fetchQueuePPDFile(*queueName);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::printerPPDFileForName");
    return std::nullopt;
  }
}

Status CQOLYPTPPDFileType::unlinkPrinterPPDFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? kNoErr : -1;
}

Status CQOLYPTPPDFileType::setupLocalizedAttributeDataType(const std::string& path,
                                                           const PPDSourceSystemInfo& system) {
  try {
    // The old companion is dropped first, so one that was built from another PPD cannot remain
    // when the new one fails.
    setLocalizedAttributeDataType(nullptr);
    // The overload with a language ends in setPPDInLanguage, which sets no companion. That stops
    // one companion from making another without end.
    setLocalizedAttributeDataType(createWithPPDFilePath(path, language(), system));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::setupLocalizedAttributeDataType");
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::setupLocalizedAttributeDataType(const yuld::Value& data,
                                                           const PPDSourceSystemInfo& system) {
  try {
    setLocalizedAttributeDataType(nullptr);
    setLocalizedAttributeDataType(createAndSet([&](CQOLYPTPPDFileType& source) {
      // Takes the overload with a language, as the path version does, so this companion too is
      // read once and gets none of its own.
      return source.setPPDData(data, language(), system);
    }));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::setupLocalizedAttributeDataType");
    return kParamErr;
  }
}

std::shared_ptr<CQOLYPTPPDFileType> CQOLYPTPPDFileType::localizedPPDFileType() const {
  // Only this class sets a companion, and always one of its own kind.
  return std::static_pointer_cast<CQOLYPTPPDFileType>(localizedAttributeDataType());
}

CQOLYPTPPDOptionManager* CQOLYPTPPDFileType::ppdOptionManager() const {
  // The plain pointer outlasts the local shared pointer because this source also holds the
  // companion. It must not be used after the companion is replaced or the source is gone.
  if (const auto companion = localizedPPDFileType()) return companion->ppdOptionManager();
  return mPPDOptionManagerP.get();
}

std::shared_ptr<CQOLYPTPPDICCProfileAttributeManager>
CQOLYPTPPDFileType::ppdICCProfileAttributeManager() const {
  if (const auto companion = localizedPPDFileType()) {
    return companion->ppdICCProfileAttributeManager();
  }
  return mPPDICCProfileAttributeManagerP;
}

CQOLYPTPPDUIConstraintManager* CQOLYPTPPDFileType::ppdUIConstraintManager() const {
  if (const auto companion = localizedPPDFileType()) return companion->ppdUIConstraintManager();
  return mPPDUIConstraintManagerP.get();
}

CQOLYPTPPDPageSizeManager* CQOLYPTPPDFileType::ppdPageSizeManager() const {
  if (const auto companion = localizedPPDFileType()) return companion->ppdPageSizeManager();
  return mPPDPageSizeManagerP.get();
}

// Language choice.

Status CQOLYPTPPDFileType::setupLauguage(const std::optional<std::string>& candidate,
                                         const PPDSourceSystemInfo::LanguageConverter& convert) {
  try {
    std::optional<std::string> chosen = matchingLanguageFromCUPSLangDefault(candidate, convert);
    if (!chosen) {
      std::vector<std::string> preferred;
      // A single language that cannot be converted makes this call fail, and then no preferred
      // language is tried.
      if (appleLanguagesCodeArray(preferred, convert) == kNoErr) {
        for (const std::string& language : preferred) {
          chosen = matchingLauguageTypeInCUPSLanguages(language, convert);
          if (chosen) break;
        }
      }
    }
    // The matcher offers "en" also to a PPD that does not list it.
    if (chosen == "en" &&
        !yuld::ppdLanguagesContain(valueStringForKeyword("cupsLanguages").value_or(""), "en")) {
      // For a PPD that lists only "de" and "fr", an offered "en" ends as no language, so
      // setupOpenedPPD does not read it a second time.
      chosen.reset();
    }
    setLanguage(std::move(chosen));
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::setupLauguage");
    setLanguage(std::nullopt);
  }
  return kNoErr;
}

namespace {

// Lets unique_ptr release what cupsLangGet returns through libcups's own function, as it must not
// be deleted.
struct CupsLanguageFree {
  void operator()(cups_lang_t* language) const { cupsLangFree(language); }
};

}  // namespace

std::optional<std::string> CQOLYPTPPDFileType::matchingLanguageFromCUPSLangDefault(
    const std::optional<std::string>& candidate,
    const PPDSourceSystemInfo::LanguageConverter& convert) const {
  std::unique_ptr<cups_lang_t, CupsLanguageFree> record;
  if (candidate) {
    // What does not fit libcups's buffer is no language of it.
    if (candidate->size() >= yuld::kCUPSLanguageBufferSize ||
        candidate->find('\0') != std::string::npos) {
      return std::nullopt;
    }
    // Filled with zeros because std::string::copy writes no terminator of its own.
    char buffer[yuld::kCUPSLanguageBufferSize] = {};
    candidate->copy(buffer, candidate->size());
    record.reset(cupsLangGet(buffer));
  } else {
    // A null name asks libcups for the default language of the current locale.
    record.reset(cupsLangGet(nullptr));
  }
  if (!record) return std::nullopt;
  std::string name;
  // From kModernLanguageRelease on, or without a converter, the call fails and the name in
  // libcups's record is used. On earlier releases the converted system language takes its place,
  // even when a candidate was given.
  if (applicationLanguageCode(name, convert) != kNoErr) name = record->language;
  return matchingLauguageTypeInCUPSLanguages(name, convert);
}

std::optional<std::string> CQOLYPTPPDFileType::matchingLauguageTypeInCUPSLanguages(
    const std::string& candidate, const PPDSourceSystemInfo::LanguageConverter& convert) const {
  const auto languages = valueStringForKeyword("cupsLanguages");
  // A PPD without a cupsLanguages line offers nothing to choose from, so each candidate ends as no
  // match.
  if (!languages) return std::nullopt;
  yuld::LanguageKeyConverter keyConverter;
  if (convert) {
    keyConverter = [&convert](const std::string& key, std::string& converted) {
      return convert(key, true, converted);
    };
  } else {
    // Gives the matcher something to call when no converter was supplied; it reports failure for
    // each key.
    keyConverter = [](const std::string&, std::string&) { return kParamErr; };
  }
  return yuld::matchingLanguageInList(candidate, yuld::ppdLanguageCandidates(*languages),
                                      keyConverter);
}

Status CQOLYPTPPDFileType::appleLanguagesCodeArray(
    std::vector<std::string>& languages, const PPDSourceSystemInfo::LanguageConverter& convert) {
  try {
    const std::vector<std::string> preferred = yuld::preferredLanguages();
    if (preferred.empty() || !convert) return kParamErr;
    // Collected in a local list and handed over at the end, so a failed conversion leaves the
    // caller's list untouched.
    std::vector<std::string> converted;
    for (const std::string& language : preferred) {
      std::string code;
      if (Status status = convert(language, false, code); status != kNoErr) return status;
      converted.push_back(std::move(code));
    }
    languages = std::move(converted);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::appleLanguagesCodeArray");
    return kParamErr;
  }
}

Status CQOLYPTPPDFileType::applicationLanguageCode(
    std::string& languageCode, const PPDSourceSystemInfo::LanguageConverter& convert) {
  try {
    // Fails on purpose from kModernLanguageRelease on, which makes the caller fall back to the
    // name libcups gives. As no output is written before success, languageCode keeps its old value
    // on each failure.
    if (yuld::platformRelease() >= kModernLanguageRelease || !convert) return kParamErr;
    const auto language = yuld::systemLanguageCode();
    if (!language) return kParamErr;
    std::string converted;
    if (Status status = convert(*language, false, converted); status != kNoErr) return status;
    languageCode = std::move(converted);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDFileType::applicationLanguageCode");
    return kParamErr;
  }
}
