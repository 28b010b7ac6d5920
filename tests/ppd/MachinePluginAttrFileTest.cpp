#include <gtest/gtest.h>

#include <fstream>

#include "os/TemporaryFolder.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/MachinePluginAttrFile.h"
#include "ppd/PPDAttribute.h"

namespace {

// name, specifier, translation, value
using Entry = std::vector<std::string>;

std::vector<Entry> entriesOf(const CQOLYPTMachinePluginAttrFile::AttributeTable& table) {
  std::vector<Entry> entries;
  for (const auto& [name, records] : table) {
    for (const auto& record : records) {
      entries.push_back(
          {record->attributeName().value_or("?"), record->specifierString().value_or("?"),
           record->humanReadableText().value_or("?"), record->valueString().value_or("?")});
    }
  }
  return entries;
}

class MachinePluginAttrFileTest : public ::testing::Test {
 protected:
  std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer_ =
      CQOLYPTAttributeAnalyzeManager::create();
  std::shared_ptr<CQOLYPTMachinePluginAttrFile> file_ = CQOLYPTMachinePluginAttrFile::create();

  std::optional<std::vector<Entry>> parse(std::string_view text) {
    auto file = CQOLYPTMachinePluginAttrFile::create();
    if (file->setupAttributeInfosFromData(text, analyzer_.get()) != kNoErr) return std::nullopt;
    return entriesOf(*file->machinePluginAttributes());
  }
};

}  // namespace

TEST_F(MachinePluginAttrFileTest, FileSyntax) {
  struct Case {
    const char* text;
    std::vector<Entry> entries;
  } cases[] = {
      {"", {}},
      {"no entries at all\n", {}},
      {"*A: 1", {{"A", "", "", "1"}}},
      {"*A B/C: D\n", {{"A", "B", "C", "D"}}},
      {"*A/C: D\n", {{"A", "", "C", "D"}}},
      {"*A B: D\n", {{"A", "B", "", "D"}}},
      {"*:x\n", {{"", "", "", "x"}}},
      // Comments run to the line's end; a "*" in them starts nothing.
      {"*% note *A: 1\n*B: 2\n", {{"B", "", "", "2"}}},
      {"*%x", {}},  // too short for a revision line, but it never read like one
      // A comment that ends the text ends the reading, also one that began like a revision.
      {"*%", {}},
      {"*A: 1\n*%", {{"A", "", "", "1"}}},
      {"*% Re", {}},
      {"*% Rev", {}},
      {"*% Rev ", {{"YULDPPDFileMakerRevision", "", "", ""}}},
      // The revision line, with ASCII decimal digits only.
      {"*% Rev 110\n", {{"YULDPPDFileMakerRevision", "", "", "110"}}},
      {"*% Rev 1.5 beta", {{"YULDPPDFileMakerRevision", "", "", "1"}}},
      {"*% Rev x1\n", {{"YULDPPDFileMakerRevision", "", "", ""}}},
      {"*% Rev \xD9\xA1\xD9\xA2\n", {{"YULDPPDFileMakerRevision", "", "", ""}}},
      {"*%Rev 110\n", {}},
      // Unquoted values keep trailing spaces and carriage returns.
      {"*A: x  \r\n", {{"A", "", "", "x  \r"}}},
      {"*A:\n*B: 2\n", {{"A", "", "", ""}, {"B", "", "", "2"}}},
      // A value that the text ends before it began is empty.
      {"*A: 1\n*B:", {{"A", "", "", "1"}, {"B", "", "", ""}}},
      {"*B/T:   ", {{"B", "", "T", ""}}},
      // Quoted values span lines, lose their leading spaces, and hide "*".
      {"*A: \"  one\n*two\n*three\"\n", {{"A", "", "", "one\n*two\n*three"}}},
      {"*A: \"\"\n", {{"A", "", "", ""}}},
      // The specifier is not trimmed and may span lines.
      {"*A  B: 1\n", {{"A", " B", "", "1"}}},
      {"*A B\nC: 1\n", {{"A", "B\nC", "", "1"}}},
      {"*A B \t/T: 1\n", {{"A", "B \t", "T", "1"}}},
      // A translation in double quotes loses them; leading spaces go first.
      {"*A B/  \"Text\": 1\n", {{"A", "B", "Text", "1"}}},
      {"*A B/\": 1\n", {{"A", "B", "\"", "1"}}},
      // Two entries on one line after a quoted value.
      {"*A: \"1\" *B: 2\n", {{"A", "", "", "1"}, {"B", "", "", "2"}}},
      // A lone name runs across the line break into the next entry.
      {"*Lone\n*A B/T: 1\n", {{"Lone\n*A", "B", "T", "1"}}},
      // No length limit on keywords and specifiers, unlike the PPD's 40 bytes.
      {"*YULDPreset A_Specifier_Far_Longer_Than_Forty_Bytes_In_All: 1\n",
       {{"YULDPreset", "A_Specifier_Far_Longer_Than_Forty_Bytes_In_All", "", "1"}}},
      // The same name twice keeps both, in order.
      {"*A X: 1\n*A X: 2\n", {{"A", "X", "", "1"}, {"A", "X", "", "2"}}},
  };
  for (const auto& c : cases) {
    auto entries = parse(c.text);
    ASSERT_TRUE(entries) << c.text;
    EXPECT_EQ(*entries, c.entries) << c.text;
  }
}

