// The whole set-up of a data manager and the steps it runs that make the data-file tables,
// the printer's job template and driver preference, and the output custom papers.
#include <YULDDataManager/YULDDataManager.h>

#include <algorithm>
#include <optional>

#include "driverdata/CommandData.h"
#include "driverdata/CommandSpec.h"
#include "driverdata/ConvertTable.h"
#include "driverdata/DataManagerWrapperBundle.h"
#include "driverdata/DriverPreference.h"
#include "driverdata/OriginalPaperSource.h"
#include "driverdata/PaperSizeTable.h"
#include "driverdata/PrinterInfo.h"
#include "driverdata/SupportPrintersList.h"
#include "engine/DataManager.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "os/PlatformRelease.h"
#include "os/Trace.h"
#include "paper/PaperSettingsDecisioner.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PaperValues.h"
#include "paper/UserMediaCoordinator.h"
#include "platform/CFBundle.h"
#include "platform/JobTemplate.h"
#include "ppd/MachinePluginChoice.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace {

// Value of the expansion purpose at which the output paper is a choice of its own; both output
// paper setters below test for it.
constexpr const char* kExpandToOutputPaper = "2";

constexpr const char* kPrintFrameworkIdentifier = "com.apple.print.framework.PrintCore";
// Looked up by name at run time, so the driver still loads where the framework does not offer it.
constexpr const char* kPaperInfoListFunctionName = "PMPrinterCreatePaperInfoListForMenu";

// Releases from which the driver preference of the dialog and the Opener comes from the
// PPD, and from which the platform offers its paper list.
constexpr double kDriverPreferenceFromPPDRelease = 1038.0;
constexpr double kPaperInfoListRelease = 1138.0;

// Relies on mPDEVersion, so it gives a useful answer only after setupPDEVersion has run.
bool hasOutputCustomPapers(std::int32_t pdeVersion) { return pdeVersion == 2 || pdeVersion == 12; }

bool isDialogOrOpener(std::int32_t clientInfo) {
  return clientInfo == kClientInfoPDE || clientInfo == kClientInfoOpener;
}

// The attribute under every output custom paper choice, so that a rebuild knows the
// choices it added from those that the option's sources gave.
class OutputCustomPaperAttribute final : public CQOLYPTPPDAttribute {};

// A null choice, a choice of another class and a choice without an attribute all give false,
// because dynamic_cast turns a null pointer into null.
bool isOutputCustomPaperChoice(const std::shared_ptr<CQOLYPTPPDChoice>& choice) {
  auto* pluginChoice = dynamic_cast<CQOLYPTMachinePluginChoice*>(choice.get());
  return pluginChoice != nullptr && dynamic_cast<const OutputCustomPaperAttribute*>(
                                        pluginChoice->attribute().get()) != nullptr;
}

// The underscore alone decides. The range rebuild uses this test both to remove and to add names,
// so a standard choice with an underscore in its name would be handled as a custom one.
bool isCustomChoiceName(const std::string& choice) { return choice.find('_') != std::string::npos; }

