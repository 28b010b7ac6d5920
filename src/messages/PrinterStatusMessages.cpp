// The handlers of messages 6000 and 6001.
#include "messages/PrinterStatusMessages.h"

#include <memory>

#include "engine/DataManager.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "os/Trace.h"
#include "paper/PrinterStatusDataManager.h"

namespace {

// The status objects are handed on as the client wrote them.
static_assert(keywordFormOf(kYDMMessageSetPrinterStatusData, "statusData") ==
              CQOLYPTKeywordForm::Internal);
static_assert(keywordFormOf(kYDMMessageGetPrinterStatusDataInfo, "queryParameter") ==
              CQOLYPTKeywordForm::Internal);
static_assert(keywordFormOf(kYDMMessageGetPrinterStatusDataInfo, "answer") ==
              CQOLYPTKeywordForm::Internal);

enum Operation : std::uint32_t {
  kSetPreviewStatus = 0,
  kSetPaperSettingsStatus = 1,
  kSetupPrinterStatus = 2,
  kPreviewFromHeldStatus = 3,
  kPaperSettingsFromHeldStatus = 4,
};

// An object the client passed in a field; none for NULL.
yuld::Value objectFromField(YDMObjectRef field) {
  return field ? yuld::Value::retaining(field) : yuld::Value();
}

Status heldStatusData(const CQOLYPTDataManager& dataManager,
                      Status (CQOLYPTPrinterStatusDataManager::*get)(yuld::Value&) const,
                      yuld::Value& data) {
  const std::shared_ptr<CQOLYPTPrinterStatusDataManager>& status =
      dataManager.printerStatusDataManager();
  if (!status) {
    data = yuld::Value();
    return kNoErr;
  }
  yuld::Value held;
  if (Status result = ((*status).*get)(held); result != kNoErr) return result;
  data = std::move(held);
  return kNoErr;
}

}  // namespace

Status CQOLYPTSetPrinterStatusData::getDicisionPrinterPreviewData(
    const CQOLYPTDataManager& dataManager, yuld::Value& previewData) {
  return heldStatusData(
      dataManager, &CQOLYPTPrinterStatusDataManager::getDicisionPrinterPreviewData, previewData);
}

Status CQOLYPTSetPrinterStatusData::getOptimizePaperInfoSettings(
    const CQOLYPTDataManager& dataManager, yuld::Value& paperSettings) {
  return heldStatusData(dataManager, &CQOLYPTPrinterStatusDataManager::getOptimizePaperInfoSettings,
                        paperSettings);
}

Status CQOLYPTSetPrinterStatusData::onOperation() {
  try {
    if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
      return status;
    }
    const std::uint64_t operationField = block<YDMSetPrinterStatusDataBlock>()->operation;
    const YDMObjectRef statusField = block<YDMSetPrinterStatusDataBlock>()->statusData;
    std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
    if (!dataManager) return kParamErr;
    // Only the low half of the field names the operation.
    const auto operation = static_cast<std::uint32_t>(operationField);
    if (operation > kPaperSettingsFromHeldStatus) {
      return YULD_REFUSE("refused: operation %u is not one of 0 to 4", operation);
    }

    yuld::Value status;
    if (operation <= kSetupPrinterStatus && statusField) {
      const yuld::Value sent = yuld::Value::retaining(statusField);
      if (!sent.isDictionary()) {
        return YULD_REFUSE("refused: statusData holds an object other than a dictionary");
      }
      status = sent.shallowCopy();  // the client keeps the dictionary it sent
    }
    switch (operation) {
      case kSetPreviewStatus:
        return dataManager->setDicisionPrinterPreviewPrinterStatus(status);
      case kSetPaperSettingsStatus:
        return dataManager->setOptimizePaperSettingsPrinterStatus(status);
      case kSetupPrinterStatus:
        return dataManager->setupPrinterStatusDataManager(status);
      case kPreviewFromHeldStatus: {
        yuld::Value preview;
        if (Status result = getDicisionPrinterPreviewData(*dataManager, preview);
            result != kNoErr) {
          return result;
        }
        return dataManager->setDicisionPrinterPreviewPrinterStatus(preview);
      }
      default: {
        yuld::Value settings;
        if (Status result = getOptimizePaperInfoSettings(*dataManager, settings);
            result != kNoErr) {
          return result;
        }
        return dataManager->setOptimizePaperSettingsPrinterStatus(settings);
      }
    }
  } catch (...) {
    YULD_CAUGHT("CQOLYPTSetPrinterStatusData::onOperation");
    return kParamErr;
  }
}

Status CQOLYPTGetPrinterStatusDataInfo::answerMessage() {
  const std::uint64_t query = block<YDMGetPrinterStatusDataInfoBlock>()->query;
  const YDMObjectRef parameterField = block<YDMGetPrinterStatusDataInfoBlock>()->queryParameter;
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  // Any kind is asked: while no printer status is held every question succeeds without an
  // answer, and the status model refuses the kinds it does not know.
  yuld::Value answer;
  if (Status status = dataManager->printerStatusDataInfoForMassage(
          query, objectFromField(parameterField), answer);
      status != kNoErr) {
    return status;
  }
  // Without an answer the field is set to NULL all the same, so that the release form never
  // gives back what the client's block held there.
  return handOutResults({{&block<YDMGetPrinterStatusDataInfoBlock>()->answer, answer}});
}
