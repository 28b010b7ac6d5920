/*
 * Loads the first "cmd" resource that the command module folder's bundle lists and hands out
 * single entries of it as records. The load has to come first, since a lookup without a top-level
 * dictionary answers null. Lookups of paper sizes and media are redirected to the remote tables
 * when the file has them.
 */
#include "driverdata/CommandData.h"

#include "driverdata/DataFolder.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"

Status CQOLYPTCommandData::loadCommandData(const std::optional<std::string>& commandModuleName,
                                           const std::optional<std::string>& driverBasePath) {
  try {
    auto folder = yuld::driverDataFolderPath(driverBasePath, yuld::kCommandModuleSubfolder,
                                             commandModuleName);
    if (!folder) {
      YULD_TRACE_NOTE("the PPD has no *%s",
                      !driverBasePath ? kDriverBasePathKeyword : kCommandModuleNameKeyword);
      return kParamErr;
    }
    auto paths = yuld::dataFolderResourcePaths(*folder, "cmd");
    if (!paths) return kNoErr;
    if (paths->empty()) {
      YULD_TRACE_NOTE("no .cmd file in %s", folder->c_str());
      return kParamErr;
    }
    return loadPreference(paths->front());
  } catch (...) {
    YULD_CAUGHT("CQOLYPTCommandData::loadCommandData");
    return kParamErr;
  }
}

std::unique_ptr<CQOLYPTCommandDataParameter> CQOLYPTCommandData::commandDataSettingForKey(
    std::string_view key) const {
  // Held in a local because `top` points into this value and is read until the entry is fetched.
  yuld::Value data = commandDataData();
  const yuld::Dictionary* top = data.asDictionary();
  if (!top) return nullptr;
  yuld::Value entry;
  if ((key == "PaperSize" || key == "Media") && top->contains("RemoteMI")) {
    // No fallback to the top level: the remote tables stand for the whole file.
    const yuld::Dictionary* remote = top->findDictionary("RemoteMI");
    if (!remote) return nullptr;
    entry = remote->get(key);
  } else {
    entry = top->get(key);
  }
  // An absent key ends in null here, not in a record over none.
  if (!entry) return nullptr;
  auto record = CQOLYPTCommandDataParameter::create();
  if (record) record->setCommandDataInfo(std::move(entry));
  return record;
}
