// The sample driver of the fixtures: its PPD opens, every table loads from its files, and
// the files agree with each other and with the library's resource bundle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "DataFiles.h"
#include "driverdata/CommandData.h"
#include "driverdata/CommandSpec.h"
#include "driverdata/ConvertTable.h"
#include "driverdata/DataFolder.h"
#include "driverdata/DriverPreference.h"
#include "driverdata/GlobalSetting.h"
#include "driverdata/OSPaperName.h"
#include "driverdata/OSPaperSourceName.h"
#include "driverdata/OriginalPaperSource.h"
#include "driverdata/PaperPathInfo.h"
#include "driverdata/PaperSizeTable.h"
#include "driverdata/PaperSourceInfo.h"
#include "driverdata/PrinterInfo.h"
#include "driverdata/SupportPrintersList.h"
#include "os/File.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDUIConstraint.h"
#include "ppd/PPDUIConstraintManager.h"

namespace yuld::testing {
namespace {

// Stands in for the data manager where a table needs just the printer info. Tests load `info`
// first and then hand the holder to the paper size table, before that table loads.
class PrinterInfoHolder : public CQOLYPTPrinterInfoReader {
 public:
  std::shared_ptr<CQOLYPTPrinterInfo> printerInfo() const override { return info; }
  std::shared_ptr<CQOLYPTPrinterInfo> info;
};

// Opens the sample PPD and its option manager for each test and reads from the PPD the two names,
// base path and machine bundle, that the table loaders take. A failed assertion in SetUp keeps the
// test body from running, so the tests use these members without checking them again.
class SampleDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    ppd_ = CQOLYPTPPDFileType::createWithPPDFilePath(kSamplePPD, std::nullopt);
    ASSERT_TRUE(ppd_);
    options_ = CQOLYPTPPDOptionManager::create(ppd_.get());
    ASSERT_TRUE(options_);
    base_ = ppd_->valueStringForKeyword("YULDDriverBasePath");
    machine_ = ppd_->valueStringForKeyword("YULDMachineBundleName");
    ASSERT_EQ(base_, kSampleBasePath);
    ASSERT_EQ(machine_, kSampleMachine);
  }
  // The option's choices in PPD order. A missing option is recorded as a failure and gives an
  // empty list; ASSERT_TRUE cannot be used here, since it needs a function that returns void.
  std::vector<std::string> choices(const std::string& keyword) {
    std::vector<std::string> names;
    auto option = options_->ppdOptionForKeyword(keyword);
    EXPECT_TRUE(option) << keyword;
    if (option) {
      for (const auto& choice : option->choices()) names.push_back(choice->choice());
    }
    return names;
  }
  // "YULD_<size>_<source>" split into its two codes.
  static std::pair<std::string, std::string> codesOf(const std::string& pageSize) {
    // For "YULD_12_8" the last underscore is at 7: the size is the 2 characters from position 5,
    // "12", and the source is the rest after it, "8".
    auto second = pageSize.rfind('_');
    return {pageSize.substr(5, second - 5), pageSize.substr(second + 1)};
  }

  // Declared first, so the variable is set before SetUp opens anything and restored only after the
  // other members are gone.
  ScopedEnvironment root_{"YULD_ROOT", kSampleDriver.c_str()};
  std::shared_ptr<CQOLYPTPPDFileType> ppd_;
  // Created from the raw pointer of `ppd_` and declared after it, so it is destroyed first.
  std::unique_ptr<CQOLYPTPPDOptionManager> options_;
  std::optional<std::string> base_, machine_;
};