TEST_F(MachinePluginAttrFileTest, SyntaxErrors) {
  const char* failing[] = {
      "*",                // a "*" as the last character
      "*A: 1\n*",         //
      "*A",               // no " ", "/" or ":" after the name
      "*A B",             // no "/" or ":" after the specifier
      "*A B/T",           // no ":" after the translation
      "*A: \"open\n",     // no closing quote
      "*A: <>\n",         // a reference without digits
      "*A: <G1>\n",       //
      "*A: <0x>\n",       //
      "*A/<zz>: 1\n",     // also in a translation
      "*A: 1\n\xC3\x28",  // not UTF-8
  };
  for (const char* text : failing) {
    EXPECT_EQ(file_->setupAttributeInfosFromData(text, analyzer_.get()), kParamErr) << text;
  }
}

TEST_F(MachinePluginAttrFileTest, HexadecimalReferences) {
  struct Case {
    const char* text;
    std::optional<std::string> value;
  } cases[] = {
      {"*A: <3042>\n", "\xE3\x81\x82"},  // four digits, one UTF-16 unit
      {"*A: <3C>3E>\n", "<3E>"},         // an inserted "<" starts nothing
      {"*A: <41><42>\n", "AB"},
      {"*A: a>b<43>\n", "a>bC"},      // a ">" before the "<" does not disturb
      {"*A: < \t0x44 rest>\n", "D"},  // white space, 0x prefix, trailing text
      {"*A: <0X45>\n", "E"},
      {"*A: <0>\n", std::string(1, '\0')},
      {"*A: <123456>\n", "\xE3\x91\x96"},          // the low 16 bits: 0x3456
      {"*A: <1F600>\n", "\xEF\x98\x80"},           // 0xF600
      {"*A: <D83D><DE00>\n", "\xF0\x9F\x98\x80"},  // a surrogate pair of references
      {"*A: <D83D>x\n", "\xEF\xBF\xBDx"},          // a lone surrogate cannot be UTF-8
      {"*A: a<b\n", "a<b"},                        // no ">" after the "<"
      {"*A: \"<22>x<22>\"\n", "\"x\""},            // inserted quotes are kept
  };
  for (const auto& c : cases) {
    auto entries = parse(c.text);
    if (!c.value) {
      EXPECT_FALSE(entries) << c.text;
      continue;
    }
    ASSERT_TRUE(entries) << c.text;
    ASSERT_EQ(entries->size(), 1u) << c.text;
    EXPECT_EQ(entries->front()[3], *c.value) << c.text;
  }
  std::u16string replaced;
  ASSERT_EQ(CQOLYPTMachinePluginAttrFile::hexDataReplacedString(u"<41>x<42>", 4, &replaced,
                                                                analyzer_.get()),
            kNoErr);
  EXPECT_EQ(replaced, u"<41>xB");
  EXPECT_EQ(CQOLYPTMachinePluginAttrFile::hexDataReplacedString(u"ab", 3, &replaced, nullptr),
            kParamErr);
}

