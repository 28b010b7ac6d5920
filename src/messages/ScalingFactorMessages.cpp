// The handlers of message 3803.
#include "messages/ScalingFactorMessages.h"

#include <algorithm>
#include <cmath>

#include "driverdata/DrawSourceAreaParameter.h"
#include "driverdata/PaperSizeTable.h"
#include "driverdata/PrinterInfo.h"
#include "driverdata/PrinterInfoParameter.h"
#include "engine/DataManager.h"
#include "engine/DataRange.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/PaperUnits.h"
#include "messages/PrintingPaperSourceMessages.h"
#include "os/Trace.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PaperSourceManager.h"
#include "ppd/PPDPageSize.h"
#include "ppd/PaperSizeStandardization.h"
#include "ppd/PaperTolerances.h"

namespace {

// 0.1 mm in points, which the draw source areas compare with dots: below it on every side,
// an area is empty.
constexpr double kEmptyAreaThreshold = yuld::kPaperChangedTolerance;

using AutoExpandAreas =
    Status (CQOLYPTPaperSizeParameter::*)(CQOLYPTPaperSizeParameter::DrawSourceArea&) const;

// By borderless paper source type 1 to 5.
constexpr AutoExpandAreas kAutoExpandDrawSourceAreas[] = {
    &CQOLYPTPaperSizeParameter::consumerSheetBorderlessAutoExpandDrawSourceArea,
    &CQOLYPTPaperSizeParameter::consumerRollBorderlessAutoExpandDrawSourceArea,
    &CQOLYPTPaperSizeParameter::lfpSheetBorderlessAutoExpandDrawSourceArea,
    &CQOLYPTPaperSizeParameter::lfpRollBorderlessAutoExpandDrawSourceArea,
    &CQOLYPTPaperSizeParameter::lfpSheet4SideBorderlessAutoExpandDrawSourceArea,
};

// All four sides must lie below the threshold; one larger side makes the area count. PMRect{} is
// therefore empty, and the methods below use it as their answer for "nothing found". The same test
// serves the draw source area, whose fields are amounts per side, and an image rectangle, whose
// fields are edges.
bool isEmptyArea(const PMRect& area) {
  return area.top < kEmptyAreaThreshold && area.left < kEmptyAreaThreshold &&
         area.bottom < kEmptyAreaThreshold && area.right < kEmptyAreaThreshold;
}

double width(const PMRect& rect) { return rect.right - rect.left; }
double length(const PMRect& rect) { return rect.bottom - rect.top; }

// The base resolution of the printer information's "DriverInfo" section; -50 without one.
Status baseResolution(const CQOLYPTDataManager& dataManager, double& resolution) {
  std::shared_ptr<CQOLYPTPrinterInfo> printerInfo = dataManager.printerInfo();
  std::unique_ptr<CQOLYPTPrinterInfoParameter> driverInfo =
      printerInfo ? printerInfo->printerInfoDataSettingForKey("DriverInfo") : nullptr;
  // Missing printer information ends here as well. The caller's resolution is left untouched, so
  // the status has to be checked before the value is used.
  if (!driverInfo) {
    return YULD_REFUSE(
        "refused: the printer information has no DriverInfo section for the base resolution");
  }
  resolution = driverInfo->baseResolution();
  return kNoErr;
}

}  // namespace

// Null without a system or without a data manager. The methods below fetch the manager through
// here and test it themselves, so each can also be called on its own.
std::shared_ptr<CQOLYPTDataManager> CQOLYPTGetScalingFactor::dataManager() const {
  return system() ? system()->dataManager() : nullptr;
}

// The larger of the two ratios that grow the image (width and length of `image`) to the
// target plus the draw source area; with the page rotated the area's top and bottom go with
// the width. -50 for an image without width or length, or a factor that is no number.
Status CQOLYPTGetScalingFactor::storeEnlargement(const PMRect& target, const PMRect& image,
                                                 const PMRect& area, bool isRotated) {
  // Both are divisors below, so zero is refused first.
  if (width(image) == 0.0 || length(image) == 0.0) {
    return YULD_REFUSE("refused: the image area %g x %g has no width or no length", width(image),
                       length(image));
  }
  // The area's sides are named for the unrotated page. On a rotated page top and bottom lie across
  // the width, so the pairs change places.
  const double acrossWidth = isRotated ? area.top + area.bottom : area.left + area.right;
  const double alongLength = isRotated ? area.left + area.right : area.top + area.bottom;
  // The larger ratio makes the image reach the target in both directions; the smaller would leave
  // a strip uncovered. With a target of 2100 x 2970, an image of 2000 x 2870 and an area of 30 on
  // each side, the ratios are 2160 / 2000 = 1.08 and 3030 / 2870 = 1.056, so the factor is 1.08.
  const double factor = std::max((width(target) + acrossWidth) / width(image),
                                 (length(target) + alongLength) / length(image));
  if (!std::isfinite(factor)) {
    return YULD_REFUSE("refused: the scaling factor is no number (target %g x %g, image %g x %g)",
                       width(target), length(target), width(image), length(image));
  }
  storeScalingFactor(factor);
  return kNoErr;
}

