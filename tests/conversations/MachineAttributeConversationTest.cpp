// The machine attribute message through the entry point, in a print dialog's conversation
// on the sample driver.
#include <cstring>
#include <filesystem>
#include <string>

#include "SampleConversation.h"
#include "messages/MachineAttributeMessages.h"
#include "platform/ZLKSupportFramework.h"
#include "ppd/PPDAttribute.h"

using namespace yuld::testing;

namespace {

// A marker, not an object. It is put into the value field before a send and compared after a
// refusal, and it must not be released or retained.
const YDMObjectRef kUntouched = reinterpret_cast<YDMObjectRef>(0x5a5a);
// The tests expect sources from 0 to 5, so 77 left in the field cannot pass for an answer.
constexpr std::uint64_t kUntouchedSource = 77;

class MachineAttributeConversation : public SampleConversation {
 protected:
  // The name also shows up in a result: the connection library's port name by queue is
  // PORT:ADDR:MessageMachine.
  std::string queueName() const override { return "MessageMachine"; }
  // Job template defaults that several keys with source 5 read back: yuld-address-type-default=2
  // is the "2" of YULDAddressType, and yuld-ink-set-num-def-default=3 is the "3" of YULDDefInkset.
  std::vector<std::string> queueOptions() const override {
    return {"yuld-pref-index-default=1", "yuld-address-type-default=2",
            "yuld-ink-set-num-def-default=3", "yuld-utility-type-default=1",
            "yuld-support-ppd-path-default=/Library/Printers/TALVO/PPDs/RJ-2400.ppd.gz",
            // The connection address "ADDR:Q1" of the fake connection library.
            "yuld-printer-address-default=414444523A5131"};
  }

  // Sends 3000 with the key and answers the status; on success the value (given back at
  // once) and the source. A refusal must leave the out fields and the flag alone.
  Status attribute(YDMObjectRef key, yuld::Value& value, std::uint64_t& source) {
    // Both out fields start with their markers, so that a refusal which writes either of them is
    // caught in every test that goes through this method.
    auto machine = block<YDMGetMachineAttributeBlock>();
    machine.key = key;
    machine.source = kUntouchedSource;
    machine.value = kUntouched;
    Status status = send(kYDMMessageGetMachineAttribute, machine);
    source = machine.source;
    YDMObjectRef result = machine.value;
    EXPECT_EQ(machine.header.resultFlag, status == kNoErr ? 1 : 0);
    // A refusal returns before the release form is sent, since the value field holds the marker
    // and there is nothing to give back.
    if (status != kNoErr) {
      EXPECT_EQ(result, kUntouched);
      EXPECT_EQ(source, kUntouchedSource);
      return status;
    }
    // The value takes a reference of its own before the release gives back the one in the block.
    // In the other order the caller would read an object that may be gone.
    value = yuld::Value::retaining(result);
    EXPECT_EQ(release(kYDMMessageGetMachineAttribute, machine), kNoErr);
    return status;
  }
  // Wraps the key in a string object and passes it on, so the cases can list plain C strings.
  Status attribute(const char* key, yuld::Value& value, std::uint64_t& source) {
    return attribute(string(key), value, source);
  }
  // A value of another kind turns into a text that no case expects, so the comparison fails with a
  // readable message and no null pointer is dereferenced.
  static std::string text(const yuld::Value& value) {
    const std::string* text = value.asString();
    return text ? *text : "(not a string)";
  }
};

}  // namespace

TEST_F(MachineAttributeConversation, FixedKeysAnswerFromTheirSources) {
  struct Case {
    const char* key;
    std::uint64_t source;
    const char* text;  // the expected string value; null: another kind, checked below
  };
  const Case cases[] = {
      {"YULDAddressType", 5, "2"},
      {"YULDDefInkset", 5, "3"},
      {"YULDPrinterPrefID", 5, "1"},
      {"APPrinterUtilityPath", 5,
       "/Library/Printers/TALVO/Dravenline2/Utility/UT3/Talvo Device Monitor 3.app"},
      {"YULDDriverSystem", 5, "0"},
      {"ModelName", 1, "RJ-2400"},
      {"DeviceID", 1, "RJ-2400"},
      {"APDialogExtension", 1, "2"},
      // Neither file: the PPD's keyword, else the plug-in's.
      {"YULDMarket", 1, "US"},
      {"YULDUIType", 0, "NewUI_J"},
  };
  // Value and source are new for each key, so what one key answered cannot satisfy the check of
  // the next.
  for (const Case& c : cases) {
    yuld::Value value;
    std::uint64_t source = 0;
    ASSERT_EQ(attribute(c.key, value, source), kNoErr) << c.key;
    EXPECT_EQ(source, c.source) << c.key;
    EXPECT_EQ(text(value), c.text) << c.key;
  }
}

