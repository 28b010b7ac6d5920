#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"
#include "ppd/PPDUIConstraint.h"
#include "ppd/PPDUIConstraintManager.h"

namespace {

template <class Constraints>
std::vector<std::string> describe(const Constraints& constraints) {
  std::vector<std::string> lines;
  for (const auto& c : constraints)
    lines.push_back(c->option1() + " " + c->choice1() + " " + c->option2() + " " + c->choice2());
  return lines;
}

}  // namespace

TEST(PPDUIConstraintManager, IndexesConstraintsByTheKeywordTheyRestrict) {
  auto source =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("constraints.ppd"), std::nullopt);
  ASSERT_NE(source, nullptr);
  CQOLYPTPPDUIConstraintManager* manager = source->ppdUIConstraintManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->ppdUIConstraints().size(), 5u);

  // Both directions: each under its own option2.
  ASSERT_NE(manager->ppdUIConstraintsToKeyword("MediaType"), nullptr);
  EXPECT_EQ(describe(*manager->ppdUIConstraintsToKeyword("MediaType")),
            (std::vector<std::string>{"Duplex DuplexNoTumble MediaType Transparency"}));
  // Several on one keyword in PPD order, whatever their option1; an empty choice stays.
  ASSERT_NE(manager->ppdUIConstraintsToKeyword("Duplex"), nullptr);
  EXPECT_EQ(describe(*manager->ppdUIConstraintsToKeyword("Duplex")),
            (std::vector<std::string>{"MediaType Transparency Duplex DuplexNoTumble",
                                      "InputSlot Manual Duplex "}));
  const auto& first = manager->ppdUIConstraintsToKeyword("Duplex")->front();
  EXPECT_EQ(first->constraintKeyword(), "Duplex");
  EXPECT_EQ(first->constraintChoice(), "DuplexNoTumble");
  EXPECT_EQ(manager->ppdUIConstraintsToKeyword("duplex"), nullptr);
}

TEST(PPDUIConstraintManager, KeywordsThatOnlyConstrainOthersGetNone) {
  auto constrained =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("constraints.ppd"), std::nullopt);
  HandMadePPD none;
  auto empty = CQOLYPTPPDFileType::createWithPPDFileType(none.record(), std::nullopt);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->ppdUIConstraintManager()->ppdUIConstraints().empty());
  EXPECT_EQ(empty->ppdUIConstraintManager()->ppdUIConstraintsToKeyword("Duplex"), nullptr);
  // Resolution stands only as option1.
  CQOLYPTPPDUIConstraintManager* manager = constrained->ppdUIConstraintManager();
  EXPECT_EQ(manager->ppdUIConstraintsToKeyword("InputSlot")->size(), 2u);
  EXPECT_EQ(manager->ppdUIConstraintsToKeyword("Resolution"), nullptr);
}

// A constraint may name a choice that no option has, in bytes that are not UTF-8 (libcups
// refuses those only in choice names): they come out converted from the LanguageEncoding,
// the other texts as the file holds them.
TEST(PPDUIConstraintManager, ConvertsTextsFromTheLanguageEncoding) {
  const std::string text =
      "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageVersion: French\n"
      "*LanguageEncoding: ISOLatin1\n*PCFileName: \"T.PPD\"\n*ModelName: \"T\"\n"
      "*NickName: \"T\"\n*ShortNickName: \"T\"\n"
      "*OpenUI *Finition/Finition: PickOne\n*DefaultFinition: Aucune\n"
      "*Finition Aucune/Aucune: \"\"\n*Finition Agrafee/Agraf\xE9\x65: \"\"\n"
      "*CloseUI: *Finition\n"
      "*OpenUI *MediaType/Support: PickOne\n*DefaultMediaType: Plain\n"
      "*MediaType Plain/Ordinaire: \"\"\n*MediaType Transparency/Transparent: \"\"\n"
      "*CloseUI: *MediaType\n"
      "*UIConstraints: *MediaType Transparency *Finition Agraf\xE9\x65\n"
      "*UIConstraints: *Finition Agraf\xE9\x65 *MediaType Transparency\n"
      "*UIConstraints: *Finition Agrafee *MediaType\n";
  auto source = CQOLYPTPPDFileType::create();
  ASSERT_EQ(source->setPPDData(text, PPDSourceSystemInfo{}), kNoErr);
  CQOLYPTPPDUIConstraintManager* manager = source->ppdUIConstraintManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(describe(manager->ppdUIConstraints()),
            (std::vector<std::string>{"MediaType Transparency Finition Agraf\xC3\xA9\x65",
                                      "Finition Agraf\xC3\xA9\x65 MediaType Transparency",
                                      "Finition Agrafee MediaType "}));
}

// libcups keeps these texts in fixed fields, whose bytes after the text's end are left as
// they were. Each text is read up to its end whatever its length and whatever follows it,
// and a byte above ASCII anywhere in it has the text converted (here from Latin-1).
TEST(PPDUIConstraintManager, ReadsEachFixedFieldUpToTheEndOfItsText) {
  const std::vector<std::string> lengths = {"",
                                            "A",
                                            "Seven77",
                                            "Eight888",
                                            "Nine99999",
                                            std::string(15, 'o'),
                                            std::string(16, 's'),
                                            std::string(39, 'n'),
                                            std::string(40, 'f')};
  struct Case {
    std::string field;     // the bytes up to the text's end
    std::string expected;  // as UTF-8
  };
  std::vector<Case> cases;
  for (const std::string& ascii : lengths) {
    cases.push_back({ascii, ascii});
    if (ascii.empty()) continue;
    // The last byte of the text, which shares its word with the end at most lengths.
    std::string latin1 = ascii;
    latin1.back() = '\xE9';
    cases.push_back({latin1, ascii.substr(0, ascii.size() - 1) + "\xC3\xA9"});
    std::string first = ascii;
    first.front() = '\xE9';
    cases.push_back({first, "\xC3\xA9" + ascii.substr(1)});
  }
  std::vector<ppd_const_t> records(cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    for (char* field :
         {records[i].option1, records[i].choice1, records[i].option2, records[i].choice2}) {
      std::memset(field, 0xE9, PPD_MAX_NAME);
      std::memcpy(field, cases[i].field.c_str(), cases[i].field.size() + 1);
    }
  }
  HandMadePPD made;
  made.record()->consts = records.data();
  made.record()->num_consts = static_cast<int>(records.size());
  auto source = CQOLYPTPPDFileType::createWithPPDFileType(made.record(), std::nullopt);
  ASSERT_NE(source, nullptr);
  const auto& constraints = source->ppdUIConstraintManager()->ppdUIConstraints();
  ASSERT_EQ(constraints.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::PrintToString(cases[i].field));
    EXPECT_EQ(constraints[i]->option1(), cases[i].expected);
    EXPECT_EQ(constraints[i]->choice1View(), cases[i].expected);
    EXPECT_EQ(constraints[i]->option2(), cases[i].expected);
    EXPECT_EQ(constraints[i]->choice2(), cases[i].expected);
  }
}
