/*
 * Brings paper descriptions from several sources into one coordinate form, so that they can be
 * compared number by number. The factories create an empty object and fill it through one of the
 * setters, which all end in setPaperRect, where the shift to the imageable origin is made. The two
 * public comparisons share isEqualWithin and differ only in tolerance.
 */
#include "ppd/PaperSizeStandardization.h"

#include <cmath>

#include "os/Trace.h"
#include "ppd/PPDRecords.h"
#include "ppd/PaperTolerances.h"

namespace {

// Creates an empty size and lets the given setter fill it; a failing setter or an exception gives
// null, so no half-set size gets out.
template <class Set>
std::unique_ptr<CQOLYPTPaperSizeStandardization> makeAndSet(Set&& set) {
  try {
    auto size = CQOLYPTPaperSizeStandardization::create();
    if (!size || set(*size) != kNoErr) return nullptr;
    return size;
  } catch (...) {
    YULD_CAUGHT("makeAndSet");
    return nullptr;
  }
}

}  // namespace

std::unique_ptr<CQOLYPTPaperSizeStandardization> CQOLYPTPaperSizeStandardization::create() {
  try {
    auto size = std::make_unique<CQOLYPTPaperSizeStandardization>(ConstructionKey{});
    if (size->initializeClass() != kNoErr) return nullptr;
    return size;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeStandardization::create");
    return nullptr;
  }
}

std::unique_ptr<CQOLYPTPaperSizeStandardization> CQOLYPTPaperSizeStandardization::create(
    const PMRect& paperRect, const PMRect& pageRect) {
  return makeAndSet([&](auto& size) { return size.setPaperRect(paperRect, pageRect); });
}

std::unique_ptr<CQOLYPTPaperSizeStandardization> CQOLYPTPaperSizeStandardization::create(
    const CQOLYPTPaperSizeStandardization& other) {
  return makeAndSet([&](auto& size) { return size.setPaperSizeStandardization(other); });
}

std::unique_ptr<CQOLYPTPaperSizeStandardization> CQOLYPTPaperSizeStandardization::create(
    const PPDSizeRecord& record) {
  return makeAndSet([&](auto& size) { return size.setPPDSizeType(record); });
}

Status CQOLYPTPaperSizeStandardization::initializeClass() {
  mPageRect = PMRect{};
  mPaperRect = PMRect{};
  return kNoErr;
}

// Both rectangles move by the same offset, so width, length and margins are kept. With a margin of
// 18 at the top and left, the paper starts at (-18, -18) and the page at (0, 0).
Status CQOLYPTPaperSizeStandardization::setPaperRect(const PMRect& paperRect,
                                                     const PMRect& pageRect) {
  // Shift by the imageable origin as given, so that translated descriptions of one paper
  // give the same object.
  const double dy = pageRect.top;
  const double dx = pageRect.left;
  mPaperRect = {paperRect.top - dy, paperRect.left - dx, paperRect.bottom - dy,
                paperRect.right - dx};
  mPageRect = {pageRect.top - dy, pageRect.left - dx, pageRect.bottom - dy, pageRect.right - dx};
  return kNoErr;
}

// The other size already has its imageable origin at (0, 0), so the shift is zero and the
// rectangles arrive unchanged.
Status CQOLYPTPaperSizeStandardization::setPaperSizeStandardization(
    const CQOLYPTPaperSizeStandardization& other) {
  return setPaperRect(other.standardizedPaperRect(), other.standardizedPageRect());
}

// Negating the vertical values makes them grow downwards, as setPaperRect expects. For length 842,
// top 824 and bottom 20, the paper runs from -842 to 0 and the page from -824 to -20; after the
// shift they run from -18 to 824 and from 0 to 804, giving margins of 18 and 20.
Status CQOLYPTPaperSizeStandardization::setPPDSizeType(const PPDSizeRecord& size) {
  // The record measures upwards from the lower left corner; reverse the vertical axis.
  PMRect paper{-static_cast<double>(size.length), 0.0, 0.0, static_cast<double>(size.width)};
  PMRect page{-static_cast<double>(size.top), static_cast<double>(size.left),
              -static_cast<double>(size.bottom), static_cast<double>(size.right)};
  return setPaperRect(paper, page);
}

// The test is strict, so a difference equal to the tolerance already counts as unequal. It is not
// transitive either: two sizes may each match a third without matching each other.
bool CQOLYPTPaperSizeStandardization::isEqualWithin(const CQOLYPTPaperSizeStandardization& other,
                                                    double tolerance) const {
  const PMRect mine[] = {mPageRect, mPaperRect};
  const PMRect theirs[] = {other.standardizedPageRect(), other.standardizedPaperRect()};
  for (int i = 0; i < 2; ++i) {
    const double a[] = {mine[i].top, mine[i].left, mine[i].bottom, mine[i].right};
    const double b[] = {theirs[i].top, theirs[i].left, theirs[i].bottom, theirs[i].right};
    for (int k = 0; k < 4; ++k) {
      // Written so that a coordinate that is not a number fails the test.
      if (!(std::fabs(a[k] - b[k]) < tolerance)) return false;
    }
  }
  return true;
}

// The limit is about 0.283 points: widths of 595.28 and 595 still match, 595.3 and 595 do not.
bool CQOLYPTPaperSizeStandardization::isEqualToPaperSize(
    const CQOLYPTPaperSizeStandardization& other) const {
  return isEqualWithin(other, yuld::kPaperChangedTolerance);
}

bool CQOLYPTPaperSizeStandardization::isEqualInErrorRangeCustomPaperToPaperSize(
    const CQOLYPTPaperSizeStandardization& other) const {
  return isEqualWithin(other, yuld::kCustomPaperTolerance);
}
