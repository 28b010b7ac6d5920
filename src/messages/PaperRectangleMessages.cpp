// The handlers of messages 3800, 3801 and 3802.
#include "messages/PaperRectangleMessages.h"

#include <cmath>

#include "engine/DataManager.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/PaperUnits.h"
#include "os/Trace.h"
#include "paper/PaperSizeDataManager.h"
#include "ppd/PPDPageSize.h"
#include "ppd/PaperSizeStandardization.h"

// The fixed frame of these messages: the base step, the resolutions, the name and the engine are
// settled in that order, and only then does the virtual answerPaperRect run. An override can
// therefore rely on positive, finite resolutions. Its exceptions end here too, as kParamErr.
template <class Block, std::uint32_t Message>
Status CQOLYPTPaperRectMessageHandler<Block, Message>::onOperation() {
  try {
    if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
      return status;
    }
    const Block* data = paperRectBlock();
    // A resolution that is not a positive number gives no device units at all.
    if (!yuld::isUsableResolution(data->horizontalResolution) ||
        !yuld::isUsableResolution(data->verticalResolution)) {
      return YULD_REFUSE("refused: resolution %g x %g is not a positive number",
                         data->horizontalResolution, data->verticalResolution);
    }
    std::optional<std::string> pageSizeName;
    if (Status status = this->stringFromField(data->pageSizeName, pageSizeName); status != kNoErr) {
      return status;
    }
    // The form is looked up by the template's own message number, so each instantiation translates
    // the name by the rule of its message. A new message needs an entry that fits this field name.
    pageSizeName = keywordFromClient(keywordFormOf(Message, "pageSizeName"), pageSizeName);
    std::shared_ptr<CQOLYPTDataManager> dataManager = this->system()->dataManager();
    if (!dataManager) return kParamErr;
    if (!dataManager->paperSizeDataManager()) return YULD_REFUSE("refused: no paper size engine");
    // A borrowed reference: the local dataManager pointer holds the manager for the whole
    // answerPaperRect call, so an override must not keep the engine beyond it.
    CQOLYPTPaperSizeDataManager& engine = *dataManager->paperSizeDataManager();
    return answerPaperRect(engine, pageSizeName);
  } catch (...) {
    YULD_CAUGHT("onOperation");
    return kParamErr;
  }
}

// Brings both block rectangles into points for the engine. With 600 dots per inch, a right side of
// 5100 becomes 5100 * 72 / 600 = 612 points. The division relies on onOperation having refused a
// resolution of 0. Both outs are written together or not at all.
template <class Block, std::uint32_t Message>
Status CQOLYPTPaperRectMessageHandler<Block, Message>::pointRects(PMRect& pageRect,
                                                                  PMRect& paperRect) const {
  const Block* data = paperRectBlock();
  const yuld::DeviceResolution resolution{data->horizontalResolution, data->verticalResolution};
  const PMRect page = yuld::pointRect(yuld::pmRect(data->pageRect), resolution);
  const PMRect paper = yuld::pointRect(yuld::pmRect(data->paperRect), resolution);
  // A tiny positive resolution passes the earlier check but can still push a quotient to infinity,
  // and the client's own coordinates may be NaN; neither may reach the engine.
  if (!yuld::isFiniteRect(page) || !yuld::isFiniteRect(paper)) {
    return YULD_REFUSE("refused: pageRect or paperRect is no finite number at this resolution");
  }
  pageRect = page;
  paperRect = paper;
  return kNoErr;
}

