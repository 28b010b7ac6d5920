#include "messages/OptionOrder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/DataManager.h"
#include "interface/DataManagerMessageHandler.h"
#include "interface/DataManagerSystem.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

void sortByPPDOptionOrder(std::vector<std::string>& keywords,
                          CQOLYPTDataManagerMessageHandler& handler) {
  std::shared_ptr<CQOLYPTDataManager> dataManager =
      handler.system() ? handler.system()->dataManager() : nullptr;
  const CQOLYPTPPDOptionManager* options = dataManager ? dataManager->ppdOptionManager() : nullptr;
  std::vector<std::pair<double, std::string>> ordered;
  ordered.reserve(keywords.size());
  for (std::string& keyword : keywords) {
    double order = 0.0;
    if (options != nullptr) {
      if (std::shared_ptr<CQOLYPTPPDOption> option = options->ppdOptionForKeyword(keyword)) {
        order = option->order();
      }
    }
    ordered.emplace_back(std::isnan(order) ? 0.0 : order, std::move(keyword));
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < ordered.size(); ++i) keywords[i] = std::move(ordered[i].second);
}
