// Keyword lists for clients are sorted by their options' order values. The comparator of
// the handler base answers 0 for an order that is not a number, which is no consistent
// order; the sorts here read each item's key once and order by those keys, so that such an
// order (and every other tie) keeps the list's own order.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

class CQOLYPTDataManagerMessageHandler;

enum class CQOLYPTSortDirection { Ascending, Descending };

// Orders the items by the key `keyOf` gives each, read once per item. Stable.
template <class Item, class KeyOf>
void stableSortByKey(std::vector<Item>& items, KeyOf keyOf,
                     CQOLYPTSortDirection direction = CQOLYPTSortDirection::Ascending) {
  using Key = decltype(keyOf(items.front()));
  std::vector<std::pair<Key, Item>> keyed;
  keyed.reserve(items.size());
  for (Item& item : items) {
    Key key = keyOf(item);
    keyed.emplace_back(std::move(key), std::move(item));
  }
  const bool ascending = direction == CQOLYPTSortDirection::Ascending;
  std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
    return ascending ? a.first < b.first : b.first < a.first;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) items[i] = std::move(keyed[i].second);
}

// By the order value of each keyword's option (engine form) in the merged option table of
// the handler's data manager; a keyword without an option, an order that is not a number,
// or no data manager count as 0. Stable.
void sortByPPDOptionOrder(std::vector<std::string>& keywords,
                          CQOLYPTDataManagerMessageHandler& handler,
                          CQOLYPTSortDirection direction = CQOLYPTSortDirection::Ascending);