TEST_F(MachineAttributeConversation, NumbersBooleansAndTablesKeepTheirKinds) {
  yuld::Value value;
  std::uint64_t source = 0;
  // One column of doubles serves integers and floating-point numbers alike, and the separate type
  // column keeps 2 and 2.0 apart.
  struct NumberCase {
    const char* key;
    std::uint64_t source;
    yuld::NumberType type;
    double number;
  };
  const NumberCase numbers[] = {
      {"AutoCutter", 3, yuld::NumberType::SInt32, 0},
      {"InkSetNumCur", 3, yuld::NumberType::SInt32, 1},
      {"HDDOptionUnitState", 3, yuld::NumberType::SInt32, 1},
      {"BaseResolution", 0, yuld::NumberType::Float64, 600.0},
      {"PrinterIOAttribute", 2, yuld::NumberType::SInt64, 2},
  };
  for (const NumberCase& c : numbers) {
    ASSERT_EQ(attribute(c.key, value, source), kNoErr) << c.key;
    EXPECT_EQ(source, c.source) << c.key;
    const yuld::Number* number = value.asNumber();
    ASSERT_NE(number, nullptr) << c.key;
    EXPECT_EQ(number->type, c.type) << c.key;
    // The number is read from the member that belongs to its type. The integers here are small, so
    // turning them into a double loses nothing and the exact comparison holds.
    EXPECT_EQ(number->isFloat() ? number->real : static_cast<double>(number->integer), c.number)
        << c.key;
  }

  // All three are false on the plain sample. The added lines of MachineAttributeListsConversation
  // turn two of them true.
  for (const char* key : {"ApplicationColorMatchingSupport", "YULDLineDrawingMediaGrouping",
                          "YULDNQVPluginDataMakeDynamically"}) {
    ASSERT_EQ(attribute(key, value, source), kNoErr) << key;
    EXPECT_EQ(value.asBoolean(), false) << key;
  }

  // The table maps a media ID, written as a string key, to a number: "1900" gives 18284.
  ASSERT_EQ(attribute("CustomMediaIDData", value, source), kNoErr);
  EXPECT_EQ(source, 0u);
  ASSERT_TRUE(value.asDictionary());
  EXPECT_EQ(value.asDictionary()->size(), 8u);
  ASSERT_TRUE(value.asDictionary()->findNumber("1900"));
  EXPECT_EQ(value.asDictionary()->findNumber("1900")->integerValue(), 18284);
  // Only the kind and the source of these tables are checked, not their contents.
  for (const char* key : {"MediaCommandData", "PaperSizeCommandData", "TZRMediaCommandData",
                          "YULDCDClipPrintAttribute"}) {
    ASSERT_EQ(attribute(key, value, source), kNoErr) << key;
    EXPECT_TRUE(value.asDictionary()) << key;
    EXPECT_EQ(source, 0u) << key;
  }

  // The paper sources that stay enabled for a custom size.
  ASSERT_EQ(attribute("YULDCustomPaperPrintableSources", value, source), kNoErr);
  EXPECT_EQ(source, 0u);
  std::vector<std::string> sources = texts(value.ref());
  // The expected list is asked from the data manager itself, as the range of YULD_PSrc under the
  // page size Custom, so it follows the sample's data. The last check keeps two empty lists from
  // passing as equal.
  std::vector<std::string> expected;
  ASSERT_EQ(dataManager()->dataSpecRangeForKey("YULD_PSrc", "PageSize", "Custom", expected),
            kNoErr);
  EXPECT_EQ(sources, expected);
  EXPECT_FALSE(sources.empty());
}

