#include "interface/DataManagerSystem.h"

#include "driverdata/DataManagerWrapperBundle.h"
#include "engine/DataManager.h"
#include "interface/MessageTable.h"
#include "platform/ZLKSupportFramework.h"
#include "ppd/AttributeAnalyzeManager.h"

Status CQOLYPTDataManagerSystem::initializeClass() {
  mDataManagerP.reset();
  mZLKSupportFrameworkP.reset();
  mDataManagerWrapperBundleP.reset();
  mAttributeAnalyzeManagerP.reset();
  mPrinterIDP.reset();
  mInkSetP.reset();
  mClientInfo = kClientInfoNone;
  mSpecifyLanguageCodeP.reset();
  return kNoErr;
}

Status CQOLYPTDataManagerSystem::cleanUpClass() {
  mPrinterIDP.reset();
  mDataManagerP.reset();
  mZLKSupportFrameworkP.reset();
  mDataManagerWrapperBundleP.reset();
  mInkSetP.reset();
  mAttributeAnalyzeManagerP.reset();
  mSpecifyLanguageCodeP.reset();
  return kNoErr;
}

Status CQOLYPTDataManagerSystem::onDataManagerMessage(std::uint32_t message, void* data,
                                                      void* param) {
  const CQOLYPTMessageRow* row = messageRowForNumber(messageNumber(message));
  if (row == nullptr) return kParamErr;
  return row->run(*this, data, param, isReleaseMessage(message));
}

Status CQOLYPTDataManagerSystem::setPrinterID(std::optional<std::string> printerID) {
  if (!mPrinterIDP || mPrinterIDP != printerID) {
    mDataManagerP.reset();
    mZLKSupportFrameworkP.reset();
    mDataManagerWrapperBundleP.reset();
  }
  mPrinterIDP = std::move(printerID);
  return kNoErr;
}

Status CQOLYPTDataManagerSystem::setClientInfo(std::int32_t clientInfo) {
  mClientInfo = clientInfo;
  return kNoErr;
}

Status CQOLYPTDataManagerSystem::setInkSet(std::optional<std::string> inkSet) {
  mInkSetP = std::move(inkSet);
  return kNoErr;
}

Status CQOLYPTDataManagerSystem::setSpecifyLanguageCode(std::optional<std::string> languageCode) {
  mSpecifyLanguageCodeP = std::move(languageCode);
  return kNoErr;
}

Status CQOLYPTDataManagerSystem::setDataManager(std::shared_ptr<CQOLYPTDataManager> dataManager) {
  mDataManagerP = std::move(dataManager);
  return kNoErr;
}

// Building the data manager from the print queue comes with the settings engine.
std::shared_ptr<CQOLYPTDataManager> CQOLYPTDataManagerSystem::dataManager() {
  return mDataManagerP;
}

// Made and loaded on first use; a failed load keeps nothing, so the next use tries again.
CQOLYPTZLKSupportFramework* CQOLYPTDataManagerSystem::zLKSupportFramework() {
  if (!mZLKSupportFrameworkP) {
    std::shared_ptr<CQOLYPTZLKSupportFramework> library = CQOLYPTZLKSupportFramework::create();
    if (library && library->loadZLKSupportFramework() == kNoErr) {
      mZLKSupportFrameworkP = std::move(library);
    }
  }
  return mZLKSupportFrameworkP.get();
}

// Made on first use; when it cannot be made, the next request tries again.
CQOLYPTDataManagerWrapperBundle* CQOLYPTDataManagerSystem::dataManagerWrapperBundle() {
  if (!mDataManagerWrapperBundleP)
    mDataManagerWrapperBundleP = CQOLYPTDataManagerWrapperBundle::create();
  return mDataManagerWrapperBundleP.get();
}

CQOLYPTAttributeAnalyzeManager* CQOLYPTDataManagerSystem::attributeAnalyzeManager() {
  if (!mAttributeAnalyzeManagerP)
    mAttributeAnalyzeManagerP = CQOLYPTAttributeAnalyzeManager::create();
  return mAttributeAnalyzeManagerP.get();
}
