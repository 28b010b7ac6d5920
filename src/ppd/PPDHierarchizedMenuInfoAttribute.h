// One "YULDHierarchizedMenuInfo" attribute: one level of a hierarchical menu, the items
// below the pair of its specifier ("keyword,choice"), titled by its translation text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "os/Value.h"
#include "ppd/PPDAttribute.h"

class CQOLYPTPPDHierarchizedMenuInfoAttribute : public CQOLYPTPPDAttribute {
 public:
  // Keys of a menu item and of a menu node.
  static constexpr const char* kDataIDKey = "DataID";
  static constexpr const char* kDataValueKey = "DataValue";

  // PPDAttributeMethod
  std::optional<std::string> attributeKeyword() const override { return specifierString(); }

  // AccessorMethod
  const std::string& menuInfoOption() const { return mMenuInfoOptionP; }
  const std::string& menuInfoChoice() const { return mMenuInfoChoiceP; }
  const Text& menuInfoLocalizeKeyword() const { return humanReadableText(); }
  // New mutable dictionaries of "DataID" and "DataValue", one per item, in order.
  yuld::Array menuItems() const;
  // The number of items that menuItems lists.
  std::size_t menuItemCount() const;

 protected:
  Status setupAttributeData() override;

 private:
  std::string mMenuInfoOptionP;
  std::string mMenuInfoChoiceP;
  std::vector<std::string> mMenuItemOptionsP;
  std::vector<std::string> mMenuItemChoicesP;
};
