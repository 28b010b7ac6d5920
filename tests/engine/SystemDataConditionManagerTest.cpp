// The system data conditions: reading an entry, the filter, the index and its queries,
// and the build from the library's own common information table.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "driverdata/DataFiles.h"
#include "driverdata/DataManagerCommonInfo.h"
#include "driverdata/DataManagerWrapperBundle.h"
#include "engine/SystemDataConditionItem.h"
#include "engine/SystemDataConditionManager.h"
#include "os/Bundle.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDFileType.h"

namespace yuld::testing {
namespace {

using Item = CQOLYPTSystemDataConditionItem;
using Manager = CQOLYPTSystemDataConditionManager;
using Strings = std::vector<std::string>;

// Defined ahead of the three paths below because globals of one source file are initialized in
// order of definition, and each of those paths is built from this string.
const std::string kFixtures = std::string(YULD_FIXTURES_DIR) + "/engine/";
const std::string kPrinterPPD = kFixtures + "conditions.ppd";
const std::string kPluginFile = kFixtures + "conditions-plugin.dat";
const std::string kCommonInfoFile = kFixtures + "conditions-common-info.plist";

// Reads in binary mode, so line ends arrive unchanged. A file that cannot be opened yields empty
// text rather than an error.
std::string contentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The fixture printer as it is, or with its vendor lines ("*YULD...") replaced.
std::shared_ptr<CQOLYPTPPDFileType> printer(const char* vendorLines = nullptr) {
  // Null and "" differ here: null loads the fixture from its path with its vendor lines intact,
  // while "" goes on to strip every line that starts with "*YULD" and puts nothing in their place.
  if (!vendorLines) return CQOLYPTPPDFileType::createWithPPDFilePath(kPrinterPPD, std::nullopt);
  std::istringstream lines(contentsOf(kPrinterPPD));
  std::string text;
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 can match only at the start of the line, so a "*YULD" further in does
    // not remove it. getline has dropped the line end, so it is put back; this also makes the text
    // appended after the loop begin on a line of its own.
    if (line.rfind("*YULD", 0) != 0) text += line + "\n";
  }
  text += vendorLines;
  auto source = CQOLYPTPPDFileType::create();
  // A failed parse gives null, which the tests catch with ASSERT_TRUE before they use the printer.
  if (!source || source->setPPDData(text, PPDSourceSystemInfo{}) != kNoErr) return nullptr;
  return source;
}

// The plug-in brings the option "YULD_PlugOpt", which the fixture PPD lacks. The option tests rely
// on that to tell a lookup with the plug-in from one without it.
std::shared_ptr<CQOLYPTMachinePluginType> plugin() {
  return CQOLYPTMachinePluginType::createWithMachinePluginFilePath(kPluginFile, std::nullopt,
                                                                   nullptr);
}

// A loaded common information table with the given contents, without a file.
class CommonInfo : public CQOLYPTDataManagerCommonInfo {
 public:
  // Fills the inherited field directly, so no load from a bundle takes place and a test of the
  // filter needs no files.
  explicit CommonInfo(Value contents) { mPreferenceDataP = std::move(contents); }
};

// The entries keep the order in which they are given, which decides the order of the items filed
// under one option.
CommonInfo tableOf(std::initializer_list<Value> entries) {
  return CommonInfo(dict({{"SystemDataCondition", arr(entries)}}));
}

// Leaving the choice out differs from passing "": without the key the item's choice() is none,
// with "" it is an empty string that queries list like any other choice.
Value entry(int operation, const char* option, const char* choice = nullptr) {
  Value value = dict({{"Operation", num(operation)}, {"Option", str(option)}});
  if (choice) value.asDictionary()->set("Choice", str(choice));
  return value;
}

// The entry of operation 1 for "X" with the restrictions added.
Value restricted(const Value& restrictions) {
  // The base entry already has an operation and an option, so it cannot fail for want of an
  // option. Whether it is kept depends on the added restrictions alone.
  Value value = entry(1, "X");
  for (const auto& [key, item] : restrictions.asDictionary()->entries()) {
    value.asDictionary()->set(key, item);
  }
  return value;
}

// Whether the filter keeps the one entry.
bool keeps(const Value& entryValue, CQOLYPTPPDFileType* ppd, CQOLYPTMachinePluginType* machine,
           std::int32_t client) {
  // The table has a single entry, so a map that is not empty means that this entry passed. A
  // filter that returns an error fails the expectation here, and the map it leaves empty reads as
  // not kept.
  Manager::Conditions conditions;
  EXPECT_EQ(Manager().conditionsWithDataManagerCommonInfo(tableOf({entryValue}), ppd, machine,
                                                          client, conditions),
            kNoErr);
  return !conditions.empty();
}

// Writes a missing choice as "(none)", so that it stays distinct from a choice that is the empty
// string.
std::vector<std::string> choicesOf(const Manager::Items& items) {
  std::vector<std::string> choices;
  for (const auto& item : items) choices.push_back(item->choice().value_or("(none)"));
  return choices;
}

// A bundle with the library's identifier, held open so that the library's lookup of its
// own bundle finds this one, with the given common information table.
class CommonInfoBundle {
 public:
  // The bundle starts without a common information table, which lets a test see the load fail
  // first. A test then supplies one with useTable() or by writing to table().
  CommonInfoBundle() {
    writePlist(folder_ / "YULDDataManager.bundle/Contents/Info.plist",
               dict({{"CFBundleIdentifier",
                      Value::string(CQOLYPTDataManagerWrapperBundle::bundleIdentifier())}}));
    // Needed before useTable(), since copy_file does not create the folder it copies into.
    std::filesystem::create_directories(resources());
    bundle_ = Bundle::withPath(folder_ / "YULDDataManager.bundle");
  }
  std::string resources() const { return folder_ / "YULDDataManager.bundle/Contents/Resources"; }
  std::string table() const { return resources() + "/DataManagerCommonInfo.plist"; }
  // Without overwrite_existing, copy_file would report an error when the bundle already has a
  // table.
  void useTable(const std::string& path) {
    std::filesystem::copy_file(path, table(), std::filesystem::copy_options::overwrite_existing);
  }
  bool isOpen() const { return bundle_ != nullptr; }

