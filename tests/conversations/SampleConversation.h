// A print dialog's conversation through the entry point, as a client holds it, on a queue
// of the private scheduler whose PPD is the sample driver's, under a root folder of the
// test's own. Message tests derive from it and send their blocks with send().
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Client.h"
#include "engine/DataManager.h"
#include "engine/DataManagerKeywordConverter.h"
#include "engine/SampleDriverRoot.h"
#include "interface/DataManagerContext.h"
#include "interface/DataManagerSystem.h"
#include "os/Status.h"
#include "os/Value.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace yuld::testing {

class SampleConversation : public ::testing::Test {
 protected:
  static constexpr const char* kSampleQueue = "MessageSample";

  // Lines a test class adds to the sample driver's machine plug-in file and to its PPD
  // (whose queue is then one of the class's own, named queueName()).
  virtual std::string pluginLines() const { return ""; }
  virtual std::string ppdLines() const { return ""; }
  virtual std::string queueName() const { return kSampleQueue; }
  // A queue without a PPD, on which no data manager can be built.
  virtual bool withoutPPD() const { return false; }
  // The queue's options, which its job template holds.
  virtual std::vector<std::string> queueOptions() const { return {"yuld-pref-index-default=1"}; }

  void SetUp() override {
    if (!pluginLines().empty()) {
      std::ofstream plugin(root_.path() + "/" + kSampleMachineResources + "PDEData.dat",
                           std::ios::app);
      plugin << "\n" << pluginLines() << "\n";
      ASSERT_TRUE(plugin.good());
    }
    std::string error;
    if (withoutPPD()) {
      error = CUPSScheduler::shared().addQueue(queueName(), "");
    } else if (ppdLines().empty()) {
      error = addSampleQueue(queueName(), queueOptions());
    } else {
      const std::string ppd = root_.path() + "/" + queueName() + ".ppd";
      std::filesystem::copy_file(kSampleDriverPPD, ppd);
      std::ofstream(ppd, std::ios::app) << "\n" << ppdLines() << "\n";
      CUPSScheduler& scheduler = CUPSScheduler::shared();
      error = scheduler.error().empty() ? scheduler.addQueue(queueName(), ppd, queueOptions())
                                        : scheduler.error();
    }
    ASSERT_TRUE(error.empty()) << error;
    start_ = newBlock<YDMPDEInitializeBlock>();
    start_.printerID = string(queueName().c_str());
    ASSERT_EQ(SendMessageToCoreDataManagerT(kYDMMessagePDEInitialize, &start_, nullptr), kNoErr);
    ASSERT_NE(start_.header.systemHandle, nullptr);
  }
  void TearDown() override {
    if (start_.header.systemHandle == nullptr) return;
    auto terminate = blockOf<YDMTerminateBlock>(start_);
    EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageTerminate, &terminate, nullptr), kNoErr);
  }

  // A zeroed block of the conversation.
  template <class Block>
  Block block() {
    return blockOf<Block>(start_);
  }
  template <class Block>
  Status send(std::uint32_t message, Block& block) {
    return SendMessageToCoreDataManagerT(message, &block, nullptr);
  }
  template <class Block>
  Status release(std::uint32_t message, Block& block) {
    return SendMessageToCoreDataManagerT(message | kReleaseDataBit, &block, nullptr);
  }
  // A string the test owns for the length of the test.
  YDMObjectRef string(const char* text) {
    strings_.push_back(yuld::Value::string(text));
    return strings_.back().ref();
  }
  // The conversation's data manager, as the engine holds it.
  std::shared_ptr<CQOLYPTDataManager> dataManager() {
    std::shared_ptr<CQOLYPTDataManagerSystem> system = systemOfBlock(&start_);
    return system ? system->dataManager() : nullptr;
  }
  // A field of a packed block, read out by value (a reference to it may be misaligned).
  template <class T>
  static T field(T value) {
    return value;
  }
  // The texts of an array result (a non-string element reads as "?").
  static std::vector<std::string> texts(YDMObjectRef array) {
    std::vector<std::string> result;
    const yuld::Array* items = yuld::Value::retaining(array).asArray();
    if (items == nullptr) return result;
    for (const yuld::Value& item : *items) {
      const std::string* text = item.asString();
      result.push_back(text ? *text : "?");
    }
    return result;
  }
  // The option order value of a keyword (engine form) in the merged option table; 0 for
  // a keyword without an option.
  double optionOrder(const std::string& keyword) {
    std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
    if (!manager || manager->ppdOptionManager() == nullptr) return 0.0;
    std::shared_ptr<CQOLYPTPPDOption> option =
        manager->ppdOptionManager()->ppdOptionForKeyword(keyword);
    return option ? option->order() : 0.0;
  }
  // Whether exported keywords stand in ascending option order of their engine forms.
  bool inOptionOrder(const std::vector<std::string>& exported) {
    for (std::size_t i = 1; i < exported.size(); ++i) {
      if (optionOrder(CQOLYPTDataManagerKeywordConverter::dataManagerKeyword(exported[i - 1])) >
          optionOrder(CQOLYPTDataManagerKeywordConverter::dataManagerKeyword(exported[i]))) {
        return false;
      }
    }
    return true;
  }

  SampleDriverRoot root_;
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
  YDMPDEInitializeBlock start_{};
  std::vector<yuld::Value> strings_;
};

}  // namespace yuld::testing
