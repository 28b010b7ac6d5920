/*
 * Keeps the paper of the current settings and the output paper derived from it, and translates
 * between platform paper names, driver paper names and size codes. Setup picks the starting page
 * size, builds the name maps or copies them from another engine, and stores the borrowed reader
 * once no step can be refused any more. The update methods change the output paper alone, each
 * from a different source: the plain paper, a named or custom paper, a percentage or the roll
 * width. The remaining methods compare papers and compute margins and borderless areas from the
 * same state.
 */
#include "paper/PaperSizeDataManager.h"

#include <algorithm>
#include <cmath>

#include "driverdata/DrawSourceAreaParameter.h"
#include "driverdata/NumberText.h"
#include "driverdata/OSPaperName.h"
#include "driverdata/OSPaperSourceName.h"
#include "driverdata/PaperSizeParameter.h"
#include "driverdata/PaperSizeTable.h"
#include "driverdata/PrinterInfo.h"
#include "engine/DataRange.h"
#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperDataReader.h"
#include "paper/PaperSourceManager.h"
#include "paper/PaperValues.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDAvailableWidthAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDLFPCutPaperAvailableWidthAttributeManager.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPageSize.h"
#include "ppd/PPDPageSizeManager.h"
#include "ppd/PaperTolerances.h"

namespace {

// A PPD whose page sizes were not read: the paper engine has nothing to start from.
Status noPageSizes() {
  YULD_TRACE_NOTE("the PPD has no page sizes to read (no %s option)", kPageSizeKeyword);
  return kParamErr;
}

// libcups lists the PPD's custom size as a page size named "Custom"; it is no page size of
// the PPD's own.
bool isOwnPageSize(const std::shared_ptr<CQOLYPTPPDPageSize>& pageSize) {
  // Null counts as not own, so the result of a failed lookup can be passed in directly.
  return pageSize && pageSize->name() != kCustomChoice;
}

// The PPD page size named by the default choice of "PageSize"; none without one.
std::shared_ptr<CQOLYPTPPDPageSize> defaultPPDPageSize(const CQOLYPTPaperDataReader& dataManager,
                                                       std::optional<std::string>* name) {
  std::optional<std::string> defaultChoice;
  if (CQOLYPTPPDOptionManager* options = dataManager.ppdOptionManager()) {
    if (std::shared_ptr<CQOLYPTPPDOption> pageSize =
            options->ppdOptionForKeyword(kPageSizeKeyword)) {
      defaultChoice = pageSize->defaultChoice();
    }
  }
  // Handed out before the checks below, so the caller learns the default name even when no page
  // size is found for it.
  if (name) *name = defaultChoice;
  const std::shared_ptr<CQOLYPTPPDFileType>& ppd = dataManager.ppdFileType();
  if (!defaultChoice || *defaultChoice == kCustomChoice || !ppd || !ppd->ppdPageSizeManager()) {
    return nullptr;
  }
  return ppd->ppdPageSizeManager()->ppdPageSizeForPageSize(*defaultChoice);
}

bool isOutsideCustomLimits(const CQOLYPTPaperDataReader& dataManager) {
  // A missing value is read as an empty text. A value of 2 makes both outputPaperInfo and
  // updateOutputPaperAndPageRect turn to the PPD's default page size.
  return yuld::leadingInteger(
             dataManager.dataValueForKeyword(kCurrentPaperInfoKeyword).value_or(std::string())) ==
         2;
}

// The size code of a platform paper name among the allowed codes. An entry that is an
// empty list is a fault of the table (-50).
Status sizeCodeForOSPaperName(const CQOLYPTOSPaperName& table, const std::string& name,
                              const std::vector<std::string>* allowed,
                              std::optional<std::string>& sizeCode) {
  // Held in a local because entries, entry and list below point into it.
  yuld::Value names = table.osPaperNameInfo();
  if (const yuld::Dictionary* entries = names.asDictionary()) {
    if (const yuld::Value* entry = entries->find(yuld::osPaperSizePart(name))) {
      if (const yuld::Array* list = entry->asArray(); list && list->empty()) {
        YULD_TRACE(1, "the platform paper name table's entry for %s is an empty list",
                   name.c_str());
        YULD_TRACE_NOTE("the platform paper name table's entry for %s is an empty list",
                        name.c_str());
        return kParamErr;
      }
    }
  }
  // A null list is passed on as an absent range, kept apart from an empty one. The outcome can be
  // kNoErr without a size code, so callers must test sizeCode as well as the status.
  std::optional<std::vector<std::string>> range;
  if (allowed) range = *allowed;
  sizeCode = table.paperSizeIDFromOSPaperName(name, range);
  return kNoErr;
}

}  // namespace

// InitializeCleanupMethod

CQOLYPTPaperSizeDataManager::~CQOLYPTPaperSizeDataManager() { cleanUpClass(); }

std::shared_ptr<CQOLYPTPaperSizeDataManager> CQOLYPTPaperSizeDataManager::create() {
  try {
    auto engine = std::make_shared<CQOLYPTPaperSizeDataManager>(ConstructionKey{});
    // A failed reset or an exception gives null, so callers have to check the result before they
    // set the engine up.
    if (engine->initializeClass() != kNoErr) return nullptr;
    return engine;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::create");
    return nullptr;
  }
}

Status CQOLYPTPaperSizeDataManager::initializeClass() { return cleanUpClass(); }

Status CQOLYPTPaperSizeDataManager::cleanUpClass() {
  // Serves creation and destruction alike. The page size manager and the reader are borrowed, so
  // their pointers are cleared without a delete, while the reset members let go of what they hold.
  mAvailableWidthManagerP.reset();
  mLFPCutPaperAvailableWidthManagerP.reset();
  mPageSizeManagerP = nullptr;
  mDataManagerP = nullptr;
  mPaperSizeP.reset();
  mOutputPaperSizeP.reset();
  mCustomPaperInfosP = yuld::Value();
  mOSPaperNameInfoP.clear();
  mReverseOSPaperNameInfoP.clear();
  mOSPaperNameToYULDSizeIDInfoP.clear();
  mOSPaperNameSizeRangeP.reset();
  return kNoErr;
}

// SetupMethod