TEST_F(MachineAttributeConversation, AnswersWithoutAValueNameTheirSource) {
  yuld::Value value;
  std::uint64_t source = kUntouchedSource;
  // No duplex unit and no duplex option: no value and the starting source.
  ASSERT_EQ(attribute("DoubleSideUnitState", value, source), kNoErr);
  // This is success without a value: the status is kNoErr and the object is null, so a client has
  // to test the object as well as the status.
  EXPECT_FALSE(value);
  // The helper put 77 into the block, so a 0 here was written by the answer.
  EXPECT_EQ(source, 0u);
  // Opened in the PPD's own language.
  ASSERT_EQ(attribute("YULDPPDCurrentLanguage", value, source), kNoErr);
  EXPECT_FALSE(value);
  EXPECT_EQ(source, 1u);
}

TEST_F(MachineAttributeConversation, MissingSourcesAndUnknownKeysAreRefused) {
  yuld::Value value;
  std::uint64_t source = 0;
  // The last two keys differ from PortName and BaseResolution in case alone, and that is enough
  // for a refusal.
  for (const char* key : {// The dialog's driver preference reads no file.
                          "AutoFeedCondition",
                          // No connection library under the root folder.
                          "PortName", "PrinterAddress",
                          // Not in the machine plug-in file.
                          "YULDCDDVDPrintableSources", "YULDNQVPresetList",
                          "YULDNQVNonSupportMedias", "YULDSummaryInfo", "YULDPaneInfo",
                          // Neither file has the keyword; fixed keys match case and all.
                          "NoSuchKeyword", "portname", "baseresolution"}) {
    EXPECT_EQ(attribute(key, value, source), kParamErr) << key;
  }
  // A bare nullptr would fit both overloads of attribute, so the cast picks the one that takes an
  // object.
  EXPECT_EQ(attribute(static_cast<YDMObjectRef>(nullptr), value, source), kParamErr);
  // An existing object that is not a string is refused as a key just like a null one.
  yuld::Value number = yuld::Value::int32(3000);
  EXPECT_EQ(attribute(number.ref(), value, source), kParamErr);
}

TEST_F(MachineAttributeConversation, TheReleaseFormGivesBackTheValue) {
  auto machine = block<YDMGetMachineAttributeBlock>();
  machine.key = string("ModelName");
  ASSERT_EQ(send(kYDMMessageGetMachineAttribute, machine), kNoErr);
  ASSERT_NE(field(machine.value), nullptr);
  EXPECT_EQ(release(kYDMMessageGetMachineAttribute, machine), kNoErr);
  // Releasing gives back the value but leaves the flag and the source as the answer set them.
  EXPECT_EQ(machine.header.resultFlag, 1);
  EXPECT_EQ(field(machine.source), 1u);
}

