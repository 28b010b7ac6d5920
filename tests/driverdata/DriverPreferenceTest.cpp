/*
 * Runs the driver preference object over a property list in a temporary root, which YULD_ROOT
 * points to, and over PPD text handed in as an object. A test writes the list, loads it for a
 * device ID and asks the getters for a status and a value. Without a PPD object the values come
 * from the list; with one, the ink set and both unit states come from its keywords and the list is
 * not read. Status 0 delivers a value, and -50 reports that there is none.
 */
#include <gtest/gtest.h>

#include "DataFiles.h"
#include "driverdata/DriverPreference.h"
#include "ppd/PPDFileType.h"

namespace yuld::testing {
namespace {

// Each call rewrites printer.ppd in the folder, so a second call with the same folder replaces the
// text of the first.
std::shared_ptr<CQOLYPTPPDFileType> openPPD(const TemporaryFolder& folder,
                                            const std::string& vendorLines) {
  writeText(folder / "printer.ppd", minimalPPD(vendorLines));
  return CQOLYPTPPDFileType::createWithPPDFilePath(folder / "printer.ppd", std::nullopt);
}

class DriverPreferenceFile : public ::testing::Test {
 protected:
  // Writes the list for device 5 and loads it without a PPD object. The load has to answer 0 even
  // when the top of the list is no dictionary; only the getters then show that nothing was taken.
  std::shared_ptr<CQOLYPTDriverPreference> load(const Value& contents) {
    writePlist(root_ / "Library/Caches/Talvo/Orvane/DriverPreference/com.talvo.5.dp.plist",
               contents);
    auto preference = CQOLYPTDriverPreference::create();
    EXPECT_EQ(preference->loadDriverPreference(std::string("5"), nullptr), 0);
    return preference;
  }
  TemporaryFolder root_;
  // Must stay below root_, because its initialiser reads the path of that folder.
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
};

TEST_F(DriverPreferenceFile, ValuesOfTheFile) {
  const Value feed = dict({{"RollPaper1", num(1)}});
  auto preference = load(dict({{"InkSetNumCur", num(0)},
                               {"InkSelectorNumCur", num(5)},
                               {"DoubleSideUnitState", num(1)},
                               {"HDDOptionUnitState", num(0)},
                               {"AutoFeedCondition", feed},
                               {"Printer URI", str("usb://x")}}));
  Value value;
  ASSERT_EQ(preference->currentInkSet(value), 0);
  EXPECT_EQ(value, num(1));  // ink set 0 is the first
  std::string selector;
  ASSERT_EQ(preference->currentInkSelector(selector), 0);
  EXPECT_EQ(selector, "5");
  ASSERT_EQ(preference->doubleSideUnitState(value), 0);
  EXPECT_EQ(value, num(1));
  ASSERT_EQ(preference->HDDOptionUnitState(value), 0);
  EXPECT_EQ(value, num(0));
  ASSERT_EQ(preference->autoFeedCondition(value), 0);
  EXPECT_TRUE(value.isSameObject(preference->driverPreferenceSettingForKey("AutoFeedCondition")));
  ASSERT_EQ(preference->printerURI(value), 0);
  EXPECT_EQ(value, str("usb://x"));
}

TEST_F(DriverPreferenceFile, MissingEntriesAndWrongTops) {
  auto preference = load(dict({{"InkSetNumCur", num(3)}, {"InkSelectorNumCur", num(0)}}));
  Value value;
  ASSERT_EQ(preference->currentInkSet(value), 0);
  EXPECT_EQ(value, num(3));
  // On failure the string getter leaves its argument alone, whereas the Value getter below resets
  // "x" to none.
  std::string selector = "kept";
  EXPECT_EQ(preference->currentInkSelector(selector), -50);  // selector 0 is none
  EXPECT_EQ(selector, "kept");
  value = str("x");
  EXPECT_EQ(preference->doubleSideUnitState(value), -50);
  EXPECT_TRUE(value.isNone());

  // The list is readable but its top is an array, so no data are kept and the getters fail, except
  // autoCutter, which falls back to 0.
  auto array = load(arr({num(1)}));
  EXPECT_TRUE(array->driverPreferenceData().isNone());
  EXPECT_EQ(array->currentInkSet(value), -50);
  EXPECT_EQ(array->currentInkSelector(selector), -50);
  EXPECT_EQ(array->HDDOptionUnitState(value), -50);
  EXPECT_EQ(array->autoFeedCondition(value), -50);
  EXPECT_EQ(array->printerURI(value), -50);
  ASSERT_EQ(array->autoCutter(value), 0);
  EXPECT_EQ(value, num(0));

  // No file was written for device 6, so here the load itself fails, and autoCutter still answers
  // 0.
  auto missing = CQOLYPTDriverPreference::create();
  EXPECT_EQ(missing->loadDriverPreference(std::string("6"), nullptr), -50);
  ASSERT_EQ(missing->autoCutter(value), 0);
  EXPECT_EQ(value, num(0));
}

TEST_F(DriverPreferenceFile, APPDFileObjectReplacesTheFileForInkSetAndUnits) {
  TemporaryFolder ppdFolder;
  // The three texts cover the number parsing: " 2" gives 2 despite the space, "-1" keeps its sign
  // and "none" gives 0.
  auto ppd = openPPD(ppdFolder,
                     "*YULDInkSetNumCur: \" 2\"\n*YULDDoubleSideUnitState: \"-1\"\n"
                     "*YULDHDDOptionUnitState: \"none\"\n");
  ASSERT_TRUE(ppd);
  // The file exists but is never read with a PPD file object.
  auto preference = load(dict({{"InkSetNumCur", num(7)}, {"InkSelectorNumCur", num(4)}}));
  auto fresh = CQOLYPTDriverPreference::create();
  ASSERT_EQ(fresh->loadDriverPreference(std::string("5"), ppd), 0);
  EXPECT_TRUE(fresh->driverPreferenceData().isNone());
  // Loading again with the PPD keeps the earlier contents: the ink set changes from the list's 7
  // to the PPD's 2, while the selector stays 4.
  ASSERT_EQ(preference->loadDriverPreference(std::string("5"), ppd), 0);

  Value value;
  ASSERT_EQ(preference->currentInkSet(value), 0);
  EXPECT_EQ(value, num(2));
  ASSERT_EQ(preference->doubleSideUnitState(value), 0);
  EXPECT_EQ(value, num(-1));
  ASSERT_EQ(preference->HDDOptionUnitState(value), 0);
  EXPECT_EQ(value, num(0));  // no digits
  // The ink selector still comes from the contents loaded before.
  std::string selector;
  ASSERT_EQ(preference->currentInkSelector(selector), 0);
  EXPECT_EQ(selector, "4");
  // Without a file ever loaded the file-only values are missing.
  EXPECT_EQ(fresh->currentInkSelector(selector), -50);
  EXPECT_EQ(fresh->autoFeedCondition(value), -50);

  // A text without digits counts as 0, and ink set 0 is answered as 1, just as for a 0 in the
  // list.
  auto noDigits = CQOLYPTDriverPreference::create();
  ASSERT_EQ(noDigits->loadDriverPreference(std::nullopt,
                                           openPPD(ppdFolder, "*YULDInkSetNumCur: \"x\"\n")),
            0);
  ASSERT_EQ(noDigits->currentInkSet(value), 0);
  EXPECT_EQ(value, num(1));
  EXPECT_EQ(noDigits->doubleSideUnitState(value), -50);  // the PPD lacks the keyword
}

}  // namespace
}  // namespace yuld::testing
