/*
 * Checks how a plug-in option is put together from an OpenUI attribute and the related lines of
 * its source: title, default, order and choices. The fixture parses plug-in text into a file
 * object, loads that object's table into a stub source, and hands one OpenUI attribute of the
 * source to the option factory. The language given to the stub decides which translated lines the
 * option finds. Later tests pass the same factory to the option manager as a maker, and build a
 * choice from an attribute without a source.
 */
#include <gtest/gtest.h>

#include "os/File.h"
#include "ppd/MachinePluginAttrFile.h"
#include "ppd/MachinePluginChoice.h"
#include "ppd/MachinePluginOption.h"
#include "ppd/PPDOptionManager.h"
#include "AttributeDataTypeStub.h"

namespace {

class MachinePluginOptionTest : public ::testing::Test {
 protected:
  // A source over a plug-in file, in the given language.
  std::shared_ptr<AttributeDataTypeStub> sourceOf(const std::string& text,
                                                  std::optional<std::string> language = {}) {
    // File and source share the fixture's analyser. A failed parse is reported with EXPECT because
    // gtest's fatal assertions work only in functions that return void.
    auto file = CQOLYPTMachinePluginAttrFile::create();
    EXPECT_EQ(file->setupAttributeInfosFromData(text, analyzer_.get()), kNoErr);
    auto source = AttributeDataTypeStub::create(analyzer_, std::move(language));
    source->addTable(*file->machinePluginAttributes());
    return source;
  }
  std::shared_ptr<AttributeDataTypeStub> fixture(std::optional<std::string> language = {}) {
    std::string text;
    EXPECT_EQ(yuld::readFile(YULD_FIXTURES_DIR "/ppd/plugin-options.dat", text), kNoErr);
    return sourceOf(text, std::move(language));
  }
  static std::shared_ptr<CQOLYPTMachinePluginOption> optionOf(const AttributeDataTypeStub& source,
                                                              std::size_t index = 0) {
    // Both at() calls throw when the source has no OpenUI line or too few of them, so a wrong
    // fixture ends the test instead of reading past the list.
    return CQOLYPTMachinePluginOption::createWithOptionNameAttribute(
        source.attributes.at("OpenUI").at(index), source);
  }
  std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer_ =
      CQOLYPTAttributeAnalyzeManager::create();
};

std::vector<std::string> namesOf(const CQOLYPTPPDOption& option) {
  std::vector<std::string> names;
  for (const auto& choice : option.choices()) names.push_back(choice->choice());
  return names;
}

}  // namespace

TEST_F(MachinePluginOptionTest, AnOptionFromItsOpenUIAndTheLinesAroundIt) {
  auto source = fixture();
  auto option = optionOf(*source);
  ASSERT_TRUE(option);
  EXPECT_EQ(option->keyword(), "YULD_Quality");
  EXPECT_EQ(option->humanReadableTitle(), "Print Quality");
  EXPECT_EQ(option->defaultChoice(), "Standard");
  EXPECT_EQ(option->order(), 10.0);  // the first OrderDependency that ends with the keyword
  EXPECT_EQ(namesOf(*option), (std::vector<std::string>{"High", "Standard", "Draft"}));
  EXPECT_EQ(option->choicesCount(), 3u);
  const auto high = option->ppdChoiceForChoice("High");
  ASSERT_TRUE(high);
  EXPECT_EQ(high->humanReadableText(), "High Quality");
  EXPECT_EQ(high->code(), "1");
  EXPECT_EQ(high->keyword(), std::nullopt);
  // A choice may have an empty code and still be listed, so an empty code does not mean that the
  // choice is missing.
  EXPECT_EQ(option->ppdChoiceForChoice("Draft")->code(), "");

  // Plug-in choices are never marked.
  high->setIsMarked(true);
  EXPECT_FALSE(high->isMarked());
  option->setMarkedChoice(option.get());
  EXPECT_EQ(option->markedChoice(), std::nullopt);

  // Without an OrderDependency line the order is 0; a default set to none stays none.
  auto other = optionOf(*source, 1);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->order(), 20.0);
  option->updateDefaultChoice(std::nullopt);
  EXPECT_EQ(option->defaultChoice(), std::nullopt);
}