TEST_F(SampleDriver, EveryTableLoadsFromItsFiles) {
  PrinterInfoHolder dataManager;
  dataManager.info = CQOLYPTPrinterInfo::create();
  ASSERT_EQ(dataManager.info->loadPrinterInfo(machine_, base_), 0);
  auto driverInfo = dataManager.info->printerInfoDataSettingForKey("DriverInfo");
  EXPECT_EQ(driverInfo->baseResolution(), 600.0);
  EXPECT_EQ(dataManager.info->printerInfoDataSettingForKey("CommandInfo")->commandType(), 3u);

  auto paperSize = CQOLYPTPaperSizeTable::create();
  // The table takes the printer info through the holder, so the info has to be loaded before this
  // point.
  paperSize->setupDataWithDataManager(&dataManager);
  ASSERT_EQ(paperSize->loadPaperSizeTable(machine_, base_), 0);
  EXPECT_TRUE(paperSize->paperSizeCommonInfo().isDictionary());

  auto paths = CQOLYPTPaperPathInfo::create();
  ASSERT_EQ(paths->loadPaperPathInfo(machine_, base_), 0);
  EXPECT_TRUE(paths->paperPathInfoData().isDictionary());
  auto originals = CQOLYPTOriginalPaperSource::create();
  ASSERT_EQ(originals->loadOriginalPaperSource(machine_, base_), 0);
  EXPECT_EQ(originals->originalPaperSource(std::string("7"), std::string("3")), "2");
  auto spec = CQOLYPTCommandSpec::create();
  ASSERT_EQ(spec->loadCommandSpec(machine_, base_), 0);
  auto convert = CQOLYPTConvertTable::create();
  ASSERT_EQ(convert->loadConvertTable(machine_, base_), 0);
  auto command = CQOLYPTCommandData::create();
  ASSERT_EQ(command->loadCommandData(ppd_->valueStringForKeyword("YULDCommandModuleName"), base_),
            0);
  EXPECT_TRUE(command->commandDataData().isDictionary());

  // The device ID is the model name without the manufacturer.
  auto model = ppd_->valueStringForKeyword("ModelName");
  auto maker = ppd_->valueStringForKeyword("Manufacturer");
  // Checks both values before using them, and then that the model name starts with the
  // manufacturer and a space, without which the cut below would take off the wrong characters.
  ASSERT_TRUE(model && maker && model->rfind(*maker + " ", 0) == 0);
  // The extra 1 skips the space: "AB" and "AB X-1" give "X-1".
  const std::string deviceID = model->substr(maker->size() + 1);
  auto support = CQOLYPTSupportPrintersList::create();
  ASSERT_EQ(support->loadSupportPrintersList(
                deviceID, base_, ppd_->valueStringForKeyword("YULDSupportPrintersBundleName")),
            0);
  Value attribute;
  ASSERT_EQ(support->qTWAttribute(attribute), 0);
  EXPECT_TRUE(attribute.isNumber());

  auto preference = CQOLYPTDriverPreference::create();
  ASSERT_EQ(preference->loadDriverPreference(std::string("1"), nullptr), 0);
  std::string selector;
  EXPECT_EQ(preference->currentInkSelector(selector), 0);

  // The machine plug-in file lies in the machine folder.
  auto folder = driverDataFolderPath(base_, kMachineSubfolder, machine_);
  ASSERT_TRUE(folder);
  // Checks only that the file is there; ThePluginFileDeclaresTheModelsOwnOptions reads it.
  EXPECT_TRUE(dataFolderResourcePath(*folder, "PDEData", "dat"));
}

TEST_F(SampleDriver, GlobalSettingsOfTheModelAreSavedBesideIt) {
  SampleRoot root;  // a copy, since the save writes
  ScopedEnvironment release("YULD_PLATFORM_RELEASE", "1100");
  auto table = CQOLYPTGlobalSetting::create();
  // The supported options are set up from the PPD first, then the model's settings are loaded, one
  // choice is changed and the whole is saved.
  ASSERT_EQ(table->setupGlobalSettingSupportOptions(options_.get(), ppd_.get(), nullptr), 0);
  ASSERT_EQ(table->loadGlobalSetting("RJ-2400"), 0);
  ASSERT_EQ(table->setGlobalSettingChoice(std::string("1"), std::string("YULD_ACut")), 0);
  ASSERT_EQ(table->saveGlobalSetting(), 0);
  // The file must appear below the copied root, with the model name given to loadGlobalSetting in
  // its own name.
  EXPECT_TRUE(
      fileExists(root / "Library/Caches/Talvo/Orvane/DriverPreference/com.talvo.RJ-2400.gs.plist"));
}

