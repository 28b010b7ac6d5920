// One page size of a PPD with its standardized paper size.
#pragma once

#include <memory>
#include <string>

#include "os/Status.h"

struct PPDSizeRecord;
class CQOLYPTPaperSizeStandardization;

class CQOLYPTPPDPageSize {
 protected:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  explicit CQOLYPTPPDPageSize(ConstructionKey);
  virtual ~CQOLYPTPPDPageSize();
  CQOLYPTPPDPageSize(const CQOLYPTPPDPageSize&) = delete;
  CQOLYPTPPDPageSize& operator=(const CQOLYPTPPDPageSize&) = delete;

  // InitializeCleanupMethod
  // The record stays the PPD file object's; the page size is valid while that object lives.
  static std::shared_ptr<CQOLYPTPPDPageSize> create(const PPDSizeRecord* record);
  Status setPPDSizeType(const PPDSizeRecord* record);

  // AccessorMethod
  std::string name() const;
  // Read from and written into the libcups record, so every page size object on the same
  // record sees the change at once.
  bool isMarked() const;
  void setIsMarked(bool marked);
  // Paper and imageable rectangles, the imageable one starting at (0, 0); none before set.
  const CQOLYPTPaperSizeStandardization* paperSize() const { return mPaperSizeP.get(); }

 protected:
  virtual Status initializeClass();

 private:
  const PPDSizeRecord* mPPDSizeTypeP = nullptr;
  std::unique_ptr<CQOLYPTPaperSizeStandardization> mPaperSizeP;
};