Status CQOLYPTPaperSizeDataManager::setupDataWithDataManager(
    CQOLYPTPaperDataReader& dataManager, const CQOLYPTPaperSizeDataManager* sameDataEngine) {
  // Works on locals and assigns the reader, width tables, page sizes and papers after the last
  // step that can return an error. A refused setup therefore leaves an engine that was set up
  // before with its former state.
  try {
    const std::shared_ptr<CQOLYPTPPDFileType>& ppd = dataManager.ppdFileType();
    if (!ppd || !ppd->ppdPageSizeManager()) return noPageSizes();
    CQOLYPTPPDPageSizeManager* pageSizes = ppd->ppdPageSizeManager();
    std::shared_ptr<CQOLYPTPPDAvailableWidthAttributeManager> widths =
        ppd->ppdAvailableWidthAttributeManager();
    std::shared_ptr<CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager> cutWidths =
        ppd->ppdLFPCutPaperAvailableWidthAttributeManager();

    // Two separate objects made from one page size: the update methods overwrite the output paper,
    // while the paper stays unchanged as the source of the next computation.
    std::unique_ptr<CQOLYPTPaperSizeStandardization> paper =
        CQOLYPTPaperSizeStandardization::create();
    std::unique_ptr<CQOLYPTPaperSizeStandardization> outputPaper =
        CQOLYPTPaperSizeStandardization::create();
    if (!paper || !outputPaper) {
      YULD_TRACE_NOTE("no paper size could be made for the paper or the output paper");
      return kParamErr;
    }

    // Without ranges of its own the PPD leaves them to the machine plug-in.
    if (const std::shared_ptr<CQOLYPTMachinePluginType>& plugin = dataManager.machinePluginType()) {
      // An empty table counts like a missing one. The two tables are judged separately, so one can
      // come from the PPD and the other from the plug-in.
      if (!widths || widths->ppdAvailableWidthAttributes().empty()) {
        widths = plugin->ppdAvailableWidthAttributeManager();
      }
      if (!cutWidths || cutWidths->ppdAvailableWidthAttributes().empty()) {
        cutWidths = plugin->ppdLFPCutPaperAvailableWidthAttributeManager();
      }
    }

    std::shared_ptr<CQOLYPTPPDPageSize> pageSize = pageSizes->markedPPDPageSize();
    // A PPD that the library opened itself marks nothing: the paper is then the one the
    // value store starts from, so that both begin alike.
    if (!pageSize) {
      if (std::optional<std::string> current = dataManager.dataValueForKeyword(kPageSizeKeyword)) {
        pageSize = pageSizes->ppdPageSizeForPageSize(*current);
      }
    }
    // Last resort: the first page size of the list. The check below covers a null first element as
    // well as an empty list.
    if (!pageSize && !pageSizes->ppdPageSizes().empty())
      pageSize = pageSizes->ppdPageSizes().front();
    if (!pageSize) {
      YULD_TRACE_NOTE("the PPD has no %s option, or no choice of it has a *PaperDimension",
                      kPageSizeKeyword);
      return kParamErr;
    }
    if (!pageSize->paperSize()) {
      YULD_TRACE_NOTE(
          "the page size %s has no paper size (no *PaperDimension or no "
          "*ImageableArea for it in the PPD)",
          pageSize->name().c_str());
      return kParamErr;
    }
    if (Status status = paper->setPaperSizeStandardization(*pageSize->paperSize());
        status != kNoErr) {
      return status;
    }
    if (Status status = outputPaper->setPaperSizeStandardization(*pageSize->paperSize());
        status != kNoErr) {
      return status;
    }
    const std::vector<std::string>* sizeRange = dataManager.allDataRangeForKeyword(kSizeKeyword);
    // Reuses the other engine's name maps instead of loading the tables again. The maps depend on
    // the size range, which is compared here, and also on the PPD's page sizes and the plug-in's
    // default source, which are not: the caller must pass an engine built from the same data.
    // Comparing has_value with the pointer first means that the stored range is dereferenced only
    // when both ranges exist.
    if (sameDataEngine != nullptr && sameDataEngine->mDataManagerP != nullptr &&
        sameDataEngine->mOSPaperNameSizeRangeP.has_value() == (sizeRange != nullptr) &&
        (sizeRange == nullptr || *sameDataEngine->mOSPaperNameSizeRangeP == *sizeRange)) {
      mOSPaperNameInfoP = sameDataEngine->mOSPaperNameInfoP;
      mReverseOSPaperNameInfoP = sameDataEngine->mReverseOSPaperNameInfoP;
      mOSPaperNameToYULDSizeIDInfoP = sameDataEngine->mOSPaperNameToYULDSizeIDInfoP;
      mOSPaperNameSizeRangeP = sameDataEngine->mOSPaperNameSizeRangeP;
    } else if (Status status = setupOSPaperNameInfo(dataManager); status != kNoErr) {
      return status;
    }

    // No error is returned from here on. A non-null reader is also what the other methods test to
    // see that setup has been done. It is not owned, so it has to stay alive for as long as this
    // engine uses it.
    mDataManagerP = &dataManager;
    mAvailableWidthManagerP = std::move(widths);
    mLFPCutPaperAvailableWidthManagerP = std::move(cutWidths);
    mPageSizeManagerP = pageSizes;
    mOutputPaperSizeP = std::move(outputPaper);
    mPaperSizeP = std::move(paper);
    // Starts empty, also on a repeated setup. Until setupCustomPaperInfos fills it,
    // outputPaperInfo cannot match a custom paper.
    mCustomPaperInfosP = yuld::Value::dictionary();
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::setupDataWithDataManager");
    return kParamErr;
  }
}

