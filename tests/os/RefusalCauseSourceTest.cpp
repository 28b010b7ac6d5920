// Every exit of the library that answers kParamErr says why at level 1: its own trace point
// (YULD_REFUSE, YULD_TRACE at level 1, YULD_TRACE_NOTE, YULD_CAUGHT) right at the exit, or a
// listed reason why the cause is written elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TemporaryFolder.h"
#include "os/Trace.h"

namespace {

// The trace's own files, which define the status and the trace points.
const std::set<std::string> kTraceFiles = {"os/Status.h", "os/Trace.h", "os/Trace.cpp"};

// An entry matches when file and exit both equal what the scan found, character for character. One
// entry therefore covers every exit in that file with the same text, and reformatting the source
// line breaks the match. The reason takes no part in the match; it tells the reader where the
// cause is written instead.
struct Exempt {
  // Path below src with forward slashes, as generic_string() gives it, for example
  // ppd/PPDFileType.cpp.
  std::string file;
  // Only leading spaces are taken off, so a trailing comment on the source line belongs to this
  // text as well.
  std::string exit;  // the exit's line without its indentation; a bare return after the line before
  std::string reason;
};

// Reasons that several entries share are named here once. They are constant pointers to literals,
// so they are set before kExempt, which copies them into strings, is built at start-up.
const char* const kParse = "a step of the property-list parser: its callers name what they refused";
const char* const kLookup =
    "a lookup of an entry of a data file or setting: absent is an answer, and its callers fall "
    "back or write their own refusal";
const char* const kLanguage = "the language query's one caller falls back to the PPD's language";
const char* const kVendorLineStep =
    "a step of a vendor line's reader: the attribute manager writes the line it refused, with "
    "its keyword, its specifier and the reason noted";
const char* const kPluginTextStep =
    "a step of the machine plug-in text's reader: its caller refuses the text with the place it "
    "could not read, or lists a localized string whose escapes it cannot read without a key";
const char* const kIndex = "an index past the records: every caller counts them first";
const char* const kOutParameter =
    "a null out-parameter or no open PPD: every caller in the library passes its own variable "
    "and asks a source that is set up, and those that may ask otherwise fall back to a default";
const char* const kPPDLanguage =
    "a language query of the PPD's set-up: its caller falls back to the next source of a "
    "language";
const char* const kEngineLookup =
    "a lookup of an option's choices or constraints under another option: an option the PPD "
    "lacks is an answer, on which the paper rules, the localisation and the custom paper "
    "messages fall back, and which the spec-range messages refuse with the option's name";
const char* const kPaperSource =
    "a rule of the preferred paper sources for a custom paper: its caller falls back to no "
    "preferred source";
const char* const kPaperSizeType =
    "a step of the custom paper's size type: its caller falls back to a standard paper";
const char* const kIgnored =
    "a step whose callers go on whatever it answers (the bulk set with the values as they are, "
    "the menu as it is, the printer media table as far as it was built)";

// The test marks entries by their position and takes the first match. A second entry with the same
// file and exit would never be marked, and the test would report it as no longer there. The same
// happens to an entry whose exit gains a trace point, because traced exits are passed over before
// this list is searched: remove the entry together with adding the trace.
const std::vector<Exempt> kExempt = {
    {"os/PropertyList.cpp", "if (!result) return kParamErr;", kParse},
    {"os/PropertyList.cpp", "if (root) return kParamErr;", kParse},
    {"os/PropertyList.cpp",
     "} else if (child.type() == pugi::node_pcdata && !trimmed(child.value()).empty()) { return "
     "kParamErr;",
     kParse},
    {"os/PropertyList.cpp", "if (!root) return kParamErr;", kParse},
    {"os/PropertyList.cpp", "if (!onlyElements(root)) return kParamErr;", kParse},
    {"os/PropertyList.cpp", "if (top) return kParamErr;", kParse},
    {"os/PropertyList.cpp", "if (!top) return kParamErr;", kParse},
    {"os/PropertyList.cpp", "if (!value(top, 0, parsed)) return kParamErr;", kParse},
    {"os/PropertyList.cpp",
     "if (input.size() > std::numeric_limits<std::uint32_t>::max()) return kParamErr;", kParse},
    {"os/PropertyList.cpp", "if (!BinaryTable(bytes).prepare(taken)) return kParamErr;", kParse},
    {"os/PropertyList.cpp", "if (raw == nullptr) return kParamErr;", kParse},
    {"os/PropertyList.cpp", "if (!convertBinary(raw, taken, 0, parsed)) return kParamErr;", kParse},
    {"os/PropertyList.cpp",
     "if (parsePropertyList(bytes, read) != kNoErr || read.isNone()) return kParamErr;",
     "the file reader writes the data file it refused right after"},
    {"driverdata/PropertyListFile.cpp", "return status == kNoErr ? kNoErr : kParamErr;",
     "after the file reader, which writes the data file it refused or keeps the cause of an "
     "unreadable file for the set-up step that fails"},
    {"driverdata/DriverPreference.cpp", "if (!entry) return kParamErr;", kLookup},
    {"driverdata/DriverPreference.cpp", "if (!text) return kParamErr;", kLookup},
    {"driverdata/DriverPreference.cpp", "if (!number || *number == 0) return kParamErr;", kLookup},
    {"driverdata/PaperSizeParameter.cpp", "if (!items || items->size() != 2) return kParamErr;",
     kLookup},
    {"driverdata/PaperSizeParameter.cpp", "if (!width || !height) return kParamErr;", kLookup},
    {"driverdata/PaperSizeParameter.cpp", "if (!entry) return kParamErr;", kLookup},
    {"driverdata/PaperSizeParameter.cpp", "if (!number) return kParamErr;", kLookup},
    {"driverdata/PrinterInfoParameter.cpp", "if (!value) return kParamErr;", kLookup},
    {"driverdata/SupportPrintersList.cpp", "return value ? kNoErr : kParamErr;", kLookup},
    {"driverdata/GlobalSetting.cpp", "if (!table) return kParamErr;", kLookup},
    {"driverdata/DrawSourceAreaParameter.cpp",
     "if (!items || items->size() != 4) return kParamErr;", kLookup},
    {"driverdata/DrawSourceAreaParameter.cpp", "if (!number) return kParamErr;", kLookup},
    {"driverdata/DrawSourceAreaParameter.cpp", "if (!areas) return kParamErr;", kLookup},
    {"driverdata/DrawSourceAreaParameter.cpp", "if (!lowest) return kParamErr;", kLookup},
    {"platform/ZLKSupportFramework.cpp", "if (!mZLKSupportFrameworkBundleP) return kParamErr;",
     "an unload of a library that is not loaded: every wrapper's clean-up asks it and ignores "
     "the answer"},
    {"driverdata/SystemInfo.cpp", "if (languages->empty()) return kParamErr;", kLanguage},
    {"driverdata/SystemInfo.cpp", "if (!identifier) return kParamErr;", kLanguage},
    {"interface/DataManagerSystem.cpp",
     "if (!ppdFile || !jobTemplate || !mPrinterIDP) return kParamErr;",
     "the PPD fetch's one caller writes \"no PPD for printer <ID> (<status>)\" at level 1"},
    {"interface/EntryPoint.cpp", "if (yuld::trace::insideLogFunction()) return kParamErr;",
     "a call from inside the client's log function: the trace drops every line written there"},
    {"interface/OpenerInitialize.cpp", "Status status = kParamErr;",
     "the status's starting value: the try sets it, and its catch writes the caught line"},
    {"ppd/AttributeDataType.cpp",
     "const std::string&, std::uint32_t, std::shared_ptr<CQOLYPTPPDAttribute>*) const { return "
     "kParamErr;",
     "the base of the attribute sources holds no lines: none is an answer to its callers"},
    {"ppd/AttributeDataType.cpp", "std::uint32_t*) const { return kParamErr;",
     "the base of the attribute sources holds no lines: none is an answer to its callers"},
    {"ppd/MachinePluginAttrFile.cpp", "} return kParamErr;",
     "the cause of the text that is no machine plug-in text is noted just above, for the set-up "
     "step that fails"},
    {"ppd/MachinePluginAttrFile.cpp", "if (!yuld::rangeFits(range, text.size())) return kParamErr;",
     kPluginTextStep},
    {"ppd/MachinePluginAttrFile.cpp", "if (startLocation > text.size()) return kParamErr;",
     kPluginTextStep},
    {"ppd/MachinePluginAttrFile.cpp", "if (!unit) return kParamErr;", kPluginTextStep},
    {"ppd/MachinePluginType.cpp", "if (index >= records->size()) return kParamErr;", kIndex},
    {"ppd/PPDConditionValueAttribute.cpp", "if (!info) return kParamErr;", kVendorLineStep},
    {"ppd/PPDDynamicLocalizeAttribute.cpp", "if (!info) return kParamErr;", kVendorLineStep},
    {"ppd/PPDExtendItemInfoAttribute.cpp", "if (!info) return kParamErr;", kVendorLineStep},
    {"ppd/PPDLinkValueWithPreviousConditionAttribute.cpp", "if (!info) return kParamErr;",
     kVendorLineStep},
    {"ppd/PPDFileType.cpp", "if (!ppd) return kParamErr;",
     "the opener it calls notes why (a file that cannot be read, a damaged gzip file, a text "
     "libcups does not read); a localized companion that cannot be opened is no failure"},
    {"ppd/PPDFileType.cpp", "if (index >= positions.size()) return kParamErr;", kIndex},
    {"ppd/PPDFileType.cpp", "if (!made && !unreadableEscapes) return kParamErr;", kLookup},
    {"ppd/PPDFileType.cpp", "if (!record) return kParamErr;", kLookup},
    {"ppd/PPDFileType.cpp", "if (!made) return kParamErr;", kLookup},
    {"ppd/PPDFileType.cpp", "if (index >= mGroups.size()) return kParamErr;", kIndex},
    {"ppd/PPDFileType.cpp", "if (index >= records.size()) return kParamErr;", kIndex},
    {"ppd/PPDFileType.cpp", "return *object ? kNoErr : kParamErr;",
     "after the record's object is made: the page size that cannot be made notes why, for the "
     "page size table's set-up step that fails"},
    {"ppd/PPDFileType.cpp", "if (!uiConstraints) return kParamErr;", kOutParameter},
    {"ppd/PPDFileType.cpp",
     "keyConverter = [](const std::string&, std::string&) { return kParamErr; };",
     "the key converter without the library's table: the language is matched as it stands"},
    {"ppd/PPDFileType.cpp", "if (preferred.empty() || !convert) return kParamErr;", kPPDLanguage},
    {"ppd/PPDFileType.cpp",
     "if (yuld::platformRelease() >= kModernLanguageRelease || !convert) return kParamErr;",
     kPPDLanguage},
    {"ppd/PPDFileType.cpp", "if (!language) return kParamErr;", kPPDLanguage},
    {"ppd/PPDFileTypeCustomPaper.cpp", "if (!mPPDFileTypeP || !width || !height) return kParamErr;",
     kOutParameter},
    {"ppd/PPDFileTypeCustomPaper.cpp", "if (!mPPDFileTypeP || !isSupport) return kParamErr;",
     kOutParameter},
    {"ppd/PPDFileTypeVendorKeywords.cpp", "if (!deviceID) return kParamErr;", kOutParameter},
    {"ppd/PPDFileTypeVendorKeywords.cpp", "if (!value) return kParamErr;", kOutParameter},
    {"ppd/PPDFileTypeVendorKeywords.cpp", "if (!found) return kParamErr;", kLookup},
    {"ppd/PPDFileTypeVendorKeywords.cpp", "if (!inkSet) return kParamErr;", kOutParameter},
    {"ppd/PPDFileTypeVendorKeywords.cpp", "if (!bits) return kParamErr;", kOutParameter},
    {"engine/DataManager.cpp", "if (!option) return kParamErr;", kEngineLookup},
    {"engine/DataManager.cpp",
     "if (!mPPDOptionManagerP || !mPPDOptionManagerP->ppdOptionForKeyword(key)) return kParamErr;",
     kEngineLookup},
    {"engine/DataManagerUpdateValue.cpp",
     "return isUnusablePercent ? kParamErr : recompute(choice);",
     "a size percentage that scales no paper: the refused set's line names the keyword and the "
     "value, with the cause the size check keeps"},
    {"paper/PaperSettingData.cpp", "if (!entry.isDictionary()) return kParamErr;",
     "a paper setting entry that is no dictionary: its callers make no record of it"},
    {"paper/PaperSettingData.cpp", "if (!unit || !widthSteps || !heightSteps) return kParamErr;",
     kLookup},
    {"paper/PaperSettingData.cpp", "} else { return kParamErr;", kLookup},
    {"paper/PaperSizeDataManager.cpp", "if (!mDataManagerP || !mPaperSizeP) return kParamErr;",
     "the borderless virtual paper: its one caller falls back to the paper itself"},
    {"paper/PaperSizeDataManager.cpp",
     "if (!driverInfo || !driverInfo->printerInfoInfo().isDictionary()) return kParamErr;",
     "the borderless virtual paper: its one caller falls back to the paper itself"},
    {"paper/PaperSizeDataManager.cpp", "if (!(resolution > 0.0)) return kParamErr;",
     "the borderless virtual paper: its one caller falls back to the paper itself"},
    {"paper/PaperSizeDataManager.cpp",
     "if (!yuldPaperName.starts_with(kDriverPaperNamePrefix)) return kParamErr;",
     "a parse of a driver paper name: a page size named otherwise has no size code, and the "
     "localizer goes on to the next"},
    {"paper/PaperSizeDataManager.cpp",
     "if (second == std::string::npos || yuldPaperName.find('_', second + 1) != "
     "std::string::npos) { return kParamErr;",
     "a parse of a driver paper name: a page size named otherwise has no size code, and the "
     "localizer goes on to the next"},
    {"paper/PaperSizeDataManagerRanges.cpp",
     "if (!dataManager || !dataManager->machinePluginType()) return kParamErr;",
     "a parse of a size range value: its callers fall back to no limits"},
    {"paper/PaperSizeDataManagerRanges.cpp", "if (!value) return kParamErr;",
     "a parse of a size range value: its callers fall back to no limits"},
    {"paper/PaperSizeDataManagerRanges.cpp",
     "if ((blank == std::string_view::npos) != (i == 3)) return kParamErr;",
     "a parse of a size range value: its callers fall back to no limits"},
    {"paper/PaperSizeDataManagerSources.cpp",
     "if (!mDataManagerP || !mDataManagerP->paperSourceManager()) return kParamErr;", kPaperSource},
    {"paper/PaperSizeDataManagerSources.cpp",
     "if (!dataManager || !dataManager->paperSourceManager()) return kParamErr;", kPaperSource},
    {"paper/PaperSizeDataManagerSources.cpp",
     "if (bottomMarginType < 1 || bottomMarginType > 5) return kParamErr;", kPaperSource},
    {"paper/PaperSizeDataManagerSources.cpp", "if (!mPaperSizeP) return kParamErr;",
     kPaperSizeType},
    {"paper/PaperSizeDataManagerSources.cpp", "if (!mDataManagerP) return kParamErr;",
     kPaperSizeType},
    {"paper/PaperSizeDataManagerSources.cpp", "if (!table) return kParamErr;", kPaperSizeType},
    {"paper/PaperSizeDataManagerSources.cpp",
     "if (!driverInfo || !driverInfo->printerInfoInfo().isDictionary()) return kParamErr;",
     kPaperSizeType},
    {"paper/PrinterMediaConverter.cpp",
     "if (!mDataManagerP || !mDataManagerP->commandSpec()) return kParamErr;", kIgnored},
    {"paper/PrinterMediaConverter.cpp", "if (!spec) return kParamErr;", kIgnored},
    {"paper/PrinterMediaConverter.cpp", "if (!table) return kParamErr;", kIgnored},
    {"paper/PrinterMediaConverter.cpp", "if (!set) return kParamErr;", kIgnored},
    {"paper/PrinterStatusDataManager.cpp",
     "if (!mDataManagerP || !mDataManagerP->commandData()) return kParamErr;",
     "a media table lookup: its caller falls back to no media"},
    {"paper/PrinterStatusDataManager.cpp", "if (!medias) return kParamErr;",
     "a media table lookup: its caller falls back to no media"},
    {"paper/PrinterStatusDataManager.cpp", "} return kParamErr;",
     "a media table lookup: its caller falls back to no media"},
    {"paper/PrinterStatusDataManager.cpp",
     "if (!mDataManagerP || !mDataManagerP->ppdOptionManager()) return kParamErr;",
     "a roll width lookup: its caller falls back to no width"},
    {"paper/PrinterStatusDataManager.cpp", "if (!ppdChoice) return kParamErr;",
     "a roll width lookup: its caller falls back to no width"},
    {"paper/PaperSettingsDecisioner.cpp", "if (!mDataManagerP) return kParamErr;", kIgnored},
    {"paper/UserMediaCoordinator.cpp", "if (!userMedia) return kParamErr;", kIgnored},
    {"paper/UserMediaCoordinator.cpp",
     "if (!paperSource || !feedSource || !baseMedia || !number) return kParamErr;", kIgnored},
    {"paper/UserMediaCoordinator.cpp", "if (!provisional) return kParamErr;", kIgnored},
    {"paper/UserMediaCoordinator.cpp", "if (!mDataManagerP) return kParamErr;", kIgnored},
    {"paper/UserMediaCoordinator.cpp", "if (!mDataManagerP->localizeManager()) return kParamErr;",
     kIgnored},
    {"paper/UserMediaCoordinator.cpp", "if (!caption) return kParamErr;", kIgnored},
};

// Takes off leading spaces only; tabs and trailing blanks stay. A line that is empty or holds
// nothing but spaces gives an empty string, which the npos test catches before substr could throw.
std::string trimmed(const std::string& line) {
  const std::size_t begin = line.find_first_not_of(' ');
  return begin == std::string::npos ? std::string() : line.substr(begin);
}

// Drops the rest of a line from its first double slash, so that a kParamErr named only in a line
// comment is not taken for an exit. The cut goes by text alone and does not follow block comments.
std::string withoutComment(const std::string& line) {
  const std::size_t comment = line.find("//");
  return comment == std::string::npos ? line : line.substr(0, comment);
}

// Callees that write the cause of their failure, so that an exit right after one of them needs
// no line of its own: each with the line it writes.
struct TracingCallee {
  // Text searched for anywhere in a line. Most entries end at the opening parenthesis, so that the
  // call is found whatever its arguments are.
  std::string call;
  // For the reader only: the search uses call alone, so this text has to be kept in step with the
  // callee by hand.
  std::string writes;
};

// An entry here reaches further than one in kExempt: it clears every exit that follows the call
// closely, in every scanned file. Add a callee only if it writes or notes a cause on each failure
// it can answer.
const std::vector<TracingCallee> kTracingCallees = {
    {"dataManager()", "refused: no data manager (its set-up answered <status>)"},
    {"isValidStructureSize()", "refused: block size <size>, the message's block has <size>"},
    {"traceRefusedLine(", "vendor line *<keyword> <specifier> refused: <reason>; <consequence>"},
    {"machinePluginPathWithName(",
     "notes the PPD line, bundle or plug-in file it did not find, for the set-up step that fails"},
    {"openFileToRead(", "notes the file it cannot read or refuses, for the set-up step that fails"},
    {"ratioExpandedPaper(", "the cause for the refused set: size percentage ... leaves no page"},
};

// A plain substring search, shared by the exit's own line and the lines before it. Callees that
// write their own cause count just as much as the trace macros do.
bool hasTracePoint(const std::string& line) {
  for (const TracingCallee& callee : kTracingCallees) {
    if (line.find(callee.call) != std::string::npos) return true;
  }
  // YULD_TRACE is listed with its level, so a trace at level 2 does not count as a cause. The
  // spelling matters too: a blank between the parenthesis and the 1 would keep the line from being
  // found.
  for (std::string_view point :
       {"YULD_REFUSE(", "YULD_TRACE(1,", "YULD_TRACE_NOTE(", "YULD_CAUGHT(", "refuseNullField("}) {
    if (line.find(point) != std::string::npos) return true;
  }
  return false;
}

// Finds kParamErr as a whole word and does not ask for a return, so an assignment such as "Status
// status = kParamErr;" is an exit as well and needs a cause or an entry. A line with "return
// YULD_REFUSE(...)" does not name the status and so is never looked at further.
bool isExit(const std::string& code) {
  // Goes on after an occurrence that is only part of a longer name, since a real one may follow on
  // the same line.
  for (std::size_t at = code.find("kParamErr"); at != std::string::npos;
       at = code.find("kParamErr", at + 1)) {
    // 9 is the length of "kParamErr", so end is the position just after the word.
    const std::size_t end = at + 9;
    // At position 0 there is no character before the word to read. The casts are needed because
    // std::isalnum is undefined for negative values, which bytes outside ASCII have where char is
    // signed.
    const bool wordStart =
        at == 0 || !(std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_');
    const bool wordEnd = end == code.size() ||
                         !(std::isalnum(static_cast<unsigned char>(code[end])) || code[end] == '_');
    if (wordStart && wordEnd) return true;
  }
  return false;
}

// Whether the exit at lines[at] has its cause at hand: on its line, or on the lines before it
// back to the block it is in or the exit before it.
bool isTraced(const std::vector<std::string>& lines, std::size_t at) {
  // A cause on the same line settles it, for instance a one-line block that traces and then
  // returns.
  if (hasTracePoint(lines[at])) return true;
  // Looks at no more than six lines, nearest first. The second bound stops at the top of the file:
  // for at = 2 it reads lines[1] and lines[0], and without it at - back would wrap around to a
  // huge index.
  for (std::size_t back = 1; back <= 6 && back <= at; ++back) {
    const std::string code = withoutComment(lines[at - back]);
    const std::string text = trimmed(code);
    // Such a line ends another exit or a closed block, so a cause on it or above it belongs to a
    // different path. This has to come before the search for a trace point, or a "return
    // YULD_REFUSE(...)" just above would clear the silent exit below it.
    if (text.find("return ") != std::string::npos || text.ends_with("}")) return false;
    // Asked before the test for an opening brace, so that a tracing callee in the condition
    // counts: with "if (!openFileToRead(path)) {" directly above, the return inside the block is
    // traced.
    if (hasTracePoint(code)) return true;
    // The exit's own block starts here without a cause. Lines further up also run when the block
    // is not entered, so they do not explain this exit.
    if (text.ends_with("{")) return false;
  }
  return false;
}

// Compares the whole relative path, so a file named Trace.h in another folder would still be
// checked.
bool isChecked(const std::string& file) {
  return !kTraceFiles.contains(file);
}

}  // namespace

// Reads the library's sources as text and checks in both directions: each exit has a cause or an
// entry in kExempt, and each entry still has its exit. Findings are gathered first, so that one
// run lists them all.
TEST(RefusalCauseSource, EveryExitThatAnswersParamErrWritesItsCause) {
  // The sources are found from the fixtures folder, so the source tree has to be there when the
  // test runs, not only when it is built.
  const std::filesystem::path source = std::filesystem::path(YULD_FIXTURES_DIR) / "../../src";
  // An assertion that ends the test, because the directory iterator below would throw for a folder
  // that does not exist.
  ASSERT_TRUE(std::filesystem::is_directory(source));
  std::vector<std::string> silent;
  // Positions in kExempt. Being a set, it takes the same entry several times without harm when one
  // file repeats an exit.
  std::set<std::size_t> usedExemptions;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file()) continue;
    if (!name.ends_with(".cpp") && !name.ends_with(".h")) continue;
    // Both paths start with the same prefix, dots included, so taking it off by text leaves a path
    // such as os/Trace.h, in the form kTraceFiles and kExempt use.
    const std::string file = entry.path().lexically_relative(source).generic_string();
    if (!isChecked(file)) continue;
    std::ifstream in(entry.path());
    // The whole file is kept in memory because isTraced looks back from an exit to the lines
    // before it.
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (std::size_t at = 0; at < lines.size(); ++at) {
      // Traced exits are left here, before the search in kExempt, so only an exit without a cause
      // of its own can mark an entry as used.
      if (!isExit(withoutComment(lines[at])) || isTraced(lines, at)) continue;
      std::string exit = trimmed(lines[at]);
      // A bare return looks the same everywhere, so the line before it is joined on to tell such
      // exits apart. "  } else {" followed by "    return kParamErr;" gives "} else { return
      // kParamErr;", the form in which the list holds it. The first line of a file has nothing
      // before it to join.
      if (exit == "return kParamErr;" && at > 0) exit = trimmed(lines[at - 1]) + " " + exit;
      // The file has to match too: "if (!entry) return kParamErr;" stands in several files, and
      // each needs its own entry and reason.
      auto exempt = std::find_if(kExempt.begin(), kExempt.end(), [&](const Exempt& listed) {
        return listed.file == file && listed.exit == exit;
      });
      if (exempt != kExempt.end()) {
        usedExemptions.insert(static_cast<std::size_t>(exempt - kExempt.begin()));
      } else {
        // Counts from 1 as editors do, so index 0 is reported as 1.
        silent.push_back(file + ":" + std::to_string(at + 1) + ": " + exit);
      }
    }
  }
  // An expectation rather than an assertion, so that the entries are still checked after silent
  // exits were found.
  EXPECT_TRUE(silent.empty()) << silent.size() << " exits without a cause:\n"
                              << ::testing::PrintToString(silent);
  // Keeps the list from outliving the code. An unmarked entry means that its line was changed,
  // moved or removed, that it now has a trace point, or that an equal entry stands before it.
  for (std::size_t index = 0; index < kExempt.size(); ++index) {
    EXPECT_TRUE(usedExemptions.contains(index))
        << "listed exit no longer there: " << kExempt[index].file << ": " << kExempt[index].exit;
  }
}

