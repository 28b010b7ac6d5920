// Helpers of the store tests: a resource bundle of the test's own that the library reads
// in place of its own, so that a test chooses the system data conditions and the
// global-setting options, and options made in memory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "driverdata/DataManagerWrapperBundle.h"
#include "engine/SystemDataConditionManager.h"
#include "os/Bundle.h"
#include "os/PropertyList.h"
#include "os/TemporaryFolder.h"
#include "os/Value.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"

namespace yuld::testing {

inline Value strings(std::initializer_list<const char*> texts) {
  Array items;
  for (const char* text : texts) items.push_back(Value::string(text));
  return Value::array(std::move(items));
}

// One "SystemDataCondition" entry; no choice leaves the key out.
inline Value conditionEntry(int operation, const char* option, const char* choice = nullptr,
                            int clientInfo = 0) {
  Value entry = Value::dictionary();
  entry.asDictionary()->set("Operation", Value::int64(operation));
  entry.asDictionary()->set("Option", Value::string(option));
  if (choice != nullptr) entry.asDictionary()->set("Choice", Value::string(choice));
  if (clientInfo != 0) entry.asDictionary()->set("ClientInfo", Value::int64(clientInfo));
  return entry;
}

// While it lives, the library's common information is the one given.
class CommonInfoBundle {
 public:
  CommonInfoBundle(Array conditions, Value globalSettingOptions = strings({})) {
    const std::string contents = folder_ / "Test.bundle/Contents";
    std::filesystem::create_directories(contents + "/Resources");
    Value info = Value::dictionary();
    info.asDictionary()->set("CFBundleIdentifier",
                             Value::string(CQOLYPTDataManagerWrapperBundle::bundleIdentifier()));
    Value commonInfo = Value::dictionary();
    commonInfo.asDictionary()->set("SystemDataCondition", Value::array(std::move(conditions)));
    commonInfo.asDictionary()->set("GlobalSettingOptions", std::move(globalSettingOptions));
    EXPECT_EQ(writePropertyListFile(contents + "/Info.plist", info, 0644), 0);
    EXPECT_EQ(writePropertyListFile(contents + "/Resources/DataManagerCommonInfo.plist", commonInfo,
                                    0644),
              0);
    bundle_ = Bundle::withPath(folder_ / "Test.bundle");
    EXPECT_TRUE(bundle_);
  }

  // The conditions that hold for the PPD and the client kind.
  std::shared_ptr<CQOLYPTSystemDataConditionManager> conditions(CQOLYPTPPDFileType& ppd,
                                                                int clientInfo) const {
    auto manager = CQOLYPTSystemDataConditionManager::create();
    EXPECT_TRUE(manager);
    if (manager) {
      EXPECT_EQ(manager->setPPDFileType(&ppd, nullptr, clientInfo), 0);
    }
    return manager;
  }

 private:
  TemporaryFolder folder_;
  std::shared_ptr<Bundle> bundle_;
};

// PPD options made in memory: for each, a keyword and its choices, the default being the
// first choice.
class OptionsPPD {
 public:
  struct Option {
    const char* keyword;
    std::vector<std::string> choices;
  };
  OptionsPPD(std::initializer_list<Option> options) {
    std::vector<ppd_option_t> records;
    for (const Option& option : options) {
      records.push_back(ppd_.makeOption(option.keyword, option.choices));
      if (!option.choices.empty()) {
        std::strncpy(records.back().defchoice, option.choices.front().c_str(),
                     sizeof records.back().defchoice - 1);
      }
    }
    ppd_.setGroups({ppd_.makeGroup("General", records, {})});
    source_ = CQOLYPTPPDFileType::createWithPPDFileType(ppd_.record(), std::nullopt);
    EXPECT_TRUE(source_);
  }
  CQOLYPTPPDFileType& source() { return *source_; }
  CQOLYPTPPDOptionManager& table() { return *source_->ppdOptionManager(); }

 private:
  HandMadePPD ppd_;
  std::shared_ptr<CQOLYPTPPDFileType> source_;
};

}  // namespace yuld::testing
