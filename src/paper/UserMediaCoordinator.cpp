/*
 * Keeps the user media choice of a print setting in step with the media records reported for the
 * paper paths. Records arrive through setPaperSettingData, or setDataValues builds one provisional
 * record from the chosen values while the first status is awaited. From the active records the
 * code derives the offered choices, the selected values, caption lines for the machine file and a
 * submenu of the custom media menu. Everything is read from and written to the data manager, so
 * setupUserMediaCoordinator has to run first. The lines given to the machine file are remembered,
 * since they must be taken out again before new ones go in.
 */
#include "paper/UserMediaCoordinator.h"

#include <YULDDataManager/YULDDataManager.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "driverdata/LocalizeManager.h"
#include "driverdata/NumberText.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperDataReader.h"
#include "paper/PaperPathRecord.h"
#include "paper/PrinterStatusDataManager.h"
#include "ppd/MachinePluginType.h"

namespace {

// A user media choice is its base media number plus this offset: base media "5" becomes "10005",
// and 10005 - 10000 leads back to "5". Numbers up to 9999 are ordinary media; 10000 itself already
// counts as user media, with base "0".
constexpr std::int64_t kUserMediaOffset = 10000;
// Both the caption line and the condition lines are built with this key. The two texts must agree,
// or a condition would point to a caption that does not exist.
constexpr const char* kUserMediaNumberKey = "YULDUI_UserMediaNumber";

// Leading white space, an optional sign and decimal digits; 0 without digits. Clamped to
// 32 bits so that a long text cannot overflow.
std::int64_t integerValue(const std::string& text) {
  return yuld::clampToInt32(yuld::leadingInteger(text));
}

// Takes 64 bits so that adding the offset cannot overflow before the clamp: 2147483647 + 10000 is
// held as 2147493647 and written as "2147483647".
std::string int32Text(std::int64_t value) {
  return yuld::engine::decimalText(yuld::clampToInt32(value));
}

// Keeps a missing keyword apart from one that is present with an empty text, which a plain map
// access would blur while also inserting an entry.
std::optional<std::string> valueOf(const yuld::Setting& values, const char* keyword) {
  auto found = values.find(keyword);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

// An empty text is refused explicitly because all_of is true for an empty range. The cast is
// needed since isdigit is undefined for negative char values.
bool isDecimalDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

// Text placed into an attribute line must not end its quoted value or start a line.
bool isLineSafe(const std::string& text) {
  return text.find_first_of("\"\r\n") == std::string::npos;
}

// The leading line break puts each condition on its own line within the quoted value. For choice
// "A", user media "10005" and number "3" the result is the keyword, " A *", the user media
// keyword, then " 10005|@@YULDUI_UserMediaNumber,3".
std::string conditionLine(const char* keyword, const std::string& choice,
                          const std::string& userMedia, const std::string& number) {
  return "\n*" + std::string(keyword) + " " + choice + " *" + kUserMediaKeyword + " " + userMedia +
         "|@@" + kUserMediaNumberKey + "," + number;
}

}  // namespace

// InitializeCleanupMethod

std::shared_ptr<CQOLYPTUserMediaCoordinator> CQOLYPTUserMediaCoordinator::create() {
  return yuldCreateShared<CQOLYPTUserMediaCoordinator>();
}

Status CQOLYPTUserMediaCoordinator::initializeClass() {
  mDataManagerP = nullptr;
  mPaperSettingDatasP.reset();
  mPaperSettingDatasUntilGetPrinterStatusP.reset();
  mUserDefinedLocalizeKeywordP.reset();
  mIsWaitUntilAutoGetPrinterStatusP = false;
  mAddedAttributeInfosP.clear();
  return kNoErr;
}

// UserMediaCoordinatorMethod

Status CQOLYPTUserMediaCoordinator::setupUserMediaCoordinator(
    CQOLYPTPaperDataReader* dataManager, std::optional<std::string> userDefinedLocalizeKeyword) {
  mDataManagerP = dataManager;
  mUserDefinedLocalizeKeywordP = std::move(userDefinedLocalizeKeyword);
  // Only this client kind, on a printer whose status can be applied, waits for a first status. The
  // flag falls again in setPaperSettingData, in initializeClass, or when checkCustomMediaMenu
  // drops a provisional record.
  if (mDataManagerP && mDataManagerP->clientInfo() == kClientInfoPDE &&
      mDataManagerP->isSupportPrinterStatusApply()) {
    mIsWaitUntilAutoGetPrinterStatusP = true;
  }
  return kNoErr;
}

// Takes over the reported records, which ends the wait and makes any provisional record obsolete.
// No value means that no records are known. The members change before the first step that can
// fail, so after an error the new records are in place although choices, lines or values may still
// be the former ones.
Status CQOLYPTUserMediaCoordinator::setPaperSettingData(std::optional<Records> paperSettingDatas) {
  try {
    mPaperSettingDatasP = std::move(paperSettingDatas);
    mPaperSettingDatasUntilGetPrinterStatusP.reset();
    mIsWaitUntilAutoGetPrinterStatusP = false;
    if (Status status = updateUserMediaDataRange(); status != kNoErr) return status;
    // The old lines leave before the new ones are added; otherwise captions of former records
    // would remain in the machine file beside the current ones.
    if (Status status = removeAddedAttributeInfos(); status != kNoErr) return status;
    if (Status status = addLocalizedAttribute(); status != kNoErr) return status;
    if (!mDataManagerP) return YULD_REFUSE("refused: the user media coordinator is not set up");
    const Record current = paperSettingDataAtCurrentPaperPath();
    // With an ordinary media selected this yields no setting, and the data manager is left as it
    // is. With a user media selected, either the record confirms it or the selection falls back to
    // its base media.
    return setDataValuesToDataManager(getOptimizedMediaSettingWithPaperSettingData(
        current.get(), mDataManagerP->dataValueForKeyword(kUserMediaKeyword)));
  } catch (...) {
    YULD_CAUGHT("CQOLYPTUserMediaCoordinator::setPaperSettingData");
    return kParamErr;
  }
}

// Works in two ways. While a status is awaited, the passed values are taken as the truth and
// become a provisional record. Afterwards the passed values themselves are corrected in place to
// fit the record of the paper path they name, which may differ from the path currently set in the
// data manager.
Status CQOLYPTUserMediaCoordinator::setDataValues(yuld::Setting& values) {
  try {
    if (mIsWaitUntilAutoGetPrinterStatusP) {
      mPaperSettingDatasUntilGetPrinterStatusP.reset();
      const std::optional<std::string> userMedia = valueOf(values, kUserMediaKeyword);
      if (!userMedia) return kParamErr;
      bool isUserMedia = false;
      const std::optional<std::string> baseMedia = baseMediaFromMedia(userMedia, &isUserMedia);
      // An ordinary media needs no provisional record, so only the range is refreshed. For a user
      // media every field of the record must be present; one missing value gives kParamErr with no
      // provisional record left.
      if (isUserMedia) {
        const std::optional<std::string> paperSource = valueOf(values, kPaperSourceKeyword);
        const std::optional<std::string> feedSource = valueOf(values, kFeedSourceKeyword);
        const std::optional<std::string> number = valueOf(values, kUserMediaNumberKeyword);
        if (!paperSource || !feedSource || !baseMedia || !number) return kParamErr;
        yuld::Value entry = yuld::Value::dictionary();
        yuld::Dictionary& fields = *entry.asDictionary();
        // The record takes a list of paper sources, so the single chosen source is wrapped in an
        // array.
        fields.set("PaperSources", yuld::Value::array({yuld::Value::string(*paperSource)}));
        fields.set(kFeedSourceKeyword, yuld::Value::string(*feedSource));
        // The record holds the base media, "5" for a chosen "10005"; the offset is added again
        // when the choice is derived from the record.
        fields.set(kMediaKeyword, yuld::Value::string(*baseMedia));
        fields.set("UserMediaNumber", yuld::Value::string(*number));
        Record provisional = CQOLYPTPaperSettingData::paperSettingDataWithNSDictionary(entry);
        if (!provisional) return kParamErr;
        mPaperSettingDatasUntilGetPrinterStatusP = Records{std::move(provisional)};
        if (Status status = removeAddedAttributeInfos(); status != kNoErr) return status;
        if (Status status = addLocalizedAttribute(); status != kNoErr) return status;
      }
      return updateUserMediaDataRange();
    }
    const Record record = paperSettingDataWithPaperPath(valueOf(values, kPaperSourceKeyword),
                                                        valueOf(values, kFeedSourceKeyword));
    std::optional<yuld::Setting> adjusted = getOptimizedMediaSettingWithPaperSettingData(
        record.get(), valueOf(values, kUserMediaKeyword));
    if (adjusted) {
      // Only the keywords concerned are overwritten; the caller's other values stay. Without a
      // selected user media there is nothing to correct.
      for (auto& [keyword, choice] : *adjusted) values[keyword] = choice;
    }
    return updateUserMediaDataRange();
  } catch (...) {
    YULD_CAUGHT("CQOLYPTUserMediaCoordinator::setDataValues");
    return kParamErr;
  }
}

Status CQOLYPTUserMediaCoordinator::updateUserMediaDataRange() {
  if (!mDataManagerP) return YULD_REFUSE("refused: the user media coordinator is not set up");
  return updateUserMediaDataRange(mDataManagerP->nsDataRangeForKeyword(kUserMediaKeyword).get());
}

// Rebuilds the offered user media choices: all from 10000 up are removed, then the one belonging
// to the current paper path is added. The selection is judged only after that, so a selected
// "10005" survives when the current record has base media "5", but falls back to "5" when the
// record has base media "7".
Status CQOLYPTUserMediaCoordinator::updateUserMediaDataRange(CQOLYPTDataRange* dataRange) {
  try {
    if (!mDataManagerP) return YULD_REFUSE("refused: the user media coordinator is not set up");
    if (dataRange == nullptr) {
      return YULD_REFUSE("refused: %s has no range of choices", kUserMediaKeyword);
    }
    if (const auto* enabled = dataRange->dataRange()) {
      // A copy: the removal changes the live list.
      const std::vector<std::string> choices = *enabled;
      for (auto choice = choices.rbegin(); choice != choices.rend(); ++choice) {
        // Keeps the ordinary choices, among them "0" for no user media. A choice without leading
        // digits reads as 0 and stays too.
        if (integerValue(*choice) <= kUserMediaOffset - 1) continue;
        if (Status status = dataRange->removeDataRangeValue(*choice); status != kNoErr) {
          return status;
        }
      }
    }
    const Record current = paperSettingDataAtCurrentPaperPath();
    const std::optional<std::string> userMedia = userMediaWithPaperSettingData(current.get());
    const std::optional<std::string> number =
        current ? current->userMediaNumber() : std::optional<std::string>();
    if (userMedia) {
      // The choice may be unknown to the range because its number depends on the printer's record,
      // so it joins the complete list first and is then enabled.
      if (!dataRange->isAvailableDataValue(*userMedia)) {
        if (Status status = dataRange->addToAllDataRange(*userMedia); status != kNoErr) {
          return status;
        }
      }
      if (Status status = dataRange->addDataRange(*userMedia); status != kNoErr) return status;
      std::shared_ptr<CQOLYPTDataRange> numbers =
          mDataManagerP->nsDataRangeForKeyword(kUserMediaNumberKeyword);
      // The number gets the same treatment, but only when it is not available yet. It has to be in
      // its range before the setting below selects it.
      if (number && numbers && !numbers->isAvailableDataValue(*number)) {
        if (Status status = numbers->addToAllDataRange(*number); status != kNoErr) return status;
        if (Status status = numbers->addDataRange(*number); status != kNoErr) return status;
      }
    }
    const std::optional<std::string> choice = mDataManagerP->dataValueForKeyword(kUserMediaKeyword);
    bool isUserMedia = false;
    const std::optional<std::string> baseMedia = baseMediaFromMedia(choice, &isUserMedia);
    if (!choice || !dataRange->isCanSetDataValue(*choice)) {
      // The selected user media is no longer offered: "10005" becomes media "5" with user media
      // and number both "0". With no selection at all, the base media is absent and the media
      // stays untouched.
      return setDataValuesToDataManager(getUnSelectedUserMediaSettingWithBaseMedia(baseMedia));
    }
    if (!isUserMedia) {
      // No base media is passed, so the media the user chose is kept and only the user media
      // values are cleared.
      return setDataValuesToDataManager(getUnSelectedUserMediaSettingWithBaseMedia(std::nullopt));
    }
    // The choice is the same, but the number may have changed with the record, as when the same
    // base media is now registered under another number. Only the number is then brought up to
    // date.
    if (userMedia == choice && number) {
      return setDataValuesToDataManager(yuld::Setting{{kUserMediaNumberKeyword, *number}});
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTUserMediaCoordinator::updateUserMediaDataRange");
    return kParamErr;
  }
}

std::optional<yuld::Setting>
CQOLYPTUserMediaCoordinator::getOptimizedMediaSettingWithPaperSettingData(
    const CQOLYPTPaperSettingData* paperSettingData,
    const std::optional<std::string>& selectedUserMedia) const {
  bool isUserMedia = false;
  const std::optional<std::string> baseMedia = baseMediaFromMedia(selectedUserMedia, &isUserMedia);
  if (!isUserMedia) return std::nullopt;
  // The record confirms the selection only if its media equals the base media as text: "10005"
  // needs a record with media "5". Any other record, or none, leads to the base media without a
  // user media.
  if (paperSettingData && paperSettingData->isUserMedia() &&
      paperSettingData->media() == baseMedia) {
    return getOptimizedUserMediaSettingWithPaperSettingData(paperSettingData);
  }
  return getUnSelectedUserMediaSettingWithBaseMedia(baseMedia);
}

std::optional<yuld::Setting>
CQOLYPTUserMediaCoordinator::getOptimizedUserMediaSettingWithPaperSettingData(
    const CQOLYPTPaperSettingData* paperSettingData) const {
  if (!paperSettingData || !paperSettingData->isUserMedia()) {
    return getUnSelectedUserMediaSettingWithBaseMedia(std::nullopt);
  }
  const std::optional<std::string> media = paperSettingData->media();
  const std::optional<std::string> number = paperSettingData->userMediaNumber();
  const std::optional<std::string> userMedia = userMediaWithBaseMedia(media);
  // An incomplete record yields no setting at all, which setDataValuesToDataManager treats as
  // nothing to do, rather than a setting with some of the three values.
  if (!media || !userMedia || !number) return std::nullopt;
  return yuld::Setting{
      {kMediaKeyword, *media}, {kUserMediaKeyword, *userMedia}, {kUserMediaNumberKeyword, *number}};
}

yuld::Setting CQOLYPTUserMediaCoordinator::getUnSelectedUserMediaSettingWithBaseMedia(
    const std::optional<std::string>& baseMedia) {
  yuld::Setting values{{kUserMediaKeyword, "0"}, {kUserMediaNumberKeyword, "0"}};
  if (baseMedia) values[kMediaKeyword] = *baseMedia;
  return values;
}

CQOLYPTUserMediaCoordinator::Record
CQOLYPTUserMediaCoordinator::paperSettingDataAtCurrentPaperPath() const {
  // Without a paper source no entry names the paper path of a user media.
  if (!mDataManagerP || !mDataManagerP->dataValueForKeyword(kPaperSourceKeyword)) return nullptr;
  return yuld::paperSettingDataAtCurrentPaperPath(*mDataManagerP, activePaperSettingDatas());
}

CQOLYPTUserMediaCoordinator::Record CQOLYPTUserMediaCoordinator::paperSettingDataWithPaperPath(
    const std::optional<std::string>& paperSource,
    const std::optional<std::string>& feedSource) const {
  const Records* records = activePaperSettingDatas();
  if (!records) return nullptr;
  return paperSettingDataWithPaperPath(paperSource, feedSource, *records);
}

CQOLYPTUserMediaCoordinator::Record CQOLYPTUserMediaCoordinator::paperSettingDataWithPaperPath(
    const std::optional<std::string>& paperSource, const std::optional<std::string>& feedSource,
    const Records& paperSettingDatas) const {
  // Without a paper source no entry names the paper path of a user media.
  if (!paperSource || !mDataManagerP) return nullptr;
  return yuld::paperSettingDataWithPaperPath(*mDataManagerP, paperSettingDatas, paperSource,
                                             feedSource);
}

// Sets the values one by one and stops at the first refusal; values set before it remain.
// Unchanged values are skipped, so no update is started for them.
Status CQOLYPTUserMediaCoordinator::setDataValuesToDataManager(
    const std::optional<yuld::Setting>& values) {
  if (!values) return kNoErr;
  if (!mDataManagerP) return YULD_REFUSE("refused: the user media coordinator is not set up");
  for (const auto& [keyword, choice] : *values) {
    if (mDataManagerP->dataValueForKeyword(keyword) == choice) continue;
    // A loop that ran into its bound still set the value; the outermost loop reports it.
    const Status status = mDataManagerP->setDataValue(choice, keyword);
    if (status != kNoErr && status != kYDMErrUpdateDidNotSettle) {
      return YULD_REFUSE("refused: the user media value %s=%s was not set (%d)", keyword.c_str(),
                         choice.c_str(), status);
    }
  }
  return kNoErr;
}

const CQOLYPTUserMediaCoordinator::Records* CQOLYPTUserMediaCoordinator::activePaperSettingDatas()
    const {
  // Reported records win over the provisional one, even when their list is empty. The pointer
  // leads into a member and holds only until the records are next replaced or reset.
  if (mPaperSettingDatasP) return &*mPaperSettingDatasP;
  if (mPaperSettingDatasUntilGetPrinterStatusP) return &*mPaperSettingDatasUntilGetPrinterStatusP;
  return nullptr;
}

std::optional<std::string> CQOLYPTUserMediaCoordinator::userMediaWithPaperSettingData(
    const CQOLYPTPaperSettingData* paperSettingData) {
  // A null record gives no value, so callers can pass the result of a failed lookup directly, and
  // a value returned here proves that the record exists.
  if (!paperSettingData || !paperSettingData->isUserMedia()) return std::nullopt;
  return userMediaWithBaseMedia(paperSettingData->media());
}

std::optional<std::string> CQOLYPTUserMediaCoordinator::userMediaWithBaseMedia(
    const std::optional<std::string>& baseMedia) {
  if (!baseMedia) return std::nullopt;
  return int32Text(integerValue(*baseMedia) + kUserMediaOffset);
}

std::optional<std::string> CQOLYPTUserMediaCoordinator::baseMediaFromMedia(
    const std::optional<std::string>& media, bool* isUserMedia) {
  // The flag is not written for a missing media, so callers start it as false. An ordinary media
  // comes back as its original text, not reformatted.
  if (!media) return std::nullopt;
  const std::int64_t value = integerValue(*media);
  const bool userMedia = value > kUserMediaOffset - 1;
  if (isUserMedia) *isUserMedia = userMedia;
  if (!userMedia) return media;
  return int32Text(value - kUserMediaOffset);
}

// UserMediaCaptionMethod

std::string CQOLYPTUserMediaCoordinator::userMediaName(
    const std::optional<std::string>& userMediaNumber) const {
  // The user-defined word and the number form the caption: "Custom" and "3" give "Custom 3".
  // Without a number the word stands alone.
  std::string name = mUserDefinedLocalizeKeywordP.value_or(std::string());
  if (userMediaNumber) name += " " + *userMediaNumber;
  return name;
}

// Produces one caption line per usable record, followed by one condition line per base media.
// Records with the same media share a group, whose conditions tell by feed source, paper source
// and user media which numbered caption applies. Without records the list is empty and the result
// is still kNoErr.
Status CQOLYPTUserMediaCoordinator::userMediaAttributeLines(std::vector<std::string>& lines) const {
  lines.clear();
  const Records* records = activePaperSettingDatas();
  if (!records) return kNoErr;
  // Group key to its condition lines, in the order the groups first appear.
  std::vector<std::pair<std::string, std::string>> groups;
  for (const Record& record : *records) {
    const std::optional<std::string> userMedia = userMediaWithPaperSettingData(record.get());
    if (!userMedia) continue;
    const std::optional<std::string> media = record->media();
    const std::optional<std::string> userMediaNumber = record->userMediaNumber();
    const std::optional<std::string> feedSource = record->feedSource();
    const std::vector<std::string> paperSources =
        record->paperSources().value_or(std::vector<std::string>());
    if (!media || !userMediaNumber) continue;
    const std::string& number = *userMediaNumber;
    const std::string name = userMediaName(number);
    const bool sourcesSafe = std::all_of(paperSources.begin(), paperSources.end(), isLineSafe) &&
                             (!feedSource || isLineSafe(*feedSource));
    // The whole record is skipped if one of its texts does not fit, before anything of it is
    // written. This keeps caption and conditions together: no condition can refer to a caption
    // that was left out.
    if (!isDecimalDigits(number) || !isLineSafe(name) || !isLineSafe(*media) || !sourcesSafe) {
      continue;
    }
    lines.push_back("*YULDLocalizedString /@@" + std::string(kUserMediaNumberKey) + "," + number +
                    ": \"" + name + "\"");
    const std::string groupKey = std::string(kMediaGroupIDKeyword) + "," + *media;
    // A linear search in a vector, not a map, keeps the order of first appearance. The group is
    // created with an empty text that the sources below append to.
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& entry) { return entry.first == groupKey; });
    if (group == groups.end()) group = groups.insert(groups.end(), {groupKey, std::string()});
    if (feedSource) {
      group->second += conditionLine(kFeedSourceKeyword, *feedSource, *userMedia, number);
    }
    for (const std::string& source : paperSources) {
      group->second += conditionLine(kPaperSourceKeyword, source, *userMedia, number);
    }
  }
  for (const auto& [key, conditions] : groups) {
    lines.push_back("*YULDDynamicLocalize " + key + "/: \"" + conditions + "\"");
  }
  return kNoErr;
}