namespace {

// Global because collectRefusal is a plain function that ignores its first argument and has
// nowhere else to put the lines. It outlives a test, so a test clears it before collecting.
std::vector<std::string> gRefusals;

// Copies the text into a string, so nothing depends on how long the trace keeps its buffer.
void collectRefusal(void*, std::int32_t, const char* line) { gRefusals.emplace_back(line); }

// Counts the calls of counted() since it was last set to 0.
int gFormatted = 0;

// Hands its text back unchanged, so it can stand as an argument of a trace macro. The count then
// shows whether the macro evaluated that argument at all.
const char* counted(const char* text) {
  ++gFormatted;
  return text;
}

}  // namespace

// Runs the same refusal twice, first with a log function installed at level 1 and then with the
// log off. The answer has to be kParamErr both times; only the line and its formatting may differ.
TEST(RefusalTrace, WritesItsCauseAtLevelOneAndAnswersParamErr) {
  gRefusals.clear();
  yuld::trace::installLogFunction(collectRefusal, nullptr, 1);
  // The macro is an expression with the status as its value, which is what lets an exit write its
  // cause and answer in a single return.
  EXPECT_EQ(YULD_REFUSE("refused: no paper size %s", counted("A4")), kParamErr);
  yuld::trace::resetForTesting();
  // Compares the whole list, so a second line would fail as surely as a missing one. The "yuld:1 "
  // in front comes from the trace, not from the refusal's text.
  EXPECT_EQ(gRefusals, std::vector<std::string>{"yuld:1 refused: no paper size A4"});

  // Off, the cause is not even formatted.
  yuld::testing::ScopedEnvironment noLog("YULD_DEBUG_LOG", nullptr);
  yuld::trace::resetForTesting();
  // A trace point passed on purpose before the count starts, so that the environment has been read
  // with YULD_DEBUG_LOG overridden and the refusal below meets a trace that already knows it is
  // off.
  YULD_TRACE(1, "reads the environment");
  // The refusal in the first half has already raised the count, so it has to start again from 0.
  gFormatted = 0;
  // What a caller is answered must not depend on whether anyone is logging.
  EXPECT_EQ(YULD_REFUSE("refused: no paper size %s", counted("A4")), kParamErr);
  // A count of 0 means that the argument itself was not evaluated. Arguments of YULD_REFUSE must
  // therefore not do work that the code relies on, since it would be left out whenever the log is
  // off.
  EXPECT_EQ(gFormatted, 0);
  yuld::trace::resetForTesting();
}
