/*
 * Parses one menu level into the pair it belongs to, taken from the specifier, and two parallel
 * lists of item options and choices, taken from the value. Position i in both lists makes up one
 * item, and the item dictionaries are built from them on request.
 */
#include "ppd/PPDHierarchizedMenuInfoAttribute.h"

#include "ppd/FamilyTextReader.h"

Status CQOLYPTPPDHierarchizedMenuInfoAttribute::setupAttributeData() {
  Status status = CQOLYPTFamilyTextReader::specifierKeywordAndChoice(*this, &mMenuInfoOptionP,
                                                                     &mMenuInfoChoiceP);
  if (status != kNoErr) return status;
  const std::u16string value = CQOLYPTFamilyTextReader::valueUnits(*this);
  return separatekeywordsAndChoicesFromString(value, rangeOfText(value), &mMenuItemOptionsP,
                                              &mMenuItemChoicesP);
}

std::size_t CQOLYPTPPDHierarchizedMenuInfoAttribute::menuItemCount() const {
  // The shorter list sets the count, so three options with two choices give two items and neither
  // list is read past its end.
  return std::min(mMenuItemOptionsP.size(), mMenuItemChoicesP.size());
}

yuld::Array CQOLYPTPPDHierarchizedMenuInfoAttribute::menuItems() const {
  yuld::Array items;
  const std::size_t count = menuItemCount();
  items.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    yuld::Value item = yuld::Value::dictionary();
    item.asDictionary()->set(kDataIDKey, yuld::Value::string(mMenuItemOptionsP[i]));
    item.asDictionary()->set(kDataValueKey, yuld::Value::string(mMenuItemChoicesP[i]));
    items.push_back(std::move(item));
  }
  return items;
}
