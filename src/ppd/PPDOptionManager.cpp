/*
 * Builds and serves a table of options by keyword, filled from the groups of a PPD, from the
 * "OpenUI" attributes of another source, or by adding options to an empty table. The map holds the
 * options and mKeywordOrder the order in which keywords first came in; both must hold the same
 * keywords, since the lists are made by looking up each one. The plain and the sorted list are
 * made on request and dropped when takeTable replaces the table, but not when an option is added,
 * so additions belong before the first request.
 */
#include "ppd/PPDOptionManager.h"

#include <algorithm>

#include "os/Trace.h"
#include "ppd/AttributeDataType.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDGroup.h"
#include "ppd/PPDOption.h"

namespace {

// Compared exactly with the group name. Options of this group enter the table like the others, and
// their keywords are also noted in mInstallableOptionsP.
constexpr const char* kInstallableGroupName = "InstallableOptions";

}  // namespace

std::unique_ptr<CQOLYPTPPDOptionManager> CQOLYPTPPDOptionManager::create() {
  try {
    auto manager = std::make_unique<CQOLYPTPPDOptionManager>(ConstructionKey{});
    if (manager->initializeClass() != kNoErr) return nullptr;
    return manager;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDOptionManager::create");
    return nullptr;
  }
}

std::unique_ptr<CQOLYPTPPDOptionManager> CQOLYPTPPDOptionManager::create(
    CQOLYPTAttributeDataType* source) {
  // The cast gives null for a null source as well as for one of another type, so both end with no
  // manager.
  auto* ppdFileType = dynamic_cast<CQOLYPTPPDFileType*>(source);
  if (!ppdFileType) return nullptr;
  auto manager = create();
  if (!manager || manager->setupPPDOptionsWithPPDFileType(ppdFileType) != kNoErr) return nullptr;
  return manager;
}

Status CQOLYPTPPDOptionManager::initializeClass() {
  mPPDOptionsP.reset();
  mKeywordOrder.clear();
  mInstallableOptionsP.reset();
  mPPDOptionValuesP.reset();
  mSortedPPDOptionValuesP.reset();
  return kNoErr;
}

Status CQOLYPTPPDOptionManager::setupPPDOptionsEmpty() {
  try {
    // A present but empty map marks the table as set up; addPPDOptions refuses a table where it is
    // still none.
    mPPDOptionsP.emplace();
    mKeywordOrder.clear();
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDOptionManager::setupPPDOptionsEmpty");
    return kParamErr;
  }
}

void CQOLYPTPPDOptionManager::enterOption(const std::string& keyword,
                                          std::shared_ptr<CQOLYPTPPDOption> option) {
  // Only a new keyword is appended, which keeps the order free of duplicates. Entering A, B and
  // then A again leaves the order A, B, with the second A option in the first one's place.
  auto [position, added] = mPPDOptionsP->insert_or_assign(keyword, std::move(option));
  if (added) mKeywordOrder.push_back(keyword);
}

// Both lists are dropped because they describe the old table. A caller that holds the list from
// sharedSortedPPDOptions keeps the old one alive.
void CQOLYPTPPDOptionManager::takeTable(CQOLYPTPPDOptionManager& built,
                                        std::optional<std::vector<std::string>> installable) {
  mPPDOptionsP = std::move(built.mPPDOptionsP);
  mKeywordOrder = std::move(built.mKeywordOrder);
  mInstallableOptionsP = std::move(installable);
  mPPDOptionValuesP.reset();
  mSortedPPDOptionValuesP.reset();
}

Status CQOLYPTPPDOptionManager::setupPPDOptionsWithPPDFileType(CQOLYPTPPDFileType* ppdFileType) {
  if (!ppdFileType) {
    YULD_TRACE_NOTE("no PPD to read the options of");
    return kParamErr;
  }
  // Build aside and swap in at the end, so that a failure leaves the table as it was.
  auto built = create();
  if (!built || built->setupPPDOptionsEmpty() != kNoErr) {
    YULD_TRACE_NOTE("the PPD's option table could not be made");
    return kParamErr;
  }
  try {
    std::vector<std::string> installable;
    for (std::uint32_t index = 0; index < ppdFileType->groupCount(); ++index) {
      std::shared_ptr<CQOLYPTPPDGroup> group;
      if (Status status = ppdFileType->groupDataAtIndex(index, &group); status != kNoErr)
        return status;
      if (!group) continue;
      const bool isInstallable = group->groupName() == kInstallableGroupName;
      auto options = group->recursivelyOptions();
      if (!options) {
        YULD_TRACE_NOTE("the options of the PPD group %s cannot be read",
                        group->groupName().c_str());
        return kParamErr;
      }
      for (auto& option : *options) {
        // The keyword is copied out first, as the option is moved into the table below. A keyword
        // found in two groups ends up with the option of the later group, at the place of the
        // first.
        std::string keyword = option->keyword();
        if (isInstallable) installable.push_back(keyword);
        built->enterOption(keyword, std::move(option));
      }
    }
    takeTable(*built, std::move(installable));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDOptionManager::setupPPDOptionsWithPPDFileType");
    return kParamErr;
  }
}

