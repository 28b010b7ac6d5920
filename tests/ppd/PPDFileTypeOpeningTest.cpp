// The PPD source's openings (file, file in a language, bytes, gzip, the caller's record, a
// queue), its language choice and its vendor keywords.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "os/File.h"
#include "os/ReturnsWithin.h"
#include "os/TemporaryFolder.h"
#include "os/Trace.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"
#include "ppd/PPDICCProfileAttributeManager.h"
#include "ppd/PPDLocalizedStringAttributeManager.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPageSize.h"
#include "ppd/PPDPageSizeManager.h"
#include "ppd/PPDUIConstraintManager.h"
#include "ppd/PPDValueConvertAttribute.h"

namespace {

using yuld::testing::ScopedEnvironment;
using yuld::testing::TemporaryFolder;

// A file that cannot be opened gives an empty string and no error, so a wrong fixture name shows
// up later as a refused opening rather than here. Binary mode keeps the gzip bytes and line ends
// as they are.
std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each call creates a new attribute analyze manager. A test that compares manager pointers, or
// wants several openings to share one, has to keep a single result and pass that around.
PPDSourceSystemInfo systemInfo(std::optional<std::string> languageCode = std::nullopt,
                               std::int32_t clientInfo = 1) {
  PPDSourceSystemInfo system;
  system.attributeAnalyzeManager = CQOLYPTAttributeAnalyzeManager::create();
  system.specifyLanguageCode = std::move(languageCode);
  system.clientInfo = clientInfo;
  return system;
}

// Tells an unset variable (no value) from one set to the empty string, a difference the checks on
// a restored environment depend on.
std::optional<std::string> variable(const char* name) {
  if (const char* value = std::getenv(name)) return std::string(value);
  return std::nullopt;
}

// The few lines every test PPD needs, then the given ones.
std::string ppdText(const std::string& lines) {
  // The given lines go last, directly after the header, so each of them has to bring its own line
  // end. An empty argument yields the bare header, which still opens as a PPD.
  return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageVersion: English\n"
         "*LanguageEncoding: ISOLatin1\n*PCFileName: \"T.PPD\"\n*ModelName: \"T\"\n"
         "*NickName: \"T\"\n*ShortNickName: \"T\"\n" +
         lines;
}

// A refused text comes back as null, so callers can assert on the pointer alone. The default
// argument is evaluated at each call, which gives each source a manager of its own.
std::shared_ptr<CQOLYPTPPDFileType> sourceOfText(const std::string& lines,
                                                 const PPDSourceSystemInfo& system = systemInfo()) {
  auto source = CQOLYPTPPDFileType::create();
  if (!source || source->setPPDData(ppdText(lines), system) != kNoErr) return nullptr;
  return source;
}

// The state of a whole set-up, to compare openings with each other.
void expectSourceOfFixture(const CQOLYPTPPDFileType& source) {
  // These counts belong to source.ppd and to its gzip copy, which must hold the same PPD. Whoever
  // edits the fixture has to adjust them and regenerate the copy.
  EXPECT_EQ(source.groupCount(), 1u);
  EXPECT_EQ(source.pageSizeCount(), 3u);  // libcups adds the custom size
  EXPECT_EQ(source.uiConstraintCount(), 2u);
  EXPECT_NE(source.ppdOptionManager(), nullptr);
  EXPECT_NE(source.ppdPageSizeManager(), nullptr);
  EXPECT_NE(source.ppdUIConstraintManager(), nullptr);
  EXPECT_NE(source.ppdICCProfileAttributeManager(), nullptr);
  EXPECT_NE(source.ppdPresetAttributeManager(), nullptr);
  EXPECT_NE(source.ppdLocalizedStringAttributeManager(), nullptr);
  EXPECT_EQ(source.valueStringForKeyword("YULDDriverBasePath"), "/Library/Printers/Yuld");
  EXPECT_EQ(source.attributeCountForKeyword("YULDCondition"), 3u);
}

TEST(PPDFileTypeOpening, EveryOpeningSetsUpTheWholeSource) {
  const std::string path = ppdFixture("source.ppd");
  // Opened directly with libcups, so the test owns this record and the source in the last table
  // row merely wraps it. It is declared before the table because that row's lambda reads it by
  // reference.
  OwnedPPD record = openWithLibcups(path);
  ASSERT_NE(record, nullptr);
  // One system record serves the whole table, so the manager each source reports can be compared
  // by pointer with the one handed in.
  const PPDSourceSystemInfo system = systemInfo();
  const struct {
    const char* name;
    std::function<Status(CQOLYPTPPDFileType&)> open;
    bool isOwner;
  } openings[] = {
      {"path", [&](auto& s) { return s.setPPDFilePath(path, system); }, true},
      {"path in a language", [&](auto& s) { return s.setPPDFilePath(path, "de", system); }, true},
      {"bytes", [&](auto& s) { return s.setPPDData(contentsOf(path), system); }, true},
      {"gzip", [&](auto& s) { return s.setGZippedPPDFilePath(path + ".gz", system); }, true},
      {"path to a gzip file", [&](auto& s) { return s.setPPDFilePath(path + ".gz", system); },
       true},
      {"record", [&](auto& s) { return s.setPPDFileType(record.get(), system); }, false},
  };
  for (const auto& opening : openings) {
    SCOPED_TRACE(opening.name);
    // A new source for each row, so that state left by one opening cannot satisfy the checks of
    // the next.
    auto source = CQOLYPTPPDFileType::create();
    ASSERT_EQ(opening.open(*source), kNoErr);
    // Ownership depends on who opened the record: a source that read the PPD itself reports true,
    // also for bytes and gzip, while one given a finished record reports false.
    EXPECT_EQ(source->isOwner(), opening.isOwner);
    EXPECT_EQ(source->attributeAnalyzeManager(), system.attributeAnalyzeManager);
    expectSourceOfFixture(*source);
  }
  // The caller's record outlives the source that wrapped it.
  EXPECT_EQ(record->num_groups, 1);
}

TEST(PPDFileTypeOpening, RefusedInputKeepsNothing) {
  TemporaryFolder folder;
  const std::string whole = contentsOf(ppdFixture("source.ppd.gz"));
  // A gzip file ends with eight bytes of checksum and length. Cutting 12 removes that trailer and
  // the last four bytes before it, so the stream breaks off early while its beginning still looks
  // sound.
  std::ofstream(folder / "cut.gz", std::ios::binary) << whole.substr(0, whole.size() - 12);
  std::string damaged = whole;
  // The exclusive or with a non-zero value is certain to change the byte, whatever it was. The
  // middle of the file is chosen so that header and trailer stay intact and the damage has to be
  // noticed while unpacking.
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
  std::ofstream(folder / "damaged.gz", std::ios::binary) << damaged;
  // Opening the stream creates the file even though nothing is written. That makes this case
  // differ from the one whose file does not exist.
  std::ofstream(folder / "empty.gz", std::ios::binary) << "";
  const PPDSourceSystemInfo system = systemInfo();
  const struct {
    const char* name;
    std::function<Status(CQOLYPTPPDFileType&)> open;
    // The expected status is listed for each row because they differ: empty data yields kIOErr,
    // whereas the other refusals, unreadable PPD text included, yield kParamErr.
    Status status;
  } cases[] = {
      {"empty data", [&](auto& s) { return s.setPPDData("", system); }, yuld::kIOErr},
      {"no PPD", [&](auto& s) { return s.setPPDData("not a PPD\n", system); }, kParamErr},
      {"cut gzip", [&](auto& s) { return s.setGZippedPPDFilePath(folder / "cut.gz", system); },
       kParamErr},
      {"damaged gzip",
       [&](auto& s) { return s.setGZippedPPDFilePath(folder / "damaged.gz", system); },
       kParamErr},
      {"empty gzip",
       [&](auto& s) { return s.setGZippedPPDFilePath(folder / "empty.gz", system); }, kParamErr},
      {"missing gzip",
       [&](auto& s) { return s.setGZippedPPDFilePath(folder / "missing.gz", system); },
       kParamErr},
      {"plain file as gzip",
       [&](auto& s) { return s.setGZippedPPDFilePath(ppdFixture("source.ppd"), system); },
       kParamErr},
      {"missing path", [&](auto& s) { return s.setPPDFilePath(folder / "no.ppd", system); },
       kParamErr},
      {"no record", [&](auto& s) { return s.setPPDFileType(nullptr, system); }, kParamErr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = CQOLYPTPPDFileType::create();
    EXPECT_EQ(c.open(*source), c.status);
    // After a refusal the source must still answer its getters: null for the record and the
    // managers, zero for the counts. A half-finished set-up would show here as a manager or group
    // left behind.
    EXPECT_EQ(source->ppdFile(), nullptr);
    EXPECT_EQ(source->groupCount(), 0u);
    EXPECT_EQ(source->ppdOptionManager(), nullptr);
    EXPECT_EQ(source->ppdPresetAttributeManager(), nullptr);
    EXPECT_EQ(source->attributeCountForKeyword("YULDDriverBasePath"), 0u);
  }
}

// libcups is handed the descriptor that was checked, never the path: whatever is no regular
// file, or is larger than any file the library reads, is refused before libcups reads a byte
// of it (a FIFO without a writer would hold the opening for ever).
TEST(PPDFileTypeOpening, WhatIsNoRegularFileOrAboveTheBoundIsRefusedUnread) {
  TemporaryFolder folder;
  ASSERT_EQ(::mkfifo((folder / "fifo.ppd").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((folder / "fifo.ppd.gz").c_str(), 0600), 0);
  // Both the plain and the gzip opening need an oversized file, as each takes its own way to the
  // descriptor check.
  for (const char* name : {"huge.ppd", "huge.ppd.gz"}) {
    const int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // One byte above the bound is the smallest size that must be refused. Extending the file with
    // ftruncate sets its length without the test having to write that much data.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(yuld::kMostFileBytes + 1)), 0);
    ::close(fd);
  }
  const PPDSourceSystemInfo system = systemInfo();
  const struct {
    std::string path;
    // The opening receives the path as an argument instead of capturing it, because the same path
    // is needed again below for the file's size and for the expected log line.
    std::function<Status(CQOLYPTPPDFileType&, const std::string&)> open;
    const char* why;
  } cases[] = {
      {folder / "fifo.ppd", [&](auto& s, auto& p) { return s.setPPDFilePath(p, system); },
       "not a regular file"},
      {folder / "fifo.ppd", [&](auto& s, auto& p) { return s.setPPDFilePath(p, "de", system); },
       "not a regular file"},
      {folder / "fifo.ppd.gz",
       [&](auto& s, auto& p) { return s.setGZippedPPDFilePath(p, system); },
       "not a regular file"},
      {folder.path(), [&](auto& s, auto& p) { return s.setPPDFilePath(p, system); },
       "not a regular file"},
      {folder / "huge.ppd", [&](auto& s, auto& p) { return s.setPPDFilePath(p, system); },
       "larger than a file may be"},
      {folder / "huge.ppd.gz",
       [&](auto& s, auto& p) { return s.setGZippedPPDFilePath(p, system); },
       "larger than a file may be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The log function holds a pointer to this vector, so it has to be uninstalled before the
    // vector goes out of scope at the end of the loop turn.
    std::vector<std::string> lines;
    // The lambda captures nothing and reaches the vector through the context pointer that is
    // registered along with it.
    yuld::trace::installLogFunction(
        [](void* context, std::int32_t, const char* line) {
          static_cast<std::vector<std::string>*>(context)->emplace_back(line);
        },
        &lines, 1);
    auto source = CQOLYPTPPDFileType::create();
    Status status = kNoErr;
    // The opening runs under a limit of 20 seconds, since opening a FIFO for reading blocks until
    // a writer appears. Without the limit a regression would stall the whole suite instead of
    // failing one case.
    yuld::testing::returnsWithin(std::chrono::seconds(20),
                                 [&] { status = c.open(*source, c.path); });
    // Uninstalled before the first check, so that lines logged later do not reach the vector and
    // the next turn can register its own.
    yuld::trace::installLogFunction(nullptr, nullptr, 0);
    EXPECT_EQ(status, kParamErr);
    EXPECT_EQ(source->ppdFile(), nullptr);
    EXPECT_EQ(source->groupCount(), 0u);
    struct stat info {};
    // The log line quotes the size the system reports, which for a directory varies with the file
    // system. It is therefore asked for here and not written into the table.
    ASSERT_EQ(::stat(c.path.c_str(), &info), 0);
    EXPECT_THAT(lines, ::testing::Contains("yuld:1 file " + c.path + " refused: " + c.why + " (" +
                                           std::to_string(info.st_size) + " bytes)"));
  }
}

TEST(PPDFileTypeOpening, AGzipPathIsTakenAsItStands) {
  TemporaryFolder folder;
  // Blank, quotes, command substitution, semicolon and asterisk are all legal in a file name, but
  // a shell would interpret them. The opening succeeds only if the name reaches the file system
  // unchanged.
  const auto path = folder / "a b'\"$(false);*.ppd.gz";
  std::ofstream(path, std::ios::binary) << contentsOf(ppdFixture("source.ppd.gz"));
  auto source = CQOLYPTPPDFileType::create();
  ASSERT_EQ(source->setGZippedPPDFilePath(path, systemInfo()), kNoErr);
  EXPECT_GT(source->groupCount(), 0u);
}

TEST(PPDFileTypeOpening, NoTemporaryFileRemains) {
  TemporaryFolder folder;
  // Temporary files that follow TMPDIR land in this empty folder, where a leftover is easy to see.
  // The variable is declared after the folder, so it is put back before the folder goes away.
  ScopedEnvironment tmpdir("TMPDIR", folder.path().c_str());
  const PPDSourceSystemInfo system = systemInfo();
  auto fromBytes = CQOLYPTPPDFileType::create();
  ASSERT_EQ(fromBytes->setPPDData(contentsOf(ppdFixture("source.ppd")), system), kNoErr);
  auto fromGzip = CQOLYPTPPDFileType::create();
  ASSERT_EQ(fromGzip->setGZippedPPDFilePath(ppdFixture("source.ppd.gz"), system), kNoErr);
  // Both sources are still open at this point, so the check also covers files that would be kept
  // for as long as a source lives.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A later source of the same bytes may be given the reading an earlier one closed: it starts
// from the marks of a fresh parse, not from those the earlier one left.
TEST(PPDFileTypeOpening, ASourceOfTheSameBytesStartsFromTheMarksOfAFreshParse) {
  const std::string text = contentsOf(ppdFixture("source.ppd"));
  const PPDSourceSystemInfo system = systemInfo();
  auto fresh = CQOLYPTPPDFileType::create();
  ASSERT_EQ(fresh->setPPDData(text, system), kNoErr);
  // The marks are noted from a source nobody has changed. They are the reference for the later
  // source, which keeps the test independent of the defaults in the fixture.
  const auto asParsed = fresh->ppdOptionManager()->ppdOptionForKeyword("MediaType")->markedChoice();
  const bool sizeAsParsed = fresh->ppdPageSizeManager()->ppdPageSizes().front()->isMarked();

  auto earlier = CQOLYPTPPDFileType::create();
  ASSERT_EQ(earlier->setPPDData(text, system), kNoErr);
  // Kept just to compare addresses. Once the earlier source is closed this pointer is no longer
  // followed.
  const ppd_file_s* const reading = earlier->ppdFile();
  auto mediaType = earlier->ppdOptionManager()->ppdOptionForKeyword("MediaType");
  // Marking each choice, and below it flipping the first page size, leaves the reading in a state
  // unlike a fresh parse. Otherwise the later source could pass without any marks having been
  // reset.
  for (const auto& choice : mediaType->choices()) choice->setIsMarked(true);
  earlier->ppdPageSizeManager()->ppdPageSizes().front()->setIsMarked(!sizeAsParsed);
  // The option handle is released before its source, so the test holds nothing that belongs to the
  // reading when it is closed.
  mediaType.reset();
  earlier.reset();

  auto later = CQOLYPTPPDFileType::create();
  ASSERT_EQ(later->setPPDData(text, system), kNoErr);
  EXPECT_EQ(later->ppdFile(), reading);  // the earlier source's reading, lent again
  EXPECT_EQ(later->ppdOptionManager()->ppdOptionForKeyword("MediaType")->markedChoice(),
            asParsed);
  EXPECT_EQ(later->ppdPageSizeManager()->ppdPageSizes().front()->isMarked(), sizeAsParsed);
}

TEST(PPDFileTypeOpening, LanguageOpeningKeepsThatLanguageAndRestoresTheEnvironment) {
  const struct {
    const char* lang;
    const char* lcAll;
    // The first environment has these variables unset and the second has them set to other values.
    // Restoring must therefore be able both to remove a variable and to put an old value back.
    const char* software;
  } environments[] = {{nullptr, nullptr, nullptr}, {"fr_FR.UTF-8", "de_DE", "Host"}};
  const struct {
    std::optional<std::string> language;
    std::string path;
    // The failing row matters for the environment: a language switch has to be undone on the error
    // path too, which is why the variables are checked before failed rows are skipped.
    Status status;
    std::uint32_t japanese;  // "ja.YULDLocalizedString" lines libcups kept
  } cases[] = {
      {"ja", ppdFixture("source.ppd"), kNoErr, 1},
      {std::nullopt, ppdFixture("source.ppd"), kNoErr, 0},  // libcups sees "en"
      {"ja", ppdFixture("missing.ppd"), kParamErr, 0},
  };
  for (const auto& environment : environments) {
    ScopedEnvironment lang("LANG", environment.lang);
    ScopedEnvironment all("LC_ALL", environment.lcAll);
    ScopedEnvironment messages("LC_MESSAGES", nullptr);
    ScopedEnvironment software("SOFTWARE", environment.software);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.language.value_or("(none)") + " " + c.path);
      auto source = CQOLYPTPPDFileType::create();
      // The client's "de" is there to be overruled. Even when the call passes no language, the
      // source must not fall back to it: language() then has no value and no "de" lines are held.
      EXPECT_EQ(source->setPPDFilePath(c.path, c.language, systemInfo("de")), c.status);
      // A null pointer stands for an unset variable, so one that comes back as an empty string
      // counts as not restored.
      const auto expect = [](const char* name, const char* value) {
        EXPECT_EQ(variable(name), value ? std::optional<std::string>(value) : std::nullopt)
            << name;
      };
      expect("LANG", environment.lang);
      expect("LC_ALL", environment.lcAll);
      EXPECT_FALSE(variable("LC_MESSAGES"));
      expect("SOFTWARE", environment.software);
      if (c.status != kNoErr) continue;
      // The language given wins over the one the client asked for.
      EXPECT_EQ(source->language(), c.language);
      EXPECT_EQ(source->attributeCountForKeyword("ja.YULDLocalizedString"), c.japanese);
      // Zero in both successful rows: neither the client's "de" nor, in the second environment,
      // LC_ALL=de_DE may decide which translation lines libcups keeps.
      EXPECT_EQ(source->attributeCountForKeyword("de.YULDLocalizedString"), 0u);
    }
  }
}

// libcups keeps only the translation lines of the language it sees while it reads: every
// opening that chooses a language holds that language's texts, whatever the process's own
// language is.
TEST(PPDFileTypeOpening, EveryOpeningHoldsTheTextsOfTheLanguageItChose) {
  // These variables can outrank LANG, so they are cleared to make LANG alone stand for the
  // process's language, whatever the machine running the test has set.
  ScopedEnvironment preferred("LANGUAGE", nullptr);
  ScopedEnvironment all("LC_ALL", nullptr);
  ScopedEnvironment messages("LC_MESSAGES", nullptr);
  ScopedEnvironment software("SOFTWARE", nullptr);
  const std::string path = ppdFixture("source.ppd");
  const std::string text = contentsOf(path);
  // With clientInfo 3 no companion is opened, so the source itself has to hold the Japanese texts.
  // The path row uses the same record and passes because its release has no companions either.
  const PPDSourceSystemInfo japanese = systemInfo("ja", 3);
  // Names no language. The choice then has to come from LANGUAGE by way of the converter, which
  // returns each code unchanged.
  PPDSourceSystemInfo byPreference = systemInfo();
  byPreference.convertLanguage = [](const std::string& code, bool, std::string& converted) {
    converted = code;
    return kNoErr;
  };
  const struct {
    const char* name;
    std::function<Status(CQOLYPTPPDFileType&)> open;
  } openings[] = {
      {"bytes", [&](auto& s) { return s.setPPDData(text, japanese); }},
      {"gzip", [&](auto& s) { return s.setGZippedPPDFilePath(path + ".gz", japanese); }},
      {"path on a release without companions",
       [&](auto& s) {
         // The release is overridden just for the duration of this call, so the other rows run
         // with the normal one. The same goes for LANGUAGE in the next row.
         ScopedEnvironment release("YULD_PLATFORM_RELEASE", "1100");
         return s.setPPDFilePath(path, japanese);
       }},
      {"path in the user's preferred language",
       [&](auto& s) {
         ScopedEnvironment languages("LANGUAGE", "ja");
         return s.setPPDFilePath(path, byPreference);
       }},
  };
  // The process's language: one the PPD does not list, and the one chosen, whose lines libcups
  // keeps at the first reading already.
  for (const char* processLanguage : {"fr_FR.UTF-8", "ja_JP.UTF-8"}) {
    ScopedEnvironment lang("LANG", processLanguage);
    for (const auto& opening : openings) {
      SCOPED_TRACE(std::string(processLanguage) + " " + opening.name);
      auto source = CQOLYPTPPDFileType::create();
      ASSERT_EQ(opening.open(*source), kNoErr);
      // Without a companion the title and strings checked below must come from this source's own
      // reading.
      EXPECT_EQ(source->localizedPPDFileType(), nullptr);
      EXPECT_EQ(source->language(), "ja");
      EXPECT_EQ(source->ppdOptionManager()->ppdOptionForKeyword("ColorModel")->humanReadableTitle(),
                "Color JA");
      ASSERT_NE(source->ppdLocalizedStringAttributeManager(), nullptr);
      const auto strings = source->ppdLocalizedStringAttributeManager()->ppdAttributes();
      ASSERT_EQ(strings.size(), 1u);
      EXPECT_EQ(strings[0]->valueString(), "こん");
      // The language chosen for reading must not stay in the process: LANG has to be back at the
      // value set for this turn, and SOFTWARE unset again.
      EXPECT_EQ(variable("LANG"), processLanguage);
      EXPECT_EQ(variable("SOFTWARE"), std::nullopt);
    }
  }
}

TEST(PPDFileTypeOpening, LocalizedStringsAreReadWithTheirEscapes) {
  auto source = CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("source.ppd"), "ja",
                                                          systemInfo());
  ASSERT_NE(source, nullptr);
  auto localized = source->attributeForKeyword("ja.YULDLocalizedString");
  ASSERT_NE(localized, nullptr);
  // The keyword decides the class: a localized string becomes the converting attribute, which
  // decodes its escapes, while an ordinary keyword such as YULDDriverBasePath further down must
  // not.
  EXPECT_NE(dynamic_cast<CQOLYPTPPDValueConvertAttribute*>(localized.get()), nullptr);
  // The UTF-8 bytes of こん, the same text the language test expects, written out so that the
  // decoding is checked byte by byte.
  EXPECT_EQ(localized->valueString(), "\xE3\x81\x93\xE3\x82\x93");
  auto plain = source->attributeForKeyword("YULDDriverBasePath");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<CQOLYPTPPDValueConvertAttribute*>(plain.get()), nullptr);
  ASSERT_NE(source->ppdLocalizedStringAttributeManager(), nullptr);
  EXPECT_EQ(source->ppdLocalizedStringAttributeManager()->ppdAttributes().size(), 1u);
  // The index equal to the count, and an absent keyword.
  std::shared_ptr<CQOLYPTPPDAttribute> attribute;
  // Indexes start at zero, so with three YULDCondition lines the last valid one is 2 and 3 is the
  // first to be refused.
  EXPECT_EQ(source->attributeDataForKeyword("YULDCondition", 3, &attribute), kParamErr);
  // Starts at a wrong value so that the zero below proves the call wrote it. An absent keyword is
  // not an error: the status is kNoErr and the count is zero.
  std::uint32_t count = 9;
  EXPECT_EQ(source->attributeCountForKeywordCount("NoSuchKeyword", &count), kNoErr);
  EXPECT_EQ(count, 0u);
}

TEST(PPDFileTypeOpening, LanguageChoice) {
  ScopedEnvironment language("LANGUAGE", nullptr);
  ScopedEnvironment all("LC_ALL", nullptr);
  ScopedEnvironment messages("LC_MESSAGES", nullptr);
  // With the three stronger variables cleared, the rows that fall back to the process's language
  // or to the preferred ones end at "de".
  ScopedEnvironment lang("LANG", "de_DE.UTF-8");
  // Hands codes back untouched, so differences between input and result come from the source's own
  // matching.
  const PPDSourceSystemInfo::LanguageConverter identity =
      [](const std::string& code, bool, std::string& converted) {
        converted = code;
        return kNoErr;
      };
  const struct {
    const char* languages;  // cupsLanguages, none: no such line
    std::optional<std::string> candidate;
    // No value means that no language was chosen. That is a normal outcome, since setupLauguage
    // returns kNoErr for those rows as well. A regional candidate may match its base language:
    // "de-AT" finds "de".
    std::optional<std::string> expected;
  } cases[] = {
      {"de ja", "ja", "ja"},
      {"de ja", "de-AT", "de"},
      {"ja", "en", std::nullopt},  // offered by the matcher, but not listed
      {"en ja", "en", "en"},
      {nullptr, "de", std::nullopt},
      {"de ja", std::nullopt, "de"},  // libcups's default language, from LANG
      // Longer than libcups's buffer: no match, then the preferred languages (LANG again).
      {"de ja", "ja_JP_extremely_long", "de"},
      {"fr", "ja", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.languages ? c.languages : "(none)") + " / " +
                 c.candidate.value_or("(none)"));
    // A null entry leaves the whole line out, which is a different case from a list that does not
    // contain the candidate.
    const std::string line =
        c.languages ? std::string("*cupsLanguages: \"") + c.languages + "\"\n" : "";
    auto source = sourceOfText(line);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->setupLauguage(c.candidate, identity), kNoErr);
    EXPECT_EQ(source->language(), c.expected);
  }
  // Without a conversion table no preferred language is tried.
  auto source = sourceOfText("*cupsLanguages: \"de ja\"\n");
  // The same overlong candidate ends at "de" in the table above, where a converter was passed.
  // Here the fallback is skipped and the source stays without a language.
  EXPECT_EQ(source->setupLauguage("ja_JP_extremely_long"), kNoErr);
  EXPECT_EQ(source->language(), std::nullopt);
  std::vector<std::string> preferred;
  EXPECT_EQ(CQOLYPTPPDFileType::appleLanguagesCodeArray(preferred, nullptr), kParamErr);
  EXPECT_EQ(CQOLYPTPPDFileType::appleLanguagesCodeArray(preferred, identity), kNoErr);
  // LANG holds "de_DE.UTF-8": the encoding is dropped and the underscore becomes a hyphen. The
  // converter returns its input, so it is not what reshapes the code.
  EXPECT_EQ(preferred, (std::vector<std::string>{"de-DE"}));
  std::string code;
  EXPECT_EQ(CQOLYPTPPDFileType::applicationLanguageCode(code, identity), kParamErr);
  {
    // The application's language is refused on the default release and available on this older
    // one. Its value is not fixed here, just that it is not empty.
    ScopedEnvironment release("YULD_PLATFORM_RELEASE", "900");
    EXPECT_EQ(CQOLYPTPPDFileType::applicationLanguageCode(code, identity), kNoErr);
    EXPECT_FALSE(code.empty());
  }
}

