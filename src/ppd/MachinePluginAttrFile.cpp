/*
 * Reads a text of "*keyword specifier/translation: value" entries into a table of attribute
 * records grouped by keyword, and lets single lines be added to that table and taken out again.
 * Reading has two stages: parseText cuts the text into plain strings, and tableOf makes record
 * objects from them, so that the strings of a file can be shared through a process-wide store
 * while each reader owns its records. Helpers report a malformed text by throwing; the public
 * methods catch that and answer a status or nullptr. Set-up replaces the table only after
 * everything has succeeded, and adding and removing work on a table that set-up has made.
 */
#include "ppd/MachinePluginAttrFile.h"

#include <algorithm>
#include <stdexcept>

#include "os/File.h"
#include "os/FileStore.h"
#include "os/Text.h"
#include "os/Trace.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDAttribute.h"

namespace {

using Range = yuld::TextRange;

// A syntax error of the text; the operation that reads it answers -50.
// A text that is not well formed: what is wrong, and on which line.
struct SyntaxError : std::runtime_error {
  SyntaxError(std::u16string_view text, std::size_t at, const char* what)
      : std::runtime_error(
            "line " +
            std::to_string(
                1 + std::count(text.begin(), text.begin() + std::min(at, text.size()), u'\n')) +
            ": " + what) {}
};

constexpr std::u16string_view kRevisionPrefix = u"*% Rev ";
constexpr std::size_t kRevisionPrefixLength = kRevisionPrefix.size();

// A fixed set that does not depend on the locale; the default branch adds the run of spaces from
// U+2000 to U+200A.
bool isUnicodeWhiteSpace(char16_t unit) {
  switch (unit) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return unit >= 0x2000 && unit <= 0x200A;
  }
}

// Answers 0 to 15, or -1 for a unit that is no hexadecimal digit, which ends the scan in
// scanHexadecimal.
int hexDigitValue(char16_t unit) {
  if (unit >= u'0' && unit <= u'9') return unit - u'0';
  if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
  if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
  return -1;
}

// The number at the start of a reference's text: white space skipped, an optional "0x",
// then hexadecimal digits up to the first other character. Keeps the low 16 bits of any
// length of number. None without a digit.
std::optional<char16_t> scanHexadecimal(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isUnicodeWhiteSpace(text[i])) ++i;
  // Without this step "0x41" would stop at the "x" and give 0. A lone "0" is not taken for a
  // prefix, and "0x" with nothing after it has no digit and gives none.
  if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    i += 2;
  }
  std::uint32_t value = 0;
  bool digits = false;
  for (; i < text.size(); ++i) {
    const int digit = hexDigitValue(text[i]);
    if (digit < 0) break;
    // Masking at each digit keeps the value from overflowing: "12345" reaches 0x1234, then
    // 0x12345, and is cut to 0x2345.
    value = ((value << 4) | static_cast<std::uint32_t>(digit)) & 0xFFFF;
    digits = true;
  }
  if (!digits) return std::nullopt;
  return static_cast<char16_t>(value);
}

// The first of the characters at or after the position, or none.
std::optional<std::size_t> findFrom(CQOLYPTAttributeAnalyzeManager* analyzer,
                                    std::string_view characters, std::u16string_view text,
                                    std::size_t from) {
  // Callers pass positions one past a mark they found, which may be the end of the text; that
  // answers none here, and the subtraction below cannot wrap.
  if (from >= text.size()) return std::nullopt;
  const auto found = CQOLYPTAttributeAnalyzeManager::rangeOfCharacter(
      analyzer, characters, text,
      Range{static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(text.size() - from)});
  if (!found) return std::nullopt;
  // The callers use this location as a position in the whole text, not as an offset from the start
  // of the search.
  return found->location;
}

// Needs begin <= end, since the length is an unsigned difference that would wrap.
Range rangeBetween(std::size_t begin, std::size_t end) {
  return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin)};
}

std::string utf8Of(std::u16string_view text, std::size_t begin, std::size_t end) {
  return yuld::utf8FromUTF16(text.substr(begin, end - begin));
}

// A cleaned translation or value as UTF-8.
std::string formattedField(std::u16string_view text, std::size_t begin, std::size_t end,
                           CQOLYPTAttributeAnalyzeManager* analyzer) {
  std::u16string field;
  // Turns the status into an exception, so that parseText and parseAddedLine need no check after
  // each field; the error names the line where the field begins.
  if (CQOLYPTMachinePluginAttrFile::attributeFormatString(text, rangeBetween(begin, end), &field,
                                                          analyzer) != kNoErr) {
    throw SyntaxError(text, begin, "a translation or value that cannot be read");
  }
  return yuld::utf8FromUTF16(field);
}

