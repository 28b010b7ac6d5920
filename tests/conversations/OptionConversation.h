// The sample conversation on a queue whose PPD is the sample driver's with lines taken away
// or added, started by the test itself, and the readers of the answers a client gets.
#pragma once

#include <YULDDataManager/YULDDataManager.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "SampleConversation.h"
#include "os/Setting.h"

// The options and rules of one of the engine's PPD fixtures, without the fixture's own header.
inline std::string fixtureLines(const char* name) {
  std::ifstream file(std::string(YULD_FIXTURES_DIR) + "/engine/" + name);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return "\n" + text.substr(std::min(text.find("*OpenUI"), text.size()));
}

class OptionConversation : public yuld::testing::SampleConversation {
 protected:
  void SetUp() override {}  // each test starts its dialog with startDialog

  // Adds the queue with the sample PPD, less the line `droppedLine` and followed by the extra
  // lines, and starts the dialog on it; the data manager is built by the first message that
  // needs it.
  void startDialog(const std::string& queue, const std::string& extraPPDLines = {},
                   const std::string& droppedLine = {}) {
    if (extraPPDLines.empty() && droppedLine.empty()) {
      startDialogOnPPD(queue, yuld::testing::kSampleDriverPPD);
      return;
    }
    startDialogEditingPPD(queue, [&](std::string& text) {
      if (std::size_t at = droppedLine.empty() ? std::string::npos : text.find(droppedLine + "\n");
          at != std::string::npos) {
        text.erase(at, droppedLine.size() + 1);
      }
      text += extraPPDLines;
    });
  }
  // The same with the sample PPD's text changed by the edit.
  void startDialogEditingPPD(const std::string& queue,
                             const std::function<void(std::string&)>& edit) {
    std::ifstream sample(yuld::testing::kSampleDriverPPD);
    std::string text((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    edit(text);
    const std::string ppd = root_.path() + "/" + queue + ".ppd";
    std::ofstream(ppd) << text;
    startDialogOnPPD(queue, ppd);
  }
  void startDialogOnPPD(const std::string& queue, const std::string& ppd) {
    yuld::testing::CUPSScheduler& scheduler = yuld::testing::CUPSScheduler::shared();
    ASSERT_TRUE(scheduler.error().empty()) << scheduler.error();
    ASSERT_EQ(scheduler.addQueue(queue, ppd, {"yuld-pref-index-default=1"}), "");
    start_ = newBlock<YDMPDEInitializeBlock>();
    start_.printerID = string(queue.c_str());
    ASSERT_EQ(SendMessageToCoreDataManagerT(kYDMMessagePDEInitialize, &start_, nullptr), kNoErr);
  }

  // 3401 and 3400 of the conversation.
  Status setData(const std::string& keyword, const std::string& choice) {
    auto data = block<YDMSetDataBlock>();
    data.keyword = string(keyword.c_str());
    data.value = string(choice.c_str());
    return send(kYDMMessageSetData, data);
  }
  Status setPrintingData(const yuld::Setting& values) {
    auto data = block<YDMSetPrintingDataBlock>();
    data.printingData = setting(values);
    return send(kYDMMessageSetPrintingData, data);
  }

  // Objects the test passes in; they live as long as the test.
  YDMObjectRef setting(const yuld::Setting& entries) {
    yuld::Dictionary dictionary;
    for (const auto& [key, value] : entries) dictionary.set(key, yuld::Value::string(value));
    return keep(yuld::Value::dictionary(std::move(dictionary)));
  }
  YDMObjectRef keep(yuld::Value value) {
    strings_.push_back(std::move(value));
    return strings_.back().ref();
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

  // The text of a string answer; none for NULL or another kind.
  static std::optional<std::string> text(YDMObjectRef object) {
    if (object == nullptr || YDMGetType(object) != YDMTypeString) return std::nullopt;
    return YDMStringGetUTF8(object);
  }
  // The string entries of a dictionary answer; none when it is no dictionary.
  static std::optional<yuld::Setting> entries(YDMObjectRef dictionary) {
    if (dictionary == nullptr || YDMGetType(dictionary) != YDMTypeDictionary) return std::nullopt;
    const yuld::Value object = yuld::Value::retaining(dictionary);
    yuld::Setting entries;
    for (const auto& [key, value] : object.asDictionary()->entries()) {
      entries[key] = value.isString() ? *value.asString() : "<not a string>";
    }
    return entries;
  }
};