// Each page size name joins a size code and a source code. The test takes the name apart and
// follows both codes through the option choices, the paper source table, the command data and the
// paper size table.
TEST_F(SampleDriver, PageSizesAgreeWithThePaperDataAndTheSources) {
  PrinterInfoHolder dataManager;
  dataManager.info = CQOLYPTPrinterInfo::create();
  ASSERT_EQ(dataManager.info->loadPrinterInfo(machine_, base_), 0);
  auto paperSize = CQOLYPTPaperSizeTable::create();
  paperSize->setupDataWithDataManager(&dataManager);
  ASSERT_EQ(paperSize->loadPaperSizeTable(machine_, base_), 0);
  auto sources = CQOLYPTPaperSourceInfo::create();
  ASSERT_EQ(sources->loadPaperSourceInfo(), 0);
  auto command = CQOLYPTCommandData::create();
  ASSERT_EQ(command->loadCommandData(ppd_->valueStringForKeyword("YULDCommandModuleName"), base_),
            0);
  auto commandSizes = command->commandDataSettingForKey("PaperSize");
  ASSERT_TRUE(commandSizes);

  const std::vector<std::string> sizeChoices = choices("YULD_Size");
  const std::vector<std::string> sourceChoices = choices("YULD_PSrc");
  auto pageSizeOption = options_->ppdOptionForKeyword("PageSize");
  ASSERT_TRUE(pageSizeOption);
  for (const auto& pageSize : pageSizeOption->choices()) {
    const std::string name = pageSize->choice();
    SCOPED_TRACE(name);
    if (name == "Custom") continue;  // libcups's own choice for custom sizes
    auto [size, source] = codesOf(name);
    // Both codes must also be offered by the options of their own, or the page size would name
    // something that cannot be chosen there.
    EXPECT_NE(std::find(sizeChoices.begin(), sizeChoices.end(), size), sizeChoices.end());
    EXPECT_NE(std::find(sourceChoices.begin(), sourceChoices.end(), source), sourceChoices.end());
    // An empty Value would mean that the resource bundle's source table has no entry for this
    // code.
    EXPECT_NE(sources->paperSourceInfo(source), Value());
    EXPECT_TRUE(commandSizes->commandDataInfo().asDictionary()->contains(size));

    // The physical size (dots at 600 dpi) is the page size of the PPD's code (points).
    FloatSize physical;
    ASSERT_EQ(paperSize->paperSizeTableSettingForKey(size)->physicalPaperSize(physical), 0);
    const std::string code = pageSize->code();
    // Parsing starts after the bracket of a code such as "[595 842]". The first strtod leaves
    // `end` behind the width, and the second skips the space and reads the height.
    const char* numbers = code.c_str() + code.find('[') + 1;
    char* end = nullptr;
    const double width = std::strtod(numbers, &end);
    const double height = std::strtod(end, nullptr);
    // A point is 1/72 inch, so 4960 dots at 600 dpi are 595.2 points, which agrees with a page
    // width of 595. The tolerance of half a point is about 4 dots and absorbs rounding in either
    // file.
    EXPECT_NEAR(physical.width * 72.0 / 600.0, width, 0.5);
    EXPECT_NEAR(physical.height * 72.0 / 600.0, height, 0.5);

    // Borderless sources have the draw-source area of their kind.
    if (sources->borderType(source) == 2) {
      // A source with border type 2 must also be of borderless type 4, and the size must have its
      // draw-source area, or the call would not return 0.
      PMRect area;
      EXPECT_EQ(sources->borderlessPaperSourceType(source), 4);
      EXPECT_EQ(
          paperSize->paperSizeTableSettingForKey(size)->lfpRollBorderlessRetainSizeDrawSourceArea(
              area),
          0);
      // A negative left edge means that the area starts outside the paper's origin, as printing
      // over the edge requires.
      EXPECT_LT(area.left, 0);
    }
  }
  std::vector<std::string> pageSizes = choices("PageSize");
  std::vector<std::string> pageRegions = choices("PageRegion");
  // "Custom" is taken out of both lists, as it is no page size of the driver's own; what remains
  // must agree in order as well as in content.
  std::erase(pageSizes, "Custom");
  std::erase(pageRegions, "Custom");
  EXPECT_EQ(pageSizes, pageRegions);
  EXPECT_EQ(pageSizes.size(), 26u);
}

