/*
 * Tests how a message handler is run on a client's block: how the result is handed out and
 * released, how the block's size is checked, and how long the system stays alive. The fixture
 * drives ProbeHandler, whose static members supply the value to hand out and count the operations
 * run, through one system and one block. A normal run puts a reference into the block's result
 * field that the client then owns; a run in release form gives it back and clears the field. The
 * later tests cover the static helpers and the comparators that sort keywords by their PPD order.
 */
#include <YULDDataManager/YULDDataManager.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "TestDataManager.h"
#include "engine/DataManager.h"
#include "interface/CallScope.h"
#include "interface/ConverterSystem.h"
#include "interface/DataManagerMessageHandler.h"
#include "interface/ProbeHandler.h"
#include "platform/Boolean.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDRecords.h"

using yuld::Value;

namespace {

class HandlerBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // These members are static and outlast a test, so a value or count left by the previous test
    // would leak into the next one.
    ProbeHandler::handOut = Value();
    ProbeHandler::boxed.reset();
    ProbeHandler::operations = 0;
    system = CQOLYPTDataManagerSystem::create<CQOLYPTConverterSystem>();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use system
    // unchecked.
    ASSERT_TRUE(system);
    std::memset(&block, 0, sizeof block);
    // The size must match exactly; one byte more or less makes the run answer kParamErr.
    block.header.structureSize = sizeof block;
  }
  // The result field sits unaligned in the packed block.
  YDMObjectRef result() const {
    // Copying the bytes avoids reading a pointer through a misaligned address.
    YDMObjectRef ref;
    std::memcpy(&ref, &block.result, sizeof ref);
    return ref;
  }
  // Moves only the pointer bits and touches no reference count. Overwriting a result that is still
  // owned would leak it.
  void setResult(YDMObjectRef ref) { std::memcpy(&block.result, &ref, sizeof ref); }
  Status run(bool release = false) {
    return system->runMessageHandler<ProbeHandler>(&block, nullptr, release);
  }
  // Hands out value and answers what the client received, owning it.
  Value handOut(const Value& value) {
    ProbeHandler::handOut = value;
    setResult(nullptr);
    EXPECT_EQ(run(), kNoErr);
    EXPECT_EQ(block.header.resultFlag, 1);
    // Takes over the reference the run left in the field without adding one. The field is cleared
    // next, so that the same reference is not released twice.
    Value received = Value::adopting(result());
    setResult(nullptr);
    return received;
  }

  std::shared_ptr<CQOLYPTDataManagerSystem> system;
  ProbeBlock block;
};

}  // namespace

TEST_F(HandlerBase, HandsOutNewContainersHoldingTheSameElements) {
  Value element = Value::string("Plain");
  Value array = Value::array({element});
  Value copy = handOut(array);
  ASSERT_TRUE(copy.isArray());
  // Identity is what counts here: the container must be a new object, while the element inside is
  // the very same one.
  EXPECT_FALSE(copy.isSameObject(array));
  EXPECT_TRUE((*copy.asArray())[0].isSameObject(element));

  Value dictionary = Value::dictionary();
  dictionary.asDictionary()->set("MediaType", element);
  Value dictionaryCopy = handOut(dictionary);
  // Changes the source after the hand-out; a shared container would then show two entries.
  dictionary.asDictionary()->set("Later", Value::string("change"));
  ASSERT_TRUE(dictionaryCopy.isDictionary());
  EXPECT_EQ(dictionaryCopy.asDictionary()->size(), 1u);  // later engine changes stay out
  EXPECT_TRUE(dictionaryCopy.asDictionary()->get("MediaType").isSameObject(element));
}

TEST_F(HandlerBase, HandsOutEveryKindWithItsTypeKept) {
  const Value values[] = {
      Value::string("Letter"), Value::data({1, 2, 3}), Value::date(12345.5),
      Value::int8(-8),         Value::int16(-1600),    Value::int32(70000),
      Value::int64(INT64_MIN), Value::float32(0.25f),  Value::float64(1e300),
  };
  for (const Value& value : values) {
    Value copy = handOut(value);
    EXPECT_FALSE(copy.isSameObject(value));
    // Checked apart from equality, because numbers of different types can be equal, as int32 4 and
    // int64 4 are in the membership test below.
    EXPECT_EQ(copy.type(), value.type());
    EXPECT_EQ(copy, value);
    if (value.isNumber()) {
      EXPECT_EQ(YDMNumberGetType(copy.ref()), static_cast<YDMNumberType>(value.asNumber()->type));
    }
  }
  // Compared by address, since a boolean has to come out as the shared constant and not as a fresh
  // copy.
  EXPECT_EQ(handOut(Value::boolean(true)).ref(), kYDMBooleanTrue);
  EXPECT_EQ(handOut(Value::boolean(false)).ref(), kYDMBooleanFalse);
}