TEST(PPDFileTypeOpening, VendorKeywords) {
  auto source = CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("source.ppd"), systemInfo());
  ASSERT_NE(source, nullptr);
  std::string text;
  EXPECT_EQ(source->modelName(&text), kNoErr);
  // The parentheses around the product string are removed, but the two blanks inside are kept.
  // deviceID below starts from this text and strips more.
  EXPECT_EQ(text, "YULD  Model 100");
  EXPECT_EQ(source->manufacturer(&text), kNoErr);
  EXPECT_EQ(text, "Yuld");
  EXPECT_EQ(source->deviceID(&text), kNoErr);
  EXPECT_EQ(text, "Model 100");  // the manufacturer in capitals and the blanks go
  EXPECT_EQ(source->printerPrefID(&text), kNoErr);
  EXPECT_EQ(text, "M100");
  EXPECT_EQ(source->defaultInkSet(&text), kNoErr);
  EXPECT_EQ(text, "2");
  EXPECT_EQ(source->addressType(&text), kNoErr);
  EXPECT_EQ(text, "USB");
  EXPECT_EQ(source->driverBasePath(&text), kNoErr);
  EXPECT_EQ(text, "/Library/Printers/Yuld");
  EXPECT_EQ(source->utilityName(&text), kNoErr);
  EXPECT_EQ(text, "Model 100 Utility");
  std::uint64_t bits = 0;
  EXPECT_EQ(source->driverSystemBitData(&bits), kNoErr);
  // The result is a mask and not the number in the PPD: 32 is 1 shifted left by 5, so just bit 5
  // is set.
  EXPECT_EQ(bits, 32u);
  // Filled beforehand so that the check shows the call clearing it. A PPD without installable
  // options gives kNoErr and no value, not an empty list.
  std::optional<std::vector<std::string>> options = std::vector<std::string>{"x"};
  EXPECT_EQ(source->installableOptions(&options), kNoErr);
  EXPECT_FALSE(options);
  double width = 0, height = 0;
  EXPECT_EQ(source->customMaxWidth(&width, &height), kNoErr);
  // In spite of its name the call delivers a pair, the largest width and the largest height.
  // customMinWidth does the same for the smallest.
  EXPECT_EQ(width, 1000.0);
  EXPECT_EQ(height, 2000.0);
  EXPECT_EQ(source->customMinWidth(&width, &height), kNoErr);
  EXPECT_EQ(width, 100.0);
  EXPECT_EQ(height, 150.0);
  bool isSupport = false;
  EXPECT_EQ(source->isSupportCustomPaper(&isSupport), kNoErr);
  EXPECT_TRUE(isSupport);

  auto bare = sourceOfText("");
  ASSERT_NE(bare, nullptr);
  // These keywords have no default, so their absence is reported as kParamErr. driverSystemBitData
  // and defaultInkSet differ: they succeed with a default, as the edge cases show.
  EXPECT_EQ(bare->printerPrefID(&text), kParamErr);
  EXPECT_EQ(bare->addressType(&text), kParamErr);
  EXPECT_EQ(bare->driverBasePath(&text), kParamErr);
  EXPECT_EQ(bare->utilityName(&text), kParamErr);
  EXPECT_EQ(bare->modelName(&text), kParamErr);  // no product string
  EXPECT_EQ(bare->isSupportCustomPaper(&isSupport), kNoErr);
  EXPECT_FALSE(isSupport);
  // A source that was never opened has no record to read the sizes from and must answer with an
  // error.
  EXPECT_EQ(CQOLYPTPPDFileType::create()->customMaxWidth(&width, &height), kParamErr);
}