TEST_F(MachineAttributeConversation, TheConnectionLibraryAnswersFromTheJobTemplatesAddress) {
  // The library's fixed path is placed under the test's root folder. Without a library there, the
  // plain fixture gets PortName and PrinterAddress refused.
  const std::filesystem::path path =
      root_.path() + std::string(CQOLYPTZLKSupportFramework::kZLKSupportFrameworkPath);
  std::filesystem::create_directories(path.parent_path());
  // The link is made while the conversation is already running, and the keys below still find the
  // library. The parent folders have to be created first, as the link call makes none.
  std::filesystem::create_directory_symlink(
      std::string(YULD_BINARY_DIR) + "/tests/fixtures/zlksupport/full/ZLKSupport.framework", path);
  yuld::Value value;
  std::uint64_t source = 0;
  ASSERT_EQ(attribute("PortName", value, source), kNoErr);
  // The address in the queue's option is written as hexadecimal digits, two for each character: 41
  // 44 44 52 3A 51 31 is ADDR:Q1. The library's answer puts PORT: before it.
  EXPECT_EQ(text(value), "PORT:ADDR:Q1");
  EXPECT_EQ(source, 5u);
  // The support printer list's I/O attribute is a number, which the library reads as none.
  ASSERT_EQ(attribute("PrinterAddress", value, source), kNoErr);
  EXPECT_EQ(source, 5u);
  const yuld::Bytes* bytes = value.asData();
  ASSERT_TRUE(bytes);
  // The printer address comes as bytes, not as a string object, so it is turned into text for the
  // comparison.
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "PA:ADDR:Q1:");

  // The alternatives that ask by queue name, and those of the PPD, which the keys do not use.
  auto machine = block<YDMGetMachineAttributeBlock>();
  // No message is sent here. The handler is made on the running conversation's system and its
  // methods are called directly.
  auto handler = CQOLYPTDataManagerMessageHandler::create<CQOLYPTGetMachineAttribute>(
      systemOfBlock(&start_), &machine, nullptr);
  ASSERT_TRUE(handler);
  // The source still holds the 5 of the last key, so it is reset before the answers by queue name
  // are checked.
  source = 0;
  ASSERT_EQ(handler->portNameFromZLKSupport(value, source), kNoErr);
  EXPECT_EQ(text(value), "PORT:ADDR:MessageMachine");
  EXPECT_EQ(source, 4u);
  ASSERT_EQ(handler->printerAddressFromZLKSupport(value, source), kNoErr);
  ASSERT_TRUE(value.asData());
  // The sample PPD names no address type, and its plug-in file is no manual ink set's.
  EXPECT_EQ(handler->addressTypeFromPPDFile(value, source), kParamErr);
  EXPECT_EQ(handler->defaultInkSetFromPPDFile(value, source), kParamErr);
}

namespace {

// The sample driver with panes, lists and keywords of both files.
class MachineAttributeListsConversation : public MachineAttributeConversation {
 protected:
  std::string queueName() const override { return "MessageMachineLists"; }
  // The specifier Same of YULDTestPair is also in the PPD's lines, while Other is here alone. The
  // doubled spaces in the preset and summary lists test that splitting yields no empty entries.
  std::string pluginLines() const override {
    return "*YULDPaneInfo YULD_Pane_Quality/@@YULD_RoWd: \"QualityPane\"\n"
           "*YULDPaneInfo YULD_Pane_Color/Color: \"ColorPane\"\n"
           "*YULDNQVPresetList: \"Photo  Draft\"\n"
           "*YULDSummaryInfoT: \"*YULD_RoWd  *PageSize\"\n"
           "*YULDSummaryInfo: \"*YULD_ACut\"\n"
           "*YULDLineDrawingMediaGrouping: \"true\"\n"
           "*YULDHelpCategory: \"Plugin\"\n"
           "*YULDTestPair Same: \"plugin\"\n"
           "*YULDTestPair Other: \"plugin\"\n";
  }
  // Same is given once for YULDTestPair, where it meets the plug-in's, and twice for
  // YULDTestTwice, which no plug-in line has. Of the two removal lines one has the value "1" and
  // one "0", so that only the latter takes effect.
  std::string ppdLines() const override {
    return "*YULDBuiltInDoubleSideUnit: \"1\"\n"
           "*APCustomColorMatchingProfile: \"sRGB\"\n"
           "*YULDPaneInfo YULD_Pane_DoubleSidePrint/Duplex: \"DuplexPane\"\n"
           "*YULDPaneInfo YULD_Pane_Layout: \"LayoutPane\"\n"
           "*YULDSystemRemovePaneInfo YULD_Pane_Layout: \"1\"\n"
           "*YULDSystemRemovePaneInfo YULD_Pane_Color: \"0\"\n"
           "*YULDTestPair Same: \"ppd\"\n"
           "*YULDTestTwice Same: \"1\"\n"
           "*YULDTestTwice Same: \"2\"\n";
  }
};

}  // namespace

