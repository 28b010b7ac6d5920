/*
 * Builds a menu tree by recursion: a pair that has a menu attribute becomes a node with its items
 * as children, and one without becomes a leaf with a caption. One Expansion travels through the
 * recursion and carries the path of open menus and the node count, which bound depth and size. An
 * error at any node is passed up to the root, and the caller gets an empty value instead of a
 * partial tree.
 */
#include "ppd/PPDHierarchizedMenuInfoAttributeManager.h"

#include <algorithm>

#include "os/Trace.h"
#include "ppd/FamilyRecords.h"

using Attribute = CQOLYPTPPDHierarchizedMenuInfoAttribute;

std::shared_ptr<CQOLYPTPPDHierarchizedMenuInfoAttributeManager>
CQOLYPTPPDHierarchizedMenuInfoAttributeManager::create(const CQOLYPTAttributeDataType& source) {
  return createWithPPDFileType<CQOLYPTPPDHierarchizedMenuInfoAttributeManager>(
      source, kAttributeName, CQOLYPTPPDAttribute::attributeClass<Attribute>());
}

std::shared_ptr<Attribute>
CQOLYPTPPDHierarchizedMenuInfoAttributeManager::hierarchizedMenuInfoAttributeForKeyword(
    const std::string& keyword, const std::string& choice) const {
  return CQOLYPTFamilyRecords::record<Attribute>(ppdAttributeForKeyword(keyword + "," + choice));
}

yuld::Value CQOLYPTPPDHierarchizedMenuInfoAttributeManager::hierarchizedMenuInfoForKeyword(
    const std::string& keyword, const std::string& choice, LocalizeManager* localizeManager) const {
  if (localizeManager == nullptr) return {};
  Expansion expansion;
  yuld::Value node;
  if (menuNode(keyword, choice, *localizeManager, expansion, &node) != kNoErr) return {};
  return node;
}

Status CQOLYPTPPDHierarchizedMenuInfoAttributeManager::menuNode(const std::string& keyword,
                                                                const std::string& choice,
                                                                LocalizeManager& localizeManager,
                                                                Expansion& expansion,
                                                                yuld::Value* node) const {
  auto& path = expansion.path;
  const std::string pair = keyword + "," + choice;
  *node = yuld::Value::dictionary();
  yuld::Dictionary& entries = *node->asDictionary();
  entries.set(Attribute::kDataIDKey, yuld::Value::string(keyword));
  entries.set(Attribute::kDataValueKey, yuld::Value::string(choice));

  // A pair that stands on its own path, or one past the depth limit, is not expanded again:
  // such data would otherwise recurse without end.
  const bool repeated = std::find(path.begin(), path.end(), pair) != path.end();
  // The root meets an empty path, so at most 32 menus nest and a pair below them becomes a leaf.
  // If A lists B and B lists A, the second A is a leaf too.
  const auto menu = repeated || path.size() >= kMaximumMenuDepth
                        ? nullptr
                        : hierarchizedMenuInfoAttributeForKeyword(keyword, choice);
  if (!menu) {
    std::optional<std::string> caption;
    const Status status =
        localizeManager.localizeControlCaptionString(keyword, choice, nullptr, &caption);
    if (status != kNoErr) return status;
    // A leaf without a caption is no failure; it just has no "Title" entry.
    if (caption) entries.set(kTitleKey, yuld::Value::string(*caption));
    return kNoErr;
  }

  // An attribute without translation text asks for the title of an empty string. Unlike a missing
  // leaf caption, a title that cannot be had fails the whole tree.
  const auto title =
      localizeManager.updateLocalizeString(menu->menuInfoLocalizeKeyword().value_or(""));
  if (!title) {
    return YULD_REFUSE("refused: the title of the menu of %s cannot be had", pair.c_str());
  }
  entries.set(kTitleKey, yuld::Value::string(*title));
  // The children are counted before any is built, so that no more work is done for a
  // tree that cannot be had.
  const std::size_t itemCount = menu->menuItemCount();
  // A menu without items keeps its title but gets no "SubItems" entry.
  if (itemCount == 0) return kNoErr;
  // The count starts at 1 for the root and never passes the maximum, so the unsigned subtraction
  // cannot wrap. A root with 9999 items just fits; one more item in any submenu is then refused,
  // as 1 > 0.
  if (itemCount > kMaximumMenuNodes - expansion.nodes) {
    return YULD_REFUSE("refused: the menu of %s would hold more than %zu entries", pair.c_str(),
                       kMaximumMenuNodes);
  }
  expansion.nodes += itemCount;
  const yuld::Array items = menu->menuItems();

  // The pair must be on the path before its children are built, or a child naming it again would
  // not be recognised. It comes off afterwards, so that siblings may open the same submenu.
  path.push_back(pair);
  yuld::Array children;
  children.reserve(items.size());
  for (const yuld::Value& item : items) {
    const yuld::Dictionary& fields = *item.asDictionary();
    yuld::Value child;
    const Status status = menuNode(fields.get(Attribute::kDataIDKey).stringOr(),
                                   fields.get(Attribute::kDataValueKey).stringOr(), localizeManager,
                                   expansion, &child);
    // The path keeps its entry here, which does no harm: the error ends the whole expansion, and
    // the path goes with it.
    if (status != kNoErr) return status;
    children.push_back(std::move(child));
  }
  path.pop_back();
  entries.set(kSubItemsKey, yuld::Value::array(std::move(children)));
  return kNoErr;
}
