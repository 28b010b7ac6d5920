// The context of one client conversation: what the client said about itself (printer
// ID, client kind, ink set, language code), the long-lived objects of the conversation,
// and the dispatch of every numbered message to a handler made for that message.
#pragma once

#include <YULDDataManager/YULDDataManager.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Vocabulary.h"
#include "interface/CallScope.h"
#include "interface/ObjectLifecycle.h"
#include "os/PrintManager.h"
#include "os/Status.h"
#include "os/Trace.h"

class CQOLYPTAttributeAnalyzeManager;
class CQOLYPTCommandData;
class CQOLYPTCommandSpec;
class CQOLYPTConvertTable;
class CQOLYPTDataManager;
class CQOLYPTDataManagerWrapperBundle;
class CQOLYPTDriverPreference;
class CQOLYPTJobTemplate;
class CQOLYPTMachinePluginType;
class CQOLYPTPPDFileType;
class CQOLYPTSupportPrintersList;
class CQOLYPTZLKSupportFramework;
struct DataManagerSystemInfo;
struct PPDSourceSystemInfo;

class CQOLYPTDataManagerSystem : public std::enable_shared_from_this<CQOLYPTDataManagerSystem> {
 public:
  // InitializeCleanupMethod
  // A new system of class System, set up, or null.
  template <class System>
  static std::shared_ptr<System> create() {
    return yuld::createObject<System>();
  }
  virtual ~CQOLYPTDataManagerSystem() = default;
  // Every field none, the client kind 0.
  virtual Status initializeClass();
  // Releases every owned object; runs from the release of the last reference.
  virtual Status cleanUpClass();

  // EventHandlerMethod
  // message is the whole word (bit 31 included). A number outside the table: -50.
  virtual Status onDataManagerMessage(std::uint32_t message, void* data, void* param);
  // The per-message method of every row: runs the message on a new handler of class
  // Handler, which lives until the exported call ends; isReleaseData picks its release
  // form.
  template <class Handler>
  Status runMessageHandler(void* data, void* param, bool isReleaseData);

  // AccessorMethod
  // A printer ID other than the one stored drops the data manager, the connection
  // library wrapper and the resource bundle object; the attribute analyser stays.
  Status setPrinterID(std::optional<std::string> printerID);
  const std::optional<std::string>& printerID() const { return mPrinterIDP; }
  std::int32_t clientInfo() const { return mClientInfo; }
  Status setClientInfo(std::int32_t clientInfo);
  const std::optional<std::string>& inkSet() const { return mInkSetP; }
  Status setInkSet(std::optional<std::string> inkSet);
  const std::optional<std::string>& specifyLanguageCode() const { return mSpecifyLanguageCodeP; }
  Status setSpecifyLanguageCode(std::optional<std::string> languageCode);
  Status setDataManager(std::shared_ptr<CQOLYPTDataManager> dataManager);
  // The data manager installed or built before; else one built now and kept
  // (obtainDataManager). On failure none is kept, so that the next call tries again, and the
  // answer is -50 whatever step failed: a client without a data manager meets one code.
  Status requireDataManager(std::shared_ptr<CQOLYPTDataManager>& dataManager);
  // The same, none on failure.
  virtual std::shared_ptr<CQOLYPTDataManager> dataManager();
  // A new PPD file object for the printer ID: the PPD data registered with the queue, else
  // (only when the queue has none) the driver's compressed support PPD; none on failure.
  std::shared_ptr<CQOLYPTPPDFileType> ppdFileTypeFromPMPrinter();
  Status ppdFileTypeFromPMPrinter(std::shared_ptr<CQOLYPTPPDFileType>& ppdFileType);
  // What a data manager and a PPD file object read of this system when they are set up.
  DataManagerSystemInfo dataManagerSystemInfo();
  PPDSourceSystemInfo ppdSourceSystemInfo();
  // The data manager's objects of the same names (building the data manager on first
  // use); none without a data manager.
  std::shared_ptr<CQOLYPTDriverPreference> driverPreference();
  std::shared_ptr<CQOLYPTSupportPrintersList> supportPrintersList();
  std::shared_ptr<CQOLYPTConvertTable> convertTable();
  std::shared_ptr<CQOLYPTCommandData> commandData();
  std::shared_ptr<CQOLYPTCommandSpec> commandSpec();
  std::shared_ptr<CQOLYPTPPDFileType> ppdFileType();
  std::shared_ptr<CQOLYPTMachinePluginType> machinePluginType();
  std::shared_ptr<CQOLYPTJobTemplate> jobTemplate();
  // The owned objects, made on first use, or none.
  CQOLYPTZLKSupportFramework* zLKSupportFramework();
  CQOLYPTDataManagerWrapperBundle* dataManagerWrapperBundle();
  CQOLYPTAttributeAnalyzeManager* attributeAnalyzeManager();
  // What the conversation has asked the scheduler about its printer, current while its
  // messages run and while its data manager is built; a new printer ID starts afresh.
  yuld::pm::QueueMemo* queueMemo() const { return mQueueMemoP.get(); }

 protected:
  // The data manager held; else one built from the print queue's PPD and kept. On failure
  // the code of the failing step. A subclass that finds its data manager elsewhere overrides
  // this one.
  virtual Status obtainDataManager(std::shared_ptr<CQOLYPTDataManager>& dataManager);
  // The data manager held now, none before it is built; builds nothing.
  const std::shared_ptr<CQOLYPTDataManager>& heldDataManager() const { return mDataManagerP; }

 private:
  std::shared_ptr<CQOLYPTDataManager> mDataManagerP;
  std::shared_ptr<CQOLYPTZLKSupportFramework> mZLKSupportFrameworkP;
  std::shared_ptr<CQOLYPTDataManagerWrapperBundle> mDataManagerWrapperBundleP;
  std::shared_ptr<CQOLYPTAttributeAnalyzeManager> mAttributeAnalyzeManagerP;
  std::optional<std::string> mPrinterIDP;
  std::optional<std::string> mInkSetP;
  std::int32_t mClientInfo = kClientInfoNone;
  std::optional<std::string> mSpecifyLanguageCodeP;
  std::shared_ptr<yuld::pm::QueueMemo> mQueueMemoP;
};

// Splits a message word into its number and its release flag.
inline constexpr std::uint32_t messageNumber(std::uint32_t message) {
  return message & ~kReleaseDataBit;
}
inline constexpr bool isReleaseMessage(std::uint32_t message) {
  return (message & kReleaseDataBit) != 0;
}

#include "interface/DataManagerMessageHandler.h"

template <class Handler>
Status CQOLYPTDataManagerSystem::runMessageHandler(void* data, void* param, bool isReleaseData) {
  std::shared_ptr<Handler> handler =
      CQOLYPTDataManagerMessageHandler::create<Handler>(shared_from_this(), data, param);
  if (!handler) return YULD_REFUSE("refused: the message's handler could not be made");
  yuld::CallScope::keep(handler);
  return isReleaseData ? handler->onReleaseDataOperation() : handler->onOperation();
}
