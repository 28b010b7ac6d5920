// Defaults that come from elsewhere than the PPD: companion options that carry only a
// default, the driver preference and the machine plug-in; and the media ink-set number.

#include "driverdata/DriverPreference.h"
#include "driverdata/NumberText.h"
#include "engine/DataManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace {

constexpr const char* kNewUIJType = "NewUI_J";
// The media number for which updateMediaDefaultChoice sets the automatic option to 1, unless an
// earlier condition there holds it at 0.
constexpr int kAutoMediaDefaultMedia = 202;

// A missing option, or one without a default, never equals the given choice. A condition built on
// this therefore does not hold for options the table lacks.
bool hasDefault(const std::shared_ptr<CQOLYPTPPDOption>& option, const char* choice) {
  return option && option->defaultChoice() == choice;
}

// The target takes the source's default, when both exist and the source has one.
Status copyDefaultChoice(CQOLYPTPPDOptionManager& optionManager, const char* source,
                         const std::shared_ptr<CQOLYPTPPDOption>& target) {
  std::shared_ptr<CQOLYPTPPDOption> from = optionManager.ppdOptionForKeyword(source);
  // A missing source or target is no failure: kNoErr lets the remaining rules run.
  if (!from || !target) return kNoErr;
  std::optional<std::string> choice = from->defaultChoice();
  // If the source carries no default, the target keeps the one it has.
  if (choice) target->updateDefaultChoice(choice);  // its status tells nothing more
  return kNoErr;
}

}  // namespace

// UpdateValueMethod: default-choice rules

Status CQOLYPTDataManager::updateDefaultChoice(CQOLYPTPPDOptionManager& optionManager) {
  // The rules run in the listed order and the first failing one ends the chain. Absent options
  // count as success, so in practice a rule stops the chain only through an exception, which it
  // turns into kParamErr.
  for (Status (CQOLYPTDataManager::*rule)(CQOLYPTPPDOptionManager&) :
       {&CQOLYPTDataManager::updateHDDOptionDefaultChoice,
        &CQOLYPTDataManager::updateMediaDefaultChoice,
        &CQOLYPTDataManager::updateAutoCutDefaultChoice,
        &CQOLYPTDataManager::updateNotificationDefaultChoice,
        &CQOLYPTDataManager::updatePauseDefaultChoice}) {
    if (Status status = (this->*rule)(optionManager); status != kNoErr) return status;
  }
  return kNoErr;
}

