/*
 * Reads the page sizes of a PPD once and then finds them by name or by mark. Names and objects sit
 * in two lists where the same index means the same size, so both must be changed together. Marks
 * are asked of the page size objects at each call, so a change shows at once.
 */
#include "ppd/PPDPageSizeManager.h"

#include "os/Trace.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDPageSize.h"

std::unique_ptr<CQOLYPTPPDPageSizeManager> CQOLYPTPPDPageSizeManager::create(
    CQOLYPTPPDFileType* ppdFileType) {
  try {
    auto manager = std::make_unique<CQOLYPTPPDPageSizeManager>(ConstructionKey{});
    if (manager->initializeClass() != kNoErr) return nullptr;
    if (manager->setupPPDPageSizes(ppdFileType) != kNoErr) return nullptr;
    return manager;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDPageSizeManager::create");
    return nullptr;
  }
}

Status CQOLYPTPPDPageSizeManager::initializeClass() {
  mPPDPageSizeNamesP.clear();
  mPPDPageSizeValuesP.clear();
  return kNoErr;
}

Status CQOLYPTPPDPageSizeManager::setupPPDPageSizes(CQOLYPTPPDFileType* ppdFileType) {
  try {
    if (!ppdFileType) {
      YULD_TRACE_NOTE("no PPD to read the page sizes of");
      return kParamErr;
    }
    // Filled aside and moved in together, so one size that cannot be read leaves the old lists as
    // they were.
    std::vector<std::string> names;
    PageSizes values;
    const std::uint32_t count = ppdFileType->pageSizeCount();
    for (std::uint32_t index = 0; index < count; ++index) {
      std::shared_ptr<CQOLYPTPPDPageSize> pageSize;
      if (Status status = ppdFileType->pageSizeDataAtIndex(index, &pageSize); status != kNoErr)
        return status;
      // The name has to be taken before the next line moves the pointer away.
      names.push_back(pageSize->name());
      values.push_back(std::move(pageSize));
    }
    mPPDPageSizeNamesP = std::move(names);
    mPPDPageSizeValuesP = std::move(values);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDPageSizeManager::setupPPDPageSizes");
    return kParamErr;
  }
}

// The match is exact, and the first of two equal names wins.
std::shared_ptr<CQOLYPTPPDPageSize> CQOLYPTPPDPageSizeManager::ppdPageSizeForPageSize(
    const std::string& name) const {
  for (std::size_t i = 0; i < mPPDPageSizeNamesP.size(); ++i) {
    if (mPPDPageSizeNamesP[i] == name) return mPPDPageSizeValuesP[i];
  }
  return nullptr;
}

std::shared_ptr<CQOLYPTPPDPageSize> CQOLYPTPPDPageSizeManager::markedPPDPageSize() const {
  for (const auto& pageSize : mPPDPageSizeValuesP) {
    if (pageSize->isMarked()) return pageSize;
  }
  return nullptr;
}

// Without another table the marks stay as they are. A size whose name the other table lacks also
// keeps its mark; a shared one takes the other's, whether set or clear.
Status CQOLYPTPPDPageSizeManager::setMarkedPageSize(const CQOLYPTPPDPageSizeManager* other) {
  if (!other) return kNoErr;
  for (const auto& pageSize : mPPDPageSizeValuesP) {
    if (auto theirs = other->ppdPageSizeForPageSize(pageSize->name()))
      pageSize->setIsMarked(theirs->isMarked());
  }
  return kNoErr;
}
