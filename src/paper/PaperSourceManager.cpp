/*
 * Answers questions about paper sources from two driver tables and uses the answers to trim or
 * reorder a range's choices. setupData fills the tables and cleanUpClass drops them; without a
 * source table the numeric lookups give 0, so no removal condition matches and no choice is moved.
 * The numeric getters share sourceNumber, the removals share removePaperSourcesWhere and the list
 * sorts share sortedPaperSources, so a change in one of those helpers reaches its whole group. The
 * borderless list is the one computed result that is kept between calls.
 */
#include "paper/PaperSourceManager.h"

#include <algorithm>

#include "driverdata/PaperPathInfo.h"
#include "driverdata/PaperSourceInfo.h"
#include "engine/DataRange.h"
#include "os/Trace.h"

namespace {

// Compares instead of subtracting, since the difference of two 32-bit keys of opposite sign can
// overflow.
int compareKeys(std::int32_t key1, std::int32_t key2) {
  if (key1 < key2) return -1;
  return key1 > key2 ? 1 : 0;
}

// The range's available choices, copied so that changing the range cannot disturb a walk.
std::vector<std::string> availableChoices(const CQOLYPTDataRange& paperSources) {
  // A null list counts as empty, so the loops over the result do nothing instead of failing.
  const CQOLYPTDataRange::Choices* choices = paperSources.allDataRange();
  return choices ? *choices : std::vector<std::string>();
}

}  // namespace

// InitializeCleanupMethod

CQOLYPTPaperSourceManager::~CQOLYPTPaperSourceManager() { cleanUpClass(); }

// Yields a manager that holds no tables yet; the caller still has to run setupData. A failed
// initialization and an exception, such as one from the allocation, both end as nullptr.
std::shared_ptr<CQOLYPTPaperSourceManager> CQOLYPTPaperSourceManager::create() {
  try {
    auto manager = std::make_shared<CQOLYPTPaperSourceManager>();
    if (manager->initializeClass() != kNoErr) return nullptr;
    return manager;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSourceManager::create");
    return nullptr;
  }
}

// Initializing is the same work as cleaning up, so calling this on a manager already set up drops
// its tables.
Status CQOLYPTPaperSourceManager::initializeClass() { return cleanUpClass(); }

Status CQOLYPTPaperSourceManager::cleanUpClass() {
  // Only this manager's references go; a table that a caller still holds through a shared pointer
  // lives on.
  mPaperSourceInfoP.reset();
  mPaperPathInfoP.reset();
  // Ends the life of the list whose address borderlessPrintingPaperSourcesWithDataRange handed
  // out, and lets its next call compute a new one.
  mBorderlessPaperSourcesP.reset();
  return kNoErr;
}

// PaperSourceManagerMethod

Status CQOLYPTPaperSourceManager::setupData(const std::optional<std::string>& machineBundleName,
                                            const std::optional<std::string>& driverBasePath) {
  // A status from loadTables passes through unchanged; only an exception is turned into kParamErr.
  try {
    return loadTables(machineBundleName, driverBasePath);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSourceManager::setupData");
    return kParamErr;
  }
}

// Each table is built and loaded in a local and moved into its field only on success. The two
// steps are independent: if the path table fails, the new source table is already in place beside
// the path table held before.
Status CQOLYPTPaperSourceManager::loadTables(const std::optional<std::string>& machineBundleName,
                                             const std::optional<std::string>& driverBasePath) {
  std::shared_ptr<CQOLYPTPaperSourceInfo> sourceInfo = CQOLYPTPaperSourceInfo::create();
  if (!sourceInfo) {
    YULD_TRACE_NOTE("no paper source table could be made");
    return kParamErr;
  }
  if (Status status = sourceInfo->loadPaperSourceInfo(); status != kNoErr) return status;
  mPaperSourceInfoP = std::move(sourceInfo);

  std::shared_ptr<CQOLYPTPaperPathInfo> pathInfo = CQOLYPTPaperPathInfo::create();
  if (!pathInfo) {
    YULD_TRACE_NOTE("no paper path table could be made");
    return kParamErr;
  }
  if (Status status = pathInfo->loadPaperPathInfo(machineBundleName, driverBasePath);
      status != kNoErr) {
    return status;
  }
  mPaperPathInfoP = std::move(pathInfo);
  return kNoErr;
}

std::int32_t CQOLYPTPaperSourceManager::sourceNumber(
    std::int32_t (CQOLYPTPaperSourceInfo::*field)(std::string_view) const,
    std::string_view paperSource) const {
  // The getter arrives as a pointer to member, and shared_ptr has no ->* operator, so the pointer
  // is dereferenced first.
  return mPaperSourceInfoP ? ((*mPaperSourceInfoP).*field)(paperSource) : 0;
}

std::int32_t CQOLYPTPaperSourceManager::borderlessPaperSourceType(
    std::string_view paperSource) const {
  return sourceNumber(&CQOLYPTPaperSourceInfo::borderlessPaperSourceType, paperSource);
}