Status CQOLYPTDataManager::updateHDDOptionDefaultChoice(CQOLYPTPPDOptionManager& optionManager) {
  try {
    std::shared_ptr<CQOLYPTPPDOption> option = optionManager.ppdOptionForKeyword(kHDDOptionKeyword);
    if (!option) return kNoErr;
    // This value stands when there is no driver preference, or when the state it delivers is not a
    // number. A numeric state replaces it, so a state of 0 is written as the text for 0.
    std::string choice = "1";
    if (mDriverPreferenceP) {
      yuld::Value state;
      mDriverPreferenceP->HDDOptionUnitState(state);  // only a delivered state counts
      if (const yuld::Number* number = state.asNumber()) {
        choice = yuld::engine::decimalText(number->integerValue());
      }
    }
    option->updateDefaultChoice(choice);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateHDDOptionDefaultChoice");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateMediaDefaultChoice(CQOLYPTPPDOptionManager& optionManager) {
  try {
    std::shared_ptr<CQOLYPTPPDOption> defaultMedia =
        optionManager.ppdOptionForKeyword(kDefaultMediaKeyword);
    std::optional<std::string> media = defaultMedia ? defaultMedia->defaultChoice() : std::nullopt;
    // Without a default to hand over, neither the media option nor the automatic option is
    // touched.
    if (!media) return kNoErr;
    std::shared_ptr<CQOLYPTPPDOption> mediaOption =
        optionManager.ppdOptionForKeyword(kMediaKeyword);
    if (!mediaOption) return kNoErr;
    std::shared_ptr<CQOLYPTPPDOption> autoMedia =
        optionManager.ppdOptionForKeyword(kAutoMediaKeyword);
    std::shared_ptr<CQOLYPTPPDOption> bidirectional =
        optionManager.ppdOptionForKeyword(kBidirectionalKeyword);
    std::shared_ptr<CQOLYPTPPDOption> statusApply =
        optionManager.ppdOptionForKeyword(kPrinterStatusApplyKeyword);
    std::shared_ptr<CQOLYPTPPDOption> driverPrint =
        optionManager.ppdOptionForKeyword(kDriverPrintKeyword);
    // Without the machine plug-in this stays empty, which differs from kNewUIJType, so the status
    // and driver-print conditions below have no effect.
    std::optional<std::string> uiType =
        mMachinePluginTypeP ? mMachinePluginTypeP->valueStringForKeyword(kUITypeKeyword)
                            : std::nullopt;
    // The media default is written before the test for the automatic option, so a table without
    // that option still gets it.
    mediaOption->updateDefaultChoice(media);
    if (!autoMedia) return kNoErr;
    std::string automatic = "0";
    // The order of the branches is the priority. With media 202, a bidirectional default of 0
    // gives 0. Otherwise, for the NewUI_J type, a status-apply default of 0 or a driver-print
    // default of 1 also gives 0. Only when neither branch applies does 202 give 1, and any other
    // media number leaves 0.
    if (hasDefault(bidirectional, "0")) {
      automatic = "0";
    } else if (uiType == kNewUIJType &&
               (hasDefault(statusApply, "0") || hasDefault(driverPrint, "1"))) {
      automatic = "0";
    } else if (yuld::leadingInteger(*media) == kAutoMediaDefaultMedia) {
      automatic = "1";
    }
    autoMedia->updateDefaultChoice(automatic);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateMediaDefaultChoice");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateAutoCutDefaultChoice(CQOLYPTPPDOptionManager& optionManager) {
  try {
    std::shared_ptr<CQOLYPTPPDOption> target = optionManager.ppdOptionForKeyword(kAutoCutKeyword);
    // The label option is only a substitute. When both options exist, the first alone receives the
    // default.
    if (!target) target = optionManager.ppdOptionForKeyword(kLabelAutoCutKeyword);
    return copyDefaultChoice(optionManager, kDefaultAutoCutKeyword, target);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateAutoCutDefaultChoice");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateNotificationDefaultChoice(CQOLYPTPPDOptionManager& optionManager) {
  try {
    // Without the label option the target is null and the copy does nothing, still reporting
    // success.
    return copyDefaultChoice(optionManager, kDefaultNotificationKeyword,
                             optionManager.ppdOptionForKeyword(kLabelNotificationKeyword));
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateNotificationDefaultChoice");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updatePauseDefaultChoice(CQOLYPTPPDOptionManager& optionManager) {
  try {
    // Works as the notification rule does: the companion option lends its default and is itself
    // left unchanged.
    return copyDefaultChoice(optionManager, kDefaultPauseKeyword,
                             optionManager.ppdOptionForKeyword(kLabelPauseKeyword));
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updatePauseDefaultChoice");
    return kParamErr;
  }
}

// A failing set passes its code on: a data manager left unsettled here must not look set.
Status CQOLYPTDataManager::updateMediaInkSetNumberDefault() {
  try {
    // No preference object, or an ink selector that cannot be read, leaves the current value alone
    // and counts as success.
    if (!mDriverPreferenceP) return kNoErr;
    std::string selector;
    if (mDriverPreferenceP->currentInkSelector(selector) != kNoErr) return kNoErr;
    // An equal value is not set again. If no value is stored the comparison is false, so the
    // selector is set.
    if (dataValueForKeyword(kMediaInkSelectorKeyword) == selector) return kNoErr;
    return setDataValue(selector, kMediaInkSelectorKeyword);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateMediaInkSetNumberDefault");
    return kParamErr;
  }
}
