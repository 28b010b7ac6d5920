// A readable record of one step of a set operation, with the records of the steps it
// caused beneath it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "os/Setting.h"
#include "os/Status.h"

class CQOLYPTPPDChangedLog {
 public:
  using Logs = std::vector<std::shared_ptr<CQOLYPTPPDChangedLog>>;

  CQOLYPTPPDChangedLog() = default;
  virtual ~CQOLYPTPPDChangedLog() = default;
  CQOLYPTPPDChangedLog(const CQOLYPTPPDChangedLog&) = delete;
  CQOLYPTPPDChangedLog& operator=(const CQOLYPTPPDChangedLog&) = delete;

  // InitializeCleanupMethod
  // No text and no sub-logs.
  static std::shared_ptr<CQOLYPTPPDChangedLog> create();
  virtual Status initializeClass();

  // PPDChangedLogMethod
  // None is -50.
  Status addSubItem(std::shared_ptr<CQOLYPTPPDChangedLog> log);
  Status removeAllSubItems();
  Status setReadableLogText(std::optional<std::string> text);

  // AccessorMethod
  bool hasSubItems() const { return !mSubItemArrayP.empty(); }
  std::uint32_t subItemCount() const { return static_cast<std::uint32_t>(mSubItemArrayP.size()); }
  const Logs& subItemArray() const { return mSubItemArrayP; }
  const std::optional<std::string>& readableLogText() const { return mReadableLogTextP; }
  // None when the index is not below the count.
  std::shared_ptr<CQOLYPTPPDChangedLog> subItemAtIndex(std::uint32_t index) const;

  // "*keyword choice " for each pair, in ascending keyword order.
  static std::string readableSettingText(const yuld::Setting& setting);

 protected:
  // A new log of the class with its text set by one of its setters; none when either step
  // fails.
  template <class Log, class... Parameters, class... Arguments>
  static std::shared_ptr<Log> createWith(Status (Log::*setter)(Parameters...),
                                         Arguments&&... arguments) {
    auto log = Log::create();
    if (!log || ((*log).*setter)(std::forward<Arguments>(arguments)...) != kNoErr) return nullptr;
    return log;
  }

 private:
  std::optional<std::string> mReadableLogTextP;
  Logs mSubItemArrayP;
};
