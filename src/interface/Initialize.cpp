/*
 * Carries out the steps that start messages share: it takes the printer ID out of the client's
 * block and can then give the data manager its starting values. onOperation has to come first,
 * because initializeDataManageSystem asks the system for a data manager, and building one needs
 * the stored printer ID.
 */
#include "interface/Initialize.h"

#include <cstddef>

#include "driverdata/GlobalSetting.h"
#include "engine/DataManager.h"
#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "os/Trace.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

// Every start block carries the printer ID at the same place.
static_assert(offsetof(YDMPDEInitializeBlock, printerID) ==
              offsetof(YDMOpenerInitializeBlock, printerID));
static_assert(offsetof(YDMPDEInitializeBlock, printerID) ==
              offsetof(YDMConverterInitializeBlock, printerID));
static_assert(offsetof(YDMPDEInitializeBlock, printerID) ==
              offsetof(YDMConverterInitialize2Block, printerID));

// Reads any start block as a PDE block, which works only because the assertions above hold
// printerID at one offset. Other fields must be read through the block's own type.
Status CQOLYPTInitialize::onOperation() {
  if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
    return status;
  }
  std::optional<std::string> printerID;
  if (Status status = stringFromField(block<YDMPDEInitializeBlock>()->printerID, printerID);
      status != kNoErr) {
    return status;
  }
  return system()->setPrinterID(std::move(printerID));
}

Status CQOLYPTInitialize::initializeDataManageSystem() {
  try {
    std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
    if (!dataManager || !dataManager->ppdOptionManager()) return kParamErr;
    // Filled in layers, later ones winning: a default of "A" with a global setting of "B" for the
    // same keyword ends as "B". An option without a default adds nothing.
    yuld::Setting values;
    for (const std::shared_ptr<CQOLYPTPPDOption>& option :
         dataManager->ppdOptionManager()->ppdOptions()) {
      if (std::optional<std::string> choice = option->defaultChoice()) {
        values[option->keyword()] = *choice;
      }
    }
    if (const std::shared_ptr<CQOLYPTGlobalSetting>& globalSetting = dataManager->globalSetting()) {
      const yuld::Value stored = globalSetting->globalSettingData();
      if (const yuld::Dictionary* choices = stored.asDictionary()) {
        for (const auto& [keyword, value] : choices->entries()) {
          // Values that are not strings are passed over, leaving the default in place.
          if (const std::string* choice = value.asString()) values[keyword] = *choice;
        }
      }
    }
    // Written last so that no global setting can replace it.
    values[kClientInfoKeyword] = "0";
    return dataManager->setDataValues(values);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTInitialize::initializeDataManageSystem");
    return kParamErr;
  }
}
