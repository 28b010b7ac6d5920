// The option table: keyword to option, with the list of all options and the list in
// ascending order value. One per attribute source, and the merged table of a data manager,
// which holds the very option objects of the source tables.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "os/Status.h"

class CQOLYPTAttributeDataType;
class CQOLYPTPPDAttribute;
class CQOLYPTPPDFileType;
class CQOLYPTPPDOption;

class CQOLYPTPPDOptionManager {
 protected:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  using Options = std::vector<std::shared_ptr<CQOLYPTPPDOption>>;
  // Makes the option of one plug-in "OpenUI" attribute read from its source; none fails.
  using MachinePluginOptionMaker = std::function<std::shared_ptr<CQOLYPTPPDOption>(
      const std::shared_ptr<CQOLYPTPPDAttribute>& openUI, const CQOLYPTAttributeDataType& source)>;

  explicit CQOLYPTPPDOptionManager(ConstructionKey) {}
  virtual ~CQOLYPTPPDOptionManager() = default;
  CQOLYPTPPDOptionManager(const CQOLYPTPPDOptionManager&) = delete;
  CQOLYPTPPDOptionManager& operator=(const CQOLYPTPPDOptionManager&) = delete;

  // InitializeCleanupMethod
  // An empty table without a dictionary; the merged table runs setupPPDOptionsEmpty next.
  static std::unique_ptr<CQOLYPTPPDOptionManager> create();
  // The table of a PPD source's groups; any other kind of source gives none (the plug-in
  // source builds its table with setupPPDOptionsWithMachinePluginType).
  static std::unique_ptr<CQOLYPTPPDOptionManager> create(CQOLYPTAttributeDataType* source);

  // PPDOptionMethod
  Status setupPPDOptionsEmpty();
  Status setupPPDOptionsWithPPDFileType(CQOLYPTPPDFileType* ppdFileType);
  // One option per "OpenUI" attribute of the source, in source order, under its keyword; an
  // option that cannot be made fails the whole table with -50 and leaves it as it was.
  Status setupPPDOptionsWithMachinePluginType(const CQOLYPTAttributeDataType& source,
                                              const MachinePluginOptionMaker& makeOption);
  // Adds, in order, each option whose keyword the table lacks and the unsupported list (when
  // given) does not hold; the option added first stays. No list adds nothing.
  Status addPPDOptions(const Options* options, const std::vector<std::string>* unsupportOptions);

  // AccessorMethod
  // Made on the first request and kept: add every option before asking.
  const Options& ppdOptions();
  // Ascending order value; equal values keep the order of ppdOptions.
  const Options& sortedPPDOptions();
  // The same list, which stays alive for its holder whatever becomes of the table.
  std::shared_ptr<const Options> sharedSortedPPDOptions();
  std::shared_ptr<CQOLYPTPPDOption> ppdOptionForKeyword(const std::string& keyword) const;
  // No option is ever treated as installable.
  const std::vector<std::string>* installableOptions() const { return nullptr; }
  // Copies the marks of the other table's options of the same keywords; none gives -50.
  Status setMarkedChoiceAllOptions(const CQOLYPTPPDOptionManager* other);

  // -1 when b's order is greater, 1 when a's is, 0 otherwise.
  static int SortItemsByOrder(const CQOLYPTPPDOption& a, const CQOLYPTPPDOption& b,
                              void* context);

 protected:
  virtual Status initializeClass();
  // Enters an option under its keyword; a keyword met again keeps its place, new value.
  void enterOption(const std::string& keyword, std::shared_ptr<CQOLYPTPPDOption> option);
  // Replaces the table by one built aside; the lists are made again on the next request.
  void takeTable(CQOLYPTPPDOptionManager& built,
                 std::optional<std::vector<std::string>> installable);

  // The dictionary, in the order keywords were first entered (none before set-up).
  std::optional<std::unordered_map<std::string, std::shared_ptr<CQOLYPTPPDOption>>>
      mPPDOptionsP;
  std::vector<std::string> mKeywordOrder;
  std::optional<std::vector<std::string>> mInstallableOptionsP;
  std::optional<Options> mPPDOptionValuesP;
  std::shared_ptr<const Options> mSortedPPDOptionValuesP;
};
