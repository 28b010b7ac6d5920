// Conversations through the entry point, looking at the context the client's handle holds.
#include <stdexcept>

#include "Client.h"
#include "ContextOf.h"
#include "engine/DataManager.h"
#include "interface/DataManagerContext.h"
#include "interface/DataManagerSystem.h"
#include "os/Value.h"

using yuld::Value;

namespace {

class ContextState : public ::testing::Test {
 protected:
  // The vector holds every Value made here until the fixture is destroyed, so a test hands the
  // reference to a block without releasing it.
  YDMObjectRef string(const char* text) {
    strings.push_back(Value::string(text));
    return strings.back().ref();
  }
  template <class Block>
  Status send(std::uint32_t message, Block& block) {
    return SendMessageToCoreDataManagerT(message, &block, nullptr);
  }
  // The shared pointer is a temporary, so the raw pointer keeps nothing alive: it may be used only
  // while the conversation lasts, that is, before end().
  template <class Block>
  CQOLYPTDataManagerSystem* systemOf(const Block& block) {
    return systemOfBlock(&block).get();
  }
  // Terminates through a block built from the given one. The library clears the handle in that
  // block only, so the caller's block still carries the old handle afterwards.
  template <class Block>
  void end(const Block& block) {
    auto terminate = blockOf<YDMTerminateBlock>(block);
    ASSERT_EQ(send(kYDMMessageTerminate, terminate), kNoErr);
  }

  std::vector<Value> strings;
};

}  // namespace

// All four starts go to one context: the pointer taken after the first is read again after each
// later one. They show that a repeated start updates the context it finds.
TEST_F(ContextState, ConverterStartsRecordLanguageAndInkSet) {
  auto first = newBlock<YDMConverterInitializeBlock>();
  first.printerID = string("Queue_1");
  first.languageCode = string("de");
  ASSERT_EQ(send(kYDMMessageConverterInitialize, first), kNoErr);
  CQOLYPTDataManagerSystem* system = systemOf(first);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->printerID(), "Queue_1");
  EXPECT_EQ(system->specifyLanguageCode(), "de");
  EXPECT_EQ(system->clientInfo(), kClientInfoConverter);

  first.languageCode = nullptr;  // keeps the code given before
  ASSERT_EQ(send(kYDMMessageConverterInitialize, first), kNoErr);
  EXPECT_EQ(system->specifyLanguageCode(), "de");

  auto withInk = blockOf<YDMConverterInitialize2Block>(first);
  withInk.printerID = string("Queue_1");
  withInk.inkSet = string("Photo");
  withInk.languageCode = string("ja");
  ASSERT_EQ(send(kYDMMessageConverterInitialize2, withInk), kNoErr);
  EXPECT_EQ(system->inkSet(), "Photo");
  EXPECT_EQ(system->specifyLanguageCode(), "ja");

  // A null ink set clears the recorded one, unlike a null language code, which leaves the earlier
  // code standing.
  withInk.inkSet = nullptr;
  ASSERT_EQ(send(kYDMMessageConverterInitialize2, withInk), kNoErr);
  EXPECT_FALSE(system->inkSet());
  end(first);
}

// A repeated start keeps the data manager while the printer ID's text is the same, and drops it
// once the printer ID is gone.
TEST_F(ContextState, DialogStartKeepsOrDropsTheDataManager) {
  auto start = newBlock<YDMPDEInitializeBlock>();
  start.printerID = string("Queue_1");
  ASSERT_EQ(send(kYDMMessagePDEInitialize, start), kNoErr);
  CQOLYPTDataManagerSystem* system = systemOf(start);
  EXPECT_EQ(system->clientInfo(), kClientInfoPDE);
  EXPECT_EQ(system->dataManager(), nullptr);  // nothing is built without a PPD record

  // The start built no data manager, so one is put in by hand. Its identity then tells whether the
  // next start kept it.
  auto dataManager = std::make_shared<CQOLYPTDataManager>();
  system->setDataManager(dataManager);
  start.printerID = string("Queue_1");  // another object, the same text
  ASSERT_EQ(send(kYDMMessagePDEInitialize, start), kNoErr);
  EXPECT_EQ(system->dataManager(), dataManager);

  // A wrong size changes nothing.
  start.header.structureSize = 56;
  // Had the block been accepted, this new text would have replaced the ID and dropped the data
  // manager. Both staying shows that the size is checked before anything is recorded.
  start.printerID = string("Queue_2");
  EXPECT_EQ(send(kYDMMessagePDEInitialize, start), kParamErr);
  EXPECT_EQ(system->printerID(), "Queue_1");
  EXPECT_EQ(system->dataManager(), dataManager);

  start.header.structureSize = sizeof start;
  start.printerID = nullptr;
  ASSERT_EQ(send(kYDMMessagePDEInitialize, start), kNoErr);
  EXPECT_FALSE(system->printerID());
  EXPECT_EQ(system->dataManager(), nullptr);
  end(start);
}