Status CQOLYPTPPDOptionManager::setupPPDOptionsWithMachinePluginType(
    const CQOLYPTAttributeDataType& source, const MachinePluginOptionMaker& makeOption) {
  if (!makeOption) return YULD_REFUSE("refused: no maker of the machine file's options");
  auto built = create();
  if (!built || built->setupPPDOptionsEmpty() != kNoErr) {
    return YULD_REFUSE("refused: the machine file's option table could not be made");
  }
  try {
    // A source that gives no "OpenUI" attributes still succeeds, and an empty table replaces the
    // old one.
    if (auto openUIs = source.attributesForKeyword("OpenUI")) {
      for (const auto& openUI : *openUIs) {
        if (yuld::trace::on(1)) yuld::trace::takeNote();  // the line names this option's cause
        auto option = makeOption(openUI, source);
        if (!option) {
          // The source goes on without options: the line says which one took them away.
          const std::string why = yuld::trace::on(1) ? yuld::trace::takeNote() : std::string();
          return YULD_REFUSE(
              "machine file option %s refused: %s; the machine file's options "
              "are not used",
              openUI ? openUI->specifierString().value_or("").c_str() : "",
              why.empty() ? "its *OpenUI line cannot be read" : why.c_str());
        }
        std::string keyword = option->keyword();
        built->enterOption(keyword, std::move(option));
      }
    }
    takeTable(*built, std::nullopt);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDOptionManager::setupPPDOptionsWithMachinePluginType");
    return kParamErr;
  }
}

// Adds straight into the live table, unlike the two set-ups from a source, so an exception midway
// leaves the options entered before it. When the lists of several sources are added in turn, the
// first to bring a keyword supplies its option.
Status CQOLYPTPPDOptionManager::addPPDOptions(const Options* options,
                                              const std::vector<std::string>* unsupportOptions) {
  try {
    if (!options) return kNoErr;
    if (!mPPDOptionsP) return YULD_REFUSE("refused: options added to a table that was not set up");
    for (const auto& option : *options) {
      if (!option) continue;
      std::string keyword = option->keyword();
      if (mPPDOptionsP->contains(keyword)) continue;
      if (unsupportOptions && std::find(unsupportOptions->begin(), unsupportOptions->end(),
                                        keyword) != unsupportOptions->end())
        continue;
      enterOption(keyword, option);
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDOptionManager::addPPDOptions");
    return kParamErr;
  }
}

// A table that was not set up gives an empty list, and that list is kept too.
const CQOLYPTPPDOptionManager::Options& CQOLYPTPPDOptionManager::ppdOptions() {
  if (!mPPDOptionValuesP) {
    Options options;
    if (mPPDOptionsP) {
      options.reserve(mKeywordOrder.size());
      for (const auto& keyword : mKeywordOrder) options.push_back(mPPDOptionsP->at(keyword));
    }
    mPPDOptionValuesP = std::move(options);
  }
  return *mPPDOptionValuesP;
}

const CQOLYPTPPDOptionManager::Options& CQOLYPTPPDOptionManager::sortedPPDOptions() {
  return *sharedSortedPPDOptions();
}

std::shared_ptr<const CQOLYPTPPDOptionManager::Options>
CQOLYPTPPDOptionManager::sharedSortedPPDOptions() {
  if (!mSortedPPDOptionValuesP) {
    // The sort works on a copy, so ppdOptions keeps its entry order. Options X, Y and Z with
    // orders 30, 10 and 10 come out as Y, Z, X, since a stable sort leaves equal orders as they
    // stood.
    Options sorted = ppdOptions();
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      return SortItemsByOrder(*a, *b, nullptr) < 0;
    });
    mSortedPPDOptionValuesP = std::make_shared<const Options>(std::move(sorted));
  }
  return mSortedPPDOptionValuesP;
}

std::shared_ptr<CQOLYPTPPDOption> CQOLYPTPPDOptionManager::ppdOptionForKeyword(
    const std::string& keyword) const {
  if (!mPPDOptionsP) return nullptr;
  auto found = mPPDOptionsP->find(keyword);
  return found == mPPDOptionsP->end() ? nullptr : found->second;
}

// An option whose keyword the other table lacks keeps its marks. In an option that both have,
// setMarkedChoice clears a choice that the other's option does not offer.
Status CQOLYPTPPDOptionManager::setMarkedChoiceAllOptions(const CQOLYPTPPDOptionManager* other) {
  if (!other) return YULD_REFUSE("refused: no option table to take the marked choices from");
  if (!mPPDOptionsP) return kNoErr;
  for (const auto& keyword : mKeywordOrder) {
    auto theirs = other->ppdOptionForKeyword(keyword);
    if (theirs) mPPDOptionsP->at(keyword)->setMarkedChoice(theirs.get());
  }
  return kNoErr;
}

// Comparing instead of subtracting keeps small differences: orders 10.2 and 10.5 give -1, where
// their difference cut to an int would be 0.
int CQOLYPTPPDOptionManager::SortItemsByOrder(const CQOLYPTPPDOption& a,
                                              const CQOLYPTPPDOption& b, void*) {
  const double orderA = a.order();
  const double orderB = b.order();
  if (orderB > orderA) return -1;
  if (orderA > orderB) return 1;
  return 0;
}
