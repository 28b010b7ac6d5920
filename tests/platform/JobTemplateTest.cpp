/*
 * Checks how CQOLYPTJobTemplate turns the entries of a print manager template into typed results.
 * The fixture tests register a queue through addQueue and build the template from its "-default"
 * options and its PPD, while the plain tests put a single entry into an empty template through
 * withEntry. Many results are set to "kept" before the call, so that a reader which fails can be
 * seen to leave them alone. The status tells the failures apart: no template, no such key, or a
 * value of the wrong kind.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "os/PrintManager.h"
#include "platform/CUPSScheduler.h"
#include "platform/JobTemplate.h"
#include "platform/JobTemplateKeys.h"

namespace pm = yuld::pm;
using Type = pm::TemplateValueType;

namespace {

// A job template whose own template holds one entry.
std::unique_ptr<CQOLYPTJobTemplate> withEntry(std::string_view suffix, Type type,
                                              yuld::Value value) {
  auto jobTemplate = CQOLYPTJobTemplate::create();
  // The template has to exist before the entry is set, because templateSetDefault writes into what
  // pmTemplate() returns. EXPECT is used since ASSERT cannot leave a function that returns a
  // value.
  EXPECT_EQ(jobTemplate->createPMTemplate(), kNoErr);
  EXPECT_EQ(pm::templateSetDefault(jobTemplate->pmTemplate(), pm::vendorKey(suffix), type,
                                   std::move(value)),
            kNoErr);
  return jobTemplate;
}

}  // namespace

// Adds a template built from a queue to the scheduler fixture; the queue must have been registered
// with addQueue before jobTemplateOf is called.
class JobTemplateTest : public yuld::testing::CUPSSchedulerTest {
 protected:
  std::unique_ptr<CQOLYPTJobTemplate> jobTemplateOf(const std::string& queue) {
    auto jobTemplate = CQOLYPTJobTemplate::create();
    EXPECT_EQ(jobTemplate->createPMTemplateWithPrinterID(queue), kNoErr);
    return jobTemplate;
  }
};

TEST_F(JobTemplateTest, KeysFromTheQueuesDefaultOptions) {
  addQueue("Installed", "basic.ppd",
           {"yuld-pref-index-default=12", "yuld-ink-set-num-def-default=4",
            "yuld-support-ppd-path-default=/Library/Printers/TALVO/PPDs/basic.ppd.gz",
            "yuld-utility-type-default=2", "yuld-printer-address-default=0a0b0cff",
            "yuld-address-type-default=3"});
  auto jobTemplate = jobTemplateOf("Installed");
  std::string prefID, inkSet, path, utility, name, addressType;
  yuld::Value address, ppd;
  EXPECT_EQ(jobTemplate->printerPrefID(prefID), kNoErr);
  EXPECT_EQ(jobTemplate->defaultInkSet(inkSet), kNoErr);
  EXPECT_EQ(jobTemplate->supportPPDPath(path), kNoErr);
  EXPECT_EQ(jobTemplate->printerUtilityPath(utility), kNoErr);
  EXPECT_EQ(jobTemplate->utilityName(name), kNoErr);
  EXPECT_EQ(jobTemplate->zLKAddress(address), kNoErr);
  EXPECT_EQ(jobTemplate->addressType(addressType), kNoErr);
  EXPECT_EQ(prefID, "12");
  EXPECT_EQ(inkSet, "4");
  EXPECT_EQ(path, "/Library/Printers/TALVO/PPDs/basic.ppd.gz");
  // Utility type 2 selects Device Monitor 4, and the name below is the last part of this path
  // without ".app".
  EXPECT_EQ(utility, "/Library/Printers/TALVO/Dravenline2/Utility/UT4/Talvo Device Monitor 4.app");
  EXPECT_EQ(name, "Talvo Device Monitor 4");
  ASSERT_TRUE(address.isData());
  // The option's text is read as pairs of hexadecimal digits, so the eight characters "0a0b0cff"
  // give four bytes.
  EXPECT_EQ(*address.asData(), (yuld::Bytes{0x0a, 0x0b, 0x0c, 0xff}));
  EXPECT_EQ(addressType, "3");

  ASSERT_EQ(jobTemplate->registerdPPD(ppd), kNoErr);
  std::ifstream file(fixturePPD("basic.ppd"), std::ios::binary);
  std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string registered(ppd.asData()->begin(), ppd.asData()->end());
  EXPECT_NE(registered.find("*NickName: \"Yuld Basic Printer (test queue)\""), std::string::npos);
  EXPECT_EQ(registered.size(), expected.size());
  // The template's bytes are lent, not copied for each reader.
  yuld::Value again;
  ASSERT_EQ(jobTemplate->registerdPPD(again), kNoErr);
  EXPECT_TRUE(again.isSameObject(ppd));
}

// A reader that has its PPD already takes the options alone, and the PPD is not fetched.
TEST_F(JobTemplateTest, WithoutTheRegisteredPPDOnlyTheOptionsAreAskedFor) {
  addQueue("OptionsOnly", "basic.ppd", {"yuld-pref-index-default=12"});
  auto jobTemplate = CQOLYPTJobTemplate::create();
  // Only differences between the two readings are compared, so the requests made by addQueue and
  // by earlier tests do not matter.
  const pm::SchedulerRequestCounts before = pm::schedulerRequestCounts();
  ASSERT_EQ(jobTemplate->createPMTemplateWithPrinterID("OptionsOnly",
                                                       CQOLYPTJobTemplate::RegisteredPPD::kWithout),
            kNoErr);
  const pm::SchedulerRequestCounts after = pm::schedulerRequestCounts();
  EXPECT_EQ(after.attributes - before.attributes, 1u);
  EXPECT_EQ(after.ppds, before.ppds);
  std::string prefID;
  yuld::Value ppd;
  EXPECT_EQ(jobTemplate->printerPrefID(prefID), kNoErr);
  EXPECT_EQ(prefID, "12");
  // Leaving the PPD out makes its key absent, which is reported as such and not as empty data.
  EXPECT_EQ(jobTemplate->registerdPPD(ppd), pm::kStatusKeyNotFound);
}

TEST_F(JobTemplateTest, QueueWithoutValuesOrPPD) {
  // Text that is no number gives no entry at all, so printerPrefID finds no key instead of a value
  // of the wrong kind.
  addQueue("Bare", "", {"yuld-pref-index-default=not-a-number"});
  auto jobTemplate = jobTemplateOf("Bare");
  std::string text = "kept";
  yuld::Value data = yuld::Value::string("kept");
  EXPECT_EQ(jobTemplate->printerPrefID(text), pm::kStatusKeyNotFound);
  EXPECT_EQ(jobTemplate->supportPPDPath(text), pm::kStatusKeyNotFound);
  EXPECT_EQ(jobTemplate->registerdPPD(data), pm::kStatusKeyNotFound);
  EXPECT_EQ(jobTemplate->zLKAddress(data), pm::kStatusKeyNotFound);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(data.stringOr(), "kept");
}

TEST_F(JobTemplateTest, RefusedPrinterID) {
  auto jobTemplate = CQOLYPTJobTemplate::create();
  EXPECT_EQ(jobTemplate->createPMTemplateWithPrinterID("NoSuchQueue"), pm::kStatusNoSuchPrinter);
  // A refused queue leaves the wrapper without a template. Its readers then answer kParamErr,
  // whereas a template that merely lacks the key answers kStatusKeyNotFound.
  EXPECT_FALSE(jobTemplate->isValid());
  std::string text;
  EXPECT_EQ(jobTemplate->printerPrefID(text), kParamErr);
  EXPECT_EQ(jobTemplate->utilityName(text), kParamErr);
}

TEST(JobTemplate, InkSetZeroReadsAsOne) {
  // Only 0 is replaced; -1 comes out as "-1", so this is not a lower limit of 1.
  for (auto [stored, expected] : {std::pair{0, "1"}, {4, "4"}, {-1, "-1"}}) {
    auto jobTemplate =
        withEntry(pm::kInkSetNumDefSuffix, Type::kSInt32, yuld::Value::int32(stored));
    std::string inkSet;
    EXPECT_EQ(jobTemplate->defaultInkSet(inkSet), kNoErr);
    EXPECT_EQ(inkSet, expected);
  }
}

TEST(JobTemplate, UtilityTypes) {
  // The values 0 and 3 lie just outside the accepted types 1 and 2, and both readers refuse them.
  for (int type : {0, 3}) {
    auto jobTemplate = withEntry(pm::kUtilityTypeSuffix, Type::kSInt32, yuld::Value::int32(type));
    std::string text = "kept";
    EXPECT_EQ(jobTemplate->printerUtilityPath(text), kParamErr);
    EXPECT_EQ(jobTemplate->utilityName(text), kParamErr);
    EXPECT_EQ(text, "kept");
  }
  auto jobTemplate = withEntry(pm::kUtilityTypeSuffix, Type::kSInt32, yuld::Value::int32(1));
  std::string name;
  EXPECT_EQ(jobTemplate->utilityName(name), kNoErr);
  EXPECT_EQ(name, "Talvo Device Monitor 3");
}

TEST(JobTemplate, ValuesOfTheWrongKind) {
  std::string path = "kept";
  // The temporary wrapper lives until the end of the full expression, so the reader may be called
  // on it directly.
  EXPECT_EQ(withEntry(pm::kSupportPPDPathSuffix, Type::kSInt32, yuld::Value::int32(5))
                ->supportPPDPath(path),
            kParamErr);
  EXPECT_EQ(path, "kept");
  yuld::Value data = yuld::Value::string("kept");
  EXPECT_EQ(withEntry(pm::kPrinterAddressSuffix, Type::kString, yuld::Value::string("10.0.0.1"))
                ->zLKAddress(data),
            kParamErr);
  EXPECT_EQ(withEntry(pm::kPPDDataSuffix, Type::kString, yuld::Value::string("*PPD-Adobe"))
                ->registerdPPD(data),
            kParamErr);
  EXPECT_EQ(data.stringOr(), "kept");
  std::string prefID = "kept";
  // The string "3" is not converted to a number. This reader reports kStatusValueType, where the
  // three above answer kParamErr.
  EXPECT_EQ(withEntry(pm::kPrefIndexSuffix, Type::kString, yuld::Value::string("3"))
                ->printerPrefID(prefID),
            pm::kStatusValueType);
  EXPECT_EQ(prefID, "kept");
}