// The one place in these handlers that writes the result. A number needs no release, so no result
// flag is set.
void CQOLYPTGetScalingFactor::storeScalingFactor(double scalingFactor) {
  block<YDMGetScalingFactorBlock>()->scalingFactor = scalingFactor;
}

// EventHandlerMethod

Status CQOLYPTGetScalingFactor::onOperation() {
  try {
    if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
      return status;
    }
    const YDMGetScalingFactorBlock* data = block<YDMGetScalingFactorBlock>();
    OptionalText pageSizeName;
    OptionalText expansion;
    if (Status status = stringFromField(data->pageSizeName, pageSizeName); status != kNoErr) {
      return status;
    }
    if (Status status = stringFromField(data->expansion, expansion); status != kNoErr) {
      return status;
    }
    // Only the page size name is converted to the engine's form; the expansion is used as the
    // client sent it.
    pageSizeName =
        keywordFromClient(keywordFormOf(kYDMMessageGetScalingFactor, "pageSizeName"), pageSizeName);
    std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
    // Without a manager the test is false and getScalingFactor is called, which then reports
    // kParamErr. A missing value is unequal to "1" and also means normal mode.
    if (manager && manager->dataValueForKeyword(kExpandPageKeyword) == "1") {
      return scalingFactorForExpandMode(pageSizeName, expansion);
    }
    return getScalingFactor(pageSizeName, expansion);
  } catch (...) {
    // No exception may leave the handler; whatever is thrown becomes a status.
    YULD_CAUGHT("CQOLYPTGetScalingFactor::onOperation");
    return kParamErr;
  }
}

// GetScalingFactorMethod

Status CQOLYPTGetScalingFactor::getScalingFactor(const OptionalText& pageSizeName,
                                                 const OptionalText& expansion) {
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  if (!manager) return kParamErr;
  // The area is found first because it decides whether there is anything to enlarge. Every failure
  // on the way to it, such as an unknown paper size or a source that does not expand by itself,
  // comes back as an empty area and so as the factor 1 with success. The base resolution is then
  // not needed.
  const PMRect area = drawSourceAreaFromPageSize(pageSizeName, expansion);
  if (isEmptyArea(area)) {
    storeScalingFactor(1.0);
    return kNoErr;
  }
  double resolution = 0.0;
  if (Status status = baseResolution(*manager, resolution); status != kNoErr) return status;
  // The draw source areas are given at the table resolutions only.
  resolution = yuld::tableResolution(resolution);
  // The page is the image to be enlarged and the paper the target it has to cover. Both are
  // converted at the same resolution, since their ratio would otherwise be meaningless.
  const PMRect page = pageRectFromPageSize(pageSizeName, resolution);
  const PMRect paper = paperRectFromPageSize(pageSizeName, resolution);
  return storeEnlargement(paper, page, area, manager->isRotationAngle());
}

