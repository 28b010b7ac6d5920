// A print dialog's conversation through the entry point, as a client holds one: a queue of
// the private scheduler over the sample driver (whose PPD may carry extra lines), the start
// message, the blocks of later messages and the answers read back as texts.
#pragma once

#include <YULDDataManager/YULDDataManager.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Client.h"
#include "engine/SampleDriverRoot.h"
#include "os/Setting.h"
#include "os/Status.h"
#include "os/Value.h"
#include "platform/CUPSScheduler.h"

class OptionConversation : public ::testing::Test {
 protected:
  // Adds the queue with the sample PPD followed by the extra lines and starts the dialog on
  // it; the data manager is built by the first message that needs it.
  void startDialog(const std::string& queue, const std::string& extraPPDLines = {}) {
    std::string ppd = yuld::testing::kSampleDriverPPD;
    if (!extraPPDLines.empty()) {
      std::ifstream sample(ppd);
      std::string text((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
      ppd = root_.path() + "/" + queue + ".ppd";
      std::ofstream(ppd) << text << extraPPDLines;
    }
    yuld::testing::CUPSScheduler& scheduler = yuld::testing::CUPSScheduler::shared();
    ASSERT_TRUE(scheduler.error().empty()) << scheduler.error();
    ASSERT_EQ(scheduler.addQueue(queue, ppd, {"yuld-pref-index-default=1"}), "");
    start_ = newBlock<YDMPDEInitializeBlock>();
    start_.printerID = string(queue.c_str());
    ASSERT_EQ(SendMessageToCoreDataManagerT(kYDMMessagePDEInitialize, &start_, nullptr), kNoErr);
    started_ = true;
  }
  void TearDown() override {
    if (!started_) return;
    auto terminate = blockOf<YDMTerminateBlock>(start_);
    EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageTerminate, &terminate, nullptr), kNoErr);
  }

  // A zeroed block of the conversation.
  template <class Block>
  Block block() const {
    return blockOf<Block>(start_);
  }
  template <class Block>
  static Status send(std::uint32_t message, Block& block) {
    return SendMessageToCoreDataManagerT(message, &block, nullptr);
  }
  template <class Block>
  static Status release(std::uint32_t message, Block& block) {
    return SendMessageToCoreDataManagerT(message | kReleaseDataBit, &block, nullptr);
  }

  // Objects the test passes in; they live as long as the test.
  YDMObjectRef string(const char* text) { return keep(yuld::Value::string(text)); }
  YDMObjectRef setting(const yuld::Setting& entries) {
    yuld::Dictionary dictionary;
    for (const auto& [key, value] : entries) dictionary.set(key, yuld::Value::string(value));
    return keep(yuld::Value::dictionary(std::move(dictionary)));
  }
  YDMObjectRef keep(yuld::Value value) {
    kept_.push_back(std::move(value));
    return kept_.back().ref();
  }

  // A field that a pointer to member names, read and written bytewise: the blocks are
  // packed, so it may be unaligned.
  template <class Block>
  static YDMObjectRef field(const Block& data, YDMObjectRef Block::*member) {
    YDMObjectRef value;
    std::memcpy(&value, &(data.*member), sizeof value);
    return value;
  }
  template <class Block>
  static void setField(Block& data, YDMObjectRef Block::*member, YDMObjectRef value) {
    std::memcpy(&(data.*member), &value, sizeof value);
  }

  // What the client reads of an answer.
  static std::optional<std::string> text(YDMObjectRef object) {
    if (object == nullptr || YDMGetType(object) != YDMTypeString) return std::nullopt;
    return YDMStringGetUTF8(object);
  }
  static std::vector<std::string> texts(YDMObjectRef array) {
    std::vector<std::string> items;
    if (array == nullptr || YDMGetType(array) != YDMTypeArray) return items;
    for (std::size_t i = 0; i < YDMArrayGetCount(array); ++i) {
      items.push_back(text(YDMArrayGetValueAtIndex(array, i)).value_or("<not a string>"));
    }
    return items;
  }
  // The string entries of a dictionary; none when it is no dictionary.
  static std::optional<yuld::Setting> entries(YDMObjectRef dictionary) {
    if (dictionary == nullptr || YDMGetType(dictionary) != YDMTypeDictionary) return std::nullopt;
    const yuld::Value object = yuld::Value::retaining(dictionary);
    yuld::Setting entries;
    for (const auto& [key, value] : object.asDictionary()->entries()) {
      entries[key] = value.isString() ? *value.asString() : "<not a string>";
    }
    return entries;
  }

  yuld::testing::SampleDriverRoot root_;
  yuld::testing::ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
  YDMPDEInitializeBlock start_{};
  bool started_ = false;
  std::vector<yuld::Value> kept_;
};