 private:
  // Declared before bundle_ and so destroyed after it: the bundle is released while its folder
  // still exists.
  TemporaryFolder folder_;
  std::shared_ptr<Bundle> bundle_;
};

TEST(SystemDataConditionItem, ReadsEveryStoredWidthAndHoldsTheEntry) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // Integers are cut toward zero, so 949.5 reads as 949 and -2.9 as -2, while the real getters
  // keep the fraction. The value 2^32 + 2 would become 2 if it were cut to 32 bits, which is a
  // valid operation, hence the saturation to the maximum. Strings and booleans are not converted:
  // "2" and true both read as 0.
  const struct {
    const char* name;
    Value stored;
    std::int32_t integer;
    double real;
  } numbers[] = {
      {"int8", Value::int8(2), 2, 2.0},
      {"int16", Value::int16(2), 2, 2.0},
      {"int32", Value::int32(2), 2, 2.0},
      {"int64", Value::int64(2), 2, 2.0},
      {"float32", Value::float32(949.5f), 949, 949.5},
      {"float64", Value::float64(-2.9), -2, -2.9},
      // Out of the 32-bit range: saturated, never wrapped into a small number.
      {"int64 above", Value::int64((std::int64_t{1} << 32) + 2), kMax, 4294967298.0},
      {"int64 below", Value::int64(-(std::int64_t{1} << 40)), kMin, -1099511627776.0},
      {"float above", Value::float64(1e30), kMax, 1e30},
      {"string", str("2"), 0, 0.0},
      {"boolean", Value::boolean(true), 0, 0.0},
  };
  for (const auto& c : numbers) {
    SCOPED_TRACE(c.name);
    // The same stored value goes under five keys at once, so one row checks the three integer
    // getters and the two real ones.
    auto item =
        Item::createWithSystemDataConditionInfo(dict({{"Operation", c.stored},
                                                      {"ClientInfo", c.stored},
                                                      {"AppKitVersionCondition", c.stored},
                                                      {"AppKitVersionNumber", c.stored},
                                                      {"DataConditionStructVersion", c.stored}}));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->operation(), c.integer);
    EXPECT_EQ(item->clientInfo(), c.integer);
    EXPECT_EQ(item->appKitVersionCondition(), c.integer);
    EXPECT_EQ(item->appKitVersionNumber(), c.real);
    EXPECT_EQ(item->dataConditionStructVersionNumber(), c.real);
  }

  // The driver system is an unsigned 64-bit mask. A signed integer keeps its bit pattern, so -1
  // gives all 64 bits. A real is converted by value instead: 2^63 gives bit 63, but -1.0 and 1e30,
  // which lie outside the unsigned range, give 0 and not a saturated mask.
  const struct {
    const char* name;
    Value stored;
    std::uint64_t bits;
  } systems[] = {
      {"int8", Value::int8(6), 6},
      {"int32", Value::int32(6), 6},
      // Bit 63 is stored as the most negative signed number.
      {"bit 63", Value::int64(std::numeric_limits<std::int64_t>::min()), std::uint64_t{1} << 63},
      {"all bits", Value::int64(-1), ~std::uint64_t{0}},
      {"real", Value::float64(6.0), 6},
      {"real above 2^63", Value::float64(9223372036854775808.0), std::uint64_t{1} << 63},
      {"negative real", Value::float64(-1.0), 0},
      {"real beyond 64 bits", Value::float64(1e30), 0},
      {"string", str("6"), 0},
  };
  for (const auto& c : systems) {
    SCOPED_TRACE(c.name);
    auto item = Item::createWithSystemDataConditionInfo(dict({{"DriverSystem", c.stored}}));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->driverSystemBitData(), c.bits);
  }

  // Covers the difference between empty and none: the choice "" and the empty unavailable list
  // must come back as present but empty. The number between "A" and "B" is left out of the list
  // without spoiling the rest. The keys for operation and driver system are absent and read as 0.
  Value full = dict({{"Option", str("MediaType")},
                     {"Choice", str("")},
                     {"Market", str("US")},
                     {"PDECategory", str("LFP")},
                     {"OptionAvailableInfo", arr({str("A"), num(1), str("B")})},
                     {"OptionUnavailableInfo", arr({})}});
  auto item = Item::createWithSystemDataConditionInfo(full);
  ASSERT_TRUE(item);
  // The item refers to the very dictionary it was given and not to a copy with equal contents.
  EXPECT_TRUE(item->systemDataConditionInfo().isSameObject(full));
  EXPECT_EQ(item->option(), "MediaType");
  EXPECT_EQ(item->choice(), "");
  EXPECT_EQ(item->market(), "US");
  EXPECT_EQ(item->pdeCategory(), "LFP");
  EXPECT_EQ(item->optionAvailableInfo(), (Strings{"A", "B"}));
  EXPECT_EQ(item->optionUnavailableInfo(), Strings{});
  EXPECT_EQ(item->operation(), 0);
  EXPECT_EQ(item->driverSystemBitData(), 0u);

  // Keys of another kind, an entry that is no dictionary and no entry at all read as none.
  auto wrongKinds = Item::createWithSystemDataConditionInfo(
      dict({{"Option", num(4)}, {"Market", arr({})}, {"OptionAvailableInfo", str("A")}}));
  // A value of the wrong kind makes its own getter answer none. It is not an error, and the item
  // is still created.
  EXPECT_FALSE(wrongKinds->option());
  EXPECT_FALSE(wrongKinds->market());
  EXPECT_FALSE(wrongKinds->optionAvailableInfo());
  for (const Value& info : {str("not an entry"), Value()}) {
    auto odd = Item::createWithSystemDataConditionInfo(info);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->operation(), 0);
    EXPECT_EQ(odd->appKitVersionNumber(), 0.0);
    EXPECT_FALSE(odd->option());
    EXPECT_FALSE(odd->optionUnavailableInfo());
  }
  // Setting new information replaces all that was read before: the option was "MediaType" and is
  // none after an empty value, although the call succeeds.
  EXPECT_EQ(item->setSystemDataConditionInfo(Value()), kNoErr);
  EXPECT_FALSE(item->option());
}