TEST_F(MachinePluginAttrFileTest, ReadsAFileAndKeepsTheOldTableOnFailure) {
  const std::string fixtures = YULD_FIXTURES_DIR "/ppd/";
  ASSERT_EQ(file_->setupAttributeInfosFromFile(fixtures + "plugin-basic.dat", analyzer_.get()),
            kNoErr);
  const auto* revision = file_->machinePluginAtributesForAttributeName("YULDPPDFileMakerRevision");
  ASSERT_TRUE(revision);
  EXPECT_EQ(revision->front()->valueString(), "110");
  const auto* choices = file_->machinePluginAtributesForAttributeName("YULD_Quality");
  ASSERT_TRUE(choices);
  ASSERT_EQ(choices->size(), 2u);
  EXPECT_EQ((*choices)[1]->specifierString(), "Standard");
  EXPECT_EQ((*choices)[1]->humanReadableText(), "Standard");
  EXPECT_EQ((*choices)[1]->valueString(), "2");
  EXPECT_EQ((*choices)[1]->attributeAnalyzeManager(), analyzer_.get());
  const auto* open = file_->machinePluginAtributesForAttributeName("OpenUI");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->front()->specifierString(), "*YULD_Quality");
  EXPECT_EQ(open->front()->valueString(), "PickOne");
  const auto* strings = file_->machinePluginAtributesForAttributeName("YULDLocalizedString");
  ASSERT_TRUE(strings);
  EXPECT_EQ(strings->front()->specifierString(), "");
  EXPECT_EQ(strings->front()->humanReadableText(), "@@Caption");
  EXPECT_EQ(strings->front()->valueString(), "First line\nsecond \xE3\x81\x82 line");
  EXPECT_FALSE(file_->machinePluginAtributesForAttributeName("yuld_quality"));

  EXPECT_EQ(file_->setupAttributeInfosFromFile(fixtures + "plugin-not-utf8.dat", analyzer_.get()),
            kParamErr);
  EXPECT_EQ(file_->setupAttributeInfosFromFile(fixtures + "plugin-missing.dat", analyzer_.get()),
            kParamErr);
  EXPECT_TRUE(file_->machinePluginAtributesForAttributeName("YULD_Quality"));
  EXPECT_TRUE(CQOLYPTMachinePluginAttrFile::createWithPath(fixtures + "plugin-basic.dat", nullptr));
  EXPECT_FALSE(
      CQOLYPTMachinePluginAttrFile::createWithPath(fixtures + "plugin-missing.dat", nullptr));
}

