// A paper size as a paper rectangle and an imageable rectangle, moved so that the imageable
// rectangle starts at (0, 0). Every paper computation of the library rests on this form.
#pragma once

#include <memory>

#include "os/PMRect.h"
#include "os/Status.h"

struct PPDSizeRecord;

class CQOLYPTPaperSizeStandardization {
 protected:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  explicit CQOLYPTPaperSizeStandardization(ConstructionKey) {}
  virtual ~CQOLYPTPaperSizeStandardization() = default;

  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPaperSizeStandardization> create();
  static std::unique_ptr<CQOLYPTPaperSizeStandardization> create(const PMRect& paperRect,
                                                                 const PMRect& pageRect);
  static std::unique_ptr<CQOLYPTPaperSizeStandardization> create(
      const CQOLYPTPaperSizeStandardization& other);
  static std::unique_ptr<CQOLYPTPaperSizeStandardization> create(const PPDSizeRecord& size);

  // PaperSizeStandardizationMethod
  Status setPaperRect(const PMRect& paperRect, const PMRect& pageRect);
  Status setPaperSizeStandardization(const CQOLYPTPaperSizeStandardization& other);
  Status setPPDSizeType(const PPDSizeRecord& size);

  // AccessorMethod
  PMRect standardizedPageRect() const { return mPageRect; }
  PMRect standardizedPaperRect() const { return mPaperRect; }
  double width() const { return mPaperRect.right - mPaperRect.left; }
  double length() const { return mPaperRect.bottom - mPaperRect.top; }
  double leftMargin() const { return mPageRect.left - mPaperRect.left; }
  double rightMargin() const { return mPaperRect.right - mPageRect.right; }
  double topMargin() const { return mPageRect.top - mPaperRect.top; }
  double bottomMargin() const { return mPaperRect.bottom - mPageRect.bottom; }
  // Equal within 0.1 mm in all eight coordinates.
  bool isEqualToPaperSize(const CQOLYPTPaperSizeStandardization& other) const;
  // Equal within 1 point in all eight coordinates.
  bool isEqualInErrorRangeCustomPaperToPaperSize(
      const CQOLYPTPaperSizeStandardization& other) const;

 protected:
  virtual Status initializeClass();

 private:
  bool isEqualWithin(const CQOLYPTPaperSizeStandardization& other, double tolerance) const;

  PMRect mPageRect;
  PMRect mPaperRect;
};
