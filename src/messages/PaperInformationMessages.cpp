// The handlers of message 3202.
#include "messages/PaperInformationMessages.h"

#include <memory>

#include "engine/DataManager.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "os/Trace.h"
#include "paper/DriverDataFromPrinterStatusConverter.h"

// The entries are in the printer's codes and the driver values keep the engine's keywords.
static_assert(keywordFormOf(kYDMMessageGetPrinterStatusData, "driverDatas") ==
              CQOLYPTKeywordForm::Internal);

// Converts the block's entries one by one through a single converter and hands the results out as
// one array in the entries' order. It is all or nothing: the first failing entry returns its
// status, and no driver values are handed out.
Status CQOLYPTGetPrinterStatusData::answerMessage() {
  const YDMObjectRef entriesField = block<YDMGetPrinterStatusDataBlock>()->paperInformationEntries;
  // Without the engine every table is missing and each entry would come back as markers
  // only: refused instead.
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  // The shared pointer stays in scope to the end of the method, so the manager outlives the
  // converter that is set up with its raw pointer.
  if (!dataManager) return kParamErr;
  yuld::Value entries;
  if (entriesField) {
    const yuld::Value sent = yuld::Value::retaining(entriesField);
    if (!sent.isArray()) {
      return YULD_REFUSE("refused: paperInformationEntries holds an object other than an array");
    }
    // Only a sent array is stored, so a NULL field leaves this value without an array; the loop is
    // then skipped and the answer is an empty array, not an error.
    entries = sent.shallowCopy();
  }

  std::unique_ptr<CQOLYPTDriverDataFromPrinterStatusConverter> converter =
      CQOLYPTDriverDataFromPrinterStatusConverter::create();
  if (!converter) return YULD_REFUSE("refused: no printer status converter");
  // Must succeed before the first entry is converted, since this hands the converter its data
  // manager.
  if (Status status = converter->setupDriverDataFromPrinterStatusConverter(
          dataManager.get(),
          CQOLYPTDriverDataFromPrinterStatusConverter::RowWithoutPaperSource::WalkGoesOn);
      status != kNoErr) {
    return status;
  }
  yuld::Array driverDatas;
  if (const yuld::Array* list = entries.asArray()) {
    driverDatas.reserve(list->size());
    for (const yuld::Value& entry : *list) {
      yuld::Value driverData;
      if (Status status = converter->getDriverDataFromPrinterStatusData(entry, driverData);
          status != kNoErr) {
        return status;
      }
      driverDatas.push_back(std::move(driverData));
    }
  }
  return handOutResults({{&block<YDMGetPrinterStatusDataBlock>()->driverDatas,
                          yuld::Value::array(std::move(driverDatas))}});
}
