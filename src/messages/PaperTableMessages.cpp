// The handlers of messages 3505 and 3811.
#include "messages/PaperTableMessages.h"

#include <memory>
#include <optional>
#include <string>

#include "driverdata/PaperSizeTable.h"
#include "engine/DataManager.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "os/Trace.h"
#include "paper/PaperSizeDataManager.h"

// ---- 3505

Status CQOLYPTGetDoubleValueRange::answerMessage() {
  // Works on a copy of the block for its inputs; results have to go through a fresh block pointer,
  // as writing to this copy would not reach the client.
  const YDMGetDoubleValueRangeBlock fields = *block<YDMGetDoubleValueRangeBlock>();
  std::optional<std::string> keyword;
  if (Status status = stringFromField(fields.keyword, keyword); status != kNoErr) return status;
  keyword = keywordFromClient(keywordFormOf(kYDMMessageGetDoubleValueRange, "keyword"), keyword);
  // Compared after translation into the form set for this message. An absent keyword compares
  // unequal to any text, so NULL is refused here as well.
  if (keyword != kSizePercentKeyword) {
    return YULD_REFUSE("refused: %s has no range of numbers (only %s has)",
                       keyword ? keyword->c_str() : "NULL",
                       kSizePercentKeyword);  // the only number-valued option
  }
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  const std::shared_ptr<CQOLYPTPaperSizeDataManager>& paper = dataManager->paperSizeDataManager();
  if (!paper) return YULD_REFUSE("refused: no paper size engine");
  // The engine fills locals first, so a failure status leaves both numbers in the block untouched.
  double minValue = 0.0;
  double maxValue = 0.0;
  if (Status status = paper->sizePercentDoubleValueRangeMinValue(minValue, maxValue);
      status != kNoErr) {
    return status;
  }
  YDMGetDoubleValueRangeBlock* data = block<YDMGetDoubleValueRangeBlock>();
  data->minValue = minValue;
  data->maxValue = maxValue;
  return kNoErr;
}

// ---- 3811

Status CQOLYPGetPaperIntoReverse::answerMessage() {
  // Looks up one paper's record and copies a single number out of it. The key is the client's
  // paper size or, for NULL, the engine's current value of the size option.
  const YDMGetPaperIntoReverseBlock fields = *block<YDMGetPaperIntoReverseBlock>();
  std::optional<std::string> paperSizeID;
  if (Status status = stringFromField(fields.paperSizeID, paperSizeID); status != kNoErr) {
    return status;
  }
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  // The engine may have no value either; the lookup then runs with an empty key.
  if (!paperSizeID) paperSizeID = dataManager->dataValueForKeyword(kSizeKeyword);
  const std::shared_ptr<CQOLYPTPaperSizeTable>& table = dataManager->paperSizeTable();
  // A key the table does not list (or none) gives the common paper defaults alone.
  std::unique_ptr<CQOLYPTPaperSizeParameter> record =
      table ? table->paperSizeTableSettingForKey(paperSizeID.value_or(std::string())) : nullptr;
  // Reached without a record when the manager has no table or the lookup returns none; the block
  // keeps its old number.
  if (!record) {
    return YULD_REFUSE("refused: the paper size table has no paper size %s",
                       paperSizeID ? paperSizeID->c_str() : "(none)");
  }
  // The starting 0 is the answer when the record leaves the number unset, which is why the status
  // of the next call is not looked at.
  std::uint64_t paperIntoReverse = 0;
  record->paperIntoReverse(paperIntoReverse);  // a record without the number answers 0
  block<YDMGetPaperIntoReverseBlock>()->paperIntoReverse = paperIntoReverse;
  return kNoErr;
}