// The block declares the size of the shorter converter block, so the start is refused. By then the
// context exists and its handle is in the block, but none of the three strings was recorded.
TEST_F(ContextState, FreshContextOfAFailedStartHoldsNothing) {
  auto start = newBlock<YDMConverterInitialize2Block>();
  start.printerID = string("Queue_1");
  start.languageCode = string("de");
  start.inkSet = string("Photo");
  start.header.structureSize = sizeof(YDMConverterInitializeBlock);
  EXPECT_EQ(send(kYDMMessageConverterInitialize2, start), kParamErr);
  CQOLYPTDataManagerSystem* system = systemOf(start);
  ASSERT_NE(system, nullptr);
  EXPECT_FALSE(system->printerID());
  EXPECT_FALSE(system->specifyLanguageCode());
  EXPECT_FALSE(system->inkSet());
  EXPECT_EQ(system->clientInfo(), kClientInfoNone);

  // The release form of a start checks the size alone.
  EXPECT_EQ(send(kYDMMessageConverterInitialize2 | kReleaseDataBit, start), kParamErr);
  start.header.structureSize = sizeof start;
  // With the right size the release form succeeds, yet it starts nothing: the client kind is still
  // none.
  EXPECT_EQ(send(kYDMMessageConverterInitialize2 | kReleaseDataBit, start), kNoErr);
  EXPECT_EQ(system->clientInfo(), kClientInfoNone);

  // The client may send the start again on the same block.
  ASSERT_EQ(send(kYDMMessageConverterInitialize2, start), kNoErr);
  // The retry finds the context that the failed start left and fills it, rather than making a
  // second one.
  EXPECT_EQ(systemOf(start), system);
  EXPECT_EQ(system->inkSet(), "Photo");
  EXPECT_EQ(system->clientInfo(), kClientInfoConverter);
  end(start);
}

TEST_F(ContextState, OpenerStartRecordsItsKind) {
  auto start = newBlock<YDMOpenerInitializeBlock>();
  start.printerID = string("Queue_1");
  ASSERT_EQ(send(kYDMMessageOpenerInitialize, start), kNoErr);
  EXPECT_EQ(systemOf(start)->clientInfo(), kClientInfoOpener);
  EXPECT_EQ(systemOf(start)->printerID(), "Queue_1");
  end(start);
}

TEST_F(ContextState, PrinterIDIsTheClientsTextNotItsObject) {
  auto start = newBlock<YDMConverterInitializeBlock>();
  // Made outside the fixture's vector, so that the test itself can give up the object before the
  // ID is read back.
  YDMObjectRef printerID = YDMStringCreate("Queue_9");
  start.printerID = printerID;
  ASSERT_EQ(send(kYDMMessageConverterInitialize, start), kNoErr);
  YDMRelease(printerID);
  EXPECT_EQ(systemOf(start)->printerID(), "Queue_9");
  end(start);
}

TEST_F(ContextState, EndTearsTheContextDownBeforeTheCallReturns) {
  auto start = newBlock<YDMConverterInitializeBlock>();
  ASSERT_EQ(send(kYDMMessageConverterInitialize, start), kNoErr);
  // A weak pointer only watches: the temporary shared pointer is gone after this line, so the
  // pointer expires as soon as the library lets go of the context.
  std::weak_ptr<CQOLYPTDataManagerSystem> system = systemOfBlock(&start);
  ASSERT_FALSE(system.expired());

  auto terminate = blockOf<YDMTerminateBlock>(start);
  terminate.header.structureSize = 24;
  EXPECT_EQ(send(kYDMMessageTerminate, terminate), kParamErr);
  EXPECT_FALSE(system.expired());

  terminate.header.structureSize = sizeof terminate;
  // The release form of the end is accepted but ends nothing; only the plain message below
  // destroys the context and clears the handle.
  EXPECT_EQ(send(kYDMMessageTerminate | kReleaseDataBit, terminate), kNoErr);
  EXPECT_FALSE(system.expired());

  EXPECT_EQ(send(kYDMMessageTerminate, terminate), kNoErr);
  EXPECT_EQ(terminate.header.systemHandle, nullptr);
  EXPECT_TRUE(system.expired());
}

namespace {

class ThrowingSystem : public CQOLYPTDataManagerSystem {
 public:
  // The exception carries no status, so the entry point has to choose one itself, and it answers
  // kParamErr.
  Status onDataManagerMessage(std::uint32_t, void*, void*) override {
    throw std::runtime_error("failure without a status");
  }
};

}  // namespace

TEST_F(ContextState, NoFailureLeavesTheEntryPointButAsMinusFifty) {
  auto block = newBlock<YDMTerminateBlock>();
  // Puts the throwing system into the handle directly, as a start message would make the library's
  // own class instead.
  ASSERT_TRUE(startContextOf<ThrowingSystem>(block));
  EXPECT_EQ(send(3201, block), kParamErr);
  EXPECT_EQ(send(kYDMMessageTerminate, block), kParamErr);
  EXPECT_NE(block.header.systemHandle, nullptr);  // a failed end keeps the context
  // The end message also goes through the throwing handler and cannot finish, so the context is
  // disposed of by a direct call. Without it the context would outlive the test.
  EXPECT_EQ(DisposeDataManagerContext(&block), kNoErr);
  EXPECT_EQ(block.header.systemHandle, nullptr);
}