TEST_F(MachineAttributeListsConversation, PanesListsAndBooleansOfBothFiles) {
  yuld::Value value;
  std::uint64_t source = 0;
  // The duplex pane needs a duplex choice; a removal needs the value "0".
  ASSERT_EQ(attribute("YULDPaneInfo", value, source), kNoErr);
  EXPECT_EQ(source, 0u);
  const yuld::Array* panes = value.asArray();
  ASSERT_TRUE(panes);
  // Four pane lines leave two panes. The duplex pane drops out because the driver has no duplex
  // option, and the colour pane is removed by its "0". The layout pane stays, as its removal line
  // says "1".
  ASSERT_EQ(panes->size(), 2u);
  const yuld::Dictionary* quality = (*panes)[0].asDictionary();
  ASSERT_TRUE(quality);
  EXPECT_EQ(*quality->findString("PaneIdentifier"), "YULD_Pane_Quality");
  EXPECT_EQ(*quality->findString("NibName"), "QualityPane");
  ASSERT_TRUE(quality->findString("Title"));
  // The pane line gives @@YULD_RoWd as its title, which is replaced by that option's caption.
  EXPECT_EQ(*quality->findString("Title"), "Roll Width");
  const yuld::Dictionary* layout = (*panes)[1].asDictionary();
  ASSERT_TRUE(layout);
  EXPECT_EQ(*layout->findString("PaneIdentifier"), "YULD_Pane_Layout");
  // The layout line has no text after its specifier, so the dictionary holds the identifier and
  // the nib name and no Title.
  EXPECT_EQ(layout->size(), 2u);

  ASSERT_EQ(attribute("YULDNQVPresetList", value, source), kNoErr);
  EXPECT_EQ(texts(value.ref()), (std::vector<std::string>{"Photo", "Draft"}));
  // Both YULDSummaryInfoT and YULDSummaryInfo are in the plug-in file, and the list comes from the
  // former: the latter would give YULD_ACut. The leading asterisks are taken off the names.
  ASSERT_EQ(attribute("YULDSummaryInfo", value, source), kNoErr);
  EXPECT_EQ(texts(value.ref()), (std::vector<std::string>{"YULD_RoWd", "PageSize"}));

  struct BooleanCase {
    const char* key;
    bool expected;
  };
  // The plug-in line gives YULDLineDrawingMediaGrouping the text "true", and the answer is still
  // false.
  for (const BooleanCase& c : {BooleanCase{"ApplicationColorMatchingSupport", true},
                               BooleanCase{"YULDNQVPluginDataMakeDynamically", true},
                               BooleanCase{"YULDLineDrawingMediaGrouping", false}}) {
    ASSERT_EQ(attribute(c.key, value, source), kNoErr) << c.key;
    EXPECT_EQ(value.asBoolean(), c.expected) << c.key;
  }

  // A built-in duplex unit, whatever the driver preference says.
  ASSERT_EQ(attribute("DoubleSideUnitState", value, source), kNoErr);
  // The 1 comes from YULDBuiltInDoubleSideUnit in the PPD, hence source 1. In
  // DuplexOptionConversation the driver preference answers the same key with source 3.
  ASSERT_TRUE(value.asNumber());
  EXPECT_EQ(value.asNumber()->integerValue(), 1);
  EXPECT_EQ(source, 1u);
  // A keyword of both files: the PPD's.
  ASSERT_EQ(attribute("YULDHelpCategory", value, source), kNoErr);
  // The plug-in line says "Plugin", so this text can only be the PPD's.
  EXPECT_EQ(text(value), "LFP");
  EXPECT_EQ(source, 1u);
}

TEST_F(MachineAttributeListsConversation, MergedListsRefuseASpecifierOfBothFiles) {
  auto machine = block<YDMGetMachineAttributeBlock>();
  auto handler = CQOLYPTDataManagerMessageHandler::create<CQOLYPTGetMachineAttribute>(
      systemOfBlock(&start_), &machine, nullptr);
  ASSERT_TRUE(handler);
  // One shared specifier refuses the whole list: Other, which only the plug-in has, is not handed
  // out either.
  EXPECT_FALSE(handler->ppdAndMachineAttributesForKeyword("YULDTestPair"));
  // Within one file alone a repeated specifier stays.
  auto twice = handler->ppdAndMachineAttributesForKeyword("YULDTestTwice");
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->size(), 2u);
  auto panes = handler->ppdAndMachineAttributesForKeyword("YULDPaneInfo");
  ASSERT_TRUE(panes);
  // The merged list still has all four pane lines. Dropping the duplex pane and the removed one is
  // done for the YULDPaneInfo key, not by the merge.
  ASSERT_EQ(panes->size(), 4u);
  EXPECT_EQ((*panes)[0]->specifierString(), "YULD_Pane_Quality");  // the plug-in's first
  // A keyword that neither file has gives no list at all, which is different from an empty one.
  EXPECT_FALSE(handler->ppdAndMachineAttributesForKeyword("YULDNoSuchAttribute"));
}

