// A stack of change logs: the root log made with the manager at its bottom, the log of the
// step that runs now on top.
#pragma once

#include <memory>
#include <vector>

#include "os/Status.h"

class CQOLYPTPPDChangedLog;

class CQOLYPTPPDChangedLogManager {
 public:
  CQOLYPTPPDChangedLogManager() = default;
  virtual ~CQOLYPTPPDChangedLogManager() = default;
  CQOLYPTPPDChangedLogManager(const CQOLYPTPPDChangedLogManager&) = delete;
  CQOLYPTPPDChangedLogManager& operator=(const CQOLYPTPPDChangedLogManager&) = delete;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDChangedLogManager> create();
  // The stack holding one new root log.
  virtual Status initializeClass();

  // PPDChangedLogManagerMethod
  // Pushes the log (none is -50); it is not entered among the sub-logs of the one below.
  Status setCurrentChangedLog(std::shared_ptr<CQOLYPTPPDChangedLog> log);
  // Pops the current log, the root too; an empty stack is -50.
  Status restoreCurrentChangedLog();
  // Nothing happens with an empty stack.
  Status addSubItemToCurrentChangedLog(std::shared_ptr<CQOLYPTPPDChangedLog> log);
  Status removeAllSubItemsFromCurrentChangedLog();

  // AccessorMethod
  // None when the stack is empty.
  std::shared_ptr<CQOLYPTPPDChangedLog> ppdChangedLogItem() const;

 private:
  std::vector<std::shared_ptr<CQOLYPTPPDChangedLog>> mChangedLogArrayP;
};
