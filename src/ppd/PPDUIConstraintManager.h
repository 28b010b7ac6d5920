// All UIConstraints of one PPD in PPD order, indexed by the keyword they restrict.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "os/Status.h"

class CQOLYPTPPDFileType;
class CQOLYPTPPDUIConstraint;

class CQOLYPTPPDUIConstraintManager {
 protected:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  using Constraints = std::vector<std::shared_ptr<CQOLYPTPPDUIConstraint>>;

  explicit CQOLYPTPPDUIConstraintManager(ConstructionKey) {}
  virtual ~CQOLYPTPPDUIConstraintManager() = default;
  CQOLYPTPPDUIConstraintManager(const CQOLYPTPPDUIConstraintManager&) = delete;
  CQOLYPTPPDUIConstraintManager& operator=(const CQOLYPTPPDUIConstraintManager&) = delete;

  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPPDUIConstraintManager> create(CQOLYPTPPDFileType* ppdFileType);
  // A failing request keeps the previous fields.
  Status setupPPDUIConstraints(CQOLYPTPPDFileType* ppdFileType);

  // AccessorMethod
  // The constraints whose option2 is the keyword, in PPD order; none when there is none.
  const Constraints* ppdUIConstraintsToKeyword(const std::string& keyword) const;
  const Constraints& ppdUIConstraints() const { return mPPDUIConstraintsP; }

 protected:
  virtual Status initializeClass();

 private:
  Constraints mPPDUIConstraintsP;
  std::unordered_map<std::string, Constraints> mPPDAttributeInfoP;
};
