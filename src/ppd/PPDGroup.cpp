/*
 * Turns a tree of group records into a matching tree of group objects, each holding its sub-groups
 * and options. Creation recurses through the sub-groups and is all or nothing: one unreadable
 * option or sub-group at any depth makes the whole tree null. The objects keep plain pointers into
 * the records and to the PPD file type, so both must outlive them, and the record vectors must not
 * be resized meanwhile.
 */
#include "ppd/PPDGroup.h"

#include "os/Trace.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDRecords.h"

std::shared_ptr<CQOLYPTPPDGroup> CQOLYPTPPDGroup::create(const PPDGroupRecord* record,
                                                         CQOLYPTPPDFileType* ppdFileType) {
  try {
    auto group = std::make_shared<CQOLYPTPPDGroup>(ConstructionKey{});
    if (group->initializeClass() != kNoErr) return nullptr;
    // Must come after initializeClass, which clears the pointer, and before the two set-up steps,
    // which take their counts from it. A null record counts as zero options and sub-groups and
    // gives an empty group.
    group->mPPDGroupTypeP = record;
    if (group->setupPPDSubGroups(ppdFileType) != kNoErr) return nullptr;
    if (group->setupPPDOptions(ppdFileType) != kNoErr) return nullptr;
    return group;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDGroup::create");
    return nullptr;
  }
}

Status CQOLYPTPPDGroup::initializeClass() {
  mPPDGroupTypeP = nullptr;
  mPPDOptionsP.clear();
  mPPDSubGroupsP.clear();
  mPPDFileTypeP = nullptr;
  return kNoErr;
}

Status CQOLYPTPPDGroup::setupPPDOptions(CQOLYPTPPDFileType* ppdFileType) {
  try {
    Options options;
    for (std::size_t i = 0; i < optionsCount(); ++i) {
      auto option = CQOLYPTPPDOption::create(&mPPDGroupTypeP->options[i], ppdFileType);
      if (!option) {
        YULD_TRACE_NOTE("the PPD option %s cannot be read",
                        mPPDGroupTypeP->options[i].keyword.c_str());
        return kParamErr;
      }
      options.push_back(std::move(option));
    }
    // The list is built aside and moved in when complete, so a failure part way leaves the former
    // options in place.
    mPPDOptionsP = std::move(options);
    mPPDFileTypeP = ppdFileType;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDGroup::setupPPDOptions");
    return kParamErr;
  }
}

Status CQOLYPTPPDGroup::setupPPDSubGroups(CQOLYPTPPDFileType* ppdFileType) {
  try {
    Groups groups;
    for (std::size_t i = 0; i < subGroupsCount(); ++i) {
      auto group = create(&mPPDGroupTypeP->subGroups[i], ppdFileType);
      if (!group) {
        YULD_TRACE_NOTE("the PPD group %s cannot be read",
                        mPPDGroupTypeP->subGroups[i].name.c_str());
        return kParamErr;
      }
      groups.push_back(std::move(group));
    }
    mPPDSubGroupsP = std::move(groups);
    mPPDFileTypeP = ppdFileType;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDGroup::setupPPDSubGroups");
    return kParamErr;
  }
}

std::string CQOLYPTPPDGroup::groupName() const {
  return mPPDGroupTypeP ? mPPDGroupTypeP->name : std::string();
}

std::string CQOLYPTPPDGroup::humanReadableGroupName() const {
  return mPPDGroupTypeP ? mPPDGroupTypeP->text : std::string();
}

std::size_t CQOLYPTPPDGroup::optionsCount() const {
  return mPPDGroupTypeP ? mPPDGroupTypeP->options.size() : 0;
}

std::size_t CQOLYPTPPDGroup::subGroupsCount() const {
  return mPPDGroupTypeP ? mPPDGroupTypeP->subGroups.size() : 0;
}

// A group with own option x and sub-groups holding a and b adds a, b, x. It appends to the
// caller's list, so one vector serves the whole recursion.
void CQOLYPTPPDGroup::appendOptions(Options& options) const {
  for (const auto& group : mPPDSubGroupsP) group->appendOptions(options);
  options.insert(options.end(), mPPDOptionsP.begin(), mPPDOptionsP.end());
}

// The optional is engaged even when there are no options; the caller then gets an empty list.
std::optional<CQOLYPTPPDGroup::Options> CQOLYPTPPDGroup::recursivelyOptions() const {
  Options options;
  appendOptions(options);
  return options;
}
