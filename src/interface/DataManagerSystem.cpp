/*
 * Answers the messages of one client conversation and builds, on demand, the data manager they
 * work on. A message goes through onDataManagerMessage to its row in the message table, and the
 * handler run there can come back for data through dataManager() or the forwarders, which lead by
 * way of requireDataManager to obtainDataManager. That step reads the queue's PPD, sets up a new
 * data manager with it and keeps it until the printer changes or another is installed. The printer
 * ID, client kind, ink set and language code are read during that set-up, so they have to be
 * stored before the first request for data.
 */
#include "interface/DataManagerSystem.h"

#include "driverdata/ConvertLanguage.h"
#include "driverdata/DataFolder.h"
#include "driverdata/DataManagerWrapperBundle.h"
#include "engine/DataManager.h"
#include "interface/MessageTable.h"
#include "os/File.h"
#include "os/Paths.h"
#include "os/Trace.h"
#include "platform/JobTemplate.h"
#include "platform/JobTemplateKeys.h"
#include "platform/ZLKSupportFramework.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDFileType.h"

namespace {

// A conversation's job template reads the queue's default options: the first request for
// the queue asks for them too.
std::shared_ptr<yuld::pm::QueueMemo> newQueueMemo() {
  std::vector<std::string> options;
  for (const yuld::pm::JobTemplateOption& option : yuld::pm::kJobTemplateOptions) {
    options.emplace_back(option.cupsOption);
  }
  return yuld::pm::createQueueMemo(std::move(options));
}

}  // namespace

Status CQOLYPTDataManagerSystem::initializeClass() {
  mDataManagerP.reset();
  mZLKSupportFrameworkP.reset();
  mDataManagerWrapperBundleP.reset();
  mAttributeAnalyzeManagerP.reset();
  mPrinterIDP.reset();
  mInkSetP.reset();
  mClientInfo = kClientInfoNone;
  mSpecifyLanguageCodeP.reset();
  // Made before any printer ID is known, because onDataManagerMessage and requireDataManager make
  // this memo current whether or not an ID has been stored.
  mQueueMemoP = newQueueMemo();
  return kNoErr;
}

// Gives up this system's references only: an object that others still share, such as a data
// manager in the Opener's stock, lives on.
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

// One row serves both forms of a message, since the release bit is taken off for the look-up and
// passed on as a flag: 0x80000005 looks up number 5 and runs it with isReleaseData true.
Status CQOLYPTDataManagerSystem::onDataManagerMessage(std::uint32_t message, void* data,
                                                      void* param) {
  const CQOLYPTMessageRow* row = messageRowForNumber(messageNumber(message));
  if (row == nullptr) return YULD_REFUSE("refused: no message %u", messageNumber(message));
  // Held for the whole message: a start that names another printer replaces the memo while
  // this scope still has it current.
  const std::shared_ptr<yuld::pm::QueueMemo> heldMemo = mQueueMemoP;
  // Declared after heldMemo so that it ends first, while the memo it made current still exists.
  const yuld::pm::QueueMemoScope memo(heldMemo.get());
  return row->run(*this, data, param, isReleaseMessage(message));
}

// With no ID stored yet, the objects are dropped whatever comes in, so a data manager installed
// before the first printer ID does not survive this call. After "A", a second "A" keeps
// everything, while "B" or none drops the printer's objects and starts a new memo. Client kind,
// ink set and language code stay as they are.
Status CQOLYPTDataManagerSystem::setPrinterID(std::optional<std::string> printerID) {
  if (!mPrinterIDP || mPrinterIDP != printerID) {
    mDataManagerP.reset();
    mZLKSupportFrameworkP.reset();
    mDataManagerWrapperBundleP.reset();
    mQueueMemoP = newQueueMemo();
  }
  mPrinterIDP = std::move(printerID);
  return kNoErr;
}

Status CQOLYPTDataManagerSystem::setClientInfo(std::int32_t clientInfo) {
  mClientInfo = clientInfo;
  return kNoErr;
}

// Only stores the value: a data manager already held is neither told nor rebuilt, so the ink set
// counts for the next one built.
Status CQOLYPTDataManagerSystem::setInkSet(std::optional<std::string> inkSet) {
  mInkSetP = std::move(inkSet);
  return kNoErr;
}

Status CQOLYPTDataManagerSystem::setSpecifyLanguageCode(std::optional<std::string> languageCode) {
  mSpecifyLanguageCodeP = std::move(languageCode);
  return kNoErr;
}

// Replaces whatever is held. Passing null makes the next request build a data manager from the
// queue.
Status CQOLYPTDataManagerSystem::setDataManager(std::shared_ptr<CQOLYPTDataManager> dataManager) {
  mDataManagerP = std::move(dataManager);
  return kNoErr;
}

