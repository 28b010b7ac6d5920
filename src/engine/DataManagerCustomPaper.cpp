// The user's custom papers, which become output paper choices and the paper-size engine's
// custom paper table.
#include <cstring>

#include "engine/DataManager.h"
#include "os/Paths.h"
#include "os/PropertyList.h"
#include "os/Trace.h"
#include "platform/PMPaper.h"

namespace {

// The user's custom paper list of the print system, under the home folder.
constexpr const char* kCustomPapersPath = "Library/Preferences/com.apple.print.custompapers.plist";

// The type decides how an item is treated: a paper is considered by itself, while a
// multiple-matches item is a group whose papers lie in an array of its own.
constexpr const char* kMenuItemType = "PMPaperInfoMenuItemType";
constexpr const char* kMenuItemTypePaper = "PMPaperInfoType";
constexpr const char* kMenuItemTypeMultipleMatches = "PMPaperInfoMultipleMatchesType";
constexpr const char* kMenuItemMultiplePaperArray = "PMPaperInfoMenuItemMultiplePaperArray";
constexpr const char* kMenuItemPPDCodeName = "PMPaperInfoMenuItemPPDCodeName";
constexpr const char* kMenuItemPaperID = "PMPaperInfoMenuItemPaperID";
constexpr const char* kMenuItemName = "PMPaperInfoMenuItemName";
constexpr const char* kMenuItemPaperInfo = "PMPaperInfoMenuItemPaperInfo";

bool hasCustomPapers(std::int32_t pdeVersion) { return pdeVersion == 2 || pdeVersion == 12; }

// The paper reference an item's data carries; a data item of any other length is no
// reference. An item without the data carries an empty reference.
Status paperReferenceOfMenuItem(const yuld::Dictionary& item, yuld::pm::Paper*& paper) {
  // Cleared first, so that a missing or refused reference leaves the caller with null and not with
  // an old pointer.
  paper = nullptr;
  const yuld::Value* data = item.find(kMenuItemPaperInfo);
  if (!data || data->isNone()) return kNoErr;
  const yuld::Bytes* bytes = data->asData();
  // The data holds the pointer itself and not the paper's contents, so its length must be that of
  // a pointer, 8 bytes in a 64-bit process.
  if (!bytes || bytes->size() != sizeof paper) {
    return YULD_REFUSE("refused: the menu item's %s is not %zu bytes of data", kMenuItemPaperInfo,
                       sizeof paper);
  }
  // Copied bytewise because the buffer of the data need not be aligned for a pointer.
  std::memcpy(&paper, bytes->data(), sizeof paper);
  return kNoErr;
}

}  // namespace

// AccessorMethod

Status CQOLYPTDataManager::customPaperInfoDictionary(yuld::Value& customPaperInfos) const {
  // Other versions get an empty value and success, so a caller has to look at the value and not at
  // the status to learn whether there are papers.
  if (!hasCustomPapers(mPDEVersion)) {
    customPaperInfos = yuld::Value();
    return kNoErr;
  }
  // The print manager here offers no paper list of its own: whatever the release, the
  // user's custom papers are those of the custom paper list.
  try {
    yuld::Value papers;
    if (std::optional<std::string> path = yuld::homePath(kCustomPapersPath)) {
      // A list that is missing, unreadable or not a dictionary at its root counts as no custom
      // papers, not as an error.
      if (yuld::readPropertyListFile(*path, papers) != kNoErr || !papers.isDictionary()) {
        papers = yuld::Value();
      }
    }
    customPaperInfos = std::move(papers);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::customPaperInfoDictionary");
    return kParamErr;
  }
}

// CustomPaperInfoMethod

