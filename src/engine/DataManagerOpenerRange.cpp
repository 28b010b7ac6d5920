// The Opener and the Converter choose paper by size code and paper source code: after
// every update loop their two ranges are rewritten from what "PageSize" allows.

#include <algorithm>
#include <utility>

#include "engine/DataManager.h"
#include "engine/DataManagerPaperRules.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/EngineTrace.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"

// UpdateValueMethod: the Opener's ranges
// Each rewrites its range from the available choices, whatever the rebuild left: its trace
// begins the range again ("range K").

Status CQOLYPTDataManager::updatePaperSourceDataRangeForYULDOpener() {
  try {
    if (!mDataRangeManagerP) return kNoErr;
    std::shared_ptr<CQOLYPTDataRange> sources =
        mDataRangeManagerP->dataRangeForKeyword(kPaperSourceKeyword);
    if (!sources) return kNoErr;
    YULD_TRACE(3, "range %s", kPaperSourceKeyword);
    return sources->resetDataRange();
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updatePaperSourceDataRangeForYULDOpener");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updatePaperSizeDataRangeForYULDOpener() {
  try {
    if (!mDataRangeManagerP) return kNoErr;
    std::shared_ptr<CQOLYPTDataRange> sizes = mDataRangeManagerP->dataRangeForKeyword(kSizeKeyword);
    std::shared_ptr<CQOLYPTDataRange> pageSizes =
        mDataRangeManagerP->dataRangeForKeyword(kPageSizeKeyword);
    if (!sizes || !pageSizes) return kNoErr;
    const std::optional<std::string> source = dataValueForKeyword(kPaperSourceKeyword);
    if (!source) return YULD_REFUSE("refused: %s has no value", kPaperSourceKeyword);
    const std::string suffix = "_" + *source;
    const std::vector<std::string> enabledPageSizes =
        pageSizes->dataRange() ? *pageSizes->dataRange() : std::vector<std::string>();
    YULD_TRACE(3, "range %s", kSizeKeyword);
    yuld::engine::DisabledChoicesTrace taken(*sizes, std::as_const(*sizes).allDataRange());
    if (Status status = sizes->removeDataRangeValue(std::string()); status != kNoErr) {
      return status;
    }
    const CQOLYPTDataManagerPaperRules& paper = paperRules();
    const std::size_t prefixLength = kDriverPaperNamePrefix.size();
    for (const std::string& pageSize : enabledPageSizes) {
      const std::string name = paper.yuldPaperNameFromOSPapername(*this, pageSize);
      if (!yuld::engine::hasYULDPaperNamePrefix(name) ||
          name.size() < prefixLength + suffix.size() || !name.ends_with(suffix)) {
        continue;
      }
      // The size code runs up to the first occurrence of the source suffix.
      const std::size_t end = name.find(suffix, prefixLength);
      const std::string sizeCode = name.substr(prefixLength, end - prefixLength);
      if (sizeCode.empty()) {
        return YULD_REFUSE("refused: paper name %s has no size code", name.c_str());
      }
      // Several page sizes of one size code on this source enable it once.
      if (yuld::engine::containsChoice(sizes->dataRange(), sizeCode)) continue;
      if (Status status = sizes->addDataRange(sizeCode); status != kNoErr) return status;
    }
    // The size codes of the page sizes that the current paper source enables.
    if (taken.on()) {
      taken.write(kSizeKeyword, "paper-rule:source-sizes", nullptr,
                  std::string(kPaperSourceKeyword) + "=" + yuld::engine::tracedChoice(*source));
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updatePaperSizeDataRangeForYULDOpener");
    return kParamErr;
  }
}
