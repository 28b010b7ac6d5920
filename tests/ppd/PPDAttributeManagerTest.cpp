/*
 * Checks how an attribute manager turns the lines of one name into records of a family class,
 * lists them in source order and indexes them by keyword. A family class made for these tests
 * takes its keyword from the specifier and its skipping and syntax errors from the value, so plain
 * text can trigger those paths. The index holds either one record or a list of records for a
 * keyword, and adding, removing and failing are tried on such managers. The last test covers the
 * condition matcher, a static function that needs no manager.
 */
#include <gtest/gtest.h>

#include "ppd/PPDAttributeManager.h"
#include "AttributeDataTypeStub.h"
#include "os/Trace.h"

namespace {

using List = CQOLYPTPPDAttributeManager::AttributeList;

// Keyed by specifier; a value of "skip" is left out, "bad" breaks the family's syntax.
class KeyedAttribute : public CQOLYPTPPDAttribute {
 public:
  std::optional<std::string> attributeKeyword() const override {
    // The specifier "-" gives a record without a keyword: it is still listed, but no lookup finds
    // it.
    if (specifierString() == "-") return std::nullopt;
    return specifierString();
  }
  bool isSkip() const override { return valueString() == "skip"; }

 protected:
  // A failing status here keeps the record from being made, which in turn fails the manager's
  // set-up or the addition that asked for it.
  Status setupAttributeData() override { return valueString() == "bad" ? kParamErr : kNoErr; }
};

// Overriding this one answer switches the index from one record to a list of records for a
// keyword. Nothing else differs from the base class, so both kinds can be run over the same
// source.
class ArrayManager : public CQOLYPTPPDAttributeManager {
 public:
  bool isArrayAttributeInfoValue() const override { return true; }
};

// Asks for the name "YULDTest", so the "YULDOther" line of the set-up has to stay out. The record
// class is handed over as a callable that makes KeyedAttribute objects.
template <class M>
std::shared_ptr<M> managerOf(const CQOLYPTAttributeDataType& source) {
  return CQOLYPTPPDAttributeManager::createWithPPDFileType<M>(
      source, "YULDTest", CQOLYPTPPDAttribute::attributeClass<KeyedAttribute>());
}

std::vector<std::string> valuesOf(const List& records) {
  std::vector<std::string> values;
  // A record without a value shows as "?", to tell it from one whose value is empty.
  for (const auto& record : records) values.push_back(record->valueString().value_or("?"));
  return values;
}

// A record of the base class without an analyser, so the manager has to turn it into the family's
// class when it is added.
std::shared_ptr<CQOLYPTPPDAttribute> plain(const std::string& specifier, const std::string& value) {
  return CQOLYPTPPDAttribute::create("YULDTest", specifier, "", value, nullptr);
}

class PPDAttributeManagerTest : public ::testing::Test {
 protected:
  // Five lines carry the wanted name. Four of them get listed, since "C" is skipped; later tests
  // count on that number.
  void SetUp() override {
    source_->add("YULDTest", "A", "a1");
    source_->add("YULDTest", "B", "b1");
    source_->add("YULDTest", "A", "a2");
    source_->add("YULDTest", "-", "unkeyed");
    source_->add("YULDTest", "C", "skip");
    source_->add("YULDOther", "A", "other");
  }
  std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer_ =
      CQOLYPTAttributeAnalyzeManager::create();
  std::shared_ptr<AttributeDataTypeStub> source_ = AttributeDataTypeStub::create(analyzer_);
};

}  // namespace

TEST_F(PPDAttributeManagerTest, SingleValuedIndexKeepsTheLaterRecordAndListsAll) {
  auto manager = managerOf<CQOLYPTPPDAttributeManager>(*source_);
  ASSERT_TRUE(manager);
  EXPECT_FALSE(manager->isArrayAttributeInfoValue());
  // Both "A" records are listed, though the index below answers with the later one alone.
  EXPECT_EQ(valuesOf(manager->ppdAttributes()),
            (std::vector<std::string>{"a1", "b1", "a2", "unkeyed"}));
  EXPECT_EQ(manager->ppdAttributeForKeyword("A")->valueString(), "a2");
  EXPECT_EQ(manager->ppdAttributeForKeyword("B")->valueString(), "b1");
  EXPECT_FALSE(manager->ppdAttributeForKeyword("C"));  // skipped
  EXPECT_FALSE(manager->ppdAttributeForKeyword("-"));
  // The records are of the family's class and carry the source's analyser.
  EXPECT_TRUE(std::dynamic_pointer_cast<KeyedAttribute>(manager->ppdAttributes().front()));
  EXPECT_EQ(manager->ppdAttributes().front()->attributeAnalyzeManager(), analyzer_.get());
}