namespace {

// A platform release on which the dialog reads the driver preference file.
class MachineAttributeOlderReleaseConversation : public MachineAttributeConversation {
 protected:
  // The member is constructed before SetUp starts the conversation, so the release is in place by
  // the time the dialog decides whether to read the file.
  ScopedEnvironment release_{"YULD_PLATFORM_RELEASE", "1000.0"};
};

}  // namespace

TEST_F(MachineAttributeOlderReleaseConversation, TheDriverPreferenceFileAnswers) {
  yuld::Value value;
  std::uint64_t source = 0;
  // The same key is refused under the base fixture, where the driver preference reads no file.
  ASSERT_EQ(attribute("AutoFeedCondition", value, source), kNoErr);
  EXPECT_EQ(source, 3u);
  ASSERT_TRUE(value.asDictionary());
  ASSERT_TRUE(value.asDictionary()->findNumber("RollPaper1"));
  EXPECT_EQ(value.asDictionary()->findNumber("RollPaper1")->integerValue(), 1);
  // This key answers 1 with or without the file, so older and newer releases agree on it.
  ASSERT_EQ(attribute("InkSetNumCur", value, source), kNoErr);
  ASSERT_TRUE(value.asNumber());
  EXPECT_EQ(value.asNumber()->integerValue(), 1);
}

namespace {

// A queue without a PPD: the system builds no data manager and hands out none of its objects.
class MachineAttributeWithoutDataManager : public MachineAttributeConversation {
 protected:
  std::string queueName() const override { return "MessageMachineBare"; }
  bool withoutPPD() const override { return true; }
};

}  // namespace

TEST_F(MachineAttributeWithoutDataManager, RulesWithoutTheirObjectsAnswerNoneOrRefuse) {
  struct Case {
    const char* key;
    Status status;
    std::uint64_t source;
    const char* text;  // null: no value
  };
  // The keys fall into two groups: some succeed with a fixed text or with no value, the others are
  // refused. APDialogExtension answers "0", the same as for a path without a version, and
  // YULDDriverSystem answers "0" as it does with a PPD.
  const Case cases[] = {
      {"ModelName", kNoErr, 1, nullptr},
      {"YULDPrinterPrefID", kNoErr, 5, nullptr},
      {"YULDDriverSystem", kNoErr, 5, "0"},
      {"PrinterIOAttribute", kNoErr, 2, nullptr},
      {"APDialogExtension", kNoErr, 1, "0"},
      {"YULDCustomPaperPrintableSources", kNoErr, 0, nullptr},
      {"AutoCutter", kParamErr, 0, nullptr},
      {"DoubleSideUnitState", kParamErr, 0, nullptr},
      {"BaseResolution", kParamErr, 0, nullptr},
      {"CustomMediaIDData", kParamErr, 0, nullptr},
      {"YULDMarket", kParamErr, 0, nullptr},
  };
  for (const Case& c : cases) {
    yuld::Value value;
    std::uint64_t source = 0;
    ASSERT_EQ(attribute(c.key, value, source), c.status) << c.key;
    // A refused key has no source or value to compare, and attribute has already checked that its
    // out fields were left alone.
    if (c.status != kNoErr) continue;
    EXPECT_EQ(source, c.source) << c.key;
    if (c.text) {
      EXPECT_EQ(text(value), c.text) << c.key;
    } else {
      EXPECT_FALSE(value) << c.key;
    }
  }
}

