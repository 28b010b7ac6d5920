// The data manager's paper-size engine and what it does when the output paper changes:
// the size percentage after a paper change and the output paper info of the bulk set.
#include "engine/DataManager.h"
#include "engine/DataRange.h"
#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "paper/PaperSizeDataManager.h"
#include "engine/DataManagerPaperSizeRules.h"
#include "paper/PaperValues.h"

namespace {

constexpr const char* kExpandByRatio = "1";

bool isOutputCustomPaperChoice(const std::string& value) {
  return value.find('_') != std::string::npos;
}

}  // namespace

// PaperSizeDataManagerMethod

Status CQOLYPTDataManager::setupPaperSizeDataManager() {
  try {
    std::shared_ptr<CQOLYPTPaperSizeDataManager> engine = CQOLYPTPaperSizeDataManager::create();
    if (!engine) return kParamErr;
    if (Status status = engine->setupDataWithDataManager(*this); status != kNoErr) return status;
    mPaperSizeDataManagerP = std::move(engine);
    // From now on the update loop asks the paper-size engine for its paper side.
    setPaperRules(std::make_shared<CQOLYPTPaperSizeDataManagerPaperRules>());
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

// UpdateValueMethod: output paper info and zoom

Status CQOLYPTDataManager::updateZoomPercentageWithBeforePaper(const PMRect& beforePaper,
                                                               const PMRect& afterPaper) {
  try {
    const std::optional<std::string> expandPage = dataValueForKeyword(kExpandPageKeyword);
    const std::optional<std::string> purpose = dataValueForKeyword(kExpandPurposeKeyword);
    const std::optional<std::string> sizeType = dataValueForKeyword(kExpandSizeTypeKeyword);
    const std::optional<std::string> percent = dataValueForKeyword(kSizePercentKeyword);
    if (!expandPage || !purpose || !sizeType || !percent || mClientInfo == kClientInfoConverter) {
      return kNoErr;
    }
    if (!mPaperSizeDataManagerP || !mDataValueManagerP) return kParamErr;
    double x = 100.0;
    if (*expandPage == "1" && *purpose == kExpandByRatio) {
      double minimum = 0.0;
      double maximum = 0.0;
      if (Status status =
              mPaperSizeDataManagerP->sizePercentDoubleValueRangeMinValue(minimum, maximum);
          status != kNoErr) {
        return status;
      }
      x = yuld::leadingDouble(percent);
      // A side of zero length keeps the percentage it had (clamped below).
      if (*sizeType == "0") {
        const double after = afterPaper.right - afterPaper.left;
        if (after != 0.0) x = x * (beforePaper.right - beforePaper.left) / after;
      } else if (*sizeType == "1") {
        const double after = afterPaper.bottom - afterPaper.top;
        if (after != 0.0) x = x * (beforePaper.bottom - beforePaper.top) / after;
      }
      if (x < minimum) {
        x = minimum;
      } else if (x > maximum) {
        x = maximum;
      }
    }
    if (Status status =
            mDataValueManagerP->setDataValue(yuld::fixedText(x, 6), kSizePercentKeyword);
        status != kNoErr) {
      return status;
    }
    if (mDataValueManagerP->dataValueForKeyword(kExpandPurposeKeyword) == kExpandByRatio) {
      return mPaperSizeDataManagerP->updateOutputPaperAndPageRectForExpandRatio();
    }
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

Status CQOLYPTDataManager::replacedOutputPaperInfoDataValue(std::string& value,
                                                            const std::string& keyword) {
  try {
    if (keyword != kOutputPaperInfoKeyword || !isOutputCustomPaperChoice(value)) return kNoErr;
    const std::vector<std::string>* available = allDataRangeForKeyword(keyword);
    if (available && CQOLYPTDataRange::isContainsChoice(value, available)) return kNoErr;
    const std::string dimensions = value.substr(value.find('_'));
    if (available) {
      // The output custom paper choices stand at the end of the available choices.
      for (auto choice = available->rbegin(); choice != available->rend(); ++choice) {
        if (!isOutputCustomPaperChoice(*choice)) break;
        if (choice->ends_with(dimensions)) {
          value = *choice;
          return kNoErr;
        }
      }
    }
    if (!mPaperSizeDataManagerP) return kParamErr;
    std::optional<std::string> current;
    if (Status status = mPaperSizeDataManagerP->outputPaperInfo(
            dataValueForKeyword(kPageSizeKeyword).value_or(std::string()), std::nullopt, current);
        status != kNoErr) {
      return status;
    }
    if (current) value = *current;
    mIsUpdateOutputPaperSizeOnSetPaperSize = true;
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

Status CQOLYPTDataManager::appendOutputPaperInfoDataRange(const std::string& value,
                                                          const std::string& keyword) {
  try {
    if (keyword != kOutputPaperInfoKeyword || !isOutputCustomPaperChoice(value)) return kNoErr;
    std::shared_ptr<CQOLYPTDataRange> range = nsDataRangeForKeyword(keyword);
    if (!range || range->isAvailableDataValue(value)) return kNoErr;
    if (Status status = range->addToAllDataRange(value); status != kNoErr) return status;
    return range->addDataRange(value);
  } catch (...) {
    return kParamErr;
  }
}
