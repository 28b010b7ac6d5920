// The handlers of message 3602.
#include "messages/MenuMessages.h"

#include "driverdata/LocalizeManager.h"
#include "engine/DataManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "os/Trace.h"
#include "paper/PaperSettingsDecisioner.h"
#include "paper/UserMediaCoordinator.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDHierarchizedMenuInfoAttributeManager.h"

namespace {

// The root of every option's tree is its pair with this choice.
constexpr const char* kRootChoice = "0";

}  // namespace

Status CQOLYPTGetHierarchizedMenuInfo::answerMessage() {
  YDMGetHierarchizedMenuInfoBlock* data = block<YDMGetHierarchizedMenuInfoBlock>();
  std::optional<std::string> keyword;
  if (Status status = stringFromField(data->keyword, keyword); status != kNoErr) return status;
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  std::shared_ptr<CQOLYPTPPDHierarchizedMenuInfoAttributeManager> menus;
  for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
           *dataManager, CQOLYPTAttributeSourceOrder::Lookup::HierarchizedMenu)) {
    if ((menus = source->ppdHierarchizedMenuInfoAttributeManager())) break;
  }
  if (!menus) {
    return YULD_REFUSE("refused: neither the PPD nor the machine file has a hierarchized menu");
  }
  const auto& localizeManager = dataManager->localizeManager();
  if (!keyword) return refuseNullField("keyword");
  if (!localizeManager) {
    return YULD_REFUSE("refused: no localize manager for the menu of %s", keyword->c_str());
  }
  const std::string option =
      keywordFromClient(keywordFormOf(kYDMMessageGetHierarchizedMenuInfo, "keyword"), *keyword);
  yuld::Value tree =
      menus->hierarchizedMenuInfoForKeyword(option, kRootChoice, localizeManager.get());
  if (!tree) return YULD_REFUSE("refused: no hierarchized menu for option %s", option.c_str());
  // The automatic media entry goes where the media cannot follow the printer, then the
  // user media coordinator refreshes the custom media menu's user media entries; the menu
  // is handed out whatever either answers.
  if (const auto& decisioner = dataManager->paperSettingsDecisioner()) {
    decisioner->checkMediaAutoMenu(tree);
  }
  if (const auto& coordinator = dataManager->userMediaCoordinator()) {
    coordinator->checkCustomMediaMenu(tree);
  }
  return handOutResults({{&data->menuInfo, tree}});
}

std::vector<void*> CQOLYPTGetHierarchizedMenuInfo::resultFields() const {
  return {&block<YDMGetHierarchizedMenuInfoBlock>()->menuInfo};
}