Status CQOLYPTPaperSizeDataManager::setupOSPaperNameInfo(CQOLYPTPaperDataReader& dataManager) {
  // Goes through the PPD's page sizes, finds a size code and a paper source for each platform name
  // and forms the driver name from the two. The results are three maps: platform name to driver
  // name, driver name back to platform name, and platform name to size code.
  try {
    std::shared_ptr<CQOLYPTOSPaperName> names = CQOLYPTOSPaperName::create();
    std::shared_ptr<CQOLYPTOSPaperSourceName> sources = CQOLYPTOSPaperSourceName::create();
    if (!names || !sources) {
      YULD_TRACE_NOTE("no platform paper name or paper source name table could be made");
      return kParamErr;
    }
    const std::shared_ptr<CQOLYPTMachinePluginType>& plugin = dataManager.machinePluginType();
    // Needed for platform names that tell no paper source of their own. Without it the method
    // gives up before either name table is loaded.
    std::optional<std::string> defaultSource =
        plugin ? plugin->valueStringForKeyword(kDefaultPaperSourceKeyword) : std::nullopt;
    if (!defaultSource) {
      YULD_TRACE_NOTE("the machine plug-in file (PDEData.dat) has no *%s",
                      kDefaultPaperSourceKeyword);
      return kParamErr;
    }
    if (Status status = names->loadOSPaperName(); status != kNoErr) return status;
    if (Status status = sources->loadOSPaperSourceName(); status != kNoErr) return status;

    const std::shared_ptr<CQOLYPTPPDFileType>& ppd = dataManager.ppdFileType();
    if (!ppd || !ppd->ppdPageSizeManager()) return noPageSizes();
    const std::vector<std::string>* sizeRange = dataManager.allDataRangeForKeyword(kSizeKeyword);
    yuld::Setting toDriver;
    yuld::Setting toOS;
    yuld::Setting toSizeCode;
    for (const std::shared_ptr<CQOLYPTPPDPageSize>& pageSize :
         ppd->ppdPageSizeManager()->ppdPageSizes()) {
      if (!pageSize) continue;
      const std::string name = pageSize->name();
      // Names that already carry the driver prefix stay out of the maps. The expand-output-paper
      // update looks for such a name in the PPD itself when the reverse map has no entry.
      if (name.starts_with(kDriverPaperNamePrefix)) continue;
      std::optional<std::string> sizeCode;
      if (Status status = sizeCodeForOSPaperName(*names, name, sizeRange, sizeCode);
          status != kNoErr) {
        return status;
      }
      // A name without a size code enters none of the maps, and the two name conversions then
      // return it unchanged.
      if (!sizeCode) continue;
      const std::string source =
          sources->paperSourceIDFromOSPaperName(name).value_or(*defaultSource);
      // Two platform names with the same size code and source get the same driver name: both keep
      // their forward entry, but the reverse map has room for one of them.
      std::string driverName = driverPaperName(*sizeCode, source);
      toDriver[name] = driverName;
      // A later page size of the same driver name wins.
      toOS[driverName] = name;
      toSizeCode[name] = *sizeCode;
    }
    // Replaced after the loop has finished, so a failure part way leaves the former maps usable.
    // The size range is stored with them because setupDataWithDataManager compares it before it
    // copies maps.
    mOSPaperNameInfoP = std::move(toDriver);
    mReverseOSPaperNameInfoP = std::move(toOS);
    mOSPaperNameToYULDSizeIDInfoP = std::move(toSizeCode);
    mOSPaperNameSizeRangeP.reset();
    if (sizeRange != nullptr) mOSPaperNameSizeRangeP = *sizeRange;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::setupOSPaperNameInfo");
    return kParamErr;
  }
}

// Tries in this order: the default page size's code when the paper is outside the custom limits,
// the size code of the given name, a custom paper that matches by name or by measures, and the
// default code again. The answer can be none together with kNoErr, when the default choice is
// missing or has no size code.
Status CQOLYPTPaperSizeDataManager::outputPaperInfo(
    const std::string& pageSizeName, const std::optional<std::string>& paperName,
    std::optional<std::string>& outputPaperInfo) const {
  if (!mDataManagerP || !mPaperSizeP) {
    return YULD_REFUSE("refused: the paper size engine is not set up");
  }
  try {
    std::optional<std::string> defaultName;
    // Called for the name alone; the returned page size is not needed.
    defaultPPDPageSize(*mDataManagerP, &defaultName);
    std::shared_ptr<CQOLYPTOSPaperName> names = CQOLYPTOSPaperName::create();
    if (!names) return YULD_REFUSE("refused: no platform paper name table could be made");
    // Read anew on every call.
    if (Status status = names->loadOSPaperName(); status != kNoErr) return status;
    // Looks the default name up without the allowed size range, unlike the lookup of pageSizeName
    // below, so it can give a code that lies outside that range.
    auto defaultSizeCode = [&]() -> std::optional<std::string> {
      return defaultName ? names->paperSizeIDFromOSPaperName(*defaultName) : std::nullopt;
    };
    if (isOutsideCustomLimits(*mDataManagerP)) {
      outputPaperInfo = defaultSizeCode();
      return kNoErr;
    }
    std::optional<std::string> sizeCode;
    if (Status status = sizeCodeForOSPaperName(
            *names, pageSizeName, mDataManagerP->allDataRangeForKeyword(kSizeKeyword), sizeCode);
        status != kNoErr) {
      return status;
    }
    if (sizeCode) {
      outputPaperInfo = sizeCode;
      return kNoErr;
    }
    if (const yuld::Dictionary* table = mCustomPaperInfosP.asDictionary()) {
      const CQOLYPTPaperSizeStandardization& paper = *mPaperSizeP;
      const double mine[] = {paper.width(),      paper.length(),       paper.topMargin(),
                             paper.leftMargin(), paper.bottomMargin(), paper.rightMargin()};
      // Runs in step with mine, index by index, with "height" facing the paper's length. A change
      // to the order of one array needs the same change in the other.
      const char* keys[] = {"width", "height", "top", "left", "bottom", "right"};
      // Ids are formed from the index just as setupCustomPaperInfos forms them, so the papers are
      // met in sorted key order and the first match wins.
      for (std::size_t i = 0; i < table->size(); ++i) {
        const std::string id = yuld::customPaperID(i);
        yuld::Value entry = table->get(id);
        bool matches = false;
        if (const yuld::Dictionary* custom = entry.asDictionary()) {
          const std::string* name = custom->get("name").asString();
          // An equal name is enough by itself, whatever the measures.
          matches = paperName && name && *name == *paperName;
          if (!matches) {
            // Without an equal name, all six measures have to differ by less than the tolerance.
            // The loop stops at the first one that does not.
            matches = true;
            for (int k = 0; k < 6 && matches; ++k) {
              matches = std::fabs(mine[k] - yuld::customPaperNumber(entry, keys[k])) <
                        yuld::kCustomPaperTolerance;
            }
          }
        }
        if (matches) {
          // The id is the way back to the entry: outputCustomPaperEntry takes the part of such a
          // text before the first '_' as the key of the table.
          outputPaperInfo = yuld::outputCustomPaperInfo(id, entry);
          return kNoErr;
        }
      }
    }
    outputPaperInfo = defaultSizeCode();
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::outputPaperInfo");
    return kParamErr;
  }
}