// Answers from the named page size or, without a name, from the engine's current paper. A name the
// engine does not know is refused and does not fall back to the current paper. The stored
// rectangles are in points, so a 612 point width at 300 dots per inch goes out as 612 * 300 / 72 =
// 2550.
Status CQOLYPTGetPaperSizeInfo::answerPaperRect(CQOLYPTPaperSizeDataManager& engine,
                                                const std::optional<std::string>& pageSizeName) {
  const CQOLYPTPaperSizeStandardization* paperSize = engine.paperSize();
  if (pageSizeName) {
    std::shared_ptr<CQOLYPTPPDPageSize> pageSize = engine.ppdPageSizeForPageSize(*pageSizeName);
    if (!pageSize) return YULD_REFUSE("refused: no page size %s", pageSizeName->c_str());
    paperSize = pageSize->paperSize();
  }
  // Covers both ways here: no current paper, or a named page size that yields no paper size.
  if (paperSize == nullptr) return YULD_REFUSE("refused: no current paper size");
  YDMGetPaperSizeInfoBlock* data = paperRectBlock();
  const yuld::DeviceResolution resolution{data->horizontalResolution, data->verticalResolution};
  const PMRect page = yuld::deviceRect(paperSize->standardizedPageRect(), resolution);
  const PMRect paper = yuld::deviceRect(paperSize->standardizedPaperRect(), resolution);
  // A resolution so large that a coordinate overflows gives no answer rather than infinity.
  if (!yuld::isFiniteRect(page) || !yuld::isFiniteRect(paper)) {
    return YULD_REFUSE("refused: the paper rectangle is no finite number at this resolution");
  }
  // Written only after both rectangles have passed, so a refusal leaves the block's rectangles as
  // the client sent them.
  data->pageRect = yuld::ydmRect(page);
  data->paperRect = yuld::ydmRect(paper);
  return kNoErr;
}

// Leaves the decision to the engine, which compares in points; the block's flag is written only
// when the rectangles could be converted.
Status CQOLYPTIsCustomPaper::answerPaperRect(CQOLYPTPaperSizeDataManager& engine,
                                             const std::optional<std::string>& pageSizeName) {
  PMRect pageRect;
  PMRect paperRect;
  if (Status status = pointRects(pageRect, paperRect); status != kNoErr) return status;
  // No name is custom: an empty name matches no page size.
  const bool isCustom = engine.isCustomPaper(paperRect, pageRect, pageSizeName.value_or(""));
  paperRectBlock()->customPaper = isCustom ? 1 : 0;
  return kNoErr;
}

// Reads and converts everything before the one call that changes the engine, so a bad name or
// rectangle leaves the current paper as it was. The engine's status is the message's answer.
template <class Block, std::uint32_t Message, bool isSetDefaultPaperSource>
Status CQOLYPTSetPaperRectMessageHandler<Block, Message, isSetDefaultPaperSource>::answerPaperRect(
    CQOLYPTPaperSizeDataManager& engine, const std::optional<std::string>& pageSizeName) {
  std::optional<std::string> paperName;
  // Decided at compile time per block type: a block without a paperName member drops this branch
  // and passes no paper name to the engine.
  if constexpr (requires(Block data) { data.paperName; }) {
    if (Status status = this->stringFromField(this->paperRectBlock()->paperName, paperName);
        status != kNoErr) {
      return status;
    }
  }
  PMRect pageRect;
  PMRect paperRect;
  if (Status status = this->pointRects(pageRect, paperRect); status != kNoErr) return status;
  // No name makes the paper "Custom": an empty name matches no page size.
  return engine.setPaperRect(paperRect, pageRect, pageSizeName.value_or(""), false,
                             isSetDefaultPaperSource, paperName);
}

// The template bodies live in this source file, so the classes in the header link only through
// these instantiations. A further message built on the templates needs its own line here. The last
// argument of the setting ones reaches setPaperRect as isSetDefaultPaperSource.
template class CQOLYPTPaperRectMessageHandler<YDMGetPaperSizeInfoBlock,
                                              kYDMMessageGetPaperSizeInfo>;
template class CQOLYPTPaperRectMessageHandler<YDMIsCustomPaperBlock, kYDMMessageIsCustomPaper>;
template class CQOLYPTSetPaperRectMessageHandler<YDMSetPaperSizeInfoBlock,
                                                 kYDMMessageSetPaperSizeInfo, false>;
template class CQOLYPTSetPaperRectMessageHandler<
    YDMSetPaperSizeWithUpdateRecommendPaperSourceBlock,
    kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource, true>;
template class CQOLYPTSetPaperRectMessageHandler<
    YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block,
    kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2, true>;
