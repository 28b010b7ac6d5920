/*
 * Sorts a keyword list by the order values of the keywords' options, looking them up in the data
 * manager's option table and leaving the stable sort itself to stableSortByKey.
 */
#include "messages/OptionOrder.h"

#include <cmath>
#include <memory>

#include "engine/DataManager.h"
#include "interface/DataManagerMessageHandler.h"
#include "interface/DataManagerSystem.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

void sortByPPDOptionOrder(std::vector<std::string>& keywords,
                          CQOLYPTDataManagerMessageHandler& handler,
                          CQOLYPTSortDirection direction) {
  std::shared_ptr<CQOLYPTDataManager> dataManager =
      handler.system() ? handler.system()->dataManager() : nullptr;
  const CQOLYPTPPDOptionManager* options = dataManager ? dataManager->ppdOptionManager() : nullptr;
  stableSortByKey(
      keywords,
      [options](const std::string& keyword) {
        double order = 0.0;
        if (options != nullptr) {
          if (std::shared_ptr<CQOLYPTPPDOption> option = options->ppdOptionForKeyword(keyword)) {
            order = option->order();
          }
        }
        // Not-a-number compares false with everything, which would break the consistent ordering
        // that std::stable_sort requires.
        return std::isnan(order) ? 0.0 : order;
      },
      direction);
}