Status CQOLYPTPaperSizeDataManager::setupCustomPaperInfos() {
  // Numbers the user's custom papers by their place in the sorted key list. Keys "A" and "C" get
  // the ids of 0 and 1; once "B" is added, "C" moves to the id of 2, so an id holds only for the
  // table it was made from.
  if (!mDataManagerP) return YULD_REFUSE("refused: the paper size engine is not set up");
  try {
    // Built aside and moved in at the end, so a failed read keeps the former table. Custom papers
    // that are not a dictionary give an empty table, not an error.
    yuld::Value table = yuld::Value::dictionary();
    yuld::Value customPapers;
    if (Status status = mDataManagerP->customPaperInfoDictionary(customPapers); status != kNoErr) {
      return status;
    }
    if (const yuld::Dictionary* papers = customPapers.asDictionary()) {
      std::vector<std::string> keys;
      keys.reserve(papers->size());
      for (const auto& entry : papers->entries()) keys.push_back(entry.first);
      // Byte order, so "A" < "B" < "a".
      std::sort(keys.begin(), keys.end());
      for (std::size_t i = 0; i < keys.size(); ++i) {
        table.asDictionary()->set(yuld::customPaperID(i), papers->get(keys[i]));
      }
    }
    mCustomPaperInfosP = std::move(table);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::setupCustomPaperInfos");
    return kParamErr;
  }
}

const yuld::Value* CQOLYPTPaperSizeDataManager::outputCustomPaperEntry(
    const std::string& outputPaperInfo) const {
  // An output paper text without '_' is an ordinary size code and has no custom entry. The
  // returned pointer reaches into the table and must not be kept across setupCustomPaperInfos or
  // another setup.
  const std::size_t separator = outputPaperInfo.find('_');
  const yuld::Dictionary* table = mCustomPaperInfosP.asDictionary();
  if (separator == std::string::npos || table == nullptr) return nullptr;
  return table->find(outputPaperInfo.substr(0, separator));
}

// OutputPaperMethod

Status CQOLYPTPaperSizeDataManager::updateOutputPaperAndPageRect() {
  // Makes the output paper equal to the paper, or to the PPD's default page size when the paper
  // lies outside the custom limits, and then widens it for the just-size setting. It starts again
  // from the source each time, so repeated calls do not add up the extra margin.
  if (!mDataManagerP || !mPaperSizeP || !mOutputPaperSizeP) {
    YULD_TRACE_NOTE("the paper size engine is not set up");
    return kParamErr;
  }
  try {
    const CQOLYPTPaperSizeStandardization* source = mPaperSizeP.get();
    // Declared outside the branch so that the page size stays alive while source points at its
    // paper.
    std::shared_ptr<CQOLYPTPPDPageSize> defaultPageSize;
    if (isOutsideCustomLimits(*mDataManagerP)) {
      defaultPageSize = defaultPPDPageSize(*mDataManagerP, nullptr);
      if (!defaultPageSize || !defaultPageSize->paperSize()) {
        YULD_TRACE_NOTE(
            "the paper is outside the custom size limits, and the PPD's default %s "
            "has no paper size to stand in for it",
            kPageSizeKeyword);
        return kParamErr;
      }
      source = defaultPageSize->paperSize();
    }
    PMRect paper = source->standardizedPaperRect();
    const PMRect page = source->standardizedPageRect();
    std::shared_ptr<CQOLYPTDataRange> justSize =
        mDataManagerP->nsDataRangeForKeyword(kJustSizeKeyword);
    // The setting has to be both selectable and chosen; a stored "1" that the range does not allow
    // changes nothing.
    if (justSize && justSize->isCanSetDataValue("1") &&
        mDataManagerP->dataValueForKeyword(kJustSizeKeyword) == "1") {
      // The page rectangle is left alone, so the paper grows around an unchanged printable area.
      // With a margin of m points, both width and length gain 2m and the margin on each side gains
      // m.
      paper.top -= yuld::kJustSizeMargin;
      paper.left -= yuld::kJustSizeMargin;
      paper.bottom += yuld::kJustSizeMargin;
      paper.right += yuld::kJustSizeMargin;
    }
    return mOutputPaperSizeP->setPaperRect(paper, page);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::updateOutputPaperAndPageRect");
    return kParamErr;
  }
}

