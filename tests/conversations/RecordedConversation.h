// Whole conversations through the entry point and the object API only, as a client holds
// them, each writing down what it was answered: the threaded conversations compare these
// transcripts, and the heap benchmark runs the print dialog's.
#pragma once

#include <YULDDataManager/YULDDataManager.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Blocks.h"
#include "os/Status.h"

struct ppd_file_s;

namespace yuld::testing {

inline std::string textOf(YDMObjectRef string) {
  const char* text = string != nullptr ? YDMStringGetUTF8(string) : nullptr;
  return text != nullptr ? text : "(none)";
}

// A string made for one message, released when the message is done.
class Text {
 public:
  explicit Text(const std::string& text) : ref_(YDMStringCreate(text.c_str())) {}
  ~Text() { YDMRelease(ref_); }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  YDMObjectRef ref() const { return ref_; }

 private:
  YDMObjectRef ref_;
};

// One conversation, from its start block to its end; answers go into the transcript.
class Conversation {
 public:
  explicit Conversation(std::string& transcript) : transcript_(transcript) {}

  template <class Block>
  bool start(std::uint32_t message, Block& block) {
    const Status status = SendMessageToCoreDataManagerT(message, &block, nullptr);
    note("start", status);
    handle_ = block.header.systemHandle;
    return status == kNoErr && handle_ != nullptr;
  }
  void end() {
    auto block = block_<YDMTerminateBlock>();
    note("end", SendMessageToCoreDataManagerT(kYDMMessageTerminate, &block, nullptr));
  }

  // Every current value by keyword, in key order, each with its range and captions when
  // asked.
  std::vector<std::string> keywords() {
    auto block = block_<YDMGetPrintingDataBlock>();
    std::vector<std::string> result;
    if (!send("values", kYDMMessageGetPrintingData, block)) return result;
    const std::size_t count = YDMDictionaryGetCount(block.printingData);
    std::vector<YDMObjectRef> keys(count);
    std::vector<YDMObjectRef> values(count);
    YDMDictionaryGetKeysAndValues(block.printingData, keys.data(), values.data());
    for (YDMObjectRef key : keys) result.push_back(textOf(key));
    std::sort(result.begin(), result.end());
    release(kYDMMessageGetPrintingData, block);
    return result;
  }
  void value(const std::string& keyword) {
    Text key(keyword);
    auto block = block_<YDMGetDataBlock>();
    block.keyword = key.ref();
    if (send("value " + keyword, kYDMMessageGetData, block)) {
      transcript_ += keyword + "=" + textOf(block.value) + "\n";
      release(kYDMMessageGetData, block);
    }
  }
  void range(const std::string& keyword) {
    Text key(keyword);
    auto block = block_<YDMGetDataRangeBlock>();
    block.keyword = key.ref();
    if (!send("range " + keyword, kYDMMessageGetDataRange, block)) return;
    transcript_ += keyword + " in";
    const std::size_t count = block.dataRange ? YDMArrayGetCount(block.dataRange) : 0;
    for (std::size_t i = 0; i < count; ++i) {
      transcript_ += " " + textOf(YDMArrayGetValueAtIndex(block.dataRange, i));
    }
    transcript_ += "\n";
    release(kYDMMessageGetDataRange, block);
  }
  void caption(const std::string& keyword) {
    Text key(keyword);
    auto block = block_<YDMGetLocalizeInfoBlock>();
    block.keyword = key.ref();
    if (!send("caption " + keyword, kYDMMessageGetLocalizeInfo, block)) return;
    transcript_ += keyword + " reads " + textOf(block.controlCaption) + "\n";
    if (block.header.resultFlag) release(kYDMMessageGetLocalizeInfo, block);
  }
  void set(const std::string& keyword, const std::string& choice) {
    Text key(keyword);
    Text value(choice);
    auto block = block_<YDMSetDataBlock>();
    block.keyword = key.ref();
    block.value = value.ref();
    send("set " + keyword, kYDMMessageSetData, block);
  }
  std::vector<std::string> changedOptions() {
    auto block = block_<YDMGetChangedOptionsBlock>();
    std::vector<std::string> result;
    if (!send("changed options", kYDMMessageGetChangedOptions, block)) return result;
    const std::size_t count = block.changedOptions ? YDMArrayGetCount(block.changedOptions) : 0;
    for (std::size_t i = 0; i < count; ++i) {
      result.push_back(textOf(YDMArrayGetValueAtIndex(block.changedOptions, i)));
    }
    release(kYDMMessageGetChangedOptions, block);
    return result;
  }

 private:
  template <class Block>
  Block block_() {
    Block block = newBlock<Block>();
    block.header.systemHandle = handle_;
    return block;
  }
  template <class Block>
  bool send(const std::string& what, std::uint32_t message, Block& block) {
    const Status status = SendMessageToCoreDataManagerT(message, &block, nullptr);
    if (status != kNoErr) note(what, status);
    return status == kNoErr;
  }
  template <class Block>
  void release(std::uint32_t message, Block& block) {
    note("release", SendMessageToCoreDataManagerT(message | kReleaseDataBit, &block, nullptr));
  }
  void note(const std::string& what, Status status) {
    if (status != kNoErr) transcript_ += what + " answered " + std::to_string(status) + "\n";
  }

  std::string& transcript_;
  void* handle_ = nullptr;
};

// Whether the transcript's conversation started and ended well (options without a range or
// a caption answer -50 within it, as they do in any conversation).
inline bool startedAndEnded(const std::string& transcript) {
  return transcript.find("start answered") == std::string::npos &&
         transcript.find("end answered") == std::string::npos;
}

// A print dialog on its own libcups record of the queue's PPD or, without one, on the
// queue's: every option with its value, range and caption, then one change.
inline std::string printDialog(const char* queue, struct ppd_file_s* ppd,
                               const std::string& changedKeyword, const std::string& choice) {
  std::string transcript;
  Conversation conversation(transcript);
  Text printerID(queue);
  auto start = newBlock<YDMPDEInitializeBlock>();
  start.printerID = printerID.ref();
  start.ppdFile = ppd;
  if (!conversation.start(kYDMMessagePDEInitialize, start)) return transcript;
  for (const std::string& keyword : conversation.keywords()) {
    conversation.value(keyword);
    conversation.range(keyword);
    conversation.caption(keyword);
  }
  conversation.set(changedKeyword, choice);
  for (const std::string& keyword : conversation.changedOptions()) {
    conversation.value(keyword);
    conversation.range(keyword);
  }
  conversation.end();
  return transcript;
}

}  // namespace yuld::testing