TEST(PPDFileTypeOpening, VendorKeywordEdgeCases) {
  // A parenthesis is removed on either side even without its partner. The device name loses the
  // manufacturer and the blanks after it just when the product begins with it: "Yuld Z" becomes
  // "Z", but " Other 1" keeps its leading blank.
  const struct {
    std::string lines;
    std::string model;
    std::string device;
  } products[] = {
      {"*Product: \"(Model A\"\n*Manufacturer: \"X\"\n", "Model A", "Model A"},
      {"*Product: \"Model B)\"\n*Manufacturer: \"X\"\n", "Model B", "Model B"},
      {"*Product: \"( Other 1)\"\n*Manufacturer: \"Yuld\"\n", " Other 1", " Other 1"},
      {"*Product: \"(Yuld Z)\"\n*Manufacturer: \"Yuld\"\n", "Yuld Z", "Z"},
  };
  for (const auto& c : products) {
    SCOPED_TRACE(c.lines);
    auto source = sourceOfText(c.lines);
    ASSERT_NE(source, nullptr);
    std::string text;
    EXPECT_EQ(source->modelName(&text), kNoErr);
    EXPECT_EQ(text, c.model);
    EXPECT_EQ(source->deviceID(&text), kNoErr);
    EXPECT_EQ(text, c.device);
  }
  // The number is a bit position from 0 to 63: "0" gives 1 and "63" the highest bit. "64" would
  // shift a 64-bit value too far, so it falls back to 1, as do "-1", text that is no number and an
  // absent line.
  const struct {
    std::string line;
    std::uint64_t bits;
  } systems[] = {{"*YULDDriverSystem: \"0\"\n", 1},  {"*YULDDriverSystem: \"63\"\n", 1ull << 63},
                 {"*YULDDriverSystem: \"64\"\n", 1}, {"*YULDDriverSystem: \"-1\"\n", 1},
                 {"*YULDDriverSystem: \"ab\"\n", 1}, {"", 1}};
  for (const auto& c : systems) {
    auto source = sourceOfText(c.line);
    ASSERT_NE(source, nullptr);
    std::uint64_t bits = 0;
    EXPECT_EQ(source->driverSystemBitData(&bits), kNoErr);
    EXPECT_EQ(bits, c.bits) << c.line;
  }
  // An ink set of "0" is treated like an absent line, and both give "1".
  for (const char* line : {"*YULDDefInkset: \"0\"\n", ""}) {
    auto source = sourceOfText(line);
    std::string inkSet;
    EXPECT_EQ(source->defaultInkSet(&inkSet), kNoErr);
    EXPECT_EQ(inkSet, "1") << line;
  }
  // Custom paper needs a usable width as well as a height: a width of 0 rules it out although the
  // height is 500. The flag starts as true so that the call has to clear it.
  auto narrow = sourceOfText("*MaxMediaWidth: \"0\"\n*MaxMediaHeight: \"500\"\n");
  bool isSupport = true;
  EXPECT_EQ(narrow->isSupportCustomPaper(&isSupport), kNoErr);
  EXPECT_FALSE(isSupport);
}

}  // namespace