Status CQOLYPTPaperSizeDataManager::updateOutputPaperAndPageRectForExpandOutputPaper() {
  // Finds the output paper named by the output paper info. The size code and the current paper
  // source are joined to a driver name, which leads to a PPD page size; a custom paper without
  // such a page size gets its rectangles from the custom paper table.
  if (!mDataManagerP || !mOutputPaperSizeP) {
    YULD_TRACE_NOTE("the paper size engine is not set up");
    return kParamErr;
  }
  try {
    const std::string source = mDataManagerP->dataValueForKeyword(kPaperSourceKeyword).value_or("");
    const std::string info =
        mDataManagerP->dataValueForKeyword(kOutputPaperInfoKeyword).value_or("");
    // The '_' tells a custom paper text from a plain size code, the same sign that
    // outputCustomPaperEntry goes by.
    const bool isCustomChoice = info.find('_') != std::string::npos;
    auto osName = [&](const std::string& sizeCode) -> std::optional<std::string> {
      std::string driverName = driverPaperName(sizeCode, source);
      auto found = mReverseOSPaperNameInfoP.find(driverName);
      if (found != mReverseOSPaperNameInfoP.end()) return found->second;
      // A PPD may name a page size by its driver paper name, which the maps never hold.
      if (isOwnPageSize(ppdPageSizeForPageSize(driverName))) return driverName;
      return std::nullopt;
    };
    std::optional<std::string> name = osName(info);
    // A custom choice must not fall back to the size setting, or the paper of that size would
    // replace the one the user picked.
    if (!name && !isCustomChoice) {
      name = osName(mDataManagerP->dataValueForKeyword(kSizeKeyword).value_or(""));
    }
    if (name) {
      // A name whose page size is not found falls through: a custom choice goes on to its table
      // entry, and a plain size code ends in an error.
      if (std::shared_ptr<CQOLYPTPPDPageSize> pageSize = ppdPageSizeForPageSize(*name)) {
        if (!pageSize->paperSize()) {
          YULD_TRACE_NOTE("the output paper's page size %s has no paper size", name->c_str());
          return kParamErr;
        }
        return mOutputPaperSizeP->setPaperSizeStandardization(*pageSize->paperSize());
      }
    }
    if (!isCustomChoice) {
      YULD_TRACE_NOTE(
          "output paper \"%s\" has no page size on paper source \"%s\", nor has "
          "the size \"%s\"",
          info.c_str(), source.c_str(),
          mDataManagerP->dataValueForKeyword(kSizeKeyword).value_or("").c_str());
      return kParamErr;
    }
    const yuld::Value* entry = outputCustomPaperEntry(info);
    // A paper the table no longer lists keeps the output paper it had.
    if (!entry) {
      YULD_TRACE_NOTE("output custom paper \"%s\" is not among the user's custom papers",
                      info.c_str());
      return kParamErr;
    }
    const double h = yuld::customPaperNumber(*entry, "height");
    const double w = yuld::customPaperNumber(*entry, "width");
    const double t = yuld::customPaperNumber(*entry, "top");
    const double b = yuld::customPaperNumber(*entry, "bottom");
    const double l = yuld::customPaperNumber(*entry, "left");
    const double r = yuld::customPaperNumber(*entry, "right");
    // The origin is the bottom left corner and y grows downwards, so the top edge is at -h. Height
    // 800 and width 600 with margins of 10 at the top, 20 at the bottom and 15 at the sides give
    // the paper {-800, 0, 0, 600} and the page {-790, 15, -20, 585}, a printable area 780 minus 10
    // long, that is 770, and 570 wide.
    return mOutputPaperSizeP->setPaperRect({-h, 0.0, 0.0, w}, {t - h, l, -b, w - r});
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::updateOutputPaperAndPageRectForExpandOutputPaper");
    return kParamErr;
  }
}

Status CQOLYPTPaperSizeDataManager::updateOutputPaperAndPageRectForExpandRatio() {
  // Scales the paper of the settings and not the current output paper, so calling this twice with
  // the same percentage gives the same result.
  if (!mDataManagerP || !mPaperSizeP || !mOutputPaperSizeP) {
    YULD_TRACE_NOTE("the paper size engine is not set up");
    return kParamErr;
  }
  try {
    // A percentage that makes no paper (none, 0 or less, sides out of range, or margins that
    // leave no page) keeps the output paper.
    const std::optional<yuld::RatioExpandedPaper> expanded = yuld::ratioExpandedPaper(
        mDataManagerP->dataValueForKeyword(kSizePercentKeyword), *mPaperSizeP);
    if (!expanded) return kParamErr;
    return mOutputPaperSizeP->setPaperRect(expanded->paperRect, expanded->pageRect);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::updateOutputPaperAndPageRectForExpandRatio");
    return kParamErr;
  }
}

Status CQOLYPTPaperSizeDataManager::updateOutputPaperAndPageRectForExpandRollPaperSize() {
  // Scales the printable area so that one side of the paper fills the roll width. The margins are
  // not scaled: they are taken off the roll width first and added around the enlarged page again.
  if (!mDataManagerP || !mPaperSizeP || !mOutputPaperSizeP) {
    YULD_TRACE_NOTE("the paper size engine is not set up");
    return kParamErr;
  }
  try {
    const double roll = yuld::currentRollPaperWidth(*mDataManagerP);
    const std::optional<std::string> fitSide =
        mDataManagerP->dataValueForKeyword(kRollFitSideKeyword);
    const PMRect page = mPaperSizeP->standardizedPageRect();
    // The bottom and right edges are used as length and width, which relies on the standardized
    // page starting at 0, 0.
    const double imageableLength = page.bottom;
    const double imageableWidth = page.right;
    // The scale factor would be undefined: keep the output paper.
    if (roll == 0.0 || imageableLength == 0.0 || imageableWidth == 0.0) {
      YULD_TRACE_NOTE("no roll width, or a page without width or length, to fit to the roll");
      return kParamErr;
    }
    // These are margin widths stored in a rectangle, not edges. For a custom page size some of
    // them may be 0, depending on the paper source.
    const PMRect margins = outputPaperMarginSize();
    const bool isLong = isVerticallyLongPaper();
    const bool fitsShortSide = fitSide == "0";
    // The value "0" puts the short side across the roll; another value or none puts the long side
    // there. The length lies across in two cases: the short side is wanted and the paper is not
    // long, or the long side is wanted and the paper is long. A square paper counts as not long.
    if ((fitsShortSide && !isLong) || (!fitsShortSide && isLong)) {
      // The paper's length lies across the roll.
      const double x =
          (roll - (margins.top + margins.bottom)) / imageableLength * imageableWidth + margins.left;
      // With a roll of 600, margins of 10 and a page 290 long and 400 wide, x is 580 / 290 * 400 +
      // 10 = 810. The paper becomes 600 by 820 and the page 580 by 800, twice its former size on
      // both sides.
      return mOutputPaperSizeP->setPaperRect({0.0, 0.0, roll, x + margins.right},
                                             {margins.top, margins.left, roll - margins.bottom, x});
    }
    // The same computation with the sides exchanged: a page 290 wide and 400 long on a roll of 600
    // with margins of 10 gives y = 810, so the paper is 600 wide and 820 long.
    const double y =
        (roll - (margins.left + margins.right)) / imageableWidth * imageableLength + margins.top;
    return mOutputPaperSizeP->setPaperRect({0.0, 0.0, y + margins.bottom, roll},
                                           {margins.top, margins.left, y, roll - margins.right});
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::updateOutputPaperAndPageRectForExpandRollPaperSize");
    return kParamErr;
  }
}

// PaperTestMethod