std::int32_t CQOLYPTPaperSourceManager::borderType(std::string_view paperSource) const {
  return sourceNumber(&CQOLYPTPaperSourceInfo::borderType, paperSource);
}

std::int32_t CQOLYPTPaperSourceManager::paperType(std::string_view paperSource) const {
  return sourceNumber(&CQOLYPTPaperSourceInfo::paperType, paperSource);
}

std::int32_t CQOLYPTPaperSourceManager::expansionType(std::string_view paperSource) const {
  return sourceNumber(&CQOLYPTPaperSourceInfo::expansionType, paperSource);
}

std::int32_t CQOLYPTPaperSourceManager::marginType(std::string_view paperSource) const {
  return sourceNumber(&CQOLYPTPaperSourceInfo::marginType, paperSource);
}

std::int32_t CQOLYPTPaperSourceManager::bottomMarginType(std::string_view paperSource) const {
  return sourceNumber(&CQOLYPTPaperSourceInfo::bottomMarginType, paperSource);
}

std::int32_t CQOLYPTPaperSourceManager::bottomMarginTypeAppend(std::string_view paperSource) const {
  return sourceNumber(&CQOLYPTPaperSourceInfo::bottomMarginTypeAppend, paperSource);
}

std::int32_t CQOLYPTPaperSourceManager::printerType(std::string_view paperSource) const {
  return sourceNumber(&CQOLYPTPaperSourceInfo::printerType, paperSource);
}

std::int32_t CQOLYPTPaperSourceManager::paperSourcePriority(std::string_view paperSource) const {
  return sourceNumber(&CQOLYPTPaperSourceInfo::paperSourcePriority, paperSource);
}

yuld::Value CQOLYPTPaperSourceManager::borderlessPrintingPaperSources(
    std::string_view paperSource) const {
  return mPaperSourceInfoP ? mPaperSourceInfoP->borderlessPrintingPaperSources(paperSource)
                           : yuld::Value();
}

std::int32_t CQOLYPTPaperSourceManager::paperType(
    std::string_view paperSource, const std::optional<std::string>& feedSource) const {
  // A nonzero type from the source table wins: if it says 1, the result is 1 even where the feed
  // source would give 2. The path table is asked only when the first answer is 0.
  if (std::int32_t type = paperType(paperSource); type != 0) return type;
  if (mPaperPathInfoP && feedSource) return mPaperPathInfoP->paperType(*feedSource);
  return 0;
}

std::optional<std::string> CQOLYPTPaperSourceManager::borderlessPrintingPaperSource(
    std::string_view paperSource, const CQOLYPTDataRange& paperSources) const {
  // Held in a local for the whole loop, because list points at what this value holds.
  yuld::Value candidates = borderlessPrintingPaperSources(paperSource);
  const yuld::Array* list = candidates.asArray();
  if (!list) return std::nullopt;
  for (const yuld::Value& candidate : *list) {
    const std::string* id = candidate.asString();
    // Entries that are not strings are skipped. With candidates A, B, C and a range that offers C
    // and B, the result is B: the candidates' order decides, not the range's.
    if (id && paperSources.isAvailableDataValue(*id)) return *id;
  }
  return std::nullopt;
}

const std::vector<std::string>*
CQOLYPTPaperSourceManager::borderlessPrintingPaperSourcesWithDataRange(
    const CQOLYPTDataRange& paperSources) {
  // The optional separates "not computed" from "computed and empty", so an empty result is kept as
  // well. The returned pointer refers to the field itself and must not be used after cleanUpClass
  // or the manager's end.
  if (mBorderlessPaperSourcesP) return &*mBorderlessPaperSourcesP;
  std::vector<std::string> borderless;
  // If S1 and S2 both lead to B and S3 leads to C, the list becomes B, C. Choices without an
  // available borderless source add nothing.
  for (const std::string& source : availableChoices(paperSources)) {
    std::optional<std::string> candidate = borderlessPrintingPaperSource(source, paperSources);
    if (candidate &&
        std::find(borderless.begin(), borderless.end(), *candidate) == borderless.end()) {
      borderless.push_back(std::move(*candidate));
    }
  }
  // Stored only once complete, so an exception during the loop leaves nothing kept and the next
  // call starts over.
  mBorderlessPaperSourcesP = std::move(borderless);
  return &*mBorderlessPaperSourcesP;
}

// UpdateDataRangeMethod

template <class Condition>
static Status removePaperSourcesWhere(CQOLYPTDataRange& paperSources, Condition condition) {
  for (const std::string& source : availableChoices(paperSources)) {
    // The empty name would empty the whole range; no source is called that.
    if (source.empty() || !condition(source)) continue;
    if (Status status = paperSources.removeDataRangeValue(source); status != kNoErr) {
      return status;
    }
  }
  return kNoErr;
}

Status CQOLYPTPaperSourceManager::removeBorderlessRetainPaperSourceDataRanges(
    CQOLYPTDataRange& paperSources) const {
  // Both numbers must match, so a borderless source whose expansion type is 0 stays in the range.
  return removePaperSourcesWhere(paperSources, [this](const std::string& source) {
    return expansionType(source) == kExpansionTypeRetainSize &&
           borderType(source) == kBorderTypeBorderless;
  });
}

