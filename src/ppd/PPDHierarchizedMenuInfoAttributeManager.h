// The "YULDHierarchizedMenuInfo" attributes of one source by specifier, and the menu tree
// below one pair, built on request with localised titles.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/Setting.h"
#include "os/Status.h"
#include "os/Value.h"
#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDHierarchizedMenuInfoAttribute.h"

class CQOLYPTPPDHierarchizedMenuInfoAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDHierarchizedMenuInfo";
  static constexpr const char* kTitleKey = "Title";
  static constexpr const char* kSubItemsKey = "SubItems";
  // Menus deeper than this end in leaves.
  static constexpr std::size_t kMaximumMenuDepth = 32;
  // A tree of more nodes than this is refused: menus that name the same submenus over and
  // over grow exponentially with their depth, even below the depth limit.
  static constexpr std::size_t kMaximumMenuNodes = 10000;

  // What the tree asks of the localisation: resolving a title key, and the caption of a
  // leaf's option and choice under the current values.
  class LocalizeManager {
   public:
    virtual ~LocalizeManager() = default;
    // The text with a "@@" key replaced by its localized string; none on failure.
    virtual std::optional<std::string> updateLocalizeString(const std::string& text) = 0;
    // The caption (none when there is none) of a keyword and choice; no setting means the
    // current values. A code other than 0 fails the whole tree.
    virtual Status localizeControlCaptionString(const std::string& keyword,
                                                const std::optional<std::string>& choice,
                                                const yuld::Setting* conditionOptions,
                                                std::optional<std::string>* caption) = 0;
  };

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDHierarchizedMenuInfoAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // PPDHierarchizedMenuInfoAttributeMethod
  // The node of the pair with its whole subtree, or none on any failure. A pair already on
  // the path from the root, or below the depth limit, ends there as a leaf; a tree that
  // would hold more than kMaximumMenuNodes nodes is none.
  yuld::Value hierarchizedMenuInfoForKeyword(const std::string& keyword, const std::string& choice,
                                             LocalizeManager* localizeManager) const;

  // AccessorMethod
  std::shared_ptr<CQOLYPTPPDHierarchizedMenuInfoAttribute> hierarchizedMenuInfoAttributeForKeyword(
      const std::string& keyword, const std::string& choice) const;

 private:
  // The pairs from the root to the node being built, and the nodes the tree holds so far.
  struct Expansion {
    std::vector<std::string> path;
    std::size_t nodes = 1;
  };
  Status menuNode(const std::string& keyword, const std::string& choice,
                  LocalizeManager& localizeManager, Expansion& expansion, yuld::Value* node) const;
};