Status CQOLYPTGetScalingFactor::scalingFactorForExpandMode(const OptionalText& pageSizeName,
                                                           const OptionalText& expansion) {
  // Stored before any check, so the early success below and every refusal leave 1 in the block. In
  // getScalingFactor, by contrast, a refusal leaves the field as the client sent it.
  storeScalingFactor(1.0);
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  if (!manager) return kParamErr;
  // An empty area does not end the work here, unlike in getScalingFactor: the image may still have
  // to grow to the output paper, with nothing added at the edges.
  const PMRect area = drawSourceAreaFromPageSize(pageSizeName, expansion);
  const std::optional<std::string> source = manager->dataValueForKeyword(kPaperSourceKeyword);
  // A source can be borderless by its own type while the borderless setting is off; either is
  // enough to go on.
  const bool isBorderlessSource = source && manager->paperSourceManager() &&
                                  manager->paperSourceManager()->borderType(*source) ==
                                      CQOLYPTPaperSourceManager::kBorderTypeBorderless;
  // Neither the setting nor the source is borderless: the factor 1 stored at the start is the
  // answer.
  if (manager->dataValueForKeyword(kBorderlessKeyword) != "1" && !isBorderlessSource) return kNoErr;
  double resolution = 0.0;
  if (Status status = baseResolution(*manager, resolution); status != kNoErr) return status;
  const std::shared_ptr<CQOLYPTPaperSizeDataManager>& engine = manager->paperSizeDataManager();
  const CQOLYPTPaperSizeStandardization* output = engine ? engine->outputPaperSize() : nullptr;
  const yuld::DeviceResolution dots{resolution, resolution};
  // Without an output paper size the target is an empty rectangle. expandeImageRect returns an
  // empty one in the same case, and the test for an empty image then refuses the message.
  const PMRect outputPaper =
      output ? yuld::deviceRect(output->standardizedPaperRect(), dots) : PMRect{};
  const PMRect image = yuld::deviceRect(expandeImageRect(), dots);
  if (isEmptyArea(image)) return YULD_REFUSE("refused: the expanded image area is empty");
  // The target is the whole output paper, while the image comes from page rectangles, so the
  // factor also makes up for the margins between page and paper.
  return storeEnlargement(outputPaper, image, area, manager->isRotationAngle());
}

// RectMethod

PMRect CQOLYPTGetScalingFactor::drawSourceAreaFromPageSize(const OptionalText& pageSizeName,
                                                           const OptionalText& expansion) const {
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  if (!manager) return PMRect{};
  // Size and source come from one of three places: the page size name when there is one, the
  // expand settings while page expansion is on, or else the current settings. A name takes
  // precedence even while expansion is on.
  OptionalText paperSize;
  OptionalText paperSource;
  if (pageSizeName) {
    std::string size;
    std::string source;
    // The source comes before the size in this call. Both are strings, so the compiler would not
    // notice an exchange.
    if (paperInfoFromPageSize(*pageSizeName, source, size) != kNoErr) return PMRect{};
    paperSize = size;
    paperSource = source;
  } else if (manager->dataValueForKeyword(kExpandPageKeyword) == "1") {
    // Only the size depends on the purpose of the expansion; the source is the stored one, as in
    // the normal case.
    if (paperSizeFromExpandMode(manager->dataValueForKeyword(kExpandPurposeKeyword), paperSize) !=
        kNoErr) {
      return PMRect{};
    }
    paperSource = manager->dataValueForKeyword(kPaperSourceKeyword);
  } else {
    paperSize = manager->dataValueForKeyword(kSizeKeyword);
    paperSource = manager->dataValueForKeyword(kPaperSourceKeyword);
  }
  // A record is looked up by size and its area chosen by source, so without either there is no
  // area.
  if (!paperSize || !paperSource) return PMRect{};
  // The client's expansion goes first, then the expansion margin setting, then the output margin
  // level. If all three are missing, none is passed on and the area's own lookup has to deal with
  // it.
  OptionalText level = expansion;
  if (!level) level = manager->dataValueForKeyword(kExpansionMarginKeyword);
  if (!level) level = manager->dataValueForKeyword(kOutputMarginLevelKeyword);
  // The borderless setting is read from the stored values even when size and source come from a
  // page size name.
  return drawSourceAreaForPaperSize(*paperSize, *paperSource,
                                    manager->dataValueForKeyword(kBorderlessKeyword), level);
}

// Common part of the page and the paper rectangle, which differ in a single flag. An empty
// rectangle stands for every failure.
PMRect CQOLYPTGetScalingFactor::pageSizeRect(const OptionalText& pageSizeName, double resolution,
                                             bool isPageRect) const {
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  if (!manager || !manager->paperSizeDataManager()) return PMRect{};
  const CQOLYPTPaperSizeDataManager& engine = *manager->paperSizeDataManager();
  const CQOLYPTPaperSizeStandardization* paperSize = engine.paperSize();
  // A name replaces the current paper. If the engine does not know it, the result is empty; there
  // is no return to the current paper, whose size would give a wrong factor without any sign of
  // it.
  if (pageSizeName) {
    std::shared_ptr<CQOLYPTPPDPageSize> pageSize = engine.ppdPageSizeForPageSize(*pageSizeName);
    paperSize = pageSize ? pageSize->paperSize() : nullptr;
  }
  if (paperSize == nullptr) return PMRect{};
  return yuld::deviceRect(
      isPageRect ? paperSize->standardizedPageRect() : paperSize->standardizedPaperRect(),
      {resolution, resolution});
}