Status CQOLYPTPaperSourceManager::removeBorderlessAutoExpandPaperSourceDataRanges(
    CQOLYPTDataRange& paperSources) const {
  return removePaperSourcesWhere(paperSources, [this](const std::string& source) {
    return expansionType(source) == kExpansionTypeAutoExpand &&
           borderType(source) == kBorderTypeBorderless;
  });
}

Status CQOLYPTPaperSourceManager::removeBorderlessPaperSourceDataRanges(
    CQOLYPTDataRange& paperSources) const {
  // Expansion is not looked at, so this also takes the borderless sources of expansion type 0,
  // which the two narrower removals leave.
  return removePaperSourcesWhere(paperSources, [this](const std::string& source) {
    return borderType(source) == kBorderTypeBorderless;
  });
}

Status CQOLYPTPaperSourceManager::removeBordersAndAutoExpandPaperSourceDataRanges(
    CQOLYPTDataRange& paperSources) const {
  // Either property is enough for removal. A source with border 2 and expansion 1 stays, and so
  // does one the table does not describe, with 0 for both.
  return removePaperSourcesWhere(paperSources, [this](const std::string& source) {
    return borderType(source) == kBorderTypeBorders ||
           expansionType(source) == kExpansionTypeAutoExpand;
  });
}

Status CQOLYPTPaperSourceManager::sortPaperSourceDataRangesWithCustomPriority(
    CQOLYPTDataRange& paperSources) const {
  try {
    const std::vector<std::string> sources = availableChoices(paperSources);
    std::vector<std::int32_t> priorities;
    priorities.reserve(sources.size());
    // Looked up once per source, since the loops below read them again for each priority. The
    // index i must mean the same source in both vectors.
    for (const std::string& source : sources) priorities.push_back(paperSourcePriority(source));
    // Moving each to the front, lowest priority first and each priority from the back,
    // leaves priority 1 at the front and every priority in the available order.
    for (std::int32_t priority = kLowestPaperSourcePriority;
         priority >= kHighestPaperSourcePriority; --priority) {
      // Counts down to index 0 without the unsigned index wrapping in the body. For A, B, C, D
      // with priorities 2, 1, 2, 0, pass 2 moves C and then A, giving A, C, B, D; pass 1 moves B,
      // giving B, A, C, D.
      for (std::size_t i = sources.size(); i-- > 0;) {
        if (priorities[i] != priority) continue;
        // A failure stops here with the moves made so far still in effect.
        if (Status status = paperSources.shiftDataRangeValueToTopIndex(sources[i]);
            status != kNoErr) {
          return status;
        }
      }
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSourceManager::sortPaperSourceDataRangesWithCustomPriority");
    return kParamErr;
  }
}

// SortMethod

using PaperSourceComparison = int (*)(std::string_view, std::string_view,
                                      const CQOLYPTPaperSourceManager*);

// Sorts a copy, so the caller's list keeps its order. Keys 3, 0, 1, 0 come out as 0, 0, 1, 3 with
// the two zeros in their input order; unlike in the range sort above, sources without a priority
// lead here.
static std::vector<std::string> sortedPaperSources(const std::vector<std::string>& paperSources,
                                                   PaperSourceComparison compare,
                                                   const CQOLYPTPaperSourceManager* manager) {
  std::vector<std::string> sorted = paperSources;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [compare, manager](const std::string& a, const std::string& b) {
                     // Must stay a strict less-than: answering true for equal keys would break the
                     // ordering std::stable_sort requires.
                     return compare(a, b, manager) < 0;
                   });
  return sorted;
}

std::vector<std::string> CQOLYPTPaperSourceManager::sortPaperSourcesWithCustomPriority(
    const std::vector<std::string>& paperSources) const {
  return sortedPaperSources(paperSources, SortPaperSourcesByCustomPriority, this);
}

std::vector<std::string> CQOLYPTPaperSourceManager::sortPaperSourcesWithExpansionType(
    const std::vector<std::string>& paperSources) const {
  return sortedPaperSources(paperSources, SortPaperSourcesByExpansionType, this);
}

int SortPaperSourcesByCustomPriority(std::string_view paperSource1, std::string_view paperSource2,
                                     const CQOLYPTPaperSourceManager* context) {
  // Without a manager all sources compare equal, so a stable sort with this comparison would keep
  // the input order.
  if (!context) return 0;
  return compareKeys(context->paperSourcePriority(paperSource1),
                     context->paperSourcePriority(paperSource2));
}

int SortPaperSourcesByExpansionType(std::string_view paperSource1, std::string_view paperSource2,
                                    const CQOLYPTPaperSourceManager* context) {
  if (!context) return 0;
  // Ascending order puts sources that retain the size (1) before those that expand (2).
  return compareKeys(context->expansionType(paperSource1), context->expansionType(paperSource2));
}
