// Message 3803: the factor by which the client enlarges its page image so that, in
// borderless printing with auto expansion, it overflows the paper by the draw source area
// of the driver's paper size table; in expand-page mode, so that the expanded image covers
// the output paper plus that area. It changes no state and hands out no objects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "interface/DataManagerMessageHandler.h"
#include "os/PMRect.h"

class CQOLYPTDataManager;

class CQOLYPTGetScalingFactor : public CQOLYPTDataManagerMessageHandler {
 public:
  using OptionalText = std::optional<std::string>;

  // EventHandlerMethod
  Status onOperation() override;

  // GetScalingFactorMethod: each stores the factor only when it is a finite number; a
  // divisor of 0 answers -50.
  Status getScalingFactor(const OptionalText& pageSizeName, const OptionalText& expansion);
  // Stores 1.0 before anything else.
  Status scalingFactorForExpandMode(const OptionalText& pageSizeName,
                                    const OptionalText& expansion);

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetScalingFactorBlock); }

  // RectMethod: each answers the zero rectangle on any failure.
  // Dots at the base resolution.
  PMRect drawSourceAreaFromPageSize(const OptionalText& pageSizeName,
                                    const OptionalText& expansion) const;
  // Dots at the resolution; the named PPD page size, else the current paper.
  PMRect pageRectFromPageSize(const OptionalText& pageSizeName, double resolution) const;
  PMRect paperRectFromPageSize(const OptionalText& pageSizeName, double resolution) const;
  // Points: the output paper's imageable area, or for the output paper purpose the current
  // imageable area scaled up to cover it.
  PMRect expandeImageRect() const;

  // InternalMethod
  // The size code and paper source of a page size read as a driver paper name; "-1" and "0"
  // when it is none.
  Status paperInfoFromPageSize(const std::string& pageSizeName, std::string& paperSource,
                               std::string& paperSize) const;
  // The size code that the expand purpose gives.
  Status paperSizeFromExpandMode(const OptionalText& expandPurpose, OptionalText& paperSize) const;
  PMRect drawSourceAreaForPaperSize(const std::string& paperSize, const std::string& paperSource,
                                    const OptionalText& borderlessPrinting,
                                    const OptionalText& expansion) const;
  std::int32_t borderlessPaperSourceType(const std::string& paperSource,
                                         const OptionalText& borderlessPrinting) const;
  std::int32_t expansionType(const std::string& paperSource,
                             const OptionalText& borderlessPrinting) const;
  std::int32_t borderlessPaperSourceType(const std::string& paperSource) const;
  std::int32_t expansionType(const std::string& paperSource) const;

 private:
  // The paper source whose table entries count: with borderless printing on, its
  // borderless companion among the available paper sources, when it has one.
  std::string consideredPaperSource(const std::string& paperSource,
                                    const OptionalText& borderlessPrinting) const;
  PMRect pageSizeRect(const OptionalText& pageSizeName, double resolution, bool isPageRect) const;
  std::shared_ptr<CQOLYPTDataManager> dataManager() const;
  Status storeEnlargement(const PMRect& target, const PMRect& image, const PMRect& area,
                          bool isRotated);
  void storeScalingFactor(double scalingFactor);
};