Status CQOLYPTUserMediaCoordinator::addLocalizedAttribute() {
  std::vector<std::string> lines;
  if (userMediaAttributeLines(lines) != kNoErr) {
    return YULD_REFUSE("refused: the user media lines could not be made");
  }
  // Tested before the machine file, so a setup without user media succeeds even when no machine
  // file is loaded.
  if (lines.empty()) return kNoErr;
  if (!mDataManagerP || !mDataManagerP->machinePluginType()) {
    return YULD_REFUSE(!mDataManagerP ? "refused: the user media coordinator is not set up"
                                      : "refused: no machine file for the user media lines");
  }
  CQOLYPTMachinePluginAttrFile::AttributeTable added;
  if (mDataManagerP->machinePluginType()->addMachinePluginAttributes(&lines, &added) != kNoErr) {
    return YULD_REFUSE("refused: the machine file took not the %zu user media lines", lines.size());
  }
  // The table returned by the machine file is kept because removal needs these very entries. They
  // are appended per keyword so that entries already held are not lost.
  for (auto& [keyword, attributes] : added) {
    auto& held = mAddedAttributeInfosP[keyword];
    held.insert(held.end(), attributes.begin(), attributes.end());
  }
  return kNoErr;
}

Status CQOLYPTUserMediaCoordinator::removeAddedAttributeInfos() {
  // With nothing added there is nothing to take out, and neither data manager nor machine file is
  // needed.
  if (mAddedAttributeInfosP.empty()) return kNoErr;
  if (!mDataManagerP || !mDataManagerP->machinePluginType()) {
    return YULD_REFUSE(!mDataManagerP ? "refused: the user media coordinator is not set up"
                                      : "refused: no machine file for the user media lines");
  }
  if (mDataManagerP->machinePluginType()->removeMachinePluginAttributeInfos(
          &mAddedAttributeInfosP) != kNoErr) {
    return YULD_REFUSE("refused: the user media lines added before could not be removed");
  }
  // Cleared only after the removal succeeded; after a failure the entries stay known and a later
  // call can try again.
  mAddedAttributeInfosP.clear();
  return kNoErr;
}

