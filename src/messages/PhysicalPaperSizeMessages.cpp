// The handlers of messages 3805 and 3806.
#include "messages/PhysicalPaperSizeMessages.h"

#include <optional>
#include <string>

#include "driverdata/PaperGeometry.h"
#include "driverdata/PaperSizeTable.h"
#include "driverdata/PrinterInfo.h"
#include "driverdata/PrinterInfoParameter.h"
#include "engine/DataManager.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageValues.h"
#include "messages/PaperUnits.h"
#include "os/Trace.h"
#include "paper/PaperSizeDataManager.h"

namespace {

// Key of the printer information section from which message 3805 takes the base resolution; the
// refusal text prints it too.
constexpr const char* kDriverInfoSection = "DriverInfo";

// Kinds of the platform paper name tables.
constexpr std::uint64_t kOSPaperNameToDriverName = 0;
// Selects the engine's reverse table, so a client that needs both directions sends the message
// twice, with 0 and with 1.
constexpr std::uint64_t kDriverNameToOSPaperName = 1;
constexpr std::uint64_t kOSPaperNameToSizeID = 2;

}  // namespace

// ---- 3805

Status CQOLYPTGetPhysicalPaperSizeInfo::onOperation() {
  // The base's checks, the size of the block among them, come before the first read of a field.
  if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
    return status;
  }
  YDMGetPhysicalPaperSizeInfoBlock* data = block<YDMGetPhysicalPaperSizeInfoBlock>();
  const double horizontalResolution = data->horizontalResolution;
  const double verticalResolution = data->verticalResolution;
  // Both resolutions are checked before any lookup, so a bad one is reported even when the paper
  // size is unknown too.
  if (Status status = yuld::checkDeviceResolutions(horizontalResolution, verticalResolution);
      status != kNoErr) {
    return status;
  }
  std::optional<std::string> paperSizeID;
  if (Status status = stringFromField(data->paperSizeID, paperSizeID); status != kNoErr) {
    return status;
  }
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  // A paperSizeID that gives no text is no failure: the current paper size stands in for it. This
  // has to wait for the data manager, which holds that value.
  if (!paperSizeID) paperSizeID = dataManager->dataValueForKeyword(kSizeKeyword);
  if (!paperSizeID || !dataManager->paperSizeTable()) {
    // One test covers two causes; when both the ID and the table are missing, the trace names the
    // ID.
    return YULD_REFUSE(!paperSizeID ? "refused: no paperSizeID and no current paper size"
                                    : "refused: no paper size table");
  }
  std::unique_ptr<CQOLYPTPaperSizeParameter> paper =
      dataManager->paperSizeTable()->paperSizeTableSettingForKey(*paperSizeID);
  if (!paper) {
    return YULD_REFUSE("refused: the paper size table has no paper size %s", paperSizeID->c_str());
  }
  yuld::FloatSize size;
  // The table's own status goes back to the client unchanged; the trace only adds which paper size
  // was at fault.
  if (Status status = paper->physicalPaperSize(size); status != kNoErr) {
    YULD_TRACE(
        1, "refused: paper size %s has no PhysicalPaperSize of two numbers in the paper size table",
        paperSizeID->c_str());
    return status;
  }
  std::shared_ptr<CQOLYPTPrinterInfo> printerInfo = dataManager->printerInfo();
  // Missing printer information gives a null section here, so it ends in the same refusal as a
  // missing DriverInfo section.
  std::unique_ptr<CQOLYPTPrinterInfoParameter> driverInfo =
      printerInfo ? printerInfo->printerInfoDataSettingForKey(kDriverInfoSection) : nullptr;
  if (!driverInfo || !driverInfo->printerInfoInfo().isDictionary()) {
    return YULD_REFUSE("refused: the printer information has no %s section", kDriverInfoSection);
  }
  // PMRect is ordered top, left, bottom, right, so the height comes before the width: a size 210
  // wide and 297 high becomes {0, 0, 297, 210}.
  const PMRect physicalSize{0.0, 0.0, static_cast<double>(size.height),
                            static_cast<double>(size.width)};
  // The conversion fills a local rectangle, so a failure leaves the client's physicalPaperRect as
  // it was sent.
  YDMRect physicalPaperRect{};
  if (Status status = yuld::toDeviceRect(physicalSize, horizontalResolution, verticalResolution,
                                         physicalPaperRect,
                                         yuld::tableResolution(driverInfo->baseResolution()));
      status != kNoErr) {
    return status;
  }
  data->physicalPaperRect = physicalPaperRect;
  return kNoErr;
}

// ---- 3806

Status CQOLYPTGetOSPaperNameInfo::answerMessage() {
  YDMGetOSPaperNameInfoBlock* data = block<YDMGetOSPaperNameInfoBlock>();
  // The switch compares the whole 64-bit value without narrowing it, so 4294967296 would be
  // refused and not taken for kind 0.
  const std::uint64_t kind = data->osPaperNameTableKind;
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  const std::shared_ptr<CQOLYPTPaperSizeDataManager>& engine = dataManager->paperSizeDataManager();
  if (!engine) return YULD_REFUSE("refused: no paper size engine");
  // Points into the engine and copies nothing. It is set on every path that leaves the switch,
  // because the default case returns, so it can be dereferenced below.
  const yuld::Setting* table = nullptr;
  switch (kind) {
    case kOSPaperNameToDriverName:
      table = &engine->osPaperNameInfo();
      break;
    case kDriverNameToOSPaperName:
      table = &engine->reverseOSPaperNameInfo();
      break;
    case kOSPaperNameToSizeID:
      table = &engine->osPaperNameInfoToYULDSizeID();
      break;
    default:
      return YULD_REFUSE("refused: osPaperNameTableKind %llu is not 0, 1 or 2",
                         static_cast<unsigned long long>(kind));
  }
  // The engine builds its tables in its set-up, which also gives it its current paper.
  if (engine->paperSize() == nullptr) {
    // The kind has been checked by now, so an unknown kind is refused for its number even while
    // there is no current paper.
    return YULD_REFUSE("refused: the paper size engine has no current paper");
  }
  return handOutResults({{&data->osPaperNameTable, yuld::settingValue(*table)}});
}

// handOutResults and the release form both go by this list: a result field missing from it would
// be neither set to NULL when unanswered nor given back.
std::vector<void*> CQOLYPTGetOSPaperNameInfo::resultFields() const {
  return {&block<YDMGetOSPaperNameInfoBlock>()->osPaperNameTable};
}
