// Decides which roll prints ("YULD_PrntRoSw") from the printer preview data the client
// sent: the rolls' media, widths, margins and remaining paper.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "driverdata/Preference.h"
#include "os/Status.h"
#include "os/Value.h"

class CQOLYPTPaperDataReader;
class CQOLYPTPaperSizeStandardization;

class CQOLYPTPrintRollSwitchDecisioner {
 public:
  // Roll switch values: the current paper is no roll paper, roll 1, roll 2.
  static constexpr std::int32_t kNoRoll = 0;
  static constexpr std::int32_t kRoll1 = 1;
  static constexpr std::int32_t kRoll2 = 2;

  virtual ~CQOLYPTPrintRollSwitchDecisioner() = default;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPrintRollSwitchDecisioner> create() {
    return yuldCreateShared<CQOLYPTPrintRollSwitchDecisioner>();
  }
  // No engine, no preview data, switch 0, no status information.
  virtual Status initializeClass();

  // PrintRollSwitchDecisionerMethod
  // The settings engine is not owned: it owns this decisioner.
  Status setupPrintRollSwitchDecisioner(CQOLYPTPaperDataReader* dataManager);
  // Keeps a copy of the preview data and decides the switch again. The status information
  // flag follows each preview data: a printer that stops sending its judgment settings
  // loses them.
  Status setPrinterStatusDataInfo(const yuld::Value& previewData);
  // Decides the switch from the last preview data and the current settings; -50 without an
  // engine, the switch then unchanged.
  Status updatePrintSettingData();
  bool isPrintRollPaperWidthSensorOn() const { return m_isPrintRollPaperWidthSensorOn; }
  // The decided roll's width in points; the narrower roll's while none is decided, 0 for
  // any other switch or without preview data.
  double printRollPaperWidth() const;
  // "0", "1" or "2": any other switch reads "0".
  std::string printRollSwitchValueString() const;

  // AccessorMethod
  std::int32_t printRollSwitch() const { return mPrintRollSwitch; }
  bool isSupportStatusInfo() const { return mIsSupportStatusInfo; }

 private:
  // The rules of the automatic roll choice. Each sets the switch only where it decides;
  // the caller has cleared it.
  Status updatePrintRollSwitchWithMedia();
  Status updatePrintRollSwitchWithRollWidth();
  Status updatePrintRollSwitchWithOptimalMargin(double roll1Width, double roll2Width,
                                                const CQOLYPTPaperSizeStandardization& paperSize,
                                                bool canRotate);
  static double calcMarginAreaRollWidth(double rollWidth, double paperWidth, double paperLength,
                                        bool isRotate);
  Status updatePrintRollSwitchWithJustRoll1(double roll1Width, double roll2Width,
                                            const CQOLYPTPaperSizeStandardization& paperSize,
                                            bool canRotate);
  Status updatePrintRollSwitchWithPaperRemain(const CQOLYPTPaperSizeStandardization& paperSize,
                                              bool isNeedsRotate);

  // A preview value; a missing key reads 0.
  std::int32_t previewInteger(const char* key) const;
  double previewNumber(const char* key) const;

  CQOLYPTPaperDataReader* mDataManagerP = nullptr;
  yuld::Value mPrinterStatusRollPaperInfoP;
  std::int32_t mPrintRollSwitch = kNoRoll;
  bool m_isPrintRollPaperWidthSensorOn = false;
  bool mIsSupportStatusInfo = false;
};