// Completes the custom media menu in place: entries carrying the user-defined word get their
// current caption, and a submenu for the user media of the current paper path is appended. Only a
// tree whose top has the custom media keyword and value "0" is changed; others return kNoErr
// untouched.
Status CQOLYPTUserMediaCoordinator::checkCustomMediaMenu(const yuld::Value& menuTree) {
  try {
    const yuld::Dictionary* top = menuTree.asDictionary();
    if (!top || top->get("DataID").stringOr() != kCustomMediaMenuKeyword ||
        top->get("DataValue").stringOr() != "0") {
      return kNoErr;
    }
    if (!mDataManagerP) return kParamErr;
    // Opening this menu ends the provisional state. The record is dropped together with the wait,
    // and the selection goes back to the base media, "10005" to "5", as no record supports it any
    // more.
    if (mPaperSettingDatasUntilGetPrinterStatusP) {
      mPaperSettingDatasUntilGetPrinterStatusP.reset();
      mIsWaitUntilAutoGetPrinterStatusP = false;
      if (Status status = setDataValuesToDataManager(getUnSelectedUserMediaSettingWithBaseMedia(
              baseMediaFromMedia(mDataManagerP->dataValueForKeyword(kUserMediaKeyword), nullptr)));
          status != kNoErr) {
        return status;
      }
    }
    // This points into the caller's tree, so title changes and the appended submenu are visible
    // there, although the parameter is const.
    yuld::Array* items = top->get("SubItems").asArray();
    if (!items) return kNoErr;
    const std::string title = mUserDefinedLocalizeKeywordP.value_or(std::string());
    for (const yuld::Value& item : *items) {
      const yuld::Dictionary* menu = item.asDictionary();
      if (!menu || menu->get("DataID").stringOr() != kCustomMediaMenuKeyword) continue;
      const yuld::Array* entries = menu->get("SubItems").asArray();
      if (!entries) continue;
      for (const yuld::Value& entry : *entries) {
        yuld::Dictionary* node = entry.asDictionary();
        // Entries are recognised by their title containing the word, since the caption may also
        // carry a number. The new caption is looked up by the entry's own keyword and value.
        if (!node || node->get("Title").stringOr().find(title) == std::string::npos) continue;
        if (!mDataManagerP->localizeManager()) return kParamErr;
        std::optional<std::string> caption;
        if (Status status = mDataManagerP->localizeManager()->controlCaptionStringForOption(
                node->get("DataID").stringOr(), node->get("DataValue").stringOr(), &caption);
            status != kNoErr) {
          return status;
        }
        if (!caption) return kParamErr;
        node->set("Title", yuld::Value::string(*caption));
      }
    }
    const Record current = paperSettingDataAtCurrentPaperPath();
    const std::optional<std::string> userMedia = userMediaWithPaperSettingData(current.get());
    // A present user media implies a record, so the two accesses to current after it cannot meet a
    // null pointer.
    if (!userMedia || !current->media() || !current->userMediaNumber()) return kNoErr;
    yuld::Value choice = yuld::Value::dictionary();
    choice.asDictionary()->set("Title",
                               yuld::Value::string(userMediaName(current->userMediaNumber())));
    choice.asDictionary()->set("DataID", yuld::Value::string(kMediaGroupIDKeyword));
    choice.asDictionary()->set("DataValue", yuld::Value::string(*userMedia));
    yuld::Value submenu = yuld::Value::dictionary();
    submenu.asDictionary()->set("Title", yuld::Value::string(title));
    submenu.asDictionary()->set("DataID", yuld::Value::string(kCustomMediaMenuKeyword));
    // The submenu's value is the bare offset, "10000", which tells it apart from the top menu with
    // "0". Its single entry carries the full choice, such as "10005".
    submenu.asDictionary()->set("DataValue",
                                yuld::Value::string(yuld::engine::decimalText(kUserMediaOffset)));
    submenu.asDictionary()->set("SubItems", yuld::Value::array({choice}));
    // Appended after the loop has finished, because growing the list while iterating over it could
    // invalidate the iteration.
    items->push_back(submenu);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTUserMediaCoordinator::checkCustomMediaMenu");
    return kParamErr;
  }
}