// The last path component without its extension. A bundle is a folder, so its path may end
// in "/", which names the same folder.
std::string bundleBaseName(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  // For "/p/APlugin02.bundle/" the loop above drops the final slash, the part after the last slash
  // is "APlugin02.bundle", and cutting at the last dot leaves "APlugin02". Only the last extension
  // goes: "a.b.bundle" gives "a.b". A path without a slash is taken whole.
  const std::size_t slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

bool endsWith(const std::string& text, std::string_view suffix) {
  // The length test must come first: with a shorter text the unsigned subtraction would wrap round
  // and compare would throw for a position past the end.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A table that loads from the machine bundle (or another named bundle) under the driver
// base path, put in place only when its load succeeds.
template <class Table, class Load>
Status setupDriverTable(const CQOLYPTPPDFileType* ppdFileType, const char* nameKeyword,
                        std::shared_ptr<Table>& member, Load load) {
  try {
    // The table is filled while only this local owns it. Each early return drops it and leaves the
    // member untouched, so other steps see either no new table or a fully loaded one.
    std::shared_ptr<Table> table = Table::create();
    if (!table || ppdFileType == nullptr) {
      YULD_TRACE_NOTE("the %s table could not be made, or no PPD", nameKeyword);
      return kParamErr;
    }
    // Passed on as an optional, so a PPD that lacks the keyword still reaches the load, which
    // decides what that means for its table.
    const std::optional<std::string> name = ppdFileType->valueStringForKeyword(nameKeyword);
    std::string driverBasePath;
    if (Status status = ppdFileType->driverBasePath(&driverBasePath); status != kNoErr) {
      return status;
    }
    if (Status status = load(*table, name, driverBasePath); status != kNoErr) return status;
    member = std::move(table);
    return kNoErr;
  } catch (...) {
    // Exceptions end here as kParamErr, so a throwing load looks to runSetupSteps like a step that
    // failed by status.
    YULD_CAUGHT("setupDriverTable");
    return kParamErr;
  }
}

}  // namespace

// How a clone of a stocked data manager comes by what a step makes.
enum class CloneTakes {
  Nothing,               // the clone runs the step: the member is the client's own
  Member,                // the clone shares the stocked member
  MemberWithSameInkSet,  // shared while both printers have the same ink set, else made anew
};

// One row of the set-up table. A row is either run or taken over: run serves a whole set-up and
// the clone steps that must make their own member, share serves the clone steps that take the
// stocked one.
struct CQOLYPTDataManager::SetupStep {
  const char* name;  // for the trace
  // The stocked manager is given to a clone's step, none to a whole set-up's.
  Status (*run)(CQOLYPTDataManager& manager, const DataManagerSystemInfo& system,
                const CQOLYPTDataManager* stocked);
  // Read only when there is a stocked manager; a whole set-up runs the step whatever stands here.
  CloneTakes clone;
  // Takes the stocked member; none where the step makes no member of its own.
  void (*share)(CQOLYPTDataManager& manager, const CQOLYPTDataManager& stocked);
  // A computation of values whose loop may not settle, as its trace line names it; none for
  // the other steps. Such a loop leaves consistent values all the same (those of its last
  // pass), which the set-up goes on with, as a set does.
  const char* computation = nullptr;
};

namespace {

using Self = CQOLYPTDataManager;

// The adapters below give member functions of different signatures the one signature of
// SetupStep::run. The member function is a template argument, so each adapter is an ordinary
// function without state and the table can be constexpr.
template <Status (Self::*Step)()>
Status plain(Self& manager, const DataManagerSystemInfo&, const Self*) {
  return (manager.*Step)();
}

template <Status (Self::*Step)(const DataManagerSystemInfo&)>
Status withSystem(Self& manager, const DataManagerSystemInfo& system, const Self*) {
  return (manager.*Step)(system);
}

// A step that may take over what the stocked manager made from the same printer data.
template <Status (Self::*Step)(const Self*)>
Status withStocked(Self& manager, const DataManagerSystemInfo&, const Self* stocked) {
  return (manager.*Step)(stocked);
}

// A step whose object a driver may lack; without it the driver's defaults stand.
template <Status (Self::*Step)()>
Status mayLack(Self& manager, const DataManagerSystemInfo&, const Self*) {
  (manager.*Step)();
  // The step's status is dropped, so a failure leaves its member unset and the set-up goes on.
  // Code that uses such a member has to allow for its absence.
  return kNoErr;
}

// Copies the pointer and not the object, so the clone and the stocked manager refer to the same
// one and a change made through either shows in both.
template <auto Member>
void share(Self& manager, const Self& stocked) {
  manager.*Member = stocked.*Member;
}

}  // namespace

// Walks the table once, from top to bottom. Without a stocked manager each row runs; with one, a
// row is run or taken over as its clone field says. The first real failure ends the walk with its
// status, and the members made up to then stay in place. As examples of the order,
// setupDriverPreference needs the job template, and the paper settings decisioner needs the value
// store.
Status CQOLYPTDataManager::runSetupSteps(const DataManagerSystemInfo& system,
                                         CQOLYPTDataManager* stocked) {
  using T = CloneTakes;
  // The order is binding: each step reads the members of the steps before it.
  static constexpr SetupStep kSteps[] = {
      {"setupPDEVersion", plain<&Self::setupPDEVersion>, T::Nothing, nullptr},
      {"setupDataManagerCommonInfo", plain<&Self::setupDataManagerCommonInfo>, T::Member,
       share<&Self::mDataManagerCommonInfoP>},
      {"setupConnectiveMediaSpecInfoManager", plain<&Self::setupConnectiveMediaSpecInfoManager>,
       T::Member, share<&Self::mConnectiveMediaSpecInfoManagerP>},
      {"setupJobTemplate", withSystem<&Self::setupJobTemplate>, T::Member,
       share<&Self::mJobTemplateP>},
      {"setupDriverPreference", mayLack<&Self::setupDriverPreference>, T::Nothing, nullptr},
      {"setupPMPrinterCreatePaperInfoListForMenu",
       plain<&Self::setupPMPrinterCreatePaperInfoListForMenu>, T::Nothing, nullptr},
      {"setupDataManagerWrapperBundle", plain<&Self::setupDataManagerWrapperBundle>,
       T::MemberWithSameInkSet, share<&Self::mDataManagerWrapperBundleP>},
      {"setupPaperSourceManager", plain<&Self::setupPaperSourceManager>, T::MemberWithSameInkSet,
       share<&Self::mPaperSourceManagerP>},
      {"setupMachinePluginType", plain<&Self::setupMachinePluginType>, T::MemberWithSameInkSet,
       share<&Self::mMachinePluginTypeP>},
      {"setupSystemDataConditionManager", withSystem<&Self::setupSystemDataConditionManager>,
       T::MemberWithSameInkSet, share<&Self::mSystemDataConditionManagerP>},
      // Completes the machine plug-in type, so a shared one is complete already.
      {"setupMachinePluginTypeAddition", plain<&Self::setupMachinePluginTypeAddition>,
       T::MemberWithSameInkSet, nullptr},
      {"setupPPDOptionManager", plain<&Self::setupPPDOptionManager>, T::MemberWithSameInkSet,
       share<&Self::mPPDOptionManagerP>},
      {"setupSupportPrintersList", plain<&Self::setupSupportPrintersList>, T::MemberWithSameInkSet,
       share<&Self::mSupportPrintersListP>},
      {"setupGlobalSetting", plain<&Self::setupGlobalSetting>, T::Nothing, nullptr},
      {"setupDataRangeManager", withStocked<&Self::setupDataRangeManager>, T::Nothing, nullptr},
      {"setupDataValueManager", withSystem<&Self::setupDataValueManager>, T::Nothing, nullptr},
      {"setupPreviousDataValueManager", withSystem<&Self::setupPreviousDataValueManager>,
       T::Nothing, nullptr},
      {"setupPPDChangedLogManager", plain<&Self::setupPPDChangedLogManager>, T::Nothing, nullptr},
      {"setupPPDConstraintLogManager", plain<&Self::setupPPDConstraintLogManager>, T::Nothing,
       nullptr},
      {"setupPrinterInfo", plain<&Self::setupPrinterInfo>, T::Nothing, nullptr},
      {"setupConvertTable", plain<&Self::setupConvertTable>, T::Member,
       share<&Self::mConvertTableP>},
      {"setupCommandData", plain<&Self::setupCommandData>, T::Member, share<&Self::mCommandDataP>},
      {"setupCommandSpec", plain<&Self::setupCommandSpec>, T::Member, share<&Self::mCommandSpecP>},
      {"setupPaperSizeDataManager", withStocked<&Self::setupPaperSizeDataManager>, T::Nothing,
       nullptr},
      {"setupLocalizeManager", plain<&Self::setupLocalizeManager>, T::Nothing, nullptr},
      {"setupPresetDataKeywordManager", plain<&Self::setupPresetDataKeywordManager>, T::Nothing,
       nullptr},
      {"setupPaperSettingsDecisioner", plain<&Self::setupPaperSettingsDecisioner>, T::Nothing,
       nullptr},
      {"setupPaperSizeTable", mayLack<&Self::setupPaperSizeTable>, T::MemberWithSameInkSet,
       share<&Self::mPaperSizeTableP>},
      // Read-only after its load, and from the same machine folder whatever the ink set.
      {"setupOriginalPaperSource", mayLack<&Self::setupOriginalPaperSource>, T::Member,
       share<&Self::mOriginalPaperSourceP>},
      {"initializeDataValuesAndDataRanges", plain<&Self::initializeDataValuesAndDataRanges>,
       T::Nothing, nullptr, "the first computation"},
      {"updateMediaInkSetNumberDefault", plain<&Self::updateMediaInkSetNumberDefault>, T::Nothing,
       nullptr, "the media ink set from the ink selector"},
  };
  // A printer whose current ink set changed since the stocked one was set up has other
  // plug-in attributes, and so another option table. Asked where the first such step stands.
  std::optional<bool> isSameInkSet;
  for (const SetupStep& step : kSteps) {
    // Steps marked Nothing leave this false, so a clone runs them itself just as a whole set-up
    // does.
    bool takes = stocked != nullptr && step.clone == T::Member;
    if (stocked != nullptr && step.clone == T::MemberWithSameInkSet) {
      // Worked out once, at the first row that needs it, and kept for the later ones, so that all
      // of them decide alike. Mixing a shared option table with a newly made plug-in type would
      // join data of two ink sets.
      if (!isSameInkSet) {
        std::string ownInkSet;
        std::string stockedInkSet;
        // A clone whose ink set cannot be read on either side fails here; it does not fall back to
        // sharing or to making anew.
        if (Status status = inkSetNumber(ownInkSet); status != kNoErr) return status;
        if (Status status = stocked->inkSetNumber(stockedInkSet); status != kNoErr) return status;
        // Compared as text, so the two numbers must be written the same way to count as equal.
        isSameInkSet = ownInkSet == stockedInkSet;
      }
      takes = *isSameInkSet;
    }
    if (takes) {
      // A row without a share function is simply skipped here, as its result came along with a
      // member that an earlier row shared.
      if (step.share != nullptr) step.share(*this, *stocked);
      continue;
    }
    // Throws away a note left by an earlier step, for instance one whose failure mayLack hid.
    // Otherwise a later failure would be traced with the wrong cause.
    if (yuld::trace::on(1)) yuld::trace::takeNote();
    const Status status = step.run(*this, system, stocked);
    // Only rows that name a computation, the last two, are let off. The same status from another
    // step goes on to the failure branch and ends the set-up.
    if (status == kYDMErrUpdateDidNotSettle && step.computation != nullptr) {
      if (yuld::trace::on(1)) {
        const std::string unsettled = yuld::trace::takeNote();
        // The distance of the row from the start of the table, plus one, is its place in the
        // trace: setupJobTemplate lies at offset 3 and shows as step 4 of 31.
        yuld::trace::write(1,
                           "set-up step %td of %zu, %s: %s did not settle (%d)%s%s; the set-up "
                           "goes on with the values of its last pass",
                           &step - kSteps + 1, std::size(kSteps), step.name, step.computation,
                           status, unsettled.empty() ? "" : ", unsettled ", unsettled.c_str());
      }
      continue;
    }
    if (status != kNoErr) {
      if (yuld::trace::on(1)) {
        const std::string cause = yuld::trace::takeNote();
        yuld::trace::write(1, "set-up step %td of %zu, %s, failed (%d)%s%s", &step - kSteps + 1,
                           std::size(kSteps), step.name, status, cause.empty() ? "" : ": ",
                           cause.c_str());
      }
      return status;
    }
  }
  return kNoErr;
}

// DataManagerMethod

Status CQOLYPTDataManager::setPPDFileType(std::shared_ptr<CQOLYPTPPDFileType> ppdFileType,
                                          const DataManagerSystemInfo& system) {
  try {
    // Must come before the steps, which work from members such as mPPDFileTypeP and mClientInfo.
    // The pointer is moved away here, so ppdFileType must not be read below this call.
    if (Status status = setupSystemMembers(std::move(ppdFileType), system); status != kNoErr) {
      return status;
    }
    // While this is false, setupOutputPaperDataValue leaves the output paper alone when the page
    // is expanded to the output paper. It is reset before the steps so that they do not start with
    // a request left from an earlier set-up.
    mIsUpdateOutputPaperSizeOnSetPaperSize = false;
    // No stocked manager, so each step runs and nothing is shared.
    return runSetupSteps(system, nullptr);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setPPDFileType");
    return kParamErr;
  }
}

std::shared_ptr<CQOLYPTDataManager> CQOLYPTDataManager::createWithPPDFileType(
    std::shared_ptr<CQOLYPTPPDFileType> ppdFileType, const DataManagerSystemInfo& system) {
  std::shared_ptr<CQOLYPTDataManager> manager = create();
  // The caller learns only that it failed, as null stands for both a manager that could not be
  // made and any failed step. The partly set-up manager is released with the local pointer and is
  // not handed out.
  if (!manager || manager->setPPDFileType(std::move(ppdFileType), system) != kNoErr) {
    return nullptr;
  }
  return manager;
}

// DataManagerSetupMethod

Status CQOLYPTDataManager::setupPDEVersion() {
  // A missing PPD, a missing extension or an unknown ending is no error: mPDEVersion keeps its
  // value and the set-up goes on.
  if (!mPPDFileTypeP) return kNoErr;
  const std::optional<std::string> extension =
      mPPDFileTypeP->valueStringForKeyword(kDialogExtensionKeyword);
  if (!extension) return kNoErr;
  const std::string name = bundleBaseName(*extension);
  // Only the end of the name counts, so "APlugin12" and "BPlugin12" both give 12. The number later
  // decides whether there are output custom papers and which update loops a printer status starts.
  if (endsWith(name, "Plugin01")) {
    mPDEVersion = 1;
  } else if (endsWith(name, "Plugin02")) {
    mPDEVersion = 2;
  } else if (endsWith(name, "Plugin12")) {
    mPDEVersion = 12;
  }
  return kNoErr;
}

Status CQOLYPTDataManager::setupJobTemplate(const DataManagerSystemInfo& system) {
  try {
    std::shared_ptr<CQOLYPTJobTemplate> jobTemplate = CQOLYPTJobTemplate::create();
    // This step is not wrapped in mayLack, so a system without a printer ID ends the whole set-up
    // here.
    if (!jobTemplate || !system.printerID) {
      YULD_TRACE_NOTE("no job template: %s",
                      jobTemplate ? "no printer ID" : "it could not be made");
      return kParamErr;
    }
    // The PPD came with the PPD file object: the engine reads only the template's options.
    if (Status status = jobTemplate->createPMTemplateWithPrinterID(
            *system.printerID, CQOLYPTJobTemplate::RegisteredPPD::kWithout);
        status != kNoErr) {
      return status;
    }
    // Set last, so that setupDriverPreference, which follows in the table, finds either a complete
    // template or none.
    mJobTemplateP = std::move(jobTemplate);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setupJobTemplate");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::setupDriverPreference() {
  try {
    std::shared_ptr<CQOLYPTDriverPreference> preference = CQOLYPTDriverPreference::create();
    // The preference is found through the ID that the job template gives, so this step has to
    // stand after setupJobTemplate.
    if (!preference || !mJobTemplateP) {
      YULD_TRACE_NOTE("no driver preference: %s",
                      preference ? "no job template" : "it could not be made");
      return kParamErr;
    }
    std::string printerPrefID;
    if (Status status = mJobTemplateP->printerPrefID(printerPrefID); status != kNoErr) {
      return status;
    }
    // Stays null unless the client is the dialog or the Opener and the release is recent enough.
    // The load is called either way, and the null source is what tells it that no PPD takes part.
    std::shared_ptr<const CQOLYPTAttributeDataType> source;
    if (isDialogOrOpener(mClientInfo) &&
        yuld::platformRelease() >= kDriverPreferenceFromPPDRelease) {
      source = mPPDFileTypeP;
    }
    if (Status status = preference->loadDriverPreference(printerPrefID, source); status != kNoErr) {
      return status;
    }
    mDriverPreferenceP = std::move(preference);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setupDriverPreference");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::setupPMPrinterCreatePaperInfoListForMenu() {
  try {
    // Needs the version found by setupPDEVersion. For other versions and older releases the
    // function pointer keeps its value and the step still succeeds.
    if (!hasOutputCustomPapers(mPDEVersion) || yuld::platformRelease() < kPaperInfoListRelease) {
      return kNoErr;
    }
    std::shared_ptr<CQOLYPTCFBundle> framework =
        CQOLYPTCFBundle::createWithIdentifier(kPrintFrameworkIdentifier);
    if (!framework || framework->cfBundleRef() == nullptr) return kNoErr;
    // The cast checks nothing: the pointer type must match the real signature of the framework's
    // function, or a call through it is undefined behaviour.
    mPMPrinterCreatePaperInfoListForMenuP = reinterpret_cast<PMPrinterCreatePaperInfoListForMenu>(
        framework->functionPointerForName(kPaperInfoListFunctionName));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setupPMPrinterCreatePaperInfoListForMenu");
    return kNoErr;  // the platform's list is optional
  }
}

Status CQOLYPTDataManager::setupDataManagerWrapperBundle() {
  std::shared_ptr<CQOLYPTDataManagerWrapperBundle> bundle =
      CQOLYPTDataManagerWrapperBundle::create();
  if (!bundle) {
    YULD_TRACE_NOTE("the wrapper bundle could not be made");
    return kParamErr;
  }
  mDataManagerWrapperBundleP = std::move(bundle);
  return kNoErr;
}

Status CQOLYPTDataManager::setupSupportPrintersList() {
  try {
    std::shared_ptr<CQOLYPTSupportPrintersList> list = CQOLYPTSupportPrintersList::create();
    // Goes the way of setupDriverTable, with the device ID as a further input. Everything that the
    // load needs is gathered first, so a PPD that cannot give the device ID or the base path ends
    // the step before any file is read.
    if (!list || !mPPDFileTypeP) {
      YULD_TRACE_NOTE("no support printer list: %s", list ? "no PPD" : "it could not be made");
      return kParamErr;
    }
    const std::optional<std::string> bundleName =
        mPPDFileTypeP->valueStringForKeyword(kSupportPrintersBundleNameKeyword);
    std::string deviceID;
    if (Status status = mPPDFileTypeP->deviceID(&deviceID); status != kNoErr) return status;
    std::string driverBasePath;
    if (Status status = mPPDFileTypeP->driverBasePath(&driverBasePath); status != kNoErr) {
      return status;
    }
    if (Status status = list->loadSupportPrintersList(deviceID, driverBasePath, bundleName);
        status != kNoErr) {
      return status;
    }
    mSupportPrintersListP = std::move(list);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setupSupportPrintersList");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::setupPrinterInfo() {
  // Has to run before setupPaperSizeTable, whose table reads this printer information through the
  // data manager. Clones load their own copy, as the row is marked Nothing.
  return setupDriverTable(mPPDFileTypeP.get(), kMachineBundleNameKeyword, mPrinterInfoP,
                          [](CQOLYPTPrinterInfo& table, const auto& name, const auto& path) {
                            return table.loadPrinterInfo(name, path);
                          });
}

Status CQOLYPTDataManager::setupConvertTable() {
  return setupDriverTable(mPPDFileTypeP.get(), kMachineBundleNameKeyword, mConvertTableP,
                          [](CQOLYPTConvertTable& table, const auto& name, const auto& path) {
                            return table.loadConvertTable(name, path);
                          });
}

Status CQOLYPTDataManager::setupCommandData() {
  // The bundle is named by the command module keyword here, not by the machine bundle keyword that
  // the neighbouring tables use, so changing one keyword's value does not move the other tables.
  return setupDriverTable(mPPDFileTypeP.get(), kCommandModuleNameKeyword, mCommandDataP,
                          [](CQOLYPTCommandData& table, const auto& name, const auto& path) {
                            return table.loadCommandData(name, path);
                          });
}

Status CQOLYPTDataManager::setupCommandSpec() {
  return setupDriverTable(mPPDFileTypeP.get(), kMachineBundleNameKeyword, mCommandSpecP,
                          [](CQOLYPTCommandSpec& table, const auto& name, const auto& path) {
                            return table.loadCommandSpec(name, path);
                          });
}

Status CQOLYPTDataManager::setupPaperSettingsDecisioner() {
  const yuld::Setting* values = mDataValueManagerP ? mDataValueManagerP->allDatas() : nullptr;
  // The auto media keyword in the value store decides whether there is a decisioner at all, which
  // is why setupDataValueManager must have run. Its absence is normal and reported as success; the
  // member then stays null and a printer status passes it by.
  if (values == nullptr || values->find(kAutoMediaKeyword) == values->end()) return kNoErr;
  std::shared_ptr<CQOLYPTPaperSettingsDecisioner> decisioner =
      CQOLYPTPaperSettingsDecisioner::create();
  if (!decisioner) {
    YULD_TRACE_NOTE("the paper settings decisioner could not be made");
    return kParamErr;
  }
  // The decisioner is given this very manager, so each clone makes its own; a shared one would
  // have been set up with the stocked manager.
  if (Status status = decisioner->setupPaperSettingsDecisioner(this); status != kNoErr) {
    return status;
  }
  mPaperSettingsDecisionerP = std::move(decisioner);
  return kNoErr;
}

Status CQOLYPTDataManager::setupPaperSizeTable() {
  // The table reads the printer information through this data manager while it loads.
  return setupDriverTable(mPPDFileTypeP.get(), kMachineBundleNameKeyword, mPaperSizeTableP,
                          [this](CQOLYPTPaperSizeTable& table, const auto& name, const auto& path) {
                            // The table has to know the data manager before it loads; if this
                            // fails, the load is not tried and the local table is dropped.
                            if (Status status = table.setupDataWithDataManager(this);
                                status != kNoErr) {
                              return status;
                            }
                            return table.loadPaperSizeTable(name, path);
                          });
}

Status CQOLYPTDataManager::setupOriginalPaperSource() {
  // Run through mayLack, so a driver without this data keeps mOriginalPaperSourceP null and the
  // set-up continues.
  return setupDriverTable(
      mPPDFileTypeP.get(), kMachineBundleNameKeyword, mOriginalPaperSourceP,
      [](CQOLYPTOriginalPaperSource& table, const auto& name, const auto& path) {
        return table.loadOriginalPaperSource(name, path);
      });
}

Status CQOLYPTDataManager::setupUserMediaCoordinator() {
  try {
    std::shared_ptr<CQOLYPTPPDOption> option =
        mPPDOptionManagerP ? mPPDOptionManagerP->ppdOptionForKeyword(kUserMediaKeyword) : nullptr;
    // Success without a coordinator: the printer offers no user media. Callers have to test
    // mUserMediaCoordinator after a kNoErr.
    if (!option) return kNoErr;
    std::shared_ptr<CQOLYPTUserMediaCoordinator> coordinator =
        CQOLYPTUserMediaCoordinator::create();
    if (!coordinator) {
      YULD_TRACE_NOTE("the user media coordinator could not be made");
      return kParamErr;
    }
    if (Status status = coordinator->setupUserMediaCoordinator(this, option->humanReadableTitle());
        status != kNoErr) {
      return status;
    }
    // Assigned only after its set-up worked, so that the next printer status tries again after a
    // failure.
    mUserMediaCoordinator = std::move(coordinator);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setupUserMediaCoordinator");
    return kParamErr;
  }
}

// DataManagerSetupMethod (output custom papers)

Status CQOLYPTDataManager::setupOutputCustomPapers(CQOLYPTPPDOptionManager& optionManager) {
  try {
    std::shared_ptr<CQOLYPTPPDOption> option =
        optionManager.ppdOptionForKeyword(kOutputPaperInfoKeyword);
    // A PPD without the output paper option has nothing to rebuild, which is not an error.
    if (!option) return kNoErr;
    // A copy: the removal changes the option's list.
    const CQOLYPTPPDOption::Choices choices = option->choices();
    for (auto choice = choices.rbegin(); choice != choices.rend(); ++choice) {
      // Only choices that carry the marker attribute are removed, so those from the option's own
      // sources survive. Removing before adding also keeps repeated rebuilds from piling up
      // duplicates.
      if (isOutputCustomPaperChoice(*choice)) option->removePPDChoice(*choice);
    }
    yuld::Value customPapers;
    // The earlier custom choices are gone by now, so a failure or a value that is no dictionary
    // leaves the option with the choices of its own sources.
    if (Status status = customPaperInfoDictionary(customPapers); status != kNoErr) return status;
    const yuld::Dictionary* papers = customPapers.asDictionary();
    if (papers == nullptr) return kNoErr;
    std::vector<std::string> paperIDs = papers->keys();
    // The position in this list becomes the paper's number, so sorting makes the numbering
    // independent of the order in which the dictionary gives its keys. Keys "b" and "a" sort to
    // "a", "b": "a" gets customPaperID(0) and "b" customPaperID(1). A new key that sorts first
    // moves the others up by one.
    std::sort(paperIDs.begin(), paperIDs.end());
    for (std::size_t index = 0; index < paperIDs.size(); ++index) {
      const yuld::Value paper = papers->get(paperIDs[index]);
      const yuld::Dictionary* fields = paper.asDictionary();
      std::string name;
      // An entry that is no dictionary keeps an empty name but still takes its place in the
      // numbering.
      if (fields != nullptr) name = fields->get("name").stringOr();
      std::shared_ptr<OutputCustomPaperAttribute> attribute =
          CQOLYPTPPDAttribute::create<OutputCustomPaperAttribute>(
              std::string(), yuld::outputCustomPaperInfo(yuld::customPaperID(index), paper),
              std::move(name), std::string(), mAttributeAnalyzeManagerP.get());
      // A paper whose attribute cannot be made is left out, but the index moves on, so the papers
      // after it keep their numbers.
      if (!attribute) continue;
      std::shared_ptr<CQOLYPTMachinePluginChoice> choice =
          CQOLYPTMachinePluginChoice::createWithAttribute(std::move(attribute));
      if (choice) option->addPPDChoice(choice);  // its status tells nothing more
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setupOutputCustomPapers");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::setupOutputCustomPapersDataRangeManager(
    CQOLYPTDataRangeManager& dataRangeManager) {
  try {
    // Brings the range into line with the option's choices, so it belongs after
    // setupOutputCustomPapers. With the range A4, x_1, x_2 and the option choices A4, x_3, the
    // first loop leaves A4 and the second adds x_3. The range comes from the manager passed in,
    // the option from this data manager's member.
    std::shared_ptr<CQOLYPTDataRange> range =
        dataRangeManager.dataRangeForKeyword(kOutputPaperInfoKeyword);
    if (!range) return kNoErr;
    if (const std::vector<std::string>* available = range->allDataRange()) {
      // A copy, because removeFromAllDataRange changes the list that is being walked.
      const std::vector<std::string> listed = *available;
      for (auto choice = listed.rbegin(); choice != listed.rend(); ++choice) {
        if (!isCustomChoiceName(*choice)) continue;
        if (Status status = range->removeFromAllDataRange(*choice); status != kNoErr) {
          return status;
        }
      }
    }
    std::shared_ptr<CQOLYPTPPDOption> option =
        mPPDOptionManagerP ? mPPDOptionManagerP->ppdOptionForKeyword(kOutputPaperInfoKeyword)
                           : nullptr;
    // Without the option the range ends up with its standard choices only, as the custom ones have
    // just been removed.
    if (!option) return kNoErr;
    for (const std::shared_ptr<CQOLYPTPPDChoice>& choice : option->choices()) {
      const std::string name = choice->choice();
      // Standard choices were not removed above, so adding them here would enter them a second
      // time.
      if (!isCustomChoiceName(name)) continue;
      if (Status status = range->addToAllDataRange(name); status != kNoErr) return status;
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setupOutputCustomPapersDataRangeManager");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::setupOutputPaperDataValue(const std::string& outputPaper) {
  try {
    if (!mDataValueManagerP) {
      return YULD_REFUSE("refused: no value store for output paper %s", outputPaper.c_str());
    }
    const std::optional<std::string> expandPage = dataValueForKeyword(kExpandPageKeyword);
    // Tells whether the value can be stored without recomputing the paper rectangles. Expansion
    // "0" stores alone, and so does "1" with purpose "1"; "1" with purpose "2" does not. Without
    // any expansion value the result is also false, and the flag below decides.
    const bool storesAlone =
        expandPage &&
        (*expandPage == "0" || dataValueForKeyword(kExpandPurposeKeyword) != kExpandToOutputPaper);
    if (storesAlone) {
      mDataValueManagerP->setDataValue(outputPaper, kOutputPaperInfoKeyword);
      // Storing alone settles a pending request as well, so the flag does not carry over to a
      // later call.
      mIsUpdateOutputPaperSizeOnSetPaperSize = false;
      return kNoErr;
    }
    // Nobody asked for the output paper to follow, so the current one stays and the call still
    // reports success.
    if (!mIsUpdateOutputPaperSizeOnSetPaperSize) return kNoErr;
    // The value goes in before the engine recomputes, so that the rectangles are worked out with
    // the new paper already in the store.
    mDataValueManagerP->setDataValue(outputPaper, kOutputPaperInfoKeyword);
    if (!mPaperSizeDataManagerP) {
      return YULD_REFUSE("refused: no paper size engine for output paper %s", outputPaper.c_str());
    }
    if (Status status = mPaperSizeDataManagerP->updateOutputPaperAndPageRectForExpandOutputPaper();
        status != kNoErr) {
      return status;
    }
    // Cleared only after the recomputation has succeeded; after a failure the flag stays raised
    // and the next call goes through the same steps again.
    mIsUpdateOutputPaperSizeOnSetPaperSize = false;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setupOutputPaperDataValue");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::setupOutputPaperDataValueWithBeforeOutputPaper(
    const std::optional<std::string>& beforeOutputPaper, const std::string& paperName,
    const std::string& paperSize) {
  try {
    // The earlier output paper matters only while the page is expanded ("1") to a chosen output
    // paper ("2"). In other cases, or with no earlier paper, nothing is changed.
    if (!beforeOutputPaper || dataValueForKeyword(kExpandPageKeyword) != "1" ||
        dataValueForKeyword(kExpandPurposeKeyword) != kExpandToOutputPaper) {
      return kNoErr;
    }
    std::shared_ptr<CQOLYPTDataRange> range = nsDataRangeForKeyword(kOutputPaperInfoKeyword);
    if (!range) return kNoErr;
    if (!mDataValueManagerP) return YULD_REFUSE("refused: no value store");
    // The two branches differ in their test and in their substitute: a custom size asks whether
    // the earlier paper is available and looks for a choice by name, a standard size asks whether
    // it can be set and falls back on the page size.
    if (paperSize == kCustomChoice) {
      // A custom size keeps the output paper while it is merely available.
      if (range->isAvailableDataValue(*beforeOutputPaper)) return kNoErr;
      std::shared_ptr<CQOLYPTPPDOption> option =
          mPPDOptionManagerP ? mPPDOptionManagerP->ppdOptionForKeyword(kOutputPaperInfoKeyword)
                             : nullptr;
      if (!option) return kNoErr;
      const CQOLYPTPPDOption::Choices& choices = option->choices();
      // The paper name is matched with the text shown to the user, while the value stored below is
      // the choice's own name. The two may differ, so paperName itself must not be stored.
      auto named = std::find_if(choices.begin(), choices.end(), [&](const auto& choice) {
        return choice->humanReadableText() == paperName;
      });
      // No choice bears that name, so the output paper and its rectangles stay as they are.
      if (named == choices.end()) return kNoErr;
      mDataValueManagerP->setDataValue((*named)->choice(), kOutputPaperInfoKeyword);
    } else {
      if (range->isCanSetDataValue(*beforeOutputPaper)) return kNoErr;
      // The output paper falls back on the current page size: if the earlier "A3" can no longer be
      // set and the size is now "A4", the output paper becomes "A4".
      mDataValueManagerP->setDataValue(mDataValueManagerP->dataValueForKeyword(kSizeKeyword),
                                       kOutputPaperInfoKeyword);
    }
    if (!mPaperSizeDataManagerP) return YULD_REFUSE("refused: no paper size engine");
    // Reached only when one of the branches has stored another output paper, so the rectangles
    // must be worked out again to match it.
    return mPaperSizeDataManagerP->updateOutputPaperAndPageRectForExpandOutputPaper();
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setupOutputPaperDataValueWithBeforeOutputPaper");
    return kParamErr;
  }
}