void appendRecord(CQOLYPTMachinePluginAttrFile::AttributeTable& table, std::string name,
                  std::string specifier, std::string translation, std::string value,
                  CQOLYPTAttributeAnalyzeManager* analyzer) {
  // The name is passed without a move because the error text and the table key still need it.
  // Records of one name stay in the order they were appended.
  auto record = CQOLYPTPPDAttribute::create(name, std::move(specifier), std::move(translation),
                                            std::move(value), analyzer);
  if (!record) throw std::runtime_error("the record of *" + name + " cannot be made");
  table[std::move(name)].push_back(std::move(record));
}

// Whether a comment at s is a revision line. One that the text ends before its prefix is
// whole is a plain comment.
bool isRevisionComment(std::u16string_view text, std::size_t s) {
  return text.substr(s, kRevisionPrefixLength) == kRevisionPrefix;
}

// The texts of one record of the file.
struct RecordTexts {
  std::string name;
  std::string specifier;
  std::string translation;
  std::string value;
};
using FileRecords = std::vector<RecordTexts>;

// The records of a file's texts, each made with the reader's analyser.
CQOLYPTMachinePluginAttrFile::AttributeTable tableOf(const FileRecords& records,
                                                     CQOLYPTAttributeAnalyzeManager* analyzer) {
  // The strings are copied, not moved, because the list may be the one held in the shared store.
  CQOLYPTMachinePluginAttrFile::AttributeTable table;
  for (const RecordTexts& record : records) {
    appendRecord(table, record.name, record.specifier, record.translation, record.value, analyzer);
  }
  return table;
}

// The whole text, entry by entry.
FileRecords parseText(std::u16string_view text, CQOLYPTAttributeAnalyzeManager* analyzer) {
  FileRecords table;
  const std::size_t length = text.size();
  std::size_t p = 0;
  while (p < length) {
    // Whatever stands between two entries, such as blank lines or the rest of a line after a
    // quoted value, is skipped by searching for the next "*".
    const auto star = findFrom(analyzer, "*", text, p);
    if (!star) break;
    const std::size_t s = *star;
    const std::size_t k = s + 1;
    if (k >= length) throw SyntaxError(text, s, "a \"*\" that ends the text");
    // A comment runs to the end of its line and yields no record, except for a revision line.
    if (text[k] == u'%') {
      const auto lineFeed = findFrom(analyzer, "\n", text, k);
      if (isRevisionComment(text, s)) {
        const std::size_t lineEnd = lineFeed.value_or(length);
        std::size_t digitsEnd = s + kRevisionPrefixLength;
        // Takes only the leading digits: "*% Rev 12.3" gives the value "12", and a revision line
        // without digits gives an empty value.
        while (digitsEnd < lineEnd && text[digitsEnd] >= u'0' && text[digitsEnd] <= u'9') {
          ++digitsEnd;
        }
        table.push_back({"YULDPPDFileMakerRevision", "", "",
                         utf8Of(text, s + kRevisionPrefixLength, digitsEnd)});
      }
      // A comment on the last line without a line feed leaves nothing more to read.
      if (!lineFeed) break;
      p = *lineFeed + 1;
      continue;
    }

    // The entry is cut from left to right, each search starting after the mark found before. For
    // "*PageSize A4/A4 size: \"<41>\"" the name is "PageSize", the specifier "A4", the translation
    // "A4 size" and the value "A". Name and specifier are taken as they stand; only the
    // translation and value have their references replaced.
    const auto nameEnd = findFrom(analyzer, " /:", text, k);
    if (!nameEnd) throw SyntaxError(text, s, "a keyword without \":\"");
    std::string name = utf8Of(text, k, *nameEnd);
    std::string specifier, translation;
    std::size_t mark = *nameEnd;  // the "/" or ":" that ends what came before
    if (text[mark] == u' ') {
      // A space does not end the specifier, so "*Key one two: x" has the specifier "one two".
      const auto specifierEnd = findFrom(analyzer, "/:", text, mark + 1);
      if (!specifierEnd) throw SyntaxError(text, s, "a specifier without \":\"");
      specifier = utf8Of(text, mark + 1, *specifierEnd);
      mark = *specifierEnd;
    }
    if (text[mark] == u'/') {
      const auto colon = findFrom(analyzer, ":", text, mark + 1);
      if (!colon) throw SyntaxError(text, s, "a translation without \":\"");
      translation = formattedField(text, mark + 1, *colon, analyzer);
      mark = *colon;
    }

    std::size_t v = mark + 1;
    while (v < length && text[v] == u' ') ++v;
    std::string value;
    // A quoted value runs to the next quote, over line feeds and "*" alike; an unquoted one ends
    // with its line. An entry with nothing after the ":" gets an empty value.
    if (v < length && text[v] == u'"') {
      const auto closing = findFrom(analyzer, "\"", text, v + 1);
      if (!closing) throw SyntaxError(text, s, "a quoted value that is never closed");
      value = formattedField(text, v + 1, *closing, analyzer);
      p = *closing + 1;
    } else {
      const std::size_t lineEnd = findFrom(analyzer, "\n", text, v).value_or(length);
      value = formattedField(text, v, lineEnd, analyzer);
      // May be one past the end of the text when the last line has no line feed; the loop
      // condition then ends the reading.
      p = lineEnd + 1;
    }
    table.push_back(
        {std::move(name), std::move(specifier), std::move(translation), std::move(value)});
  }
  return table;
}