PMRect CQOLYPTGetScalingFactor::pageRectFromPageSize(const OptionalText& pageSizeName,
                                                     double resolution) const {
  return pageSizeRect(pageSizeName, resolution, true);
}

PMRect CQOLYPTGetScalingFactor::paperRectFromPageSize(const OptionalText& pageSizeName,
                                                      double resolution) const {
  return pageSizeRect(pageSizeName, resolution, false);
}

// The image to be enlarged in expand mode, in the units of the standardized rectangles;
// scalingFactorForExpandMode converts it to dots.
PMRect CQOLYPTGetScalingFactor::expandeImageRect() const {
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  if (!manager || !manager->paperSizeDataManager()) return PMRect{};
  const CQOLYPTPaperSizeDataManager& engine = *manager->paperSizeDataManager();
  const CQOLYPTPaperSizeStandardization* output = engine.outputPaperSize();
  if (output == nullptr) return PMRect{};
  const PMRect outputPage = output->standardizedPageRect();
  // For every purpose but "2", a missing one included, the image is the output page itself and the
  // current paper is not consulted.
  if (manager->dataValueForKeyword(kExpandPurposeKeyword) != "2") return outputPage;
  const CQOLYPTPaperSizeStandardization* current = engine.paperSize();
  if (current == nullptr) return PMRect{};
  const PMRect page = current->standardizedPageRect();
  // A page without width or length cannot be scaled to cover anything.
  if (width(page) == 0.0 || length(page) == 0.0) return PMRect{};
  // The current page is scaled in proportion until it covers the output page. A page of 500 x 700
  // on an output page of 1000 x 1050 has the ratios 2 and 1.5; the larger gives 1000 x 1400, which
  // fills the width and extends past the length.
  const double scale = std::max(width(outputPage) / width(page), length(outputPage) / length(page));
  if (!std::isfinite(scale)) return PMRect{};
  // The origin is moved to 0, 0, which is harmless because storeEnlargement uses width and length
  // alone. The length goes third, as PMRect's bottom.
  return PMRect{0.0, 0.0, length(page) * scale, width(page) * scale};
}

// InternalMethod

Status CQOLYPTGetScalingFactor::paperInfoFromPageSize(const std::string& pageSizeName,
                                                      std::string& paperSource,
                                                      std::string& paperSize) const {
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  // The engine translates a platform paper name into the driver's name; without an engine the name
  // is parsed as it came.
  const std::string name =
      manager && manager->paperSizeDataManager()
          ? manager->paperSizeDataManager()->yuldPaperNameFromOSPapername(pageSizeName)
          : pageSizeName;
  // Set before parsing: a name without the driver's prefix, or with a part missing, yields the
  // custom size and source "0" with kNoErr.
  paperSize = kCustomSizeCode;
  paperSource = "0";
  if (!name.starts_with(kDriverPaperNamePrefix)) return kNoErr;
  // Before each part the prefix's characters are passed over.
  auto skipPrefixCharacters = [&](std::size_t at) {
    // The prefix serves as a set of characters here, not as a whole word, so any run of them in
    // any order is skipped. If the prefix were "ab_", the name "ab_12_3" would give size "12" and
    // source "3".
    while (at < name.size() && kDriverPaperNamePrefix.find(name[at]) != std::string_view::npos) {
      ++at;
    }
    return at;
  };
  const std::size_t sizeStart = skipPrefixCharacters(0);
  // Without a further underscore find returns npos, and min turns that into the end of the name;
  // the source part is then empty and the defaults stay.
  const std::size_t sizeEnd = std::min(name.find('_', sizeStart), name.size());
  const std::size_t sourceStart = skipPrefixCharacters(sizeEnd);
  // Both parts or neither: a name with only one of them keeps both defaults, so size and source
  // never come from different origins.
  if (sizeEnd == sizeStart || sourceStart == name.size()) return kNoErr;
  paperSize = name.substr(sizeStart, sizeEnd - sizeStart);
  // The source takes the whole rest of the name, further underscores included.
  paperSource = name.substr(sourceStart);
  return kNoErr;
}

