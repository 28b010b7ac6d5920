// One option group of a PPD with its sub-groups, to any depth.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/Status.h"

struct PPDGroupRecord;
class CQOLYPTPPDFileType;
class CQOLYPTPPDOption;

class CQOLYPTPPDGroup {
 protected:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  using Options = std::vector<std::shared_ptr<CQOLYPTPPDOption>>;
  using Groups = std::vector<std::shared_ptr<CQOLYPTPPDGroup>>;

  explicit CQOLYPTPPDGroup(ConstructionKey) {}
  virtual ~CQOLYPTPPDGroup() = default;
  CQOLYPTPPDGroup(const CQOLYPTPPDGroup&) = delete;
  CQOLYPTPPDGroup& operator=(const CQOLYPTPPDGroup&) = delete;

  // InitializeCleanupMethod
  // Builds the sub-groups first, then the group's own options.
  static std::shared_ptr<CQOLYPTPPDGroup> create(const PPDGroupRecord* record,
                                                 CQOLYPTPPDFileType* ppdFileType);
  Status setupPPDOptions(CQOLYPTPPDFileType* ppdFileType);
  Status setupPPDSubGroups(CQOLYPTPPDFileType* ppdFileType);

  // AccessorMethod
  std::string groupName() const;
  std::string humanReadableGroupName() const;
  std::size_t optionsCount() const;
  std::size_t subGroupsCount() const;
  const Options& options() const { return mPPDOptionsP; }
  const Groups& subGroups() const { return mPPDSubGroupsP; }
  // Options of the sub-groups (depth first, in record order), then the group's own.
  std::optional<Options> recursivelyOptions() const;

 protected:
  virtual Status initializeClass();

 private:
  void appendOptions(Options& options) const;

  const PPDGroupRecord* mPPDGroupTypeP = nullptr;
  Options mPPDOptionsP;
  Groups mPPDSubGroupsP;
  CQOLYPTPPDFileType* mPPDFileTypeP = nullptr;
};