TEST_F(HandlerBase, HandsOutABoxedBooleanAsTheSharedConstant) {
  for (bool value : {true, false}) {
    ProbeHandler::boxed = CQOLYPTBoolean::booleanWithBool(value);
    ASSERT_EQ(run(), kNoErr);
    EXPECT_EQ(result(), value ? kYDMBooleanTrue : kYDMBooleanFalse);
    EXPECT_EQ(YDMGetType(result()), YDMTypeBoolean);
    ASSERT_EQ(run(true), kNoErr);
    EXPECT_EQ(result(), nullptr);
  }
  EXPECT_EQ(YDMBooleanGetValue(kYDMBooleanTrue), 1);  // the constant survived its release
}

TEST_F(HandlerBase, NoneHandsOutNull) {
  // Plants a stale non-null pointer, so the null found afterwards must have been written by the
  // run.
  setResult(kYDMBooleanTrue);
  ASSERT_EQ(run(), kNoErr);
  EXPECT_EQ(result(), nullptr);
  EXPECT_EQ(ProbeHandler::operations, 1);  // one message, one run
}

TEST_F(HandlerBase, ReleaseFormReleasesOnceAndClearsTheField) {
  ProbeHandler::handOut = Value::string("Letter");
  ASSERT_EQ(run(), kNoErr);
  Value watcher = Value::retaining(result());  // a second reference to watch the count
  // One reference belongs to the block's field, the other to watcher.
  ASSERT_EQ(watcher.ref()->referenceCount.load(), 2);

  block.header.structureSize += 1;
  EXPECT_EQ(run(true), kParamErr);  // wrong size: nothing released
  EXPECT_EQ(watcher.ref()->referenceCount.load(), 2);
  EXPECT_EQ(block.header.resultFlag, 1);  // the release form never touches the flag

  block.header.structureSize -= 1;
  EXPECT_EQ(run(true), kNoErr);
  EXPECT_EQ(result(), nullptr);
  // Only watcher's reference is left. The cleared field is what makes the repeated release below
  // harmless.
  EXPECT_EQ(watcher.ref()->referenceCount.load(), 1);
  EXPECT_EQ(run(true), kNoErr);  // a second release form finds nothing to free
  EXPECT_EQ(watcher.ref()->referenceCount.load(), 1);
}

TEST_F(HandlerBase, WrongSizeClearsTheFlagAndRunsNothing) {
  for (std::uint32_t size :
       {std::uint32_t{sizeof(ProbeBlock) - 1}, std::uint32_t{sizeof(ProbeBlock) + 1}}) {
    block.header.structureSize = size;
    block.header.resultFlag = 1;
    EXPECT_EQ(run(), kParamErr);
    EXPECT_EQ(block.header.resultFlag, 0);
  }
  // A size that does not reach the flag leaves it alone.
  for (std::uint32_t size : {0u, std::uint32_t{offsetof(YDMMessageDataHeader, resultFlag)}}) {
    // With the second size the block ends exactly where the flag begins, so writing the flag would
    // already be outside it.
    block.header.structureSize = size;
    block.header.resultFlag = 1;
    EXPECT_EQ(run(), kParamErr);
    EXPECT_EQ(block.header.resultFlag, 1);
  }
  EXPECT_EQ(ProbeHandler::operations, 0);
}

TEST_F(HandlerBase, NothingIsWrittenPastAShortBlock) {
  // Exactly as long as it says, on the heap, so that the address checker sees a write past it.
  constexpr std::uint32_t size = offsetof(YDMMessageDataHeader, resultFlag);
  auto shortBlock = std::make_unique<std::uint8_t[]>(size);
  // structureSize is the first field of the header, so these bytes alone state the block's length.
  std::memcpy(shortBlock.get(), &size, sizeof size);
  EXPECT_EQ(system->runMessageHandler<ProbeHandler>(shortBlock.get(), nullptr, false), kParamErr);
  EXPECT_EQ(system->runMessageHandler<ProbeHandler>(shortBlock.get(), nullptr, true), kParamErr);
  EXPECT_EQ(ProbeHandler::operations, 0);
}

TEST_F(HandlerBase, HandlerKeepsItsSystemUntilTheCallEnds) {
  // A weak pointer observes the system without keeping it alive.
  std::weak_ptr<CQOLYPTDataManagerSystem> watched = system;
  {
    yuld::CallScope scope;
    ASSERT_EQ(run(), kNoErr);
    // Drops the fixture's own reference. What still holds the system must go when the scope
    // closes.
    system.reset();
    EXPECT_FALSE(watched.expired());
  }
  EXPECT_TRUE(watched.expired());
}