TEST_F(PPDAttributeManagerTest, ArrayIndexKeepsEveryRecordOfAKeyInOrder) {
  auto manager = managerOf<ArrayManager>(*source_);
  ASSERT_TRUE(manager);
  ASSERT_TRUE(manager->ppdAttributesForKeyword("A"));
  EXPECT_EQ(valuesOf(*manager->ppdAttributesForKeyword("A")),
            (std::vector<std::string>{"a1", "a2"}));
  // The lookup for a single record finds nothing in an array manager, even for a keyword that has
  // records. The kind of index decides which of the two lookups to call.
  EXPECT_FALSE(manager->ppdAttributeForKeyword("A"));
  EXPECT_FALSE(manager->ppdAttributesForKeyword("Z"));

  const List added{plain("A", "a3")};
  ASSERT_EQ(manager->addAttributes(&added, CQOLYPTPPDAttribute::attributeClass<KeyedAttribute>(),
                                   analyzer_.get()),
            kNoErr);
  EXPECT_EQ(valuesOf(*manager->ppdAttributesForKeyword("A")),
            (std::vector<std::string>{"a1", "a2", "a3"}));
}

TEST_F(PPDAttributeManagerTest, EmptySourceAndFailingSetUps) {
  auto empty = AttributeDataTypeStub::create();
  auto manager = managerOf<CQOLYPTPPDAttributeManager>(*empty);
  ASSERT_TRUE(manager);
  EXPECT_TRUE(manager->ppdAttributes().empty());

  // One attribute that breaks the syntax fails the whole manager.
  source_->add("YULDTest", "D", "bad");
  EXPECT_FALSE(managerOf<CQOLYPTPPDAttributeManager>(*source_));

  // A failing source primitive ends the set-up with its code and changes nothing.
  source_->attributes["YULDTest"].pop_back();
  manager = managerOf<CQOLYPTPPDAttributeManager>(*source_);
  ASSERT_TRUE(manager);
  // Two records can be read before the source fails. The manager must still list its former four,
  // so nothing of the half-done run may reach it.
  source_->failingIndex = 2;
  EXPECT_EQ(manager->setupPPDAttributes(*source_, "YULDTest",
                                        CQOLYPTPPDAttribute::attributeClass<KeyedAttribute>()),
            -108);
  EXPECT_EQ(manager->ppdAttributes().size(), 4u);
}

TEST_F(PPDAttributeManagerTest, AddedRecordsAreListedEvenWhenTheyWouldBeSkipped) {
  auto manager = managerOf<CQOLYPTPPDAttributeManager>(*source_);
  const List added{plain("C", "skip"), plain("E", "e1")};
  ASSERT_EQ(manager->addAttributes(&added, CQOLYPTPPDAttribute::attributeClass<KeyedAttribute>(),
                                   analyzer_.get()),
            kNoErr);
  // Skipping applies to lines read from a source, not to added ones: four records and two
  // additions make six.
  EXPECT_EQ(manager->ppdAttributeForKeyword("C")->valueString(), "skip");
  EXPECT_EQ(manager->ppdAttributes().size(), 6u);
  // Not the given records themselves, but records of the class made from them.
  EXPECT_NE(manager->ppdAttributeForKeyword("E"), added[1]);
  EXPECT_EQ(manager->addAttributes(nullptr, nullptr, nullptr), kNoErr);

  // A record that cannot be made: those before it stay, the call answers -50, and the line
  // is named at level 1 and as the cause of the failure.
  std::vector<std::string> lines;
  // The vector travels through the context pointer because a lambda that captured it could not be
  // passed as a plain function pointer.
  yuld::trace::installLogFunction(
      [](void* context, std::int32_t, const char* line) {
        static_cast<std::vector<std::string>*>(context)->emplace_back(line);
      },
      &lines, 1);
  // Takes away any earlier note, so that the one read after the failure comes from the failing
  // call.
  yuld::trace::takeNote();
  const List broken{plain("F", "f1"), plain("G", "bad"), plain("H", "h1")};
  EXPECT_EQ(manager->addAttributes(&broken, CQOLYPTPPDAttribute::attributeClass<KeyedAttribute>(),
                                   analyzer_.get()),
            kParamErr);
  EXPECT_EQ(yuld::trace::takeNote(), "an added *YULDTest line cannot be read");
  // The log function holds a pointer to the local vector, so it has to be taken off before the
  // test ends. The checks since the installation are EXPECT, not ASSERT, so this line is reached
  // even when one of them fails.
  yuld::trace::installLogFunction(nullptr, nullptr, 0);
  yuld::trace::resetForTesting();
  EXPECT_EQ(lines, std::vector<std::string>{
                       "yuld:1 vendor line *YULDTest G refused: its value does not keep to the "
                       "family's syntax; the lines added to this source are not all read"});
  // The manager does not undo "F" itself. A caller that wants all or nothing has to take back the
  // records added before the failure.
  EXPECT_TRUE(manager->ppdAttributeForKeyword("F"));
  EXPECT_FALSE(manager->ppdAttributeForKeyword("H"));
}

