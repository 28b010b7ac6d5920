// Results as a client receives them through the entry point: each outlives the call that
// made it, keeps its kind and number type, comes with exactly one reference for the client
// and goes back with the message's release form.
#include <cstring>

#include "Client.h"
#include "ContextOf.h"
#include "interface/ProbeHandler.h"
#include "os/Value.h"

using yuld::Value;

namespace {

constexpr std::uint32_t kProbeMessage = 9100;

// The engine's objects; the engine drops its own after each call, so that only the copy
// handed to the client can outlive it.
Value engineObject(std::int32_t kind) {
  switch (kind) {
    case 0:
      return Value::string("Letter");
    case 1:
      return Value::int8(-8);
    case 2:
      return Value::int16(-1600);
    case 3:
      return Value::int32(70000);
    case 4:
      return Value::int64(INT64_MIN);
    case 5:
      return Value::float32(0.25f);
    case 6:
      return Value::float64(1e300);
    case 7:
      return Value::boolean(true);
    case 8:
      return Value::data({1, 2, 3});
    case 9:
      return Value::date(12345.5);
    case 10:
      return Value::array({Value::string("Plain"), Value::int32(4)});
    case 11: {
      Value dictionary = Value::dictionary();
      dictionary.asDictionary()->set("MediaType", Value::string("Plain"));
      return dictionary;
    }
    default:
      return Value();
  }
}
constexpr std::int32_t kKinds = 12;

// A context that answers the probe message besides the base's table.
class ProbeSystem : public CQOLYPTDataManagerSystem {
 public:
  Status onDataManagerMessage(std::uint32_t message, void* data, void* param) override {
    if (messageNumber(message) == kProbeMessage) {
      return runMessageHandler<ProbeHandler>(data, param, isReleaseMessage(message));
    }
    return CQOLYPTDataManagerSystem::onDataManagerMessage(message, data, param);
  }
};

YDMObjectRef resultOf(const ProbeBlock& block) {
  YDMObjectRef ref;
  std::memcpy(&ref, &block.result, sizeof ref);
  return ref;
}

}  // namespace

TEST(ResultHandOut, EveryKindOutlivesItsCallWithOneReferenceForTheClient) {
  auto block = newBlock<ProbeBlock>();
  ASSERT_TRUE(startContextOf<ProbeSystem>(block));

  for (std::int32_t kind = 0; kind < kKinds; ++kind) {
    ProbeHandler::handOut = engineObject(kind);
    ASSERT_EQ(SendMessageToCoreDataManagerT(kProbeMessage, &block, nullptr), kNoErr) << kind;
    ProbeHandler::handOut = Value();
    EXPECT_EQ(block.header.resultFlag, 1) << kind;
    YDMObjectRef result = resultOf(block);
    ASSERT_NE(result, nullptr) << kind;

    const Value expected = engineObject(kind);
    EXPECT_EQ(YDMGetType(result), static_cast<YDMType>(expected.type())) << kind;
    EXPECT_EQ(Value::retaining(result), expected) << kind;
    if (expected.isNumber()) {
      EXPECT_EQ(YDMNumberGetType(result), static_cast<YDMNumberType>(expected.asNumber()->type));
    }
    if (expected.isBoolean()) {
      EXPECT_EQ(result, kYDMBooleanTrue);
    } else {
      EXPECT_EQ(result->referenceCount.load(), 1) << kind;  // the client's alone
    }

    ASSERT_EQ(SendMessageToCoreDataManagerT(kProbeMessage | kReleaseDataBit, &block, nullptr),
              kNoErr)
        << kind;
    EXPECT_EQ(resultOf(block), nullptr) << kind;
    EXPECT_EQ(block.header.resultFlag, 1) << kind;  // the release form leaves the flag
  }
  EXPECT_EQ(YDMBooleanGetValue(kYDMBooleanTrue), 1);
  EXPECT_EQ(ProbeHandler::operations, kKinds);  // one run per message

  auto end = blockOf<YDMTerminateBlock>(block);
  EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageTerminate, &end, nullptr), kNoErr);
  EXPECT_EQ(end.header.systemHandle, nullptr);
}
