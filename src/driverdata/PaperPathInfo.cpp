/*
 * Answers the paper type of a feed source: the load fills the tree held by the base class, and a
 * lookup goes from there to the feed source's entry and on to its number, ending in none or 0 at
 * the first gap.
 */
#include "driverdata/PaperPathInfo.h"

#include "driverdata/DataFolder.h"
#include "driverdata/NumberText.h"

Status CQOLYPTPaperPathInfo::loadPaperPathInfo(const std::optional<std::string>& machineBundleName,
                                               const std::optional<std::string>& driverBasePath) {
  // The closing true lets the file be absent, where the load of the paper data passes false.
  return yuld::loadDataFolderResource(*this, driverBasePath, yuld::kMachineSubfolder,
                                      machineBundleName, "PaperPathInfo", "xml", true);
}

yuld::Value CQOLYPTPaperPathInfo::feedSourceInfoWithFeedSource(std::string_view feedSource) const {
  yuld::Value feedSources = dictionaryEntry("FeedSourceInfo");
  const yuld::Dictionary* dictionary = feedSources.asDictionary();
  return dictionary ? dictionary->get(feedSource) : yuld::Value();
}

std::int32_t CQOLYPTPaperPathInfo::paperType(std::string_view feedSource) const {
  yuld::Value entry = feedSourceInfoWithFeedSource(feedSource);
  const yuld::Dictionary* dictionary = entry.asDictionary();
  if (!dictionary) return 0;
  auto number = yuld::integerFromNumber(dictionary->get("PaperType"));
  return number ? static_cast<std::int32_t>(*number) : 0;
}
