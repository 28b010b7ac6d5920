/*
 * Ties a page size record of a PPD to the paper size made from it. create runs setPPDSizeType,
 * which needs both or fails, and the mark is not held here but read and written through the
 * record's pointer.
 */
#include "ppd/PPDPageSize.h"

#include "os/Trace.h"
#include "ppd/PPDRecords.h"
#include "ppd/PaperSizeStandardization.h"

// Constructor and destructor are defined here, where the paper size class is complete, since the
// unique_ptr member must be able to delete it.
CQOLYPTPPDPageSize::CQOLYPTPPDPageSize(ConstructionKey) {}
CQOLYPTPPDPageSize::~CQOLYPTPPDPageSize() = default;

std::shared_ptr<CQOLYPTPPDPageSize> CQOLYPTPPDPageSize::create(const PPDSizeRecord* record) {
  try {
    auto pageSize = std::make_shared<CQOLYPTPPDPageSize>(ConstructionKey{});
    if (pageSize->initializeClass() != kNoErr) return nullptr;
    if (pageSize->setPPDSizeType(record) != kNoErr) return nullptr;
    return pageSize;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDPageSize::create");
    return nullptr;
  }
}

Status CQOLYPTPPDPageSize::initializeClass() {
  mPPDSizeTypeP = nullptr;
  mPaperSizeP.reset();
  return kNoErr;
}

Status CQOLYPTPPDPageSize::setPPDSizeType(const PPDSizeRecord* record) {
  if (!record) {
    YULD_TRACE_NOTE("a page size object without its PPD record");
    return kParamErr;
  }
  auto paperSize = CQOLYPTPaperSizeStandardization::create(*record);
  if (!paperSize) {
    YULD_TRACE_NOTE("the PPD's page size %s cannot be made a paper size", record->name.c_str());
    return kParamErr;
  }
  // Set only after the paper size was made, so a refused record leaves the earlier pair in place.
  mPPDSizeTypeP = record;
  mPaperSizeP = std::move(paperSize);
  return kNoErr;
}

std::string CQOLYPTPPDPageSize::name() const {
  return mPPDSizeTypeP ? mPPDSizeTypeP->name : std::string();
}

// A missing record or mark pointer counts as unmarked, and setIsMarked then does nothing.
bool CQOLYPTPPDPageSize::isMarked() const {
  return mPPDSizeTypeP && mPPDSizeTypeP->marked && *mPPDSizeTypeP->marked != 0;
}

void CQOLYPTPPDPageSize::setIsMarked(bool marked) {
  if (mPPDSizeTypeP && mPPDSizeTypeP->marked) *mPPDSizeTypeP->marked = marked ? 1 : 0;
}
