/*
 * Checks how ICC profile lines turn into conditions and which profile a setting selects. A
 * specifier has three parts split by dots, each a choice for one qualifier option, and the first
 * profile in file order whose conditions hold is taken.
 */
#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "ppd/PPDICCProfileAttributeManager.h"

namespace {

using Words = std::vector<std::string>;

TEST(PPDICCProfileAttributeManager, TheFirstMatchingProfileInPPDOrder) {
  const auto manager = CQOLYPTPPDICCProfileAttributeManager::create(familiesPPD());
  ASSERT_TRUE(manager);
  ASSERT_EQ(manager->ppdICCProfileAttributes().size(), 3u);
  const auto photo = manager->ppdICCProfileAttributeIncludeSetting({{"YULDProfileSpec", "Photo"}});
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->iccProfilePath(), "/usr/share/color/icc/yuld-photo.icc");
  EXPECT_EQ(photo->iccProfileName(), "Photo Profile");
  EXPECT_EQ(photo->conditionOptions(), (Words{"YULDProfileSpec"}));
  EXPECT_FALSE(manager->ppdICCProfileAttributeIncludeSetting({{"YULDProfileSpec", "Other"}}));
  EXPECT_FALSE(manager->ppdICCProfileAttributeIncludeSetting({{"ColorModel", "Photo"}}));
}

TEST(PPDICCProfileAttributeManager, SpecifiersAndQualifiers) {
  // Empty parts set no condition: "RGB.Plain." asks for two choices, and ".." asks for none and so
  // matches an empty setting.
  auto source = familySource("cupsICCProfile", {{"RGB.Plain.", "/a"}, {"..", "/any"}});
  auto manager = CQOLYPTPPDICCProfileAttributeManager::create(*source);
  ASSERT_TRUE(manager);
  const auto first = manager->ppdICCProfileAttributes()[0];
  EXPECT_EQ(first->conditionOptions(), (Words{"ColorModel", "MediaType"}));
  EXPECT_EQ(first->conditionChoices(), (Words{"RGB", "Plain"}));
  EXPECT_EQ(manager->ppdICCProfileAttributeIncludeSetting({})->iccProfilePath(), "/any");
  // The second qualifier now names YULDPaper in place of MediaType, while the first stays
  // ColorModel.
  source->add("cupsICCQualifier2", "", "YULDPaper");
  manager = CQOLYPTPPDICCProfileAttributeManager::create(*source);
  EXPECT_EQ(manager->ppdICCProfileAttributes()[0]->conditionOptions(),
            (Words{"ColorModel", "YULDPaper"}));
  // One malformed specifier, with other than two dots, fails the whole creation despite the good
  // line before it.
  for (const char* specifier : {"A.B", "A.B.C.D", ""}) {
    auto broken = familySource("cupsICCProfile", {{"A..", "/a"}, {specifier, "/b"}});
    EXPECT_FALSE(CQOLYPTPPDICCProfileAttributeManager::create(*broken)) << specifier;
  }
}

}  // namespace