// With the entry at 1038, condition 1 keeps only lower releases, 2 still keeps an equal one, 3
// keeps equal or higher ones and 4 only higher ones. The platform number is floored before the
// comparison, so 1038.7 counts as 1038: condition 1 drops it because 1038 is not below 1038, and
// condition 4 drops 1038.9 because 1038 is not above 1038. Condition 0 restricts nothing; 5 and
// -1, which name no comparison, drop the entry.
TEST(SystemDataConditionManager, TheReleaseTestFloorsThePlatformNumberOnly) {
  auto ppd = printer();
  ASSERT_TRUE(ppd);
  const struct {
    int condition;
    double version;
    const char* release;  // none: the default release
    bool kept;
  } cases[] = {
      {0, 0.0, "100", true},
      {1, 1038.0, "949.5", true},
      {1, 1038.0, "1037.9", true},
      {1, 1038.0, "1038.7", false},
      {2, 1038.0, "1038.9", true},
      {2, 1038.0, "1039", false},
      {3, 1038.0, "1038.0", true},
      {3, 1038.0, "1100", true},
      {3, 1038.0, nullptr, true},
      {3, 1038.0, "1037.99", false},
      // 1038.9 floors to 1038, below the entry's unfloored 1038.5.
      {3, 1038.5, "1038.9", false},
      {4, 1038.0, "1038.9", false},
      {4, 1038.0, "1039", true},
      {4, 1038.5, "1039.2", true},
      {5, 1038.0, "1038", false},
      {5, 1038.0, nullptr, false},
      {-1, 1038.0, "1038", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.condition << " " << c.version << " on "
                                      << (c.release ? c.release : "default"));
    // Has to be in place before keeps() runs, because the filter takes the platform number from
    // this variable. It lives for one pass of the loop, so no release carries over to the next
    // case.
    ScopedEnvironment release("YULD_PLATFORM_RELEASE", c.release);
    EXPECT_EQ(keeps(restricted(dict({{"AppKitVersionCondition", num(c.condition)},
                                     {"AppKitVersionNumber", real(c.version)}})),
                    ppd.get(), nullptr, 1),
              c.kept);
  }
}