// The entries of a plug-in text; none for a text that is not UTF-8 or not well formed.
Status readText(std::string_view data, CQOLYPTAttributeAnalyzeManager* analyzer,
                FileRecords& records) {
  // Checked before the conversion, so the parser works only on text that was valid UTF-8.
  if (!yuld::isValidUTF8(data)) {
    YULD_TRACE_NOTE("not UTF-8");
    return kParamErr;
  }
  try {
    // Assigned only when the whole text was parsed; one malformed entry rejects the text.
    // Exceptions other than SyntaxError pass on to the calling method.
    records = parseText(yuld::utf16FromUTF8(data), analyzer);
  } catch (const SyntaxError& error) {
    YULD_CAUGHT("reading a machine plug-in text");
    // The cause of the set-up step is the fault alone; the reader adds the file's path.
    YULD_TRACE_NOTE("%s", error.what());
    return kParamErr;
  }
  return kNoErr;
}

// The plug-in files read in this process: every data manager's set-up reads its model's.
yuld::FileStore<FileRecords>& pluginFiles() {
  // Made at the first call and never destroyed, so it can still be used while other static objects
  // are torn down at exit.
  static auto* files = new yuld::FileStore<FileRecords>;  // lives as long as the process
  return *files;
}

// One added line.
void parseAddedLine(std::u16string_view line, CQOLYPTMachinePluginAttrFile::AttributeTable& added,
                    CQOLYPTAttributeAnalyzeManager* analyzer) {
  // Splits at the first ":" of the line. The specifier and translation are read only when a space
  // and then a "/" come before it: "*Key opt/Text: v" gives "Key", "opt", "Text" and "v".
  // Otherwise everything from the second unit up to the ":" is the name.
  const auto colon = findFrom(analyzer, ":", line, 0);
  if (!colon || *colon == 0) throw SyntaxError(line, 0, "an added line without \":\"");
  const auto slash = findFrom(analyzer, "/", line, 0);
  const auto space = findFrom(analyzer, " ", line, 0);
  std::string name, specifier, translation;
  if (slash && *slash < *colon && space && *space < *slash) {
    // With the space at 0 the name would run from 1 to 0 and its length would wrap; the test for a
    // ":" at 0 above guards the other branch likewise.
    if (*space == 0) throw SyntaxError(line, 0, "an added line without a keyword");
    name = utf8Of(line, 1, *space);
    specifier = utf8Of(line, *space + 1, *slash);
    translation = formattedField(line, *slash + 1, *colon, analyzer);
  } else {
    name = utf8Of(line, 1, *colon);
  }
  // The quotes of a quoted value are still on it here; attributeFormatString removes them.
  std::string value = formattedField(line, *colon + 1, line.size(), analyzer);
  appendRecord(added, std::move(name), std::move(specifier), std::move(translation),
               std::move(value), analyzer);
}

}  // namespace

CQOLYPTMachinePluginAttrFile::~CQOLYPTMachinePluginAttrFile() = default;