// Ties the PPD's feed, media and source choices to the rows of the command tables, so that an
// offered choice has its entries there and the printer's media numbers can be read back.
TEST_F(SampleDriver, MediaFeedSourcesAndCommandRowsAgree) {
  auto paths = CQOLYPTPaperPathInfo::create();
  ASSERT_EQ(paths->loadPaperPathInfo(machine_, base_), 0);
  for (const std::string& feed : choices("YULD_FdSo")) {
    const int type = paths->paperType(feed);
    EXPECT_TRUE(type == 1 || type == 2) << feed;
  }

  auto command = CQOLYPTCommandData::create();
  ASSERT_EQ(command->loadCommandData(ppd_->valueStringForKeyword("YULDCommandModuleName"), base_),
            0);
  auto media = command->commandDataSettingForKey("Media");
  auto tzr = command->commandDataSettingForKey("TZRMediaID");
  ASSERT_TRUE(media && tzr);
  auto convert = CQOLYPTConvertTable::create();
  ASSERT_EQ(convert->loadConvertTable(machine_, base_), 0);
  const Array* printingMode =
      convert->convertTableSettingForKey("PrintingMode")->convertTable().asArray();
  ASSERT_TRUE(printingMode);
  auto spec = CQOLYPTCommandSpec::create();
  ASSERT_EQ(spec->loadCommandSpec(machine_, base_), 0);
  const Array* paperPath = spec->commandSpecSettingForKey("PaperPath")->convertTable().asArray();
  ASSERT_TRUE(paperPath);

  // Counts the rows whose MatchingParam holds `key` as a number that reads like `value` in
  // decimal. Rows without that dictionary or key do not count. The row itself must be a
  // dictionary, since its pointer is used unchecked.
  auto rowsMatching = [](const Array& rows, const char* key, const std::string& value) {
    int count = 0;
    for (const Value& row : rows) {
      const Dictionary* matching = row.asDictionary()->findDictionary("MatchingParam");
      const Number* number = matching ? matching->findNumber(key) : nullptr;
      if (number && std::to_string(number->integerValue()) == value) ++count;
    }
    return count;
  };
  for (const std::string& medium : choices("YULD_Medi")) {
    SCOPED_TRACE(medium);
    // Media up to 1899 are known by the printer's media number, those from 1900 to 2047 by
    // their TZR media identifier.
    const bool registered = std::stoi(medium) >= 1900 && std::stoi(medium) <= 2047;
    // Exactly one of the two tables may hold a medium: 1899 belongs in Media, 1900 and 2047 in
    // TZRMediaID. In both tables or in neither, one of these two checks fails.
    EXPECT_EQ(media->commandDataInfo().asDictionary()->contains(medium), !registered);
    EXPECT_EQ(tzr->commandDataInfo().asDictionary()->contains(medium), registered);
    if (medium == "202") continue;  // the printer's own setting prints no media of its own
    // One printing mode row per medium keeps the match unambiguous, while the paper path may have
    // several rows for it, one for each combination with sizes and sources.
    EXPECT_EQ(rowsMatching(*printingMode, "MediaID", medium), 1);
    EXPECT_GT(rowsMatching(*paperPath, "MediaID", medium), 0);
  }
  // The loop looks only at media the PPD offers; the fixed size also catches a surplus entry that
  // no choice refers to.
  EXPECT_EQ(tzr->commandDataInfo().asDictionary()->size(), 2u);

  // On every paper size the printer's number of an offered medium (the size's own, else
  // the one for any size) names one medium only, so that its status reads back.
  for (const std::string& size : choices("YULD_Size")) {
    SCOPED_TRACE(size);
    // Starts empty for each size, because the same number may well name different media on
    // different sizes.
    std::map<std::int64_t, std::string> mediumOfNumber;
    for (const auto& [medium, entry] : media->commandDataInfo().asDictionary()->entries()) {
      const Dictionary* numbers = entry.asDictionary();
      ASSERT_TRUE(numbers) << medium;
      const Number* shown = numbers->findNumber("UTDisplayInfo");
      // Entries marked 0 are left out of the comparison; an entry without the mark counts as
      // shown.
      if (shown && shown->integerValue() == 0) continue;
      const Number* number = numbers->findNumber(size);
      // The size's own number wins over the general one: with {"-1": 5, "12": 9} the medium has
      // number 9 on size 12 and 5 on the others. An entry with neither fails the test.
      if (!number) number = numbers->findNumber("-1");
      ASSERT_TRUE(number) << medium;
      // emplace leaves an existing entry alone, so on a clash `it` still names the medium that
      // came first and the message can show both.
      auto [it, added] = mediumOfNumber.emplace(number->integerValue(), medium);
      EXPECT_TRUE(added) << medium << " shares " << it->first << " with " << it->second;
    }
  }
  for (const char* source : {"8", "9", "2"}) {
    EXPECT_GT(rowsMatching(*paperPath, "PaperSourceID", source), 0) << source;
  }
}