// Chooses the size whose draw source area applies while the page is expanded. The result may be
// none when the setting it reads has no value, even though the status is kNoErr; the caller tests
// for that.
Status CQOLYPTGetScalingFactor::paperSizeFromExpandMode(const OptionalText& expandPurpose,
                                                        OptionalText& paperSize) const {
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  if (!manager) return kParamErr;
  if (expandPurpose == "0") {
    paperSize = kCustomSizeCode;
  } else if (expandPurpose == "2") {
    // An output custom paper choice ("<ID>_<dimensions>") has no size code.
    paperSize = manager->dataValueForKeyword(kOutputPaperInfoKeyword);
    // A choice such as "7_100x200" contains an underscore and is replaced by the custom size code,
    // under which the paper size table is then searched; a plain "7" stays as it is.
    if (paperSize && paperSize->find('_') != std::string::npos) paperSize = kCustomSizeCode;
  } else {
    // Any other purpose, or none, uses the current paper size.
    paperSize = manager->dataValueForKeyword(kSizeKeyword);
  }
  return kNoErr;
}

// Passes a series of conditions, each of which ends in an empty rectangle: a record for the size,
// a source that expands by itself, a known borderless type, areas for that type and one for the
// wanted level. To getScalingFactor an empty rectangle means no enlargement, not an error.
PMRect CQOLYPTGetScalingFactor::drawSourceAreaForPaperSize(const std::string& paperSize,
                                                           const std::string& paperSource,
                                                           const OptionalText& borderlessPrinting,
                                                           const OptionalText& expansion) const {
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  if (!manager || !manager->paperSizeTable()) return PMRect{};
  std::unique_ptr<CQOLYPTPaperSizeParameter> record =
      manager->paperSizeTable()->paperSizeTableSettingForKey(paperSize);
  if (!record) return PMRect{};
  if (expansionType(paperSource, borderlessPrinting) !=
      CQOLYPTPaperSourceManager::kExpansionTypeAutoExpand) {
    return PMRect{};
  }
  const std::int32_t type = borderlessPaperSourceType(paperSource, borderlessPrinting);
  // Guards the array access below, whose index is the type less one: type 1 reads entry 0 and type
  // 5 entry 4. Type 0, the answer without a paper source manager, is stopped here too. A new type
  // needs its entry at the matching position.
  if (type < 1 || type > static_cast<std::int32_t>(std::size(kAutoExpandDrawSourceAreas))) {
    return PMRect{};
  }
  CQOLYPTPaperSizeParameter::DrawSourceArea levels;
  // Calls the record's getter for this type through the member pointer. Success alone is not
  // enough, since the getter can leave levels empty, and levels is dereferenced next.
  if (((*record).*kAutoExpandDrawSourceAreas[type - 1])(levels) != kNoErr || !levels) {
    return PMRect{};
  }
  PMRect area;
  if (levels->drawSourceAreaForExpansion(expansion, area) != kNoErr) return PMRect{};
  return area;
}

// The source the printer will really print from, by the same rule as message 3900. The types must
// be asked of this one, because with borderless on it can be a companion with properties of its
// own.
std::string CQOLYPTGetScalingFactor::consideredPaperSource(
    const std::string& paperSource, const OptionalText& borderlessPrinting) const {
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  if (!manager) return paperSource;
  return yuld::printingPaperSource(*manager, paperSource, borderlessPrinting);
}

// The overload with the borderless value first replaces the source by its companion, then asks the
// one-argument overload. Passing a source that has already been replaced belongs to the latter.
std::int32_t CQOLYPTGetScalingFactor::borderlessPaperSourceType(
    const std::string& paperSource, const OptionalText& borderlessPrinting) const {
  return borderlessPaperSourceType(consideredPaperSource(paperSource, borderlessPrinting));
}

// Resolves the source in the same way as borderlessPaperSourceType, so both answers in
// drawSourceAreaForPaperSize concern the same source.
std::int32_t CQOLYPTGetScalingFactor::expansionType(const std::string& paperSource,
                                                    const OptionalText& borderlessPrinting) const {
  return expansionType(consideredPaperSource(paperSource, borderlessPrinting));
}

std::int32_t CQOLYPTGetScalingFactor::borderlessPaperSourceType(
    const std::string& paperSource) const {
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  // 0 lies below the first entry of the area table, so without a paper source manager the draw
  // source area stays empty.
  if (!manager || !manager->paperSourceManager()) return 0;
  return manager->paperSourceManager()->borderlessPaperSourceType(paperSource);
}

std::int32_t CQOLYPTGetScalingFactor::expansionType(const std::string& paperSource) const {
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  // borderlessPaperSourceType answers 0 under the same condition, so no area results whatever 0
  // means as an expansion type.
  if (!manager || !manager->paperSourceManager()) return 0;
  return manager->paperSourceManager()->expansionType(paperSource);
}