Status CQOLYPTDataManagerSystem::requireDataManager(
    std::shared_ptr<CQOLYPTDataManager>& dataManager) {
  // Needed even inside a message: when a start has just changed the printer ID, the memo current
  // for that message is the old printer's, and the build must ask through the new one.
  const yuld::pm::QueueMemoScope memo(queueMemo());
  const Status status = obtainDataManager(dataManager);
  if (status == kNoErr) return kNoErr;
  // The caller gets one code for every failure, so the trace is where the failing step's own
  // status can still be seen.
  YULD_TRACE(1, "refused: no data manager (its set-up answered %d)", status);
  return kParamErr;
}

Status CQOLYPTDataManagerSystem::obtainDataManager(
    std::shared_ptr<CQOLYPTDataManager>& dataManager) {
  try {
    // Built in a local and moved into the member only after setPPDFileType has succeeded. A
    // failure at any step therefore leaves mDataManagerP empty and the caller's pointer untouched,
    // and the next request starts over.
    if (!mDataManagerP) {
      // Held while the set-up reads the library's resources and the driver's data folders,
      // so that each file finds its open bundle instead of resolving it again.
      dataManagerWrapperBundle();
      const yuld::DataFolderScope dataFolders;
      std::shared_ptr<CQOLYPTDataManager> built = CQOLYPTDataManager::create();
      if (!built) return YULD_REFUSE("refused: the data manager could not be made");
      std::shared_ptr<CQOLYPTPPDFileType> ppdFile;
      if (Status status = ppdFileTypeFromPMPrinter(ppdFile); status != kNoErr) {
        YULD_TRACE(1, "no PPD for printer %s (%d)", mPrinterIDP ? mPrinterIDP->c_str() : "(none)",
                   status);
        return status;
      }
      if (Status status = built->setPPDFileType(std::move(ppdFile), dataManagerSystemInfo());
          status != kNoErr) {
        return status;
      }
      mDataManagerP = std::move(built);
    }
    dataManager = mDataManagerP;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManagerSystem::obtainDataManager");
    return kParamErr;
  }
}

// The step's status is lost here; callers that must answer with a code use requireDataManager.
std::shared_ptr<CQOLYPTDataManager> CQOLYPTDataManagerSystem::dataManager() {
  std::shared_ptr<CQOLYPTDataManager> found;
  if (requireDataManager(found) != kNoErr) return nullptr;
  return found;
}

std::shared_ptr<CQOLYPTPPDFileType> CQOLYPTDataManagerSystem::ppdFileTypeFromPMPrinter() {
  std::shared_ptr<CQOLYPTPPDFileType> ppdFile;
  if (ppdFileTypeFromPMPrinter(ppdFile) != kNoErr) return nullptr;
  return ppdFile;
}

// The caller's pointer is set only at the very end, so a failure leaves it as it was. Nothing is
// kept on the system: two calls give two separate objects.
Status CQOLYPTDataManagerSystem::ppdFileTypeFromPMPrinter(
    std::shared_ptr<CQOLYPTPPDFileType>& ppdFileType) {
  try {
    std::shared_ptr<CQOLYPTPPDFileType> ppdFile = CQOLYPTPPDFileType::create();
    std::unique_ptr<CQOLYPTJobTemplate> jobTemplate = CQOLYPTJobTemplate::create();
    // Without a printer ID there is no queue to ask, so the build ends here with -50.
    if (!ppdFile || !jobTemplate || !mPrinterIDP) return kParamErr;
    if (Status status = jobTemplate->createPMTemplateWithPrinterID(*mPrinterIDP);
        status != kNoErr) {
      return status;
    }
    const PPDSourceSystemInfo system = ppdSourceSystemInfo();
    yuld::Value registered;
    if (jobTemplate->registerdPPD(registered) == kNoErr) {
      // Registered data that is no PPD is not made up for by the support PPD.
      // Each conversation has a source of its own: its set-up writes the queue's defaults and
      // the user's custom papers into the option objects, which only its own clones may
      // share. Only libcups's reading of the same bytes is lent on (ppd/PPDReadingStore.h).
      if (Status status = ppdFile->setPPDData(registered, system); status != kNoErr) return status;
    } else {
      std::string supportPPDPath;
      if (Status status = jobTemplate->supportPPDPath(supportPPDPath); status != kNoErr) {
        return status;
      }
      if (Status status = ppdFile->setGZippedPPDFilePath(yuld::rootedPath(supportPPDPath), system);
          status != kNoErr) {
        return status;
      }
    }
    ppdFileType = std::move(ppdFile);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManagerSystem::ppdFileTypeFromPMPrinter");
    return kParamErr;
  }
}

// Calls attributeAnalyzeManager() for its effect on the member: the info needs the shared pointer,
// not the raw one the call returns. If the analyser cannot be made, the info carries null.
DataManagerSystemInfo CQOLYPTDataManagerSystem::dataManagerSystemInfo() {
  attributeAnalyzeManager();  // made on first use
  DataManagerSystemInfo system;
  system.printerID = mPrinterIDP;
  system.clientInfo = mClientInfo;
  system.inkSet = mInkSetP;
  system.attributeAnalyzeManager = mAttributeAnalyzeManagerP;
  return system;
}