// Reads each paper path row as a set of PPD choices and checks it against the page sizes and the
// UI constraints, so that no row describes a job the PPD would forbid.
TEST_F(SampleDriver, PaperPathRowsAreCombinationsThePPDAllows) {
  auto spec = CQOLYPTCommandSpec::create();
  ASSERT_EQ(spec->loadCommandSpec(machine_, base_), 0);
  const Array* rows = spec->commandSpecSettingForKey("PaperPath")->convertTable().asArray();
  ASSERT_TRUE(rows);
  auto constraints = CQOLYPTPPDUIConstraintManager::create(ppd_.get());
  ASSERT_TRUE(constraints);
  // With no constraints the innermost loop would check nothing and the test would pass without
  // meaning.
  ASSERT_FALSE(constraints->ppdUIConstraints().empty());
  const std::vector<std::string> pageSizes = choices("PageSize");
  // Pairs each key of a row with the PPD option whose choices use the same numbers, so that a
  // row's values can be compared with constraint choices as text.
  const std::pair<const char*, const char*> keys[] = {{"MediaID", "YULD_Medi"},
                                                       {"PaperSizeID", "YULD_Size"},
                                                       {"FeedSourceID", "YULD_FdSo"},
                                                       {"PaperSourceID", "YULD_PSrc"}};
  for (const Value& row : *rows) {
    const Dictionary* matching = row.asDictionary()->findDictionary("MatchingParam");
    ASSERT_TRUE(matching);
    std::map<std::string, std::string> values;
    for (const auto& [key, option] : keys) {
      const Number* number = matching->findNumber(key);
      // All four keys are required: a row that lacked one could not be checked as a complete
      // combination.
      ASSERT_TRUE(number) << key;
      values[option] = std::to_string(number->integerValue());
    }
    SCOPED_TRACE(values["YULD_Medi"] + "/" + values["YULD_Size"] + "/" + values["YULD_FdSo"] +
                 "/" + values["YULD_PSrc"]);
    // A size of the driver is printed from the source only where the PPD has its page size.
    if (values["YULD_Size"] != "-1") {
      // Puts the page size name together the way codesOf takes it apart: size 12 from source 8
      // must exist as "YULD_12_8". Rows with size -1 name no single size and skip this.
      const std::string pageSize = "YULD_" + values["YULD_Size"] + "_" + values["YULD_PSrc"];
      EXPECT_NE(std::find(pageSizes.begin(), pageSizes.end(), pageSize), pageSizes.end());
    }
    for (const auto& constraint : constraints->ppdUIConstraints()) {
      // A constraint is broken only when both of its choices are the row's. For an option outside
      // the four, the lookup adds an empty string, which equals no named choice, so such a
      // constraint does not count against the row.
      EXPECT_FALSE(values[constraint->option1()] == constraint->choice1() &&
                   values[constraint->option2()] == constraint->choice2())
          << constraint->option1() << " " << constraint->choice1() << " forbids "
          << constraint->option2() << " " << constraint->choice2();
    }
  }
}

