// All UIConstraints of one PPD in PPD order, indexed by the keyword they restrict.
#pragma once

#include <memory>
#include <string>
#include <string_view>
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
  // The constraints of one keyword, which the manager's list keeps alive.
  using KeywordConstraints = std::vector<const CQOLYPTPPDUIConstraint*>;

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
  const KeywordConstraints* ppdUIConstraintsToKeyword(std::string_view keyword) const;
  const Constraints& ppdUIConstraints() const { return mPPDUIConstraintsP; }

 protected:
  virtual Status initializeClass();

 private:
  Constraints mPPDUIConstraintsP;
  // Keyed by the records' own texts, which outlive the manager.
  std::unordered_map<std::string_view, KeywordConstraints> mPPDAttributeInfoP;
};