TEST(HandlerUtilities, MembershipIsByEquality) {
  yuld::Array array{Value::string("Letter"), Value::int32(4)};
  EXPECT_TRUE(CQOLYPTDataManagerMessageHandler::isContainsItem(Value::string("Letter"), array));
  // An int64 4 matches the stored int32 4, so neither identity nor the exact number type decides.
  EXPECT_TRUE(CQOLYPTDataManagerMessageHandler::isContainsItem(Value::int64(4), array));
  EXPECT_FALSE(CQOLYPTDataManagerMessageHandler::isContainsItem(Value::string("A4"), array));
  EXPECT_TRUE(CQOLYPTDataManagerMessageHandler::isContainsItem(
      "A4", std::vector<std::string>{"Letter", "A4"}));
}

TEST(HandlerUtilities, ConversionsForwardToTheKeywordConverter) {
  EXPECT_EQ(CQOLYPTDataManagerMessageHandler::exportDataKeyword("PageRegion"), "YULD_PageRegion");
  EXPECT_EQ(CQOLYPTDataManagerMessageHandler::dataManagerKeyword("YULD_PageSize"), "PageSize");
  yuld::Dictionary data;
  data.set("YULD_PageSize", Value::string("A4"));
  EXPECT_TRUE(CQOLYPTDataManagerMessageHandler::dataManagerPrintingData(data).contains("PageSize"));
}

namespace {

// A data manager whose option table holds options of the given orders; the table keeps
// the records alive.
std::shared_ptr<yuld::testing::TestDataManager> orderedDataManager(
    std::vector<PPDOptionRecord> records) {
  // Members are destroyed in reverse order, so the options go before the records they point to.
  struct Table {
    std::vector<PPDOptionRecord> records;
    std::shared_ptr<CQOLYPTPPDOptionManager> options = CQOLYPTPPDOptionManager::create();
  };
  auto table = std::make_shared<Table>();
  table->records = std::move(records);
  table->options->setupPPDOptionsEmpty();
  CQOLYPTPPDOptionManager::Options list;
  for (const PPDOptionRecord& record : table->records) {
    // Keeps the record's address, so the vector must have reached its final place and must not
    // grow afterwards.
    list.push_back(CQOLYPTPPDOption::create(&record, nullptr));
  }
  table->options->addPPDOptions(&list, nullptr);
  auto manager = std::make_shared<yuld::testing::TestDataManager>();
  // Points at the options but shares ownership of the whole Table, which keeps the records alive
  // as long as the manager holds the pointer.
  manager->setOptionTable(std::shared_ptr<CQOLYPTPPDOptionManager>(table, table->options.get()));
  return manager;
}

}  // namespace

TEST_F(HandlerBase, ComparatorsOrderKeywordsByTheirPPDOrder) {
  // Created directly and never run; the comparators receive it as their context and reach the
  // option table through its system.
  auto handler = CQOLYPTDataManagerMessageHandler::create<ProbeHandler>(system, &block, nullptr);
  ASSERT_TRUE(handler);
  // Without a data manager, or without its option table, everything compares equal.
  EXPECT_EQ(SortItemsByPPDOptionOrder("Resolution", "MediaType", handler.get()), 0);
  system->setDataManager(std::make_shared<CQOLYPTDataManager>());
  EXPECT_EQ(SortItemsByPPDOptionOrder("Resolution", "MediaType", handler.get()), 0);

  PPDOptionRecord resolution;
  resolution.keyword = "Resolution";
  resolution.order = 20.0f;
  PPDOptionRecord media;
  media.keyword = "MediaType";
  media.order = 10.0f;
  system->setDataManager(orderedDataManager({resolution, media}));
  struct Case {
    const char* a;
    const char* b;
    std::int32_t ascending;
  } cases[] = {
      {"MediaType", "Resolution", -1}, {"Resolution", "MediaType", 1},
      {"Resolution", "Resolution", 0}, {"Unknown", "Other", 0},
      {"Resolution", "Unknown", 1},  // an unknown keyword counts as order 0
  };
  // MediaType has order 10 and Resolution 20, giving -1; Resolution against an unknown keyword
  // compares 20 with 0, giving 1. The reverse comparator must return the negated result, so one
  // column serves both.
  for (const Case& c : cases) {
    EXPECT_EQ(SortItemsByPPDOptionOrder(c.a, c.b, handler.get()), c.ascending) << c.a << " " << c.b;
    EXPECT_EQ(SortItemsByPPDOptionReverseOrder(c.a, c.b, handler.get()), -c.ascending);
  }
}