// Each row sets one restriction, so a wrong result points to a single test of the filter. A client
// number of 0 holds for every client, and another number must equal the client's. Market and
// category must equal the PPD's own, and a PPD that has none fails both.
TEST(SystemDataConditionManager, ClientMarketCategoryOptionAndDriverSystemTests) {
  auto machine = plugin();
  ASSERT_TRUE(machine);
  // Not the same as a null vendorLines: this strips the fixture's market, category and driver
  // system, whereas null keeps them.
  const char* const kNoVendorLines = "";
  // A restriction that is present but unusable drops the entry: a market that is a number, an
  // option list that is empty or a string. The driver system of the PPD is a bit number tested
  // against the entry's mask. The mask 6 has bits 1 and 2 set, so systems 1 and 2 pass, while 0
  // (bit value 1) and 3 (bit value 8) do not. A mask of 0 restricts nothing.
  const struct {
    const char* name;
    Value restrictions;
    const char* vendorLines;  // none: the fixture's market "US", category "LFP", system 1
    std::int32_t client;
    bool withPlugin;
    bool kept;
  } cases[] = {
      {"no restriction", dict({}), nullptr, 1, false, true},
      {"client 2 for the Opener", dict({{"ClientInfo", num(2)}}), nullptr, 2, false, true},
      {"client 2 for the dialog", dict({{"ClientInfo", num(2)}}), nullptr, 1, false, false},
      {"client 2 for the Converter", dict({{"ClientInfo", num(2)}}), nullptr, 3, false, false},
      {"client 0 for the Converter", dict({{"ClientInfo", num(0)}}), nullptr, 3, false, true},
      {"market matches", dict({{"Market", str("US")}}), nullptr, 1, false, true},
      {"market differs", dict({{"Market", str("JP")}}), nullptr, 1, false, false},
      {"market, PPD without one", dict({{"Market", str("US")}}), kNoVendorLines, 1, false, false},
      {"market of the wrong kind", dict({{"Market", num(1)}}), nullptr, 1, false, false},
      {"category matches", dict({{"PDECategory", str("LFP")}}), nullptr, 1, false, true},
      {"category differs", dict({{"PDECategory", str("Photo")}}), nullptr, 1, false, false},
      {"category, PPD without one", dict({{"PDECategory", str("LFP")}}), kNoVendorLines, 1, false,
       false},
      {"available: PPD and plug-in option",
       dict({{"OptionAvailableInfo", arr({str("Resolution"), str("YULD_PlugOpt")})}}), nullptr, 1,
       true, true},
      {"available: plug-in option without a plug-in",
       dict({{"OptionAvailableInfo", arr({str("YULD_PlugOpt")})}}), nullptr, 1, false, false},
      {"available: an option neither has",
       dict({{"OptionAvailableInfo", arr({str("Resolution"), str("YULD_None")})}}), nullptr, 1,
       true, false},
      {"available: empty", dict({{"OptionAvailableInfo", arr({})}}), nullptr, 1, true, false},
      {"available: not a list", dict({{"OptionAvailableInfo", str("Resolution")}}), nullptr, 1,
       true, false},
      {"unavailable: absent options",
       dict({{"OptionUnavailableInfo", arr({str("YULD_None"), str("YULD_Other")})}}), nullptr, 1,
       true, true},
      {"unavailable: one plug-in option",
       dict({{"OptionUnavailableInfo", arr({str("YULD_None"), str("YULD_PlugOpt")})}}), nullptr, 1,
       true, false},
      {"unavailable: empty", dict({{"OptionUnavailableInfo", arr({})}}), nullptr, 1, true, false},
      {"driver system 6 on system 1", dict({{"DriverSystem", num(6)}}),
       "*YULDDriverSystem: \"1\"\n", 1, false, true},
      {"driver system 6 on system 2", dict({{"DriverSystem", num(6)}}),
       "*YULDDriverSystem: \"2\"\n", 1, false, true},
      {"driver system 6 on system 0", dict({{"DriverSystem", num(6)}}),
       "*YULDDriverSystem: \"0\"\n", 1, false, false},
      {"driver system 6 on system 3", dict({{"DriverSystem", num(6)}}),
       "*YULDDriverSystem: \"3\"\n", 1, false, false},
      {"driver system 6, PPD without one", dict({{"DriverSystem", num(6)}}), kNoVendorLines, 1,
       false, false},
      {"driver system 0", dict({{"DriverSystem", num(0)}}), "*YULDDriverSystem: \"3\"\n", 1, false,
       true},
      {"driver system bit 63", dict({{"DriverSystem", num(std::numeric_limits<long long>::min())}}),
       "*YULDDriverSystem: \"63\"\n", 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh printer for every row, since the vendor lines are part of the PPD text. Rows that
    // give a driver system lose the fixture's market and category too, so they must not restrict
    // those as well.
    auto ppd = printer(c.vendorLines);
    ASSERT_TRUE(ppd);
    EXPECT_EQ(keeps(restricted(c.restrictions), ppd.get(), c.withPlugin ? machine.get() : nullptr,
                    c.client),
              c.kept);
  }
}

TEST(SystemDataConditionManager, OptionTestsLookInThePPDThenThePlugIn) {
  auto ppd = printer();
  auto machine = plugin();
  ASSERT_TRUE(ppd && machine);
  // The two tests are not opposites. Available needs every option to be found and unavailable
  // needs every one to be missing, so "YULD_None" together with "MediaType" fails both. An empty
  // list fails both too, which is why the filter drops an entry with such a list.
  const struct {
    Strings options;
    bool withPlugin;
    bool available;
    bool unavailable;
  } cases[] = {
      {{"Resolution", "MediaType"}, false, true, false},
      {{"Resolution", "YULD_PlugOpt"}, true, true, false},
      {{"Resolution", "YULD_PlugOpt"}, false, false, false},
      {{"YULD_None"}, true, false, true},
      {{"YULD_None", "MediaType"}, true, false, false},
      {{}, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    CQOLYPTMachinePluginType* source = c.withPlugin ? machine.get() : nullptr;
    EXPECT_EQ(Manager::isAvailableOptions(c.options, ppd.get(), source), c.available);
    EXPECT_EQ(Manager::isUnavailableOptions(c.options, ppd.get(), source), c.unavailable);
  }
  // Without any source nothing is found.
  EXPECT_TRUE(Manager::isUnavailableOptions({"Resolution"}, nullptr, nullptr));
  EXPECT_FALSE(Manager::isAvailableOptions({"Resolution"}, nullptr, nullptr));
}

TEST(SystemDataConditionManager, OperationsOutsideOneToSevenFileUnderZero) {
  // Only 1 to 7 have a key of their own. Anything else, negative numbers included, shares "0", so
  // an odd operation is filed and not refused.
  const struct {
    std::int32_t operation;
    const char* key;
  } keys[] = {{1, "1"},
              {4, "4"},
              {7, "7"},
              {0, "0"},
              {8, "0"},
              {-1, "0"},
              {std::numeric_limits<std::int32_t>::min(), "0"}};
  for (const auto& c : keys) EXPECT_EQ(Manager::operationKeyForOperation(c.operation), c.key);

  auto ppd = printer();
  ASSERT_TRUE(ppd);
  // A missing "Operation" reads as 0 and so takes the same path as the explicit 0, 8 and -1 in the
  // table below.
  Value noOperation = dict({{"Option", str("YULD_Bare")}, {"Choice", str("A")}});
  Manager::Conditions conditions;
  ASSERT_EQ(Manager().conditionsWithDataManagerCommonInfo(
                tableOf({entry(0, "YULD_Zero", "A"), entry(8, "YULD_Eight", "A"),
                         entry(-1, "YULD_Minus", "A"), noOperation}),
                ppd.get(), nullptr, 1, conditions),
            kNoErr);
  ASSERT_EQ(conditions.size(), 1u);
  Strings filed;
  // The options come out in keyword order and not in table order: "YULD_Bare" is the last entry of
  // the table and the first one here.
  for (const auto& [option, items] : conditions.at("0")) filed.push_back(option);
  EXPECT_EQ(filed, (Strings{"YULD_Bare", "YULD_Eight", "YULD_Minus", "YULD_Zero"}));
}

TEST(SystemDataConditionManager, QueriesKeepListOrderAndListDuplicates) {
  CommonInfoBundle bundle;
  ASSERT_TRUE(bundle.isOpen());
  // Written before the manager is built, because setPPDFileType reads the table from the bundle.
  // The entries mix operations and options on purpose, so that an answer in the right order cannot
  // come from the table's order alone. Operation 3 is left out, so the queries for the user
  // interface must answer none.
  writePlist(
      bundle.table(),
      dict({{"SystemDataCondition",
             arr({entry(2, "Resolution", "B1"), entry(2, "MediaType", "A"), entry(4, "YULD_Gone"),
                  entry(2, "MediaType", "B"), entry(4, "YULD_Away"), entry(4, "YULD_Gone"),
                  entry(1, "MediaType"), entry(1, "Resolution", "X"), entry(6, "YULD_Preset"),
                  entry(5, "*Statement: \"1\""), entry(7, "Collate")})}}));
  auto ppd = printer();
  ASSERT_TRUE(ppd);
  ScopedEnvironment release("YULD_PLATFORM_RELEASE", nullptr);
  auto manager = Manager::create();
  ASSERT_EQ(manager->setPPDFileType(ppd.get(), nullptr, 1), kNoErr);

  // "A" and "B" are the second and fourth entries of the table, with other options between them;
  // within one option their order is that of the table.
  EXPECT_EQ(manager->dataDisableRangeSystemDataConditionValues("MediaType"), (Strings{"A", "B"}));
  EXPECT_EQ(manager->dataDisableRangeSystemDataConditionValues("Resolution"), Strings{"B1"});
  EXPECT_FALSE(manager->dataDisableRangeSystemDataConditionValues("YULD_None"));
  EXPECT_FALSE(manager->uiDisableRangeSystemDataConditionValues("MediaType"));
  // An item without "Choice" makes its option's choice list none; its items stay listed.
  EXPECT_FALSE(manager->removeAllDataRangeSystemDataConditionValues("MediaType"));
  // One item without a choice affects only its own option: "MediaType" answers none, while
  // "Resolution", filed under the same operation, still gives its list.
  EXPECT_EQ(manager->removeAllDataRangeSystemDataConditionValues("Resolution"), Strings{"X"});
  ASSERT_TRUE(manager->removeAllDataRangeSystemDataConditions());
  EXPECT_EQ(choicesOf(*manager->removeAllDataRangeSystemDataConditions()),
            (Strings{"(none)", "X"}));
  // Options in ascending keyword order, each option's items in list order.
  ASSERT_TRUE(manager->dataDisableRangeSystemDataConditions());
  EXPECT_EQ(choicesOf(*manager->dataDisableRangeSystemDataConditions()), (Strings{"A", "B", "B1"}));
  EXPECT_FALSE(manager->uiDisableRangeSystemDataConditions());
  // Sorted by option, so "YULD_Away" comes first although it was entered after "YULD_Gone". The
  // latter was entered twice and is listed twice: duplicates are not merged.
  EXPECT_EQ(manager->unsupportOptionSystemDataConditionOptions(),
            (Strings{"YULD_Away", "YULD_Gone", "YULD_Gone"}));
  EXPECT_EQ(manager->systemDataConditionPPDDescriptions(), Strings{"*Statement: \"1\""});
  EXPECT_EQ(manager->systemDataConditionPresetDataOptions(), Strings{"YULD_Preset"});
  EXPECT_EQ(manager->osProvidedOptionSystemDataConditionOptions(), Strings{"Collate"});
}

TEST(SystemDataConditionManager, AKeptEntryWithoutAnOptionFailsTheFilter) {
  auto ppd = printer();
  ASSERT_TRUE(ppd);
  // A marker that no table here produces. If it is still there after the call, the map was left
  // alone; if it is gone, the result replaced the whole map and was not merged into it.
  const Manager::Conditions before = {{"1", {{"Kept", {}}}}};
  // A missing option is an error only for an entry that passes the filter. The last two rows lack
  // one as well, but client 3 is not client 1 and market "JP" is not the fixture's "US", so they
  // are dropped before the option is needed.
  const struct {
    const char* name;
    Value entry;
    Status status;
  } cases[] = {
      {"no option", dict({{"Operation", num(4)}}), kParamErr},
      {"no key at all", dict({}), kParamErr},
      {"option of the wrong kind", dict({{"Operation", num(4)}, {"Option", num(4)}}), kParamErr},
      {"not a dictionary", str("not an entry"), kParamErr},
      {"no option, dropped for another client", dict({{"ClientInfo", num(3)}}), kNoErr},
      {"no option, dropped for the market", dict({{"Market", str("JP")}}), kNoErr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Manager::Conditions conditions = before;
    // The valid entry comes first, so in the failing rows one item has already been accepted when
    // the error occurs. None of it may reach the caller's map.
    EXPECT_EQ(
        Manager().conditionsWithDataManagerCommonInfo(
            tableOf({entry(2, "MediaType", "A"), c.entry}), ppd.get(), nullptr, 1, conditions),
        c.status);
    if (c.status == kNoErr) {
      EXPECT_EQ(conditions.size(), 1u);
      EXPECT_TRUE(conditions.count("2"));
    } else {
      EXPECT_EQ(conditions, before);
    }
  }
  // There is nothing to test the entries against without a PPD.
  Manager::Conditions conditions = before;
  // The entry is a valid one, so the error can come only from the missing PPD.
  EXPECT_EQ(Manager().conditionsWithDataManagerCommonInfo(tableOf({entry(2, "MediaType", "A")}),
                                                          nullptr, nullptr, 1, conditions),
            kParamErr);
  EXPECT_EQ(conditions, before);
}

TEST(SystemDataConditionManager, KeptItemsHoldTheTablesEntries) {
  auto ppd = printer();
  ASSERT_TRUE(ppd);
  Value kept = entry(3, "MediaType", "");
  Manager::Conditions conditions;
  ASSERT_EQ(Manager().conditionsWithDataManagerCommonInfo(tableOf({kept}), ppd.get(), nullptr, 1,
                                                          conditions),
            kNoErr);
  // Asserted before the index [0] below is used. operator[] creates an empty list for a missing
  // key, so a dropped entry stops the test here with size 0 instead of reading past the end.
  ASSERT_EQ(conditions["3"]["MediaType"].size(), 1u);
  EXPECT_TRUE(conditions["3"]["MediaType"][0]->systemDataConditionInfo().isSameObject(kept));
}

TEST(SystemDataConditionManager, BuildsFromTheBundlesTableAndKeepsTheIndexWhenARebuildFails) {
  // Opened before the first build and kept to the end of the test, as every setPPDFileType below
  // looks up the library's bundle again. The table in it changes twice on the way.
  CommonInfoBundle bundle;
  ASSERT_TRUE(bundle.isOpen());
  ScopedEnvironment release("YULD_PLATFORM_RELEASE", nullptr);
  auto ppd = printer();
  auto machine = plugin();
  ASSERT_TRUE(ppd && machine);
  auto manager = Manager::create();
  ASSERT_TRUE(manager);
  // A manager that was never built has client 0 and no index, and its queries answer none.
  EXPECT_EQ(manager->clientInfo(), 0);
  EXPECT_FALSE(manager->dataConditions());
  EXPECT_FALSE(manager->unsupportOptionSystemDataConditionOptions());

  // No table in the bundle: the load's failure, and still no index.
  EXPECT_EQ(manager->setPPDFileType(ppd.get(), machine.get(), 2), kParamErr);
  // The client number is taken over only when a build succeeds: 2 was asked for, but 0 stays.
  EXPECT_EQ(manager->clientInfo(), 0);
  EXPECT_FALSE(manager->dataConditions());

  bundle.useTable(kCommonInfoFile);
  ASSERT_EQ(manager->setPPDFileType(ppd.get(), machine.get(), 2), kNoErr);
  EXPECT_EQ(manager->clientInfo(), 2);
  ASSERT_TRUE(manager->dataConditions());
  // The fixture table fills every operation key, so each query below has entries of its own to
  // find.
  Strings keys;
  for (const auto& [key, options] : *manager->dataConditions()) keys.push_back(key);
  EXPECT_EQ(keys, (Strings{"0", "1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(manager->removeAllDataRangeSystemDataConditionValues("Resolution"), Strings{"600dpi"});
  EXPECT_EQ(manager->dataDisableRangeSystemDataConditionValues("MediaType"),
            (Strings{"Glossy", "Matte"}));
  EXPECT_FALSE(manager->dataDisableRangeSystemDataConditionValues("Resolution"));
  // The choice is the empty string, so the answer is a list with one empty string, which is not
  // the same as none.
  EXPECT_EQ(manager->uiDisableRangeSystemDataConditionValues("MediaType"), Strings{""});
  EXPECT_EQ(manager->unsupportOptionSystemDataConditionOptions(),
            (Strings{"YULD_Gone", "YULD_Gone"}));
  EXPECT_EQ(manager->systemDataConditionPPDDescriptions(),
            Strings{"*YULDLocalizedString /@@YULD_Gone: \"Gone\""});
  EXPECT_EQ(manager->systemDataConditionPresetDataOptions(), Strings{"YULD_APri"});
  EXPECT_EQ(manager->osProvidedOptionSystemDataConditionOptions(), Strings{"Collate"});

  // The dialog's rebuild drops the Opener's entry.
  ASSERT_EQ(manager->setPPDFileType(ppd.get(), machine.get(), 1), kNoErr);
  EXPECT_EQ(manager->clientInfo(), 1);
  // "Matte" was in the answer for client 2 and is gone for client 1: a rebuild starts from the
  // table again and keeps nothing of the index before it.
  EXPECT_EQ(manager->dataDisableRangeSystemDataConditionValues("MediaType"), Strings{"Glossy"});
  // A copy and not a reference, so that the comparisons after the failed builds have the earlier
  // state to compare with.
  const Manager::Conditions forDialog = *manager->dataConditions();

  // The table's last entry has no "Option" and holds only for the Converter.
  EXPECT_EQ(manager->setPPDFileType(ppd.get(), machine.get(), 3), kParamErr);
  // Client and index change together or not at all. After the failure for client 3 the manager
  // still answers as it did for client 1.
  EXPECT_EQ(manager->clientInfo(), 1);
  EXPECT_EQ(manager->dataConditions(), forDialog);
  EXPECT_EQ(manager->dataDisableRangeSystemDataConditionValues("MediaType"), Strings{"Glossy"});

  // Without a PPD the build fails the same way.
  EXPECT_EQ(manager->setPPDFileType(nullptr, machine.get(), 2), kParamErr);
  EXPECT_EQ(manager->clientInfo(), 1);
  EXPECT_EQ(manager->dataConditions(), forDialog);

  // A table without the list gives an empty index: every query answers none.
  writePlist(bundle.table(), dict({{"DefaultSettingOptions", arr({str("Resolution")})}}));
  // A missing list is not a failure, unlike a missing table: the build succeeds and the client
  // number moves on to 2.
  ASSERT_EQ(manager->setPPDFileType(ppd.get(), machine.get(), 2), kNoErr);
  EXPECT_EQ(manager->clientInfo(), 2);
  ASSERT_TRUE(manager->dataConditions());
  // Built but empty, which differs from the none that a manager answers before its first
  // successful build. The queries below answer none in both states.
  EXPECT_TRUE(manager->dataConditions()->empty());
  EXPECT_FALSE(manager->removeAllDataRangeSystemDataConditions());
  EXPECT_FALSE(manager->dataDisableRangeSystemDataConditionValues("MediaType"));
  EXPECT_FALSE(manager->unsupportOptionSystemDataConditionOptions());
  EXPECT_FALSE(manager->systemDataConditionsForOperation(0));
}

TEST(SystemDataConditionManager, TheLibrarysOwnTableBuildsForEveryClient) {
  auto ppd = printer();
  ASSERT_TRUE(ppd);
  // No test bundle is open here, so the library's own table is read. Each client is tried because
  // an entry without an option fails the build only for clients that keep it, as the fixture's
  // last entry does for client 3 alone. A new manager per client makes sure that the index comes
  // from that build.
  for (std::int32_t client : {1, 2, 3}) {
    SCOPED_TRACE(client);
    auto manager = Manager::create();
    ASSERT_EQ(manager->setPPDFileType(ppd.get(), nullptr, client), kNoErr);
    EXPECT_TRUE(manager->dataConditions());
  }
}

}  // namespace
}  // namespace yuld::testing