bool CQOLYPTPaperSizeDataManager::isCustomPaper(const PMRect& paperRect, const PMRect& pageRect,
                                                const std::string& pageSizeName) const {
  // A name the PPD does not list means a custom paper. If the page size is listed but has no paper
  // size, or the given rectangles make no paper, the answer is false, since there is nothing to
  // compare.
  std::shared_ptr<CQOLYPTPPDPageSize> pageSize = ppdPageSizeForPageSize(pageSizeName);
  if (!pageSize) return true;
  if (!pageSize->paperSize()) return false;
  std::unique_ptr<CQOLYPTPaperSizeStandardization> given =
      CQOLYPTPaperSizeStandardization::create(paperRect, pageRect);
  if (!given) return false;
  return !given->isEqualInErrorRangeCustomPaperToPaperSize(*pageSize->paperSize());
}

Status CQOLYPTPaperSizeDataManager::paperSizeDif(const CQOLYPTPaperSizeStandardization& paperSize,
                                                 const CQOLYPTPaperSizeStandardization& compare,
                                                 double& paperDif, double& paperMarginDif) {
  // Paper size and margins are summed apart so that isNearestPaper can rank by size first. A paper
  // of 595 by 842 against one of 612 by 792 gives 17 + 50 = 67.
  paperDif = std::fabs(paperSize.width() - compare.width()) +
             std::fabs(paperSize.length() - compare.length());
  paperMarginDif = std::fabs(paperSize.bottomMargin() - compare.bottomMargin()) +
                   std::fabs(paperSize.leftMargin() - compare.leftMargin()) +
                   std::fabs(paperSize.rightMargin() - compare.rightMargin()) +
                   std::fabs(paperSize.topMargin() - compare.topMargin());
  return kNoErr;
}

// Tells whether no other page size of the PPD is closer to parameterPaperSize than paperSize is.
// pageSizeName has to be the name of the page size that paperSize comes from, so that it is not
// compared with itself.
bool CQOLYPTPaperSizeDataManager::isNearestPaper(
    const CQOLYPTPaperSizeStandardization& paperSize,
    const CQOLYPTPaperSizeStandardization& parameterPaperSize,
    const std::string& pageSizeName) const {
  if (!mPageSizeManagerP) return false;
  double candidateDif = 0.0;
  double candidateMarginDif = 0.0;
  if (paperSizeDif(paperSize, parameterPaperSize, candidateDif, candidateMarginDif) != kNoErr) {
    return false;
  }
  for (const std::shared_ptr<CQOLYPTPPDPageSize>& other : mPageSizeManagerP->ppdPageSizes()) {
    if (!isOwnPageSize(other) || other->name() == pageSizeName) continue;
    // One page size without measures makes the comparison incomplete, and the answer is then false
    // and not a guess from the rest.
    if (!other->paperSize()) return false;
    double dif = 0.0;
    double marginDif = 0.0;
    if (paperSizeDif(*other->paperSize(), parameterPaperSize, dif, marginDif) != kNoErr) {
      return false;
    }
    // Margins decide only between equal size differences: at 4 each, margin differences of 6 for
    // the candidate and 5 for the other make the candidate lose. A full tie does not, so two page
    // sizes can both count as nearest.
    if (dif < candidateDif || (dif == candidateDif && marginDif < candidateMarginDif)) {
      return false;
    }
  }
  return true;
}

Status CQOLYPTPaperSizeDataManager::virtualPaperRect(PMRect& paperRect, PMRect& pageRect) const {
  // For borderless printing at retained size, gives the paper and page rectangles after the draw
  // source area has been taken off the edges; otherwise the standardized rectangles are returned
  // unchanged. The outs are written just before a successful return, so a failure leaves them as
  // they were.
  if (!mDataManagerP || !mPaperSizeP) return kParamErr;
  try {
    const CQOLYPTPaperSizeStandardization& paper = *mPaperSizeP;
    const PMRect page = paper.standardizedPageRect();
    const PMRect rect = paper.standardizedPaperRect();
    if (!isBorderlessRetainSize()) {
      paperRect = rect;
      pageRect = page;
      return kNoErr;
    }
    std::shared_ptr<CQOLYPTPrinterInfo> printerInfo = mDataManagerP->printerInfo();
    std::unique_ptr<CQOLYPTPrinterInfoParameter> driverInfo =
        printerInfo ? printerInfo->printerInfoDataSettingForKey("DriverInfo") : nullptr;
    if (!driverInfo || !driverInfo->printerInfoInfo().isDictionary()) return kParamErr;
    const double resolution = driverInfo->baseResolution();
    // Dots cannot become points without a resolution.
    if (!(resolution > 0.0)) return kParamErr;
    const std::string source = mDataManagerP->dataValueForKeyword(kPaperSourceKeyword).value_or("");
    const PMRect dots = drawSourceAreaForPaperSource(source, std::nullopt);
    // Dots become points at 72 to the inch: 50 dots at a resolution of 600 are 6 points. The four
    // values are insets from the paper's edges, not coordinates.
    const double dT = dots.top * 72.0 / resolution;
    const double dL = dots.left * 72.0 / resolution;
    const double dB = dots.bottom * 72.0 / resolution;
    const double dR = dots.right * 72.0 / resolution;
    const double tm = paper.topMargin();
    const double lm = paper.leftMargin();
    const double bm = paper.bottomMargin();
    const double rm = paper.rightMargin();
    // The inset edges in page coordinates, where the paper's top edge lies one top margin above 0.
    // A top margin of 10 and an inset of 4 put the new top edge at -6.
    const double vT = dT - tm;
    const double vL = dL - lm;
    const double vB = rect.bottom - dB;
    const double vR = rect.right - dR;
    // The amount by which an inset reaches past the margin into the page, or 0 when the margin is
    // at least as wide. An inset of 14 against a margin of 10 gives 4.
    const double eT = dT > tm ? dT - tm : 0.0;
    const double eL = dL > lm ? dL - lm : 0.0;
    // An inset wider than the margin cuts the page at the new paper edge; otherwise the page keeps
    // its own edge. With the paper's bottom at 810, the page's at 800, a margin of 10 and an inset
    // of 14, the page ends at 796.
    const double pB = bm < dB ? vB : page.bottom;
    const double pR = rm < dR ? vR : page.right;
    // Both rectangles are moved by eT and eL so that the page begins at 0, 0 again. In the case of
    // inset 14 and margin 10, the paper's top edge goes from 4 back to 0, and the bottom edges
    // move up by the same 4.
    paperRect = {vT - eT, vL - eL, vB - eT, vR - eL};
    pageRect = {0.0, 0.0, pB - eT, pR - eL};
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::virtualPaperRect");
    return kParamErr;
  }
}