Status CQOLYPTDataManager::addCustomPaperInfoDictionaryFromPMPaperInfoMenuItems(
    const yuld::Value& menuItems, yuld::Dictionary& customPaperInfos) {
  // Anything but an array adds nothing and succeeds, which also covers a group whose paper array
  // is of another type.
  const yuld::Array* items = menuItems.asArray();
  if (!items) return kNoErr;
  try {
    for (const yuld::Value& item : *items) {
      const yuld::Dictionary* entries = item.asDictionary();
      if (!entries) continue;
      const std::string* type = entries->findString(kMenuItemType);
      if (!type) continue;
      if (*type == kMenuItemTypeMultipleMatches) {
        // The papers of a group go through the same tests and into the same dictionary as those at
        // the top level, however deeply groups are nested.
        if (Status status = addCustomPaperInfoDictionaryFromPMPaperInfoMenuItems(
                entries->get(kMenuItemMultiplePaperArray), customPaperInfos);
            status != kNoErr) {
          return status;
        }
        continue;
      }
      // An item with a PPD code name is passed over even if its ID and name agree.
      if (*type != kMenuItemTypePaper || entries->contains(kMenuItemPPDCodeName)) continue;
      const std::string* paperID = entries->findString(kMenuItemPaperID);
      const std::string* name = entries->findString(kMenuItemName);
      // A paper of the user is named by its ID; the printer's papers carry names of their own.
      if (!paperID || !name || *paperID != *name) continue;
      yuld::Value record;
      // One paper that cannot be read ends the whole walk with its status; the records added
      // before it remain in the caller's dictionary.
      if (Status status = customPaperInfoFromPMPaperInfoMenuItem(item, record); status != kNoErr) {
        return status;
      }
      if (record) customPaperInfos.set(*paperID, std::move(record));
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::addCustomPaperInfoDictionaryFromPMPaperInfoMenuItems");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::customPaperInfoFromPMPaperInfoMenuItem(const yuld::Value& menuItem,
                                                                  yuld::Value& customPaperInfo) {
  const yuld::Dictionary* entries = menuItem.asDictionary();
  if (!entries) return YULD_REFUSE("refused: the menu item is not a dictionary");
  std::unique_ptr<CQOLYPTPMPaper> paper = CQOLYPTPMPaper::create();
  if (!paper) return YULD_REFUSE("refused: the paper could not be made");
  yuld::pm::Paper* reference = nullptr;
  if (Status status = paperReferenceOfMenuItem(*entries, reference); status != kNoErr) {
    return status;
  }
  // Without a reference the new paper stays unattached, and the reads below decide by their status
  // whether a record comes about.
  if (reference) paper->attach(yuld::pm::toObject(reference), true);

  double width = 0.0;
  double height = 0.0;
  PMRect margins{};
  // All measurements are read before the record is built, so a failed read leaves the caller's
  // value untouched.
  if (Status status = paper->width(width); status != kNoErr) return status;
  if (Status status = paper->height(height); status != kNoErr) return status;
  if (Status status = paper->margins(margins); status != kNoErr) return status;

  yuld::Value record = yuld::Value::dictionary();
  // This reference points into the record, so every field must be set before the record is moved
  // out at the end.
  yuld::Dictionary& fields = *record.asDictionary();
  fields.set("custom", yuld::Value::boolean(true));
  fields.set("printer", yuld::Value::string(""));
  // The menu item walk lets through only items whose ID and name are present and equal, so its
  // records carry the same text in both fields. Another caller may pass an item without them,
  // which gets the default text.
  fields.set("id", yuld::Value::string(entries->get(kMenuItemPaperID).stringOr()));
  fields.set("name", yuld::Value::string(entries->get(kMenuItemName).stringOr()));
  fields.set("width", yuld::Value::float64(width));
  fields.set("height", yuld::Value::float64(height));
  fields.set("top", yuld::Value::float64(margins.top));
  fields.set("left", yuld::Value::float64(margins.left));
  fields.set("bottom", yuld::Value::float64(margins.bottom));
  fields.set("right", yuld::Value::float64(margins.right));
  customPaperInfo = std::move(record);
  return kNoErr;
}
