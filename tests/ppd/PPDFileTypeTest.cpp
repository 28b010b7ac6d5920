/*
 * Opens PPD fixtures through the factories and the open calls, then checks what the built source
 * answers: counts, managers, attribute lines and texts in UTF-8. A factory reports failure as a
 * null pointer, while an open call on a source made with create() reports a status. The language
 * argument has two effects: the source remembers it, and it picks the translations that libcups
 * keeps while reading, so a lookup of "de." lines depends on opening with "de". The tests share no
 * state but the process variable LANG, which a guard puts back after the one test that changes it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ppd/PPDChoice.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"
#include "ppd/PPDGroup.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPageSizeManager.h"
#include "ppd/PPDUIConstraintManager.h"

namespace {

// Copies the value at once, because a later setenv or unsetenv may invalidate the pointer that
// getenv returns. An unset variable gives nullopt and so stays distinct from one set to an empty
// string.
std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// Restores LANG after a test that changes it.
struct LangGuard {
  // Read when the guard is constructed, so a test has to declare the guard before its first change
  // to LANG.
  std::optional<std::string> saved = environment("LANG");
  // Runs on an early return from a failed ASSERT too. A variable that was unset is removed again,
  // since setting it to "" would leave a different environment for later tests.
  ~LangGuard() {
    if (saved) {
      setenv("LANG", saved->c_str(), 1);
    } else {
      unsetenv("LANG");
    }
  }
};

}  // namespace

TEST(PPDFileType, OpensAFileAndBuildsItsManagers) {
  auto source = CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("option-model.ppd"), "de");
  ASSERT_NE(source, nullptr);
  // The source opened this record itself, so it owns it; a source wrapped around a caller's record
  // answers false.
  EXPECT_TRUE(source->isOwner());
  EXPECT_EQ(source->language(), "de");
  EXPECT_EQ(source->languageEncoding(), "ISOLatin1");
  EXPECT_EQ(source->groupCount(), 3u);
  EXPECT_NE(source->ppdOptionManager(), nullptr);
  EXPECT_NE(source->ppdPageSizeManager(), nullptr);
  EXPECT_NE(source->ppdUIConstraintManager(), nullptr);
}

// A missing file, a null record and a null stream all fail cleanly, in the form that fits the
// call: null from a factory, kParamErr from an open call.
TEST(PPDFileType, FailsOnFilesThatLibcupsRefuses) {
  EXPECT_EQ(CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("missing.ppd"), std::nullopt),
            nullptr);
  EXPECT_EQ(CQOLYPTPPDFileType::createWithPPDFileType(nullptr, std::nullopt), nullptr);
  auto source = CQOLYPTPPDFileType::create();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->openPPD(ppdFixture("missing.ppd")), kParamErr);
  EXPECT_EQ(source->openPPDWithFile(nullptr), kParamErr);
  // After failed openings the source can still be queried and reports no groups.
  EXPECT_EQ(source->groupCount(), 0u);
}

TEST(PPDFileType, OpensFromAnOpenStream) {
  std::FILE* file = std::fopen(ppdFixture("constraints.ppd").c_str(), "r");
  ASSERT_NE(file, nullptr);
  auto source = CQOLYPTPPDFileType::create();
  EXPECT_EQ(source->openPPDWithFile(file), kNoErr);
  // The stream is closed by the test, before the source is asked anything, so the opening must
  // have read all it needs and must not close the stream itself.
  std::fclose(file);
  EXPECT_EQ(source->uiConstraintCount(), 5u);
}

TEST(PPDFileType, SetsLangOnlyForTheOpening) {
  LangGuard guard;
  setenv("LANG", "ja_JP.UTF-8", 1);
  // LANG says Japanese while the argument says German. Finding both "de.Translation" lines shows
  // that the argument ruled the reading, and LANG must hold its old value once the call returns.
  auto withLanguage =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("option-model.ppd"), "de");
  ASSERT_NE(withLanguage, nullptr);
  EXPECT_EQ(environment("LANG"), "ja_JP.UTF-8");
  // libcups keeps the translations of the language that LANG named while it read.
  EXPECT_EQ(withLanguage->attributeRecordCount("de.Translation"), 2u);

  // The second half starts with LANG unset. With no language given either, the German lines are
  // not kept, and the variable must still be unset afterwards, not empty.
  unsetenv("LANG");
  auto withoutLanguage =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("option-model.ppd"), std::nullopt);
  ASSERT_NE(withoutLanguage, nullptr);
  EXPECT_EQ(environment("LANG"), std::nullopt);
  EXPECT_EQ(withoutLanguage->language(), std::nullopt);
  EXPECT_EQ(withoutLanguage->attributeRecordCount("de.Translation"), 0u);
}

TEST(PPDFileType, WrapsACallersRecordWithoutClosingIt) {
  // Declared outside the inner block so that the record outlives the source wrapped around it; the
  // source is destroyed first and the record is read after that.
  OwnedPPD ppd = openWithLibcups(ppdFixture("page-sizes.ppd"));
  ASSERT_NE(ppd, nullptr);
  {
    auto source = CQOLYPTPPDFileType::createWithPPDFileType(ppd.get(), std::nullopt);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isOwner());
    // The same pointer comes back: the source works on the caller's record, not on a copy.
    EXPECT_EQ(source->ppdFile(), ppd.get());
    EXPECT_EQ(source->pageSizeCount(), 2u);
  }
  // The record is still open and whole: the caller closes it (a double close would be
  // reported by the sanitizer).
  EXPECT_EQ(ppd->num_sizes, 2);
}

TEST(PPDFileType, FindsAttributeLinesByKeywordAndExactSpecifier) {
  auto source = CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("option-model.ppd"), "de");
  ASSERT_NE(source, nullptr);
  // Main keywords compare as libcups compares them, without regard to ASCII case.
  EXPECT_EQ(source->attributeRecordCount("DefaultShared"), 2u);
  EXPECT_EQ(source->attributeRecordCount("defaultshared"), 2u);
  EXPECT_EQ(source->attributeRecordCount("NoSuchKeyword"), 0u);
  // Indexes count from zero among the lines of one keyword. With two "DefaultShared" lines, index
  // 1 is the last and index 2 gives null.
  ASSERT_NE(source->attributeRecordAtIndex("DefaultShared", 1), nullptr);
  EXPECT_EQ(source->attributeRecordAtIndex("DefaultShared", 1)->value, "B");
  EXPECT_EQ(source->attributeRecordAtIndex("DefaultShared", 2), nullptr);
  // Specifiers compare byte for byte.
  EXPECT_NE(source->attributeRecordForKeyword("de.MediaType", "Glossy"), nullptr);
  EXPECT_EQ(source->attributeRecordForKeyword("de.MediaType", "glossy"), nullptr);
  EXPECT_EQ(source->attributeRecordForKeyword("de.MediaType", "Glossy "), nullptr);
}

TEST(PPDFileType, ConvertsAttributeTextsFromTheLanguageEncoding) {
  auto source = CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("option-model.ppd"), "de");
  ASSERT_NE(source, nullptr);
  // The PPD writes the o-umlaut as the ISO 8859-1 byte <F6>; libcups hands it on unconverted.
  const PPDAttributeRecord* title =
      source->attributeRecordForKeyword("de.Translation", "Resolution");
  ASSERT_NE(title, nullptr);
  // Byte F6 is U+00F6, which UTF-8 writes as C3 B6. The escape \xB6 ends before the "s" because
  // that is not a hexadecimal digit.
  EXPECT_EQ(title->text, "Aufl\xC3\xB6sung");
  // The option's title is taken from that translation, so it must arrive converted as well.
  EXPECT_EQ(source->ppdOptionManager()->ppdOptionForKeyword("Resolution")->humanReadableTitle(),
            "Aufl\xC3\xB6sung");
}

// libcups converts option, choice and group texts from the LanguageEncoding itself; they come
// through as it made them. Attribute lines it leaves as the file holds them: a line that is
// UTF-8 stays so, whatever the file declares, and only the others are converted.
TEST(PPDFileType, TextsOutsideASCIIInEachEncoding) {
  // Each row names a group by index, an option by keyword and a choice by its untranslated name,
  // with the UTF-8 text expected for each of the three.
  const struct {
    const char* fixture;
    std::uint32_t group;
    const char* groupText;
    const char* keyword;
    const char* title;
    const char* choice;
    const char* text;
  } records[] = {
      {"latin1-texts.ppd", 1, "Finition à façon", "Rotate", "Rotate 180°", "True",
       "Oui, à 180°"},  // the title's degree sign is written as a hexadecimal byte
      {"latin1-texts.ppd", 1, "Finition à façon", "Staple", "Agrafe à gauche", "Top",
       "En haut, ½ pouce"},
      {"windows-ansi-texts.ppd", 0, "Général – Sortie", "Quality", "Qualité “Impression”", "Draft",
       "Brouillon – 0,01 €"},
      {"windows-ansi-texts.ppd", 0, "Général – Sortie", "Quality", "Qualité “Impression”", "Best",
       "Meilleure…"},
      {"shift-jis-texts.ppd", 0, "一般", "Quality", "印刷品質", "Draft", "下書き"},
      {"shift-jis-texts.ppd", 0, "一般", "Quality", "印刷品質", "Fine", "きれい"},
      {"shift-jis-texts.ppd", 0, "一般", "Quality", "印刷品質", "Photo", "写真（高品質）"},
  };
  for (const auto& c : records) {
    SCOPED_TRACE(std::string(c.fixture) + " " + c.choice);
    // Opened without a language, so the texts compared are the file's own and not translations.
    auto source = CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture(c.fixture), std::nullopt);
    ASSERT_NE(source, nullptr);
    std::shared_ptr<CQOLYPTPPDGroup> group;
    ASSERT_EQ(source->groupDataAtIndex(c.group, &group), kNoErr);
    EXPECT_EQ(group->humanReadableGroupName(), c.groupText);
    auto option = source->ppdOptionManager()->ppdOptionForKeyword(c.keyword);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->humanReadableTitle(), c.title);
    ASSERT_NE(option->ppdChoiceForChoice(c.choice), nullptr);
    EXPECT_EQ(option->ppdChoiceForChoice(c.choice)->humanReadableText(), c.text);
  }
  // Attribute lines carry a text and a value, and both are checked. The Latin-1 fixture has the
  // same caption under two keywords, one stored in the declared encoding and one in UTF-8, and
  // both must read alike; the Shift-JIS fixture does the same.
  const struct {
    const char* fixture;
    const char* keyword;
    const char* text;
    const char* value;
  } lines[] = {
      {"latin1-texts.ppd", "YULDLatin1Caption", "Modèle", "Qualité"},
      {"latin1-texts.ppd", "YULDUTF8Caption", "Modèle", "Qualité"},
      {"windows-ansi-texts.ppd", "YULDWindowsCaption", "Prix “Brouillon”", "5 € – 10 €"},
      {"shift-jis-texts.ppd", "YULDShiftJISCaption", "印刷品質", "きれい"},
      {"shift-jis-texts.ppd", "YULDUTF8Caption", "印刷品質", "きれい"},
  };
  for (const auto& c : lines) {
    SCOPED_TRACE(std::string(c.fixture) + " " + c.keyword);
    auto source = CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture(c.fixture), std::nullopt);
    ASSERT_NE(source, nullptr);
    const PPDAttributeRecord* record = source->attributeRecordAtIndex(c.keyword, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->text, c.text);
    EXPECT_EQ(record->value, c.value);
  }
}

// Records hold 40 bytes of a keyword, choice or specifier and 80 of a text. A name of 40 bytes
// comes through whole and its translation is found by the exact specifier; one more byte
// makes libcups refuse the file; a longer text is cut.
TEST(PPDFileType, NamesAtTheRecordLimits) {
  const std::string name40 = "ChoiceNameOfFortyBytesXXXXXXXXXXXXXXXXXX";
  // Guards the boundary itself: an edit to the padded literal that changed its length would make
  // the rest of the test prove nothing about the limit.
  ASSERT_EQ(name40.size(), 40u);
  auto source = CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("long-names.ppd"), "de");
  ASSERT_NE(source, nullptr);
  auto option = source->ppdOptionManager()->ppdOptionForKeyword("MediaType");
  ASSERT_NE(option, nullptr);
  ASSERT_EQ(option->choices().size(), 2u);
  auto choice = option->ppdChoiceForChoice(name40);
  ASSERT_NE(choice, nullptr);
  // This text comes from the translation, which is reached only if all 40 bytes of the choice name
  // survive and match the specifier.
  EXPECT_EQ(choice->humanReadableText(), "Lang");

  // Without a language the choice keeps the text written in the file, which is the one too long
  // for the record.
  auto untranslated =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("long-names.ppd"), std::nullopt);
  ASSERT_NE(untranslated, nullptr);
  std::string text = untranslated->ppdOptionManager()
                         ->ppdOptionForKeyword("MediaType")
                         ->ppdChoiceForChoice(name40)
                         ->humanReadableText();
  const std::string written =
      "A choice text of more than eighty bytes, which the record cannot hold whole: 0123456789";
  // Only the bound is fixed, not the exact length. The text must be non-empty, at most 80 bytes,
  // and equal to the beginning of the written text.
  EXPECT_LE(text.size(), 80u);
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(written.compare(0, text.size(), text), 0);

  EXPECT_EQ(CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("too-long-choice.ppd"),
                                                      std::nullopt),
            nullptr);
}

TEST(PPDFileType, RecordIndexesPastTheCountFail) {
  auto source =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("constraints.ppd"), std::nullopt);
  ASSERT_NE(source, nullptr);
  std::shared_ptr<CQOLYPTPPDGroup> group;
  std::shared_ptr<CQOLYPTPPDPageSize> pageSize;
  std::shared_ptr<CQOLYPTPPDUIConstraint> constraint;
  // An index equal to the count is the first invalid one: with n records the valid indexes run
  // from 0 to n - 1.
  EXPECT_EQ(source->groupDataAtIndex(source->groupCount(), &group), kParamErr);
  EXPECT_EQ(source->pageSizeDataAtIndex(source->pageSizeCount(), &pageSize), kParamErr);
  EXPECT_EQ(source->uiConstraintDataAtIndex(source->uiConstraintCount(), &constraint),
            kParamErr);
  // An absent out-parameter makes nothing and succeeds.
  EXPECT_EQ(source->uiConstraintDataAtIndex(0, nullptr), kNoErr);
  EXPECT_EQ(source->groupDataAtIndex(0, nullptr), kNoErr);
}