std::unique_ptr<CQOLYPTPaperSizeStandardization>
CQOLYPTPaperSizeDataManager::virtualPaperRectFromBorderlessRetainPaper() const {
  PMRect paperRect;
  PMRect pageRect;
  // When no virtual paper can be computed or made, the caller gets a copy of the current paper,
  // and before setup a paper without given measures. The caller owns the result and may change it
  // without touching the engine's paper.
  if (virtualPaperRect(paperRect, pageRect) == kNoErr) {
    if (auto virtualPaper = CQOLYPTPaperSizeStandardization::create(paperRect, pageRect)) {
      return virtualPaper;
    }
  }
  if (mPaperSizeP) return CQOLYPTPaperSizeStandardization::create(*mPaperSizeP);
  return CQOLYPTPaperSizeStandardization::create();
}

// PaperNameMethod

std::shared_ptr<CQOLYPTPPDPageSize> CQOLYPTPaperSizeDataManager::ppdPageSizeForPageSize(
    const std::string& pageSize) const {
  // "Custom" is refused here as well, because libcups lists it among the page sizes although it is
  // not one of the PPD's own.
  if (!mPageSizeManagerP || pageSize == kCustomChoice) return nullptr;
  return mPageSizeManagerP->ppdPageSizeForPageSize(pageSize);
}

std::string CQOLYPTPaperSizeDataManager::yuldPaperNameFromOSPapername(
    const std::string& osPaperName) const {
  // A name without an entry comes back unchanged, so the result is not proof that a driver name
  // exists.
  auto found = mOSPaperNameInfoP.find(osPaperName);
  return found == mOSPaperNameInfoP.end() ? osPaperName : found->second;
}

std::string CQOLYPTPaperSizeDataManager::osPaperNameFromYULDPaperName(
    const std::string& yuldPaperName) const {
  // Not a strict inverse of yuldPaperNameFromOSPapername: where two platform names share a driver
  // name, both come back as the one stored last.
  auto found = mReverseOSPaperNameInfoP.find(yuldPaperName);
  return found == mReverseOSPaperNameInfoP.end() ? yuldPaperName : found->second;
}

Status CQOLYPTPaperSizeDataManager::paperSourceAndPageSizeFromYULDPaperName(
    const std::string& yuldPaperName, std::string* paperSource, std::string* pageSize) {
  // Splits a driver paper name at its underscores. There must be exactly two in the whole name,
  // prefix included; the size code stands between them and the paper source after the second.
  // Either out may be null, and a refused name writes neither.
  if (!yuldPaperName.starts_with(kDriverPaperNamePrefix)) return kParamErr;
  const std::size_t first = yuldPaperName.find('_');
  // If there is no '_' at all, first + 1 wraps round to 0 and this search also finds nothing, so
  // the test below catches that case too.
  const std::size_t second = yuldPaperName.find('_', first + 1);
  if (second == std::string::npos || yuldPaperName.find('_', second + 1) != std::string::npos) {
    return kParamErr;
  }
  if (paperSource) *paperSource = yuldPaperName.substr(second + 1);
  // For a name that ends in "_5_1", this gives the size code "5", and the paper source above is
  // "1".
  if (pageSize) *pageSize = yuldPaperName.substr(first + 1, second - first - 1);
  return kNoErr;
}

Status CQOLYPTPaperSizeDataManager::paperSourceAndPageSizeFromOSPaperName(
    const std::string& osPaperName, std::string* paperSource, std::string* pageSize) const {
  // A platform name that the map does not hold arrives here unchanged and is refused for its
  // missing prefix, unless it is a driver name itself.
  return paperSourceAndPageSizeFromYULDPaperName(yuldPaperNameFromOSPapername(osPaperName),
                                                 paperSource, pageSize);
}

// AccessorMethod

CQOLYPTDataValueManager* CQOLYPTPaperSizeDataManager::dataValueManager() const {
  // Null before setup. The pointer is borrowed from the reader, which keeps the manager.
  return mDataManagerP ? mDataManagerP->dataValueManager().get() : nullptr;
}

bool CQOLYPTPaperSizeDataManager::isVerticallyLongPaper() const {
  // A square paper is not long, and neither is a missing one. The roll update depends on this when
  // it chooses the side that lies across the roll.
  return mPaperSizeP && mPaperSizeP->length() > mPaperSizeP->width();
}

bool CQOLYPTPaperSizeDataManager::isVerticallyLongOutputPaper() const {
  return mOutputPaperSizeP && mOutputPaperSizeP->length() > mOutputPaperSizeP->width();
}

PMRect CQOLYPTPaperSizeDataManager::outputPaperMarginSize() const {
  if (!mPaperSizeP) return PMRect{};
  // The fields carry margin widths here and not edge positions, in the order top, left, bottom,
  // right.
  PMRect margins{mPaperSizeP->topMargin(), mPaperSizeP->leftMargin(), mPaperSizeP->bottomMargin(),
                 mPaperSizeP->rightMargin()};
  // The paper source may take margins away for a custom page size alone; a named page size keeps
  // those of its paper.
  if (!mDataManagerP || mDataManagerP->dataValueForKeyword(kPageSizeKeyword) != kCustomChoice)
    return margins;
  const std::shared_ptr<CQOLYPTPaperSourceManager>& sources = mDataManagerP->paperSourceManager();
  std::optional<std::string> source = mDataManagerP->dataValueForKeyword(kPaperSourceKeyword);
  if (!sources || !source) return margins;
  // Type 2 drops the top and bottom margins, type 3 the left and right ones and type 4 all four.
  // Margins of 10 on each side thus become 0, 10, 0, 10 for type 2. Other types change nothing.
  switch (sources->marginType(*source)) {
    case 2:
      margins.top = margins.bottom = 0.0;
      break;
    case 3:
      margins.left = margins.right = 0.0;
      break;
    case 4:
      margins = PMRect{};
      break;
    default:
      break;
  }
  return margins;
}

