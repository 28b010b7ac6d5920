/*
 * Forwards every question to the paper-size engine that the given data manager holds at the time
 * of the call. Nothing is stored here, so one rules object follows the data manager through its
 * set-up. While the manager has no engine, the answers match those of the base class: names come
 * back unchanged, updates report kNoErr and there is no default source.
 */
#include "engine/DataManagerPaperSizeRules.h"

#include "engine/DataManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "paper/PaperSizeDataManager.h"

std::string CQOLYPTPaperSizeDataManagerPaperRules::yuldPaperNameFromOSPapername(
    const CQOLYPTDataManager& dataManager, const std::string& osPaperName) const {
  const auto& engine = dataManager.paperSizeDataManager();
  return engine ? engine->yuldPaperNameFromOSPapername(osPaperName) : osPaperName;
}

std::string CQOLYPTPaperSizeDataManagerPaperRules::osPaperNameFromYULDPaperName(
    const CQOLYPTDataManager& dataManager, const std::string& yuldPaperName) const {
  const auto& engine = dataManager.paperSizeDataManager();
  return engine ? engine->osPaperNameFromYULDPaperName(yuldPaperName) : yuldPaperName;
}

Status CQOLYPTPaperSizeDataManagerPaperRules::setPaperAndPageRectForPageSize(
    CQOLYPTDataManager& dataManager, const std::string& pageSizeName) {
  const auto& engine = dataManager.paperSizeDataManager();
  return engine ? engine->setPaperAndPageRectForPageSize(pageSizeName) : kNoErr;
}

Status CQOLYPTPaperSizeDataManagerPaperRules::updateOutputPaperAndPageRect(
    CQOLYPTDataManager& dataManager, OutputPaperUpdate update) {
  const auto& engine = dataManager.paperSizeDataManager();
  // Nothing is recomputed without an engine, and kNoErr lets the calling loop carry on.
  if (!engine) return kNoErr;
  // Each kind of pass picks exactly one engine method, whose status goes back unchanged. A new
  // enumerator needs its own case, otherwise it ends at the kNoErr below with nothing recomputed.
  switch (update) {
    case OutputPaperUpdate::NoExpansion:
      return engine->updateOutputPaperAndPageRect();
    case OutputPaperUpdate::ExpandOutputPaper:
      return engine->updateOutputPaperAndPageRectForExpandOutputPaper();
    case OutputPaperUpdate::ExpandRatio:
      return engine->updateOutputPaperAndPageRectForExpandRatio();
    case OutputPaperUpdate::ExpandRollPaperSize:
      return engine->updateOutputPaperAndPageRectForExpandRollPaperSize();
  }
  return kNoErr;
}

std::optional<std::string> CQOLYPTPaperSizeDataManagerPaperRules::defaultPaperSource(
    const CQOLYPTDataManager& dataManager) const {
  const auto& engine = dataManager.paperSizeDataManager();
  return engine ? yuld::engine::noneWhenEmpty(engine->defaultPaperSource()) : std::nullopt;
}