// The file's texts are read once while it stays; each reader gets records of its own, made
// with its own analyser, and a file changed since (also in place, to the same size) is
// read again.
TEST_F(MachinePluginAttrFileTest, ReadersOfAFileGetRecordsOfTheirOwnUntilItChanges) {
  const std::string fixture = YULD_FIXTURES_DIR "/ppd/plugin-basic.dat";
  const auto otherAnalyzer = CQOLYPTAttributeAnalyzeManager::create();
  const auto other = CQOLYPTMachinePluginAttrFile::create();
  ASSERT_EQ(file_->setupAttributeInfosFromFile(fixture, analyzer_.get()), kNoErr);
  ASSERT_EQ(other->setupAttributeInfosFromFile(fixture, otherAnalyzer.get()), kNoErr);
  EXPECT_EQ(entriesOf(*other->machinePluginAttributes()),
            entriesOf(*file_->machinePluginAttributes()));
  const auto& mine = file_->machinePluginAtributesForAttributeName("YULD_Quality")->front();
  const auto& theirs = other->machinePluginAtributesForAttributeName("YULD_Quality")->front();
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(theirs->attributeAnalyzeManager(), otherAnalyzer.get());

  const yuld::testing::TemporaryFolder folder;
  const std::string path = folder / "PDEData.dat";
  for (const char* text : {"*YULDA: \"1\"\n", "*YULDB: \"2\"\n", "*YULDB \"2\"\n"}) {
    SCOPED_TRACE(text);
    std::ofstream(path, std::ios::trunc) << text;
    const auto reader = CQOLYPTMachinePluginAttrFile::create();
    const Status status = reader->setupAttributeInfosFromFile(path, analyzer_.get());
    const auto expected = parse(text);
    EXPECT_EQ(status, expected ? kNoErr : kParamErr);
    if (expected) EXPECT_EQ(entriesOf(*reader->machinePluginAttributes()), *expected);
  }
}

TEST_F(MachinePluginAttrFileTest, AddedLines) {
  ASSERT_EQ(
      file_->setupAttributeInfosFromData("*YULDLocalizedString /@@Old: \"old\"\n", analyzer_.get()),
      kNoErr);
  CQOLYPTMachinePluginAttrFile::AttributeTable added;
  const std::vector<std::string> lines = {
      "*YULDLocalizedString /@@Media10001: \"My <3042> paper\"",
      "*YULDDynamicLocalize MediaType,10001/: \"*ColorModel Gray|Gray\n*ColorModel Color|Colour\"",
      "*YULDNoSlash Spec: v",
      "*YULDSlash/Text: v",
      "*A: \"x\" trailing",
      "*Empty:",
      "*Blank /T:   ",
  };
  ASSERT_EQ(file_->addAttributeInfosFromAttributeStreamDatas(lines, &added, analyzer_.get()),
            kNoErr);
  EXPECT_EQ(entriesOf(added),
            (std::vector<Entry>{
                {"A", "", "", "\"x\" trailing"},
                {"Blank", "", "T", ""},
                {"Empty", "", "", ""},
                {"YULDDynamicLocalize", "MediaType,10001", "",
                 "*ColorModel Gray|Gray\n*ColorModel Color|Colour"},
                {"YULDLocalizedString", "", "@@Media10001", "My \xE3\x81\x82 paper"},
                {"YULDNoSlash Spec", "", "", "v"},
                {"YULDSlash/Text", "", "", "v"},
            }));
  // Added records follow the file's under the same name.
  const auto* strings = file_->machinePluginAtributesForAttributeName("YULDLocalizedString");
  ASSERT_EQ(strings->size(), 2u);
  EXPECT_EQ(strings->front()->humanReadableText(), "@@Old");
  EXPECT_EQ(strings->back(), added["YULDLocalizedString"].front());

  // A failing line adds nothing, not even the lines before it.
  for (const char* bad : {"*NoColon", "*A: <>", ":x", " A/B:c"}) {
    CQOLYPTMachinePluginAttrFile::AttributeTable untouched{{"kept", {}}};
    EXPECT_EQ(file_->addAttributeInfosFromAttributeStreamDatas({"*Good: 1", bad}, &untouched,
                                                               analyzer_.get()),
              kParamErr)
        << bad;
    EXPECT_EQ(untouched.size(), 1u);
    EXPECT_FALSE(file_->machinePluginAtributesForAttributeName("Good"));
  }

  // Without a table the records are handed out and stored nowhere.
  auto fresh = CQOLYPTMachinePluginAttrFile::create();
  ASSERT_EQ(fresh->addAttributeInfosFromAttributeStreamDatas({"*B: 1"}, &added, nullptr), kNoErr);
  EXPECT_EQ(added.size(), 1u);
  EXPECT_FALSE(fresh->machinePluginAttributes());
}