namespace {

// Builds one row of the convert table as property list XML: the media ID to match and the custom
// media ID to set. A null custom ID leaves its key out, so SetParam becomes an empty dictionary.
std::string printingModeRow(const char* mediaID, const char* customMediaID) {
  std::string row = "<dict><key>MatchingParam</key><dict><key>MediaID</key><integer>";
  row += mediaID;
  row += "</integer></dict><key>ConvertParam</key><dict><key>SetParam</key><dict>";
  if (customMediaID) {
    row += "<key>CustomMediaID</key><integer>";
    row += customMediaID;
    row += "</integer>";
  }
  return row + "</dict></dict></dict>";
}

// A convert table with a media twice and a row without a custom media ID.
class CustomMediaIDConversation : public MachineAttributeConversation {
 protected:
  std::string queueName() const override { return "MessageMachineConvert"; }
  // The table has to be on disk before the base's SetUp starts the conversation that reads it.
  void SetUp() override {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the conversation starts. The rows are 1 to 100, 2 without a custom ID, 1 again to 200, and 5
    // to 500.
    std::ofstream(root_.path() + "/" + kSampleMachineResources + "ConvertTable.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
        << "<key>PrintingMode</key><dict><key>ConvertTable</key><array>"
        << printingModeRow("1", "100") << printingModeRow("2", nullptr)
        << printingModeRow("1", "200") << printingModeRow("5", "500")
        << "</array></dict></dict></plist>";
    MachineAttributeConversation::SetUp();
  }
};

}  // namespace

TEST_F(CustomMediaIDConversation, TheFirstRowOfAMediaHoldsAndIncompleteRowsAreSkipped) {
  yuld::Value value;
  std::uint64_t source = 0;
  ASSERT_EQ(attribute("CustomMediaIDData", value, source), kNoErr);
  const yuld::Dictionary* table = value.asDictionary();
  ASSERT_TRUE(table);
  // Media 2 is missing because its row has no custom ID, and the row after it is still read.
  EXPECT_EQ(table->keys(), (std::vector<std::string>{"1", "5"}));
  ASSERT_TRUE(table->findNumber("1"));
  // The later row for media 1, with 200, does not replace the 100 of the first.
  EXPECT_EQ(table->findNumber("1")->integerValue(), 100);
}

namespace {

// The sample driver with a duplex option in the machine plug-in file.
class DuplexOptionConversation : public MachineAttributeConversation {
 protected:
  std::string queueName() const override { return "MessageMachineDuplex"; }
  // Adds a complete duplex option with the choices 0 and 1, and the duplex pane that depends on
  // it.
  std::string pluginLines() const override {
    return "*OpenUI *YULD_DSPr/Two-Sided: PickOne\n"
           "*OrderDependency: 40 AnySetup *YULD_DSPr\n"
           "*DefaultYULD_DSPr: 0\n"
           "*YULD_DSPr 0/Off: \"0\"\n"
           "*YULD_DSPr 1/On: \"1\"\n"
           "*CloseUI: *YULD_DSPr\n"
           "*YULDPaneInfo YULD_Pane_DoubleSidePrint/Two-Sided: \"DuplexPane\"\n";
  }
};

}  // namespace

TEST_F(DuplexOptionConversation, TheDuplexStateAndPaneFollowTheOption) {
  yuld::Value value;
  std::uint64_t source = 0;
  // The dialog's driver preference answers from the PPD's keyword.
  ASSERT_EQ(attribute("DoubleSideUnitState", value, source), kNoErr);
  // Without the option the source was 0 and there was no value; now the driver preference is
  // asked, and a 0 is a real answer.
  EXPECT_EQ(source, 3u);
  ASSERT_TRUE(value.asNumber());
  EXPECT_EQ(value.asNumber()->type, yuld::NumberType::SInt32);
  EXPECT_EQ(value.asNumber()->integerValue(), 0);

  ASSERT_EQ(attribute("YULDPaneInfo", value, source), kNoErr);
  const yuld::Array* panes = value.asArray();
  ASSERT_TRUE(panes);
  // The duplex pane, left out in MachineAttributeListsConversation for want of a duplex option,
  // now stays in the list.
  ASSERT_EQ(panes->size(), 1u);
  const yuld::Dictionary* pane = (*panes)[0].asDictionary();
  // One assertion covers a pane that is no dictionary and a pane without a title, since the next
  // line dereferences both.
  ASSERT_TRUE(pane && pane->findString("Title"));
  EXPECT_EQ(*pane->findString("Title"), "Two-Sided");
}
