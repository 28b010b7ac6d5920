// The constraint logs of a set operation, in the order they were added.
#pragma once

#include <memory>
#include <vector>

#include "os/Status.h"

class CQOLYPTPPDConstraintLog;

class CQOLYPTPPDConstraintLogManager {
 public:
  using Logs = std::vector<std::shared_ptr<CQOLYPTPPDConstraintLog>>;

  CQOLYPTPPDConstraintLogManager() = default;
  virtual ~CQOLYPTPPDConstraintLogManager() = default;
  CQOLYPTPPDConstraintLogManager(const CQOLYPTPPDConstraintLogManager&) = delete;
  CQOLYPTPPDConstraintLogManager& operator=(const CQOLYPTPPDConstraintLogManager&) = delete;

  // InitializeCleanupMethod
  // An empty list.
  static std::shared_ptr<CQOLYPTPPDConstraintLogManager> create();
  virtual Status initializeClass();

  // PPDConstraintLogManagerMethod
  // None is -50.
  Status addConstraintLogItem(std::shared_ptr<CQOLYPTPPDConstraintLog> log);
  Status removeAllConstraintLogItems();

  // AccessorMethod
  const Logs& constraintLogArray() const { return mConstraintLogArrayP; }

 private:
  Logs mConstraintLogArrayP;
};