TEST_F(PPDAttributeManagerTest, RemovingAddedRecordsRestoresTheList) {
  auto manager = managerOf<ArrayManager>(*source_);
  // A copy of the list of pointers, so the later comparison asks for the same record objects in
  // the same order, not just for equal texts.
  const List before = manager->ppdAttributes();
  const List added{plain("A", "a3"), plain("N", "n1")};
  const auto keyed = CQOLYPTPPDAttribute::attributeClass<KeyedAttribute>();
  ASSERT_EQ(manager->addAttributes(&added, keyed, analyzer_.get()), kNoErr);
  // Removal is given the records passed to addAttributes, not those the manager made from them, so
  // the manager has to know which of its records came from which given one.
  ASSERT_EQ(manager->removeAttributes(&added), kNoErr);
  EXPECT_EQ(manager->ppdAttributes(), before);
  EXPECT_EQ(valuesOf(*manager->ppdAttributesForKeyword("A")),
            (std::vector<std::string>{"a1", "a2"}));
  // The key of the only added record stays, with an empty list.
  ASSERT_TRUE(manager->ppdAttributesForKeyword("N"));
  EXPECT_TRUE(manager->ppdAttributesForKeyword("N")->empty());
  // Records the manager holds nothing of, and no list, change nothing.
  const List strangers{plain("A", "x")};
  // This record has the keyword "A" like some in the list but is another object, so matching goes
  // by the record and not by its text.
  EXPECT_EQ(manager->removeAttributes(&strangers), kNoErr);
  EXPECT_EQ(manager->removeAttributes(nullptr), kNoErr);
  EXPECT_EQ(manager->ppdAttributes(), before);
}

TEST_F(PPDAttributeManagerTest, RemovingFromASingleValuedIndexFindsTheShadowedRecordAgain) {
  auto manager = managerOf<CQOLYPTPPDAttributeManager>(*source_);
  const List added{plain("B", "b2")};
  ASSERT_EQ(manager->addAttributes(&added, CQOLYPTPPDAttribute::attributeClass<KeyedAttribute>(),
                                   analyzer_.get()),
            kNoErr);
  EXPECT_EQ(manager->ppdAttributeForKeyword("B")->valueString(), "b2");
  ASSERT_EQ(manager->removeAttributes(&added), kNoErr);
  // While "b2" held the key, "b1" could be reached through the list alone. Deleting the key
  // together with "b2" would have lost "b1" to lookups.
  EXPECT_EQ(manager->ppdAttributeForKeyword("B")->valueString(), "b1");
  EXPECT_EQ(valuesOf(manager->ppdAttributes()),
            (std::vector<std::string>{"a1", "b1", "a2", "unkeyed"}));
  // A record of the manager itself can be removed too; the later one keeps the key.
  const List own{manager->ppdAttributes().front()};
  ASSERT_EQ(manager->removeAttributes(&own), kNoErr);
  EXPECT_EQ(manager->ppdAttributeForKeyword("A")->valueString(), "a2");
  const List last{manager->ppdAttributeForKeyword("A")};
  ASSERT_EQ(manager->removeAttributes(&last), kNoErr);
  EXPECT_FALSE(manager->ppdAttributeForKeyword("A"));
  // Of the four records left after the first removal, "a1" and "a2" are gone; "b1" and the unkeyed
  // one remain.
  EXPECT_EQ(manager->ppdAttributes().size(), 2u);
}

TEST(PPDAttributeManager, ConditionTest) {
  using Words = std::vector<std::string>;
  // Choices and keywords are paired by position, and an empty choice asks nothing of its keyword.
  // In the first row "Gray" equals the setting of ColorModel, and the empty second choice lets
  // MediaType be absent. Fewer choices than keywords do not hold, while a surplus choice, such as
  // "Plain" with ColorModel as the one keyword, is ignored. Values must be equal to the letter,
  // including case and trailing spaces.
  struct Case {
    Words choices;
    Words keywords;
    yuld::Setting setting;
    bool holds;
  } cases[] = {
      {{"Gray", ""}, {"ColorModel", "MediaType"}, {{"ColorModel", "Gray"}}, true},
      {{"Gray", ""}, {"ColorModel", "MediaType"}, {{"ColorModel", "gray"}}, false},
      {{"Gray", ""}, {"ColorModel", "MediaType"}, {{"MediaType", "Plain"}}, false},
      {{}, {}, {}, true},
      {{""}, {"ColorModel"}, {}, true},
      {{"Gray"}, {"ColorModel", "MediaType"}, {{"ColorModel", "Gray"}}, false},  // short
      {{"Gray", "Plain"}, {"ColorModel"}, {{"ColorModel", "Gray"}}, true},
      {{"Gray"}, {"ColorModel"}, {{"ColorModel", "Gray "}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CQOLYPTPPDAttributeManager::isContainedConditionValues(c.choices, c.keywords,
                                                                     c.setting),
              c.holds);
  }
}
