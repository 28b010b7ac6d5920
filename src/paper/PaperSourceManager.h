// What the library knows of a paper source (a choice of "YULD_PSrc"): its border, expansion
// and paper types, margin and printer types, custom priority and the sources that print its
// paper without borders, from the driver's paper source table and the model's paper path
// table. It also narrows and orders a paper source range by these properties. A source the
// tables do not describe answers 0 or none, never a failure.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/Status.h"
#include "os/Value.h"

class CQOLYPTDataRange;
class CQOLYPTPaperPathInfo;
class CQOLYPTPaperSourceInfo;

class CQOLYPTPaperSourceManager {
 public:
  // Values of the table's numbers; 0 always means the table does not say.
  static constexpr std::int32_t kBorderTypeBorders = 1;
  static constexpr std::int32_t kBorderTypeBorderless = 2;
  static constexpr std::int32_t kExpansionTypeRetainSize = 1;
  static constexpr std::int32_t kExpansionTypeAutoExpand = 2;
  static constexpr std::int32_t kPaperTypeCutSheet = 1;
  static constexpr std::int32_t kPaperTypeRollPaper = 2;
  // Custom priorities that order a range, 1 the highest.
  static constexpr std::int32_t kHighestPaperSourcePriority = 1;
  static constexpr std::int32_t kLowestPaperSourcePriority = 6;

  // InitializeCleanupMethod
  // Every field none.
  CQOLYPTPaperSourceManager() = default;
  virtual ~CQOLYPTPaperSourceManager();
  CQOLYPTPaperSourceManager(const CQOLYPTPaperSourceManager&) = delete;
  CQOLYPTPaperSourceManager& operator=(const CQOLYPTPaperSourceManager&) = delete;
  static std::shared_ptr<CQOLYPTPaperSourceManager> create();
  virtual Status initializeClass();
  // Releases both tables and the kept borderless sources.
  Status cleanUpClass();

  // PaperSourceManagerMethod
  // Loads the paper source table (its absence fails) and the model's paper path table (its
  // absence leaves it empty). A failing step keeps what the fields held before it; the
  // kept borderless sources are not touched.
  Status setupData(const std::optional<std::string>& machineBundleName,
                   const std::optional<std::string>& driverBasePath);

  // Each: the source's number in the paper source table, 0 when it does not say.
  std::int32_t borderlessPaperSourceType(std::string_view paperSource) const;
  std::int32_t borderType(std::string_view paperSource) const;
  std::int32_t paperType(std::string_view paperSource) const;
  std::int32_t expansionType(std::string_view paperSource) const;
  std::int32_t marginType(std::string_view paperSource) const;
  std::int32_t bottomMarginType(std::string_view paperSource) const;
  std::int32_t bottomMarginTypeAppend(std::string_view paperSource) const;
  std::int32_t printerType(std::string_view paperSource) const;
  std::int32_t paperSourcePriority(std::string_view paperSource) const;
  // The table's array of the sources that print this source's paper without borders, in
  // order of preference (the table's own array, not a copy); none when it has none.
  yuld::Value borderlessPrintingPaperSources(std::string_view paperSource) const;
  // The paper source's paper type; when the table does not say, the feed source's paper
  // type from the paper path table; 0 when neither says. 2 is roll paper.
  std::int32_t paperType(std::string_view paperSource,
                         const std::optional<std::string>& feedSource) const;
  // The first of the source's borderless sources that the range offers (among its
  // available choices, enabled or not); none when it offers none.
  std::optional<std::string> borderlessPrintingPaperSource(
      std::string_view paperSource, const CQOLYPTDataRange& paperSources) const;
  // The borderless sources of every available choice of the range, each once, in the
  // order of their first occurrence. Computed on the first call and kept: later calls
  // answer the same list whatever range they pass. None when it cannot be made.
  const std::vector<std::string>* borderlessPrintingPaperSourcesWithDataRange(
      const CQOLYPTDataRange& paperSources);

  // AccessorMethod: the tables as held, none before set-up.
  const std::shared_ptr<CQOLYPTPaperSourceInfo>& paperSourceInfo() const {
    return mPaperSourceInfoP;
  }
  const std::shared_ptr<CQOLYPTPaperPathInfo>& paperPathInfo() const { return mPaperPathInfoP; }

  // UpdateDataRangeMethod
  // Each walks the range's available choices and changes only its enabled choices; the
  // first failing change ends it with its status, earlier changes stay.
  // Removes the borderless sources that retain the size (expansion 1, border 2).
  Status removeBorderlessRetainPaperSourceDataRanges(CQOLYPTDataRange& paperSources) const;
  // Removes the borderless sources that expand the image (expansion 2, border 2).
  Status removeBorderlessAutoExpandPaperSourceDataRanges(CQOLYPTDataRange& paperSources) const;
  // Removes every borderless source (border 2).
  Status removeBorderlessPaperSourceDataRanges(CQOLYPTDataRange& paperSources) const;
  // Removes every source with borders (border 1) and every source that expands (expansion 2).
  Status removeBordersAndAutoExpandPaperSourceDataRanges(CQOLYPTDataRange& paperSources) const;
  // Moves the enabled sources of priority 1 to 6 to the front, by priority, each priority in
  // the order of the available choices; the others follow in their previous order.
  Status sortPaperSourceDataRangesWithCustomPriority(CQOLYPTDataRange& paperSources) const;

  // SortMethod
  // Stable sorts of a copy of the list by ascending priority or expansion type; a source the
  // table does not describe has key 0 and comes first.
  std::vector<std::string> sortPaperSourcesWithCustomPriority(
      const std::vector<std::string>& paperSources) const;
  std::vector<std::string> sortPaperSourcesWithExpansionType(
      const std::vector<std::string>& paperSources) const;

 private:
  // The paper source table's number of the source; 0 without a table.
  std::int32_t sourceNumber(std::int32_t (CQOLYPTPaperSourceInfo::*field)(std::string_view) const,
                            std::string_view paperSource) const;
  Status loadTables(const std::optional<std::string>& machineBundleName,
                    const std::optional<std::string>& driverBasePath);

  std::shared_ptr<CQOLYPTPaperSourceInfo> mPaperSourceInfoP;
  std::shared_ptr<CQOLYPTPaperPathInfo> mPaperPathInfoP;
  std::optional<std::vector<std::string>> mBorderlessPaperSourcesP;
};

// Comparisons of two paper sources by the context manager's priority or expansion type:
// -1 when the first key is smaller, 1 when larger, 0 when equal (also without a manager).
int SortPaperSourcesByCustomPriority(std::string_view paperSource1, std::string_view paperSource2,
                                     const CQOLYPTPaperSourceManager* context);
int SortPaperSourcesByExpansionType(std::string_view paperSource1, std::string_view paperSource2,
                                    const CQOLYPTPaperSourceManager* context);