std::shared_ptr<CQOLYPTMachinePluginAttrFile> CQOLYPTMachinePluginAttrFile::create() {
  try {
    // A new reader has no table, which differs from an empty one: the accessors answer nullptr
    // until a set-up succeeds.
    auto file = std::make_shared<CQOLYPTMachinePluginAttrFile>();
    if (file->initializeClass() != kNoErr) return nullptr;
    return file;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginAttrFile::create");
    return nullptr;
  }
}

std::shared_ptr<CQOLYPTMachinePluginAttrFile> CQOLYPTMachinePluginAttrFile::createWithPath(
    const std::string& path, CQOLYPTAttributeAnalyzeManager* analyzer) {
  auto file = create();
  // A reader whose file cannot be read is dropped, so a caller gets either a filled reader or
  // nullptr.
  if (!file || file->setupAttributeInfosFromFile(path, analyzer) != kNoErr) return nullptr;
  return file;
}

Status CQOLYPTMachinePluginAttrFile::initializeClass() {
  mMachinePluginAttributesP.reset();
  return kNoErr;
}

Status CQOLYPTMachinePluginAttrFile::setupAttributeInfosFromFile(
    const std::string& path, CQOLYPTAttributeAnalyzeManager* analyzer) {
  try {
    // The texts are read once while the file stays; the records are this reader's own.
    std::shared_ptr<const FileRecords> records;
    Status fileStatus = kNoErr;
    yuld::FileIdentity identity;
    // The function passed in turns the file's bytes into strings. These hold no reference to the
    // analyser, so they can serve readers that use a different one.
    const Status status = pluginFiles().find(path, records, fileStatus, identity,
                                             [analyzer](std::string_view data, FileRecords& read) {
                                               return readText(data, analyzer, read);
                                             });
    if (status != kNoErr) {
      // With fileStatus still kNoErr, the file itself was not the trouble but its text. The note
      // left by readText is taken first and then written again with the path in front.
      if (fileStatus == kNoErr && yuld::trace::on(1)) {
        const std::string why = yuld::trace::takeNote();
        yuld::trace::note("%s is not a machine plug-in text: %s", path.c_str(), why.c_str());
      }
      return kParamErr;
    }
    // Assigned last, so a failed set-up leaves an earlier table in place.
    mMachinePluginAttributesP = tableOf(*records, analyzer);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginAttrFile::setupAttributeInfosFromFile");
    return kParamErr;
  }
}

