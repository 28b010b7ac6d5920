// All page sizes of one PPD in PPD order, found by name or by mark.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "os/Status.h"

class CQOLYPTPPDFileType;
class CQOLYPTPPDPageSize;

class CQOLYPTPPDPageSizeManager {
 protected:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  using PageSizes = std::vector<std::shared_ptr<CQOLYPTPPDPageSize>>;

  explicit CQOLYPTPPDPageSizeManager(ConstructionKey) {}
  virtual ~CQOLYPTPPDPageSizeManager() = default;
  CQOLYPTPPDPageSizeManager(const CQOLYPTPPDPageSizeManager&) = delete;
  CQOLYPTPPDPageSizeManager& operator=(const CQOLYPTPPDPageSizeManager&) = delete;

  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPPDPageSizeManager> create(CQOLYPTPPDFileType* ppdFileType);
  // A failing request keeps the previous lists.
  Status setupPPDPageSizes(CQOLYPTPPDFileType* ppdFileType);

  // AccessorMethod
  const PageSizes& ppdPageSizes() const { return mPPDPageSizeValuesP; }
  // The first of that name (exact), or none.
  std::shared_ptr<CQOLYPTPPDPageSize> ppdPageSizeForPageSize(const std::string& name) const;
  // The first marked in PPD order, or none.
  std::shared_ptr<CQOLYPTPPDPageSize> markedPPDPageSize() const;
  // Each page size takes the mark of the other's first page size of the same name; a name the
  // other lacks keeps its mark.
  Status setMarkedPageSize(const CQOLYPTPPDPageSizeManager* other);

 protected:
  virtual Status initializeClass();

 private:
  std::vector<std::string> mPPDPageSizeNamesP;
  PageSizes mPPDPageSizeValuesP;
};