PPDSourceSystemInfo CQOLYPTDataManagerSystem::ppdSourceSystemInfo() {
  attributeAnalyzeManager();  // made on first use
  PPDSourceSystemInfo system;
  system.attributeAnalyzeManager = mAttributeAnalyzeManagerP;
  system.specifyLanguageCode = mSpecifyLanguageCodeP;
  system.clientInfo = mClientInfo;
  system.printerID = mPrinterIDP;
  // Without the library's conversion table there is nothing to convert with.
  std::shared_ptr<CQOLYPTConvertLanguage> table = CQOLYPTConvertLanguage::create();
  if (table && table->loadConvertLanguage() == kNoErr) {
    // The function holds the table by value, so the table lives as long as any copy of the
    // function, past the end of this call. It answers 0 whatever the table gives back, so a caller
    // has to judge the converted text itself.
    system.convertLanguage = [table](const std::string& code, bool ignoringCase,
                                     std::string& converted) {
      converted = ignoringCase ? table->convertLanguageWithCaseInsensitiveFrom(code)
                               : table->convertLanguageFrom(code);
      return kNoErr;
    };
  }
  return system;
}

// Forwarders

namespace {

// Returns a shared pointer of its own, so the object outlives a later change of printer that drops
// the data manager. A null manager gives null instead of being dereferenced.
template <class Object>
std::shared_ptr<Object> fromDataManager(
    const std::shared_ptr<CQOLYPTDataManager>& manager,
    const std::shared_ptr<Object>& (CQOLYPTDataManager::*accessor)() const) {
  return manager ? ((*manager).*accessor)() : nullptr;
}

}  // namespace

// Like the forwarders below, this goes through the virtual dataManager(), so a first call may read
// the PPD and build everything, and a subclass's own source of data managers is respected.
std::shared_ptr<CQOLYPTDriverPreference> CQOLYPTDataManagerSystem::driverPreference() {
  return fromDataManager(dataManager(), &CQOLYPTDataManager::driverPreference);
}

std::shared_ptr<CQOLYPTSupportPrintersList> CQOLYPTDataManagerSystem::supportPrintersList() {
  return fromDataManager(dataManager(), &CQOLYPTDataManager::supportPrintersList);
}

std::shared_ptr<CQOLYPTConvertTable> CQOLYPTDataManagerSystem::convertTable() {
  return fromDataManager(dataManager(), &CQOLYPTDataManager::convertTable);
}

std::shared_ptr<CQOLYPTCommandData> CQOLYPTDataManagerSystem::commandData() {
  return fromDataManager(dataManager(), &CQOLYPTDataManager::commandData);
}

std::shared_ptr<CQOLYPTCommandSpec> CQOLYPTDataManagerSystem::commandSpec() {
  return fromDataManager(dataManager(), &CQOLYPTDataManager::commandSpec);
}

// The PPD object the data manager holds, unlike ppdFileTypeFromPMPrinter, which reads the queue
// again and makes a new one.
std::shared_ptr<CQOLYPTPPDFileType> CQOLYPTDataManagerSystem::ppdFileType() {
  return fromDataManager(dataManager(), &CQOLYPTDataManager::ppdFileType);
}

std::shared_ptr<CQOLYPTMachinePluginType> CQOLYPTDataManagerSystem::machinePluginType() {
  return fromDataManager(dataManager(), &CQOLYPTDataManager::machinePluginType);
}

std::shared_ptr<CQOLYPTJobTemplate> CQOLYPTDataManagerSystem::jobTemplate() {
  return fromDataManager(dataManager(), &CQOLYPTDataManager::jobTemplate);
}

// Made and loaded on first use; a failed load keeps nothing, so the next use tries again.
CQOLYPTZLKSupportFramework* CQOLYPTDataManagerSystem::zLKSupportFramework() {
  if (!mZLKSupportFrameworkP) {
    std::shared_ptr<CQOLYPTZLKSupportFramework> library = CQOLYPTZLKSupportFramework::create();
    if (library && library->loadZLKSupportFramework() == kNoErr) {
      mZLKSupportFrameworkP = std::move(library);
    }
  }
  // The pointer is borrowed. A setPrinterID with another ID drops the wrapper, so fetch it again
  // after such a call rather than keeping it.
  return mZLKSupportFrameworkP.get();
}

// Made on first use; when it cannot be made, the next request tries again.
CQOLYPTDataManagerWrapperBundle* CQOLYPTDataManagerSystem::dataManagerWrapperBundle() {
  if (!mDataManagerWrapperBundleP)
    mDataManagerWrapperBundleP = CQOLYPTDataManagerWrapperBundle::create();
  return mDataManagerWrapperBundleP.get();
}

// Not reset by setPrinterID, so data managers and PPD objects set up for successive printers of
// one conversation are handed the same analyser.
CQOLYPTAttributeAnalyzeManager* CQOLYPTDataManagerSystem::attributeAnalyzeManager() {
  if (!mAttributeAnalyzeManagerP)
    mAttributeAnalyzeManagerP = CQOLYPTAttributeAnalyzeManager::create();
  return mAttributeAnalyzeManagerP.get();
}