// Does the same as the set-up from a file but parses on every call, without the store. A failure
// keeps the earlier table.
Status CQOLYPTMachinePluginAttrFile::setupAttributeInfosFromData(
    std::string_view data, CQOLYPTAttributeAnalyzeManager* analyzer) {
  try {
    FileRecords records;
    if (Status status = readText(data, analyzer, records); status != kNoErr) return status;
    mMachinePluginAttributesP = tableOf(records, analyzer);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginAttrFile::setupAttributeInfosFromData");
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginAttrFile::addAttributeInfosFromAttributeStreamDatas(
    const std::vector<std::string>& lines, AttributeTable* addedInfos,
    CQOLYPTAttributeAnalyzeManager* analyzer) {
  try {
    AttributeTable added;
    // All lines are parsed before the table is touched, so one malformed line means that none is
    // added.
    for (const auto& line : lines) parseAddedLine(yuld::utf16FromUTF8(line), added, analyzer);
    // Without a table the lines are still parsed and handed back through addedInfos, but no table
    // is made from them.
    if (mMachinePluginAttributesP) {
      // Copy first, so that a failure leaves the table as it was.
      AttributeTable merged = *mMachinePluginAttributesP;
      for (const auto& [name, records] : added) {
        auto& list = merged[name];
        // Added records go behind those already listed under the same name.
        list.insert(list.end(), records.begin(), records.end());
      }
      mMachinePluginAttributesP = std::move(merged);
    }
    if (addedInfos) *addedInfos = std::move(added);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginAttrFile::addAttributeInfosFromAttributeStreamDatas");
    return kParamErr;
  }
}

// Takes out what addAttributeInfosFromAttributeStreamDatas handed back. Names that the table lacks
// are passed over, and having no table at all counts as success.
Status CQOLYPTMachinePluginAttrFile::removeAttributeInfos(const AttributeTable& addedInfos) {
  try {
    if (!mMachinePluginAttributesP) return kNoErr;
    for (const auto& added : addedInfos) {
      const auto& records = added.second;  // named, not bound: clang 14 cannot capture bindings
      const auto found = mMachinePluginAttributesP->find(added.first);
      if (found == mMachinePluginAttributesP->end()) continue;
      AttributeList& list = found->second;
      std::erase_if(list, [&records](const auto& record) {
        return std::find(records.begin(), records.end(), record) != records.end();
      });
      // A name left without records is removed, so that looking it up answers nullptr and not an
      // empty list. The list reference must not be used after this.
      if (list.empty()) mMachinePluginAttributesP->erase(found);
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginAttrFile::removeAttributeInfos");
    return kParamErr;
  }
}

// The pointer leads into the table itself, so do not keep it across a set-up, an addition or a
// removal.
const CQOLYPTMachinePluginAttrFile::AttributeList*
CQOLYPTMachinePluginAttrFile::machinePluginAtributesForAttributeName(std::string_view name) const {
  if (!mMachinePluginAttributesP) return nullptr;
  const auto found = mMachinePluginAttributesP->find(name);
  if (found == mMachinePluginAttributesP->end()) return nullptr;
  return &found->second;
}

const CQOLYPTMachinePluginAttrFile::AttributeTable*
CQOLYPTMachinePluginAttrFile::machinePluginAttributes() const {
  return mMachinePluginAttributesP ? &*mMachinePluginAttributesP : nullptr;
}

Status CQOLYPTMachinePluginAttrFile::prefixSpaceCodeRemovedString(std::u16string_view text,
                                                                  Range range,
                                                                  Range* removedRange) {
  // Checked first, because the loop below reads the text at positions taken from the range.
  if (!yuld::rangeFits(range, text.size())) return kParamErr;
  std::size_t start = range.location;
  while (start < range.end() && text[start] == u' ') ++start;
  // Only the start moves: the range {0, 5} of "  abc" becomes {2, 3}, and a range of spaces alone
  // becomes empty at its end.
  if (removedRange) *removedRange = rangeBetween(start, range.end());
  return kNoErr;
}

Status CQOLYPTMachinePluginAttrFile::attributeFormatString(
    std::u16string_view text, Range range, std::u16string* formatString,
    CQOLYPTAttributeAnalyzeManager* analyzer) {
  try {
    Range field;
    const Status status = prefixSpaceCodeRemovedString(text, range, &field);
    if (status != kNoErr) return status;
    std::u16string_view rest = text.substr(field.location, field.length);
    // Both quotes must be there, and two units are needed so that a single quote is not counted as
    // both ends. They are removed before the references are replaced, so a quote written as "<22>"
    // is kept.
    if (rest.size() >= 2 && rest.front() == u'"' && rest.back() == u'"') {
      rest = rest.substr(1, rest.size() - 2);
    }
    return hexDataReplacedString(rest, 0, formatString, analyzer);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginAttrFile::attributeFormatString");
    return kParamErr;
  }
}

// Replaces each "<hex>" with the one UTF-16 unit it names and copies the text before startLocation
// unchanged. A character outside the 16-bit range takes two references, one for each surrogate.
Status CQOLYPTMachinePluginAttrFile::hexDataReplacedString(
    std::u16string_view text, std::uint32_t startLocation, std::u16string* replacedString,
    CQOLYPTAttributeAnalyzeManager* analyzer) {
  try {
    if (startLocation > text.size()) return kParamErr;
    // One pass: the text after a replaced reference is the original text after its ">",
    // and nothing inserted is read again.
    std::u16string result(text.substr(0, startLocation));
    std::size_t q = startLocation;
    while (true) {
      const auto open = findFrom(analyzer, "<", text, q);
      const auto close = open ? findFrom(analyzer, ">", text, *open + 1) : std::nullopt;
      // A "<" that is never closed is ordinary text and is copied with the rest.
      if (!close) {
        result.append(text.substr(q));
        break;
      }
      const auto unit = scanHexadecimal(text.substr(*open + 1, *close - *open - 1));
      // A closed reference without a digit at its start, such as "<>", fails the whole text, and
      // replacedString stays untouched.
      if (!unit) return kParamErr;
      result.append(text.substr(q, *open - q));
      result += *unit;
      // For "a<41>b" the first pass appends "a" and "A" and moves to 5; the next finds no "<" and
      // appends "b". The position never passes the end of the text, so the last substr is valid
      // even when nothing is left.
      q = *close + 1;
    }
    if (replacedString) *replacedString = std::move(result);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginAttrFile::hexDataReplacedString");
    return kParamErr;
  }
}
