/*
 * Builds the option list from the candidates that the merged option table knows, or fails with an
 * empty list when the option model's header cannot be found.
 */
#include "driverdata/GlobalSetting.h"

#if __has_include("ppd/PPDOptionManager.h")
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
// Defined only when the header is found; it chooses between the two bodies below.
#define YULD_HAS_OPTION_MODEL 1
#endif

Status CQOLYPTGlobalSetting::supportOptionsInTable(const std::vector<std::string>& candidates,
                                                   const CQOLYPTPPDOptionManager* ppdOptionManager,
                                                   const CQOLYPTAttributeDataType* ppdFileType,
                                                   std::vector<std::string>& options) {
#ifdef YULD_HAS_OPTION_MODEL
  (void)ppdFileType;
  // The second predicate answers false for every keyword, so no option is dropped as installable.
  options = supportOptionsFromCandidates(
      candidates,
      [ppdOptionManager](const std::string& candidate) -> std::optional<std::string> {
        auto option = ppdOptionManager ? ppdOptionManager->ppdOptionForKeyword(candidate)
                                       : nullptr;
        if (!option) return std::nullopt;
        return option->keyword();
      },
      [](const std::string&) { return false; });
  return kNoErr;
#else
  (void)candidates;
  (void)ppdOptionManager;
  (void)ppdFileType;
  // The list is emptied before the error, so no earlier contents remain.
  options.clear();
  return kParamErr;
#endif
}