TEST_F(MachinePluginOptionTest, ALanguageTranslatesTheTitleAndNamesTheChoiceLines) {
  auto source = fixture("ja");
  auto option = optionOf(*source);
  ASSERT_TRUE(option);
  EXPECT_EQ(option->humanReadableTitle(), "Hinshitsu");
  // With a language set there is no fall-back to the bare keyword: the three choices found without
  // a language are gone, while the option itself is still made.
  EXPECT_TRUE(option->choices().empty());  // no "ja.YULD_Quality" lines
  EXPECT_EQ(option->choicesCount(), 0u);
  auto other = optionOf(*source, 1);
  EXPECT_EQ(namesOf(*other), std::vector<std::string>{"X"});
  EXPECT_EQ(other->humanReadableTitle(), "Other");
}

TEST_F(MachinePluginOptionTest, OrderValues) {
  struct Case {
    const char* order;
    double value;
  } cases[] = {
      {"*OrderDependency: 10 AnySetup *K\n", 10.0},
      {"*OrderDependency:  2.5 AnySetup *K\n", 2.5},
      {"*OrderDependency: AnySetup *K\n", 0.0},
      {"*OrderDependency: 10 AnySetup *K \n", 0.0},  // the value must end with the keyword
      {"*OrderDependency: 7 AnySetup *OtherK\n", 7.0},  // a plain suffix test
      {"", 0.0},
  };
  // The order line is the one thing that varies. A matching line with no number in front, as in
  // "AnySetup *K", counts as 0, the same as having no line.
  for (const auto& c : cases) {
    auto source = sourceOf(std::string("*OpenUI *K/K: PickOne\n*DefaultK: A\n") + c.order);
    auto option = optionOf(*source);
    ASSERT_TRUE(option) << c.order;
    EXPECT_EQ(option->order(), c.value) << c.order;
  }
}

TEST_F(MachinePluginOptionTest, WithoutADefaultOrASpecifierThereIsNoOptionNorTable) {
  auto noDefault = sourceOf("*OpenUI *K/K: PickOne\n*K A/A: \"1\"\n");
  EXPECT_FALSE(optionOf(*noDefault));
  auto noSpecifier = sourceOf("*OpenUI/K: PickOne\n*Default: A\n");
  EXPECT_FALSE(optionOf(*noSpecifier));

  const auto maker = [](const std::shared_ptr<CQOLYPTPPDAttribute>& openUI,
                        const CQOLYPTAttributeDataType& source) {
    return CQOLYPTMachinePluginOption::createWithOptionNameAttribute(openUI, source);
  };
  auto table = CQOLYPTPPDOptionManager::create();
  ASSERT_TRUE(table);
  // The only OpenUI line of this source gives no option, so the set-up fails. The same table is
  // then filled from the fixture, which shows that a failure does not spoil it.
  EXPECT_EQ(table->setupPPDOptionsWithMachinePluginType(*noDefault, maker), kParamErr);
  ASSERT_EQ(table->setupPPDOptionsWithMachinePluginType(*fixture(), maker), kNoErr);
  ASSERT_TRUE(table->ppdOptionForKeyword("YULD_Other"));
  // The order 10 of YULD_Quality is below the 20 of the fixture's second option, so it sorts
  // first.
  EXPECT_EQ(table->sortedPPDOptions().front()->keyword(), "YULD_Quality");
}

TEST(MachinePluginChoice, FromAnAttributeBuiltInMemory) {
  auto attribute = CQOLYPTPPDAttribute::create("", "10001", "My Paper", "", nullptr);
  auto choice = CQOLYPTMachinePluginChoice::createWithAttribute(attribute);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->choice(), "10001");
  EXPECT_EQ(choice->humanReadableText(), "My Paper");
  EXPECT_EQ(choice->code(), "");
  // Compares pointers: the choice has to keep the very attribute it was given, not a copy.
  EXPECT_EQ(choice->attribute(), attribute);
}