// The plug-in file must declare exactly the options listed here, each with a default and none of
// them already in the PPD, and its global setting text must name two of them.
TEST_F(SampleDriver, ThePluginFileDeclaresTheModelsOwnOptions) {
  auto folder = driverDataFolderPath(base_, kMachineSubfolder, machine_);
  ASSERT_TRUE(folder);
  auto path = dataFolderResourcePath(*folder, "PDEData", "dat");
  ASSERT_TRUE(path);
  auto plugin =
      CQOLYPTMachinePluginType::createWithMachinePluginFilePath(*path, std::nullopt, nullptr);
  ASSERT_TRUE(plugin);
  auto openUIs = plugin->attributesForKeyword("OpenUI");
  ASSERT_TRUE(openUIs);
  std::vector<std::string> keywords;
  for (const auto& openUI : *openUIs) {
    // Drops the leading character, so "*YULD_ACut" becomes "YULD_ACut". A missing specifier is
    // read as "*" and gives an empty keyword, which keeps substr within range and then fails the
    // comparison with the list.
    const std::string keyword = openUI->specifierString().value_or("*").substr(1);
    keywords.push_back(keyword);
    // The default is an attribute of its own, named "Default" plus the keyword, as in
    // "DefaultYULD_ACut".
    EXPECT_TRUE(plugin->valueStringForKeyword("Default" + keyword)) << keyword;
    EXPECT_FALSE(options_->ppdOptionForKeyword(keyword)) << keyword;  // the PPD's own win
  }
  // The comparison covers the order too, so moving an option within the file fails here as adding
  // one does.
  EXPECT_EQ(keywords, (std::vector<std::string>{"YULD_RoWd", "YULD_ACut", "YULD_PrntRoSw",
                                                "YULD_ExpaPage", "YULD_ExpaPurp", "YULD_ESizePer",
                                                "YULD_RFitSide"}));

  auto info = plugin->attributeForKeyword("YULDGlobalSettingInfo");
  ASSERT_TRUE(info);
  const std::string text = info->valueString().value_or("");
  std::vector<std::string> candidates;
  // The range spans the whole text, so every keyword in it is collected. They come in the order of
  // the text, which differs from the order of the OpenUI entries above.
  ASSERT_EQ(info->keywordsFromString(text, CQOLYPTPPDAttribute::rangeOfText(text), &candidates), 0);
  EXPECT_EQ(candidates, (std::vector<std::string>{"YULD_ACut", "YULD_RoWd"}));
}

// Follows platform paper names, plain and with suffixes such as ".Roll" or ".Borderless", to a
// size code and a source code that the sample PPD really offers.
TEST_F(SampleDriver, PlatformPaperNamesReachTheModelsSizes) {
  auto names = CQOLYPTOSPaperName::create();
  auto sources = CQOLYPTOSPaperSourceName::create();
  ASSERT_EQ(names->loadOSPaperName(), 0);
  ASSERT_EQ(sources->loadOSPaperSourceName(), 0);
  const std::vector<std::string> sizes = choices("YULD_Size");
  for (const char* name : {"A4", "A3.Roll", "A1.Borderless", "Letter.Manual", "ARCHD"}) {
    SCOPED_TRACE(name);
    // The size lookup is given the model's sizes, while the source lookup further down sees only
    // the name, so its answer is compared with the PPD's sources afterwards.
    auto size = names->paperSizeIDFromOSPaperName(name, sizes);
    ASSERT_TRUE(size);
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), *size), sizes.end());
    auto source = sources->paperSourceIDFromOSPaperName(name);
    ASSERT_TRUE(source);
    const std::vector<std::string> paperSources = choices("YULD_PSrc");
    EXPECT_NE(std::find(paperSources.begin(), paperSources.end(), *source), paperSources.end());
  }
}

}  // namespace
}  // namespace yuld::testing
