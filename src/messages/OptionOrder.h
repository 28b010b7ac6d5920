// Keyword lists for clients are sorted by their options' order values. The comparator of
// the handler base answers 0 for an order that is not a number, which is no consistent
// order; the sort here reads each keyword's order once and orders by those values, so that
// such an order (and every other tie) keeps the list's own order.
#pragma once

#include <string>
#include <vector>

class CQOLYPTDataManagerMessageHandler;

// Ascending by the order value of each keyword's option (engine form) in the merged option
// table of the handler's data manager; a keyword without an option, an order that is not a
// number, or no data manager count as 0. Stable.
void sortByPPDOptionOrder(std::vector<std::string>& keywords,
                          CQOLYPTDataManagerMessageHandler& handler);
