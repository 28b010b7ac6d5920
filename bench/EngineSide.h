// The data manager as the engine benchmark drives it: a whole set-up for a print dialog,
// value entry and the read-out of every option's enabled choices.
#pragma once

#include <YULDDataManager/YULDDataManager.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CupsSide.h"
#include "engine/DataManager.h"
#include "engine/DataValueManager.h"
#include "os/Setting.h"
#include "os/Status.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDFileType.h"

namespace yuld::bench {

class EngineSide {
 public:
  // A data manager over the PPD at `ppdPath` for a print dialog of the queue `printerID`,
  // set up with its first computation; none when the set-up fails (its code in `status`).
  static std::unique_ptr<EngineSide> create(const std::string& ppdPath,
                                            const std::string& printerID, Status* status);

  // One value with its set operation, then the options whose values it changed.
  Status setValue(const std::string& keyword, const std::string& choice,
                  std::vector<std::string>& changed);
  Status setValues(const yuld::Setting& values);
  // The enabled choices of each keyword; an option without a range gets none.
  void readEnabled(const std::vector<std::string>& keywords, EnabledTable& table) const;
  yuld::Setting values() const;

 private:
  EngineSide() = default;
  std::shared_ptr<CQOLYPTDataManager> manager_;
};

inline constexpr std::int32_t kPrintDialogClient = 1;

inline std::unique_ptr<EngineSide> EngineSide::create(const std::string& ppdPath,
                                                      const std::string& printerID,
                                                      Status* status) {
  // The system object's analyser outlives its data managers: it is not part of a set-up.
  static const std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer =
      CQOLYPTAttributeAnalyzeManager::create();
  Status result = kParamErr;
  std::unique_ptr<EngineSide> side(new EngineSide);
  PPDSourceSystemInfo sourceSystem;
  sourceSystem.attributeAnalyzeManager = analyzer;
  sourceSystem.clientInfo = kPrintDialogClient;
  sourceSystem.printerID = printerID;
  if (auto source = CQOLYPTPPDFileType::create()) {
    result = source->setPPDFilePath(ppdPath, sourceSystem);
    if (result == kNoErr) {
      DataManagerSystemInfo system;
      system.printerID = printerID;
      system.clientInfo = kPrintDialogClient;
      system.attributeAnalyzeManager = analyzer;
      side->manager_ = CQOLYPTDataManager::create();
      result = side->manager_ ? side->manager_->setPPDFileType(source, system) : kParamErr;
    }
  }
  if (status != nullptr) *status = result;
  if (result != kNoErr) return nullptr;
  return side;
}

inline Status EngineSide::setValue(const std::string& keyword, const std::string& choice,
                                   std::vector<std::string>& changed) {
  const Status status = manager_->setDataValue(choice, keyword);
  // As the library answers a client that asks which options changed.
  changed = manager_->dataValueManager()->keywordsChangedSince(
      manager_->previousDataValueManager().get());
  return status;
}

inline Status EngineSide::setValues(const yuld::Setting& values) {
  return manager_->setDataValues(values);
}

inline void EngineSide::readEnabled(const std::vector<std::string>& keywords,
                                    EnabledTable& table) const {
  table.clear();
  for (const std::string& keyword : keywords) {
    const std::vector<std::string>* enabled = manager_->dataRangeForKeyword(keyword);
    if (enabled != nullptr) table.emplace(keyword, *enabled);
  }
}

inline yuld::Setting EngineSide::values() const {
  const yuld::Setting* now = manager_->dataValueManager()->allDatas();
  return now != nullptr ? *now : yuld::Setting();
}

}  // namespace yuld::bench