namespace {

bool isBorderlessWithExpansion(const CQOLYPTPaperDataReader* dataManager, std::int32_t expansion) {
  if (!dataManager || !dataManager->paperSourceManager()) return false;
  std::optional<std::string> source = dataManager->dataValueForKeyword(kPaperSourceKeyword);
  if (!source) return false;
  const CQOLYPTPaperSourceManager& sources = *dataManager->paperSourceManager();
  // Both conditions must hold for the current paper source, so a source with the right expansion
  // type but with borders gives false.
  return sources.borderType(*source) == CQOLYPTPaperSourceManager::kBorderTypeBorderless &&
         sources.expansionType(*source) == expansion;
}

using RetainSizeArea = Status (CQOLYPTPaperSizeParameter::*)(PMRect&) const;
using AutoExpandAreas =
    Status (CQOLYPTPaperSizeParameter::*)(CQOLYPTPaperSizeParameter::DrawSourceArea&) const;

// The two ways to read a draw source area for one paper source type: a single rectangle for
// retained size, or a set of levels from which an expansion is chosen.
struct BorderlessDrawSourceAreas {
  RetainSizeArea retainSize;
  AutoExpandAreas autoExpand;
};

// By borderless paper source type 1 to 5.
constexpr BorderlessDrawSourceAreas kBorderlessDrawSourceAreas[] = {
    {&CQOLYPTPaperSizeParameter::consumerSheetBorderlessRetainSizeDrawSourceArea,
     &CQOLYPTPaperSizeParameter::consumerSheetBorderlessAutoExpandDrawSourceArea},
    {&CQOLYPTPaperSizeParameter::consumerRollBorderlessRetainSizeDrawSourceArea,
     &CQOLYPTPaperSizeParameter::consumerRollBorderlessAutoExpandDrawSourceArea},
    {&CQOLYPTPaperSizeParameter::lfpSheetBorderlessRetainSizeDrawSourceArea,
     &CQOLYPTPaperSizeParameter::lfpSheetBorderlessAutoExpandDrawSourceArea},
    {&CQOLYPTPaperSizeParameter::lfpRollBorderlessRetainSizeDrawSourceArea,
     &CQOLYPTPaperSizeParameter::lfpRollBorderlessAutoExpandDrawSourceArea},
    {&CQOLYPTPaperSizeParameter::lfpSheet4SideBorderlessRetainSizeDrawSourceArea,
     &CQOLYPTPaperSizeParameter::lfpSheet4SideBorderlessAutoExpandDrawSourceArea},
};

}  // namespace

bool CQOLYPTPaperSizeDataManager::isBorderlessRetainSize() const {
  return isBorderlessWithExpansion(mDataManagerP,
                                   CQOLYPTPaperSourceManager::kExpansionTypeRetainSize);
}

bool CQOLYPTPaperSizeDataManager::isBorderlessAutoExpand() const {
  return isBorderlessWithExpansion(mDataManagerP,
                                   CQOLYPTPaperSourceManager::kExpansionTypeAutoExpand);
}

PMRect CQOLYPTPaperSizeDataManager::drawSourceAreaForPaperSource(
    const std::string& paperSource, const std::optional<std::string>& expansion) const {
  // Failures and sources without a borderless area both give an all-zero rectangle, so the caller
  // cannot tell them apart and simply takes nothing off the edges.
  if (!mDataManagerP || !mDataManagerP->paperSizeTable() || !mDataManagerP->paperSourceManager()) {
    return PMRect{};
  }
  std::optional<std::string> sizeCode = mDataManagerP->dataValueForKeyword(kSizeKeyword);
  if (!sizeCode) return PMRect{};
  std::unique_ptr<CQOLYPTPaperSizeParameter> record =
      mDataManagerP->paperSizeTable()->paperSizeTableSettingForKey(*sizeCode);
  // The passed paper source picks the row of the table, whereas isBorderlessAutoExpand and
  // isBorderlessRetainSize below go by the current paper source setting.
  const std::int32_t type =
      mDataManagerP->paperSourceManager()->borderlessPaperSourceType(paperSource);
  // The range test has to stay ahead of the table access and match its five rows: type 1 reads row
  // 0 and type 5 reads row 4.
  if (!record || type < 1 || type > 5) return PMRect{};
  const BorderlessDrawSourceAreas& areas = kBorderlessDrawSourceAreas[type - 1];
  PMRect area;
  if (isBorderlessAutoExpand()) {
    CQOLYPTPaperSizeParameter::DrawSourceArea levels;
    // The levels are tested before they are dereferenced, since a successful call may still leave
    // them unset.
    if (((*record).*areas.autoExpand)(levels) != kNoErr || !levels ||
        levels->drawSourceAreaForExpansion(expansion, area) != kNoErr) {
      return PMRect{};
    }
    return area;
  }
  // The expansion argument has no part in the retained size, which is why virtualPaperRect passes
  // none.
  if (isBorderlessRetainSize() && ((*record).*areas.retainSize)(area) == kNoErr) return area;
  return PMRect{};
}

bool CQOLYPTPaperSizeDataManager::isPaperWidthExceededMaxSizeWhenKWTRXLv5() const {
  // True when the printer's command type is 3, paper source "48" is not available and the paper is
  // wider than the standardized maximum. Missing data on the way there answers false.
  if (!mDataManagerP || !mPaperSizeP) return false;
  std::shared_ptr<CQOLYPTPrinterInfo> printerInfo = mDataManagerP->printerInfo();
  std::unique_ptr<CQOLYPTPrinterInfoParameter> commandInfo =
      printerInfo ? printerInfo->printerInfoDataSettingForKey("CommandInfo") : nullptr;
  if (!commandInfo || !commandInfo->printerInfoInfo().isDictionary()) return false;
  if (commandInfo->commandType() != 3) return false;
  std::shared_ptr<CQOLYPTDataRange> sources =
      mDataManagerP->nsDataRangeForKeyword(kPaperSourceKeyword);
  // Without a range for the paper source the test goes on, as if "48" were not available.
  if (sources && sources->isAvailableDataValue("48")) return false;
  // Strictly greater, so a paper exactly as wide as the maximum does not exceed it.
  return mPaperSizeP->width() > standardizedMaximumRect().right;
}
