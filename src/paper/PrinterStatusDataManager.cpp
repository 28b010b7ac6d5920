/*
 * Keeps the printer's status reply as a list of paper records and a dictionary of other values,
 * and answers questions about the rolls from them. Setup copies each record, adds its size in dots
 * and the driver's values, and stores the list once all records are converted. The roll questions
 * find a roll's record by its paper path, read its fields as integers and combine them with the
 * driver's settings, PPD and command data into media and width answers. One method gathers these
 * into the preview data from which a roll can be chosen, another returns a single answer by
 * number. Setup has to run before the questions.
 */
#include "paper/PrinterStatusDataManager.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "driverdata/CommandData.h"
#include "driverdata/NumberText.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/DriverDataFromPrinterStatusConverter.h"
#include "paper/PaperDataReader.h"
#include "paper/PaperSourceManager.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace {

constexpr std::int32_t kMediaTypeDriverPreset = 1;
constexpr std::int32_t kMediaTypeUser = 2;
constexpr std::int32_t kMediaTypeTZR = 3;
// The printer's media code of a roll whose media is not set.
constexpr std::uint16_t kNotSetMediaCode = 254;
constexpr std::int32_t kRollPaper = 2;
// The two ID ranges meet without overlapping, so a search limited to one of them cannot return a
// media of the other.
constexpr std::int64_t kLastOrdinaryMedia = 1899;
constexpr std::int64_t kFirstTZRMedia = 1900;
constexpr std::int64_t kLastTZRMedia = 2047;
// Room that the narrowest roll width choice leaves, in points.
constexpr double kRollWidthAllowance = 14.0;
constexpr double kDotsPerInch = 360.0;
constexpr double kPointsPerInch = 72.0;

// A user-defined dimension: a whole number from 0 to 2^32 - 1; 0 otherwise.
std::uint32_t uint32Of(const yuld::Value& value) {
  std::int64_t number = 0;
  if (const std::string* text = value.asString()) {
    number = yuld::leadingInteger(*text);
  } else if (std::optional<std::int64_t> integer = yuld::integerFromNumber(value)) {
    number = *integer;
  }
  // Checked before the cast, which would otherwise wrap: -1 would become 4294967295, and
  // 4294967296 would become 0.
  if (number < 0 || number > std::numeric_limits<std::uint32_t>::max()) return 0;
  return static_cast<std::uint32_t>(number);
}

double doubleOf(const yuld::Value& value) { return yuld::doubleFromValue(value).value_or(0.0); }

// Null both for a value that is no dictionary and for a missing key. The pointer refers into the
// dictionary and is good only as long as that entry stays there.
const yuld::Value* entryOf(const yuld::Value& dictionary, std::string_view key) {
  const yuld::Dictionary* entries = dictionary.asDictionary();
  return entries ? entries->find(key) : nullptr;
}

// Returns a value instead of a pointer, so the result can be kept after a temporary dictionary is
// gone.
yuld::Value entryValue(const yuld::Value& dictionary, std::string_view key) {
  const yuld::Value* value = entryOf(dictionary, key);
  return value ? *value : yuld::Value();
}

// The signed form used in the preview data and in the query answers, where -1 stands for no media.
std::int64_t signedMediaID(std::uint64_t media) {
  return media == CQOLYPTPrinterStatusDataManager::kNoneMediaID ? -1
                                                                : static_cast<std::int64_t>(media);
}

}  // namespace

Status CQOLYPTPrinterStatusDataManager::initializeClass() {
  mDataManagerP = nullptr;
  mPaperInfomationDatasP = {};
  mOtherInfoDatasP = {};
  return kNoErr;
}

Status CQOLYPTPrinterStatusDataManager::setupPrinterStatusReplyDatas(
    const CQOLYPTPaperDataReader* dataManager, const yuld::Value& printerStatusDatas) {
  try {
    yuld::Value entries = entryValue(printerStatusDatas, "PrinterStatusPaperInfomationDatas");
    // Stored before the records are converted, because the converter is set up with this member.
    mDataManagerP = dataManager;
    mOtherInfoDatasP = entryValue(printerStatusDatas, "PrinterStatusInfoDatas");
    return setupPaperInfomationDatas(entries);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPrinterStatusDataManager::setupPrinterStatusReplyDatas");
    return kParamErr;
  }
}

// The records are collected in a local list that replaces the member only at the end, so a refused
// entry or a failed conversion leaves the former records in place. Entries that are no array give
// an empty list and still succeed.
Status CQOLYPTPrinterStatusDataManager::setupPaperInfomationDatas(const yuld::Value& entries) {
  yuld::Value records = yuld::Value::array();
  auto converter = CQOLYPTDriverDataFromPrinterStatusConverter::create();
  if (!converter) return YULD_REFUSE("refused: no printer status converter could be made");
  if (Status status = converter->setupDriverDataFromPrinterStatusConverter(mDataManagerP);
      status != kNoErr) {
    return status;
  }
  if (const yuld::Array* list = entries.asArray()) {
    for (const yuld::Value& entry : *list) {
      if (!entry.isDictionary()) {
        return YULD_REFUSE(
            "refused: an entry of PrinterStatusPaperInfomationDatas is not a dictionary");
      }
      // Fields are added below; the copy keeps them out of the dictionary that the caller passed
      // in.
      yuld::Value copy = entry.shallowCopy();
      yuld::Value driverData;
      if (Status status = converter->getDriverDataFromPrinterStatusData(copy, driverData);
          status != kNoErr) {
        return status;
      }
      yuld::Dictionary& fields = *copy.asDictionary();
      const std::uint32_t width = uint32Of(fields.get("UserDefinitionWidth"));
      const std::uint32_t height = uint32Of(fields.get("UserDefinitionHeight"));
      const std::string* unit = fields.findString("UserDefinitionUnit");
      // Both stay 0 when the unit is missing or is neither of the two below, whatever numbers the
      // record holds.
      double widthDot = 0.0;
      double heightDot = 0.0;
      if (unit && *unit == "Millimeters") {
        // The number counts tenths of a millimetre: 2100 is 21 cm, 21 / 2.54 = 8.268 inches, and
        // times 360 about 2976.4 dots.
        widthDot = width * 0.01 / 2.54 * kDotsPerInch;
        heightDot = height * 0.01 / 2.54 * kDotsPerInch;
      } else if (unit && *unit == "Inches") {
        // Here the number counts thousandths of an inch: 24000 is 24 inches, or 8640 dots.
        widthDot = width * 0.001 * kDotsPerInch;
        heightDot = height * 0.001 * kDotsPerInch;
      }
      fields.set("UserDefinitionWidthDot", yuld::Value::float64(widthDot));
      fields.set("UserDefinitionHeightDot", yuld::Value::float64(heightDot));
      // The driver's values are written last, so they win where a field of the same name exists
      // already.
      for (const auto& [key, value] : driverData.asDictionary()->entries()) fields.set(key, value);
      records.asArray()->push_back(std::move(copy));
    }
  }
  mPaperInfomationDatasP = std::move(records);
  return kNoErr;
}

// The preview is built in a local value and handed over at the end, so a failure leaves the
// caller's value as it was. Its widths and remaining lengths are in 1/360 inch.
Status CQOLYPTPrinterStatusDataManager::getDicisionPrinterPreviewData(
    yuld::Value& previewData) const {
  try {
    yuld::Value preview = yuld::Value::dictionary();
    yuld::Dictionary& fields = *preview.asDictionary();
    std::uint64_t media[2] = {kNoneMediaID, kNoneMediaID};
    double width[2] = {0.0, 0.0};
    for (std::int32_t roll : {1, 2}) {
      if (Status status = getApplicableRoll(roll, media[roll - 1]); status != kNoErr) {
        return status;
      }
    }
    for (std::int32_t roll : {1, 2}) {
      if (Status status = getRoll(roll, width[roll - 1]); status != kNoErr) return status;
    }
    // Written for both rolls in any case, with -1 for a roll whose media the driver cannot use.
    fields.set("Roll1MediaID", yuld::Value::int64(signedMediaID(media[0])));
    fields.set("Roll2MediaID", yuld::Value::int64(signedMediaID(media[1])));
    // The remaining lengths come from the reply's general values, not from the paper records.
    const double remain[2] = {doubleOf(entryValue(mOtherInfoDatasP, "Roll1PaperRemain")),
                              doubleOf(entryValue(mOtherInfoDatasP, "Roll2PaperRemain"))};
    const char* widthKeys[2] = {"Roll1Width", "Roll2Width"};
    const char* remainKeys[2] = {"Roll1PaperRemain", "Roll2PaperRemain"};
    for (int index : {0, 1}) {
      // A roll without a usable width gets neither a width nor a remaining length. The roll switch
      // decision reads both missing keys as 0.
      if (width[index] > 0.0) {
        fields.set(widthKeys[index], yuld::Value::float64(width[index]));
        // A length that is no finite number is left out, as the roll switch reads it as 0.
        if (!std::isfinite(remain[index])) {
          YULD_TRACE(2, "%s is no finite number: left out of the preview", remainKeys[index]);
        } else if (remain[index] != 0.0) {
          fields.set(remainKeys[index], yuld::Value::float64(remain[index]));
        }
      }
    }
    // A key that the printer did not send must stay out of the preview. The roll switch decision
    // takes the mere presence of "PPJudgmentInfoWidth" as the sign that the printer sends judgment
    // settings, so a filled-in 0 would switch them on.
    for (const char* key :
         {"PPJudgmentInfoRollfunction", "PPJudgmentInfoRollSwitch", "PPJudgmentInfoMedia",
          "PPJudgmentInfoWidth", "PPJudgmentInfoRemain", "ActiveRoll"}) {
      if (const yuld::Value* value = entryOf(mOtherInfoDatasP, key)) {
        fields.set(key, yuld::Value::int32(yuld::int32FromValue(*value)));
      }
    }
    if (const yuld::Value* sensor = entryOf(mOtherInfoDatasP, "PaperWidthSensor")) {
      fields.set("PaperWidthSensor", yuld::Value::boolean(yuld::int32FromValue(*sensor) != 0));
    }
    for (std::int32_t roll : {1, 2}) {
      const std::string prefix = roll == 1 ? "Roll1" : "Roll2";
      // Joins the roll's prefix and the name, so "MediaType" of roll 2 is stored as
      // "Roll2MediaType".
      auto put = [&](const char* name, std::int32_t value) {
        fields.set(prefix + name, yuld::Value::int32(value));
      };
      put("TZRMediaID", getStatusReplyMediaTZRIDWithRollID(roll));
      put("PaperState", getStatusReplyPaperStateWithRollID(roll));
      put("MediaType", getStatusReplyMediaTypeReplyWithRollID(roll));
      put("PaperPath_m1", getStatusReplyPaperPathM1WithRollID(roll));
      put("PaperPath_m2", getStatusReplyPaperPathM2WithRollID(roll));
      put("UserMediaNumber", getStatusReplyUserMediaNumberWithRollID(roll));
    }
    previewData = std::move(preview);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPrinterStatusDataManager::getDicisionPrinterPreviewData");
    return kParamErr;
  }
}

Status CQOLYPTPrinterStatusDataManager::getOptimizePaperInfoSettings(
    yuld::Value& paperSettings) const {
  yuld::Value settings = yuld::Value::dictionary();
  // Before any setup there are no records, and an empty array is handed out in their place, so the
  // receiver can go through the list in the same way.
  settings.asDictionary()->set(
      "PaperSettingDatas", mPaperInfomationDatasP ? mPaperInfomationDatasP : yuld::Value::array());
  paperSettings = std::move(settings);
  return kNoErr;
}

Status CQOLYPTPrinterStatusDataManager::getPrinterStatusDataInfoForMassage(
    std::uint64_t massage, const yuld::Value& infoParam, yuld::Value& infoData) const {
  try {
    // Only the low 32 bits choose the query; higher bits are ignored.
    const std::uint32_t kind = static_cast<std::uint32_t>(massage);
    // The roll number matters to queries 0 to 4 only; the others take their input from the
    // settings or from other parameters.
    const std::int32_t roll = yuld::int32FromValue(entryValue(infoParam, "ParameterKey"));
    yuld::Value answer;
    switch (kind) {
      case 0:
        answer = yuld::Value::boolean(isUnsettingMediaTypeOfPrinter(roll));
        break;
      case 1:
        answer = yuld::Value::boolean(isUserMediaTypeOfPrinter(roll));
        break;
      case 2:
        answer = yuld::Value::boolean(isDriverPresetMediaTypeOfPrinter(roll));
        break;
      case 3:
        answer = yuld::Value::boolean(isOveredRollPaperWidthMinimumLimit(roll));
        break;
      case 4: {
        std::uint64_t media = kNoneMediaID;
        // The ID is set to no media when the roll has none that applies, and the answer is then
        // -1.
        getApplicableRoll(roll, media);
        answer = yuld::Value::int32(static_cast<std::int32_t>(signedMediaID(media)));
        break;
      }
      case 5:
        answer = yuld::Value::boolean(isEqualRollPaperMediaOfPrinter());
        break;
      case 6:
        // Leaves the answer empty when no record belongs to the paper path, which ends in the
        // refusal below.
        getPaperSettingInfoWithDriverPaperPath(
            entryValue(infoParam, kPaperSourceKeyword).stringOr(),
            entryValue(infoParam, kFeedSourceKeyword).stringOr(), answer);
        break;
      case 7:
        // A failed preview is turned into an empty answer, so it is refused below like any query
        // without a result.
        if (getDicisionPrinterPreviewData(answer) != kNoErr) answer = {};
        break;
      default:
        return YULD_REFUSE("refused: no printer status query of kind %u", kind);
    }
    if (!answer) return YULD_REFUSE("printer status query of kind %u has no answer", kind);
    yuld::Value result = yuld::Value::dictionary();
    // The caller's value is replaced only here, after the answer is known to exist.
    result.asDictionary()->set("ReturnValuleKey", std::move(answer));
    infoData = std::move(result);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPrinterStatusDataManager::getPrinterStatusDataInfoForMassage");
    return kParamErr;
  }
}

// A roll's media applies when it is a driver preset or TZR media, is set, is found in the command
// data and is available in the driver's current media range. Otherwise the result is kNoneMediaID;
// the status is kNoErr either way, so callers must look at the ID.
Status CQOLYPTPrinterStatusDataManager::getApplicableRoll(std::int32_t roll,
                                                          std::uint64_t& media) const {
  std::uint32_t mediaID = kNoneMediaID;
  if (isDriverPresetMediaTypeOfPrinter(roll) && !isUnsettingMediaTypeOfPrinter(roll)) {
    getMediaIDFromPrinterPaperPath(roll, mediaID);
    std::shared_ptr<CQOLYPTDataRange> range =
        mDataManagerP ? mDataManagerP->nsDataRangeForKeyword(kMediaKeyword) : nullptr;
    // Without a data manager or a media range nothing counts as available, and the ID found is
    // dropped.
    if (mediaID != kNoneMediaID &&
        !(range && range->isAvailableDataValue(yuld::engine::decimalText(mediaID)))) {
      mediaID = kNoneMediaID;
    }
  }
  media = mediaID;
  return kNoErr;
}

// The code 254 means "not set" only on a roll of the driver preset type; on a user or TZR roll it
// is not looked at.
bool CQOLYPTPrinterStatusDataManager::isUnsettingMediaTypeOfPrinter(std::int32_t roll) const {
  return getStatusReplyMediaTypeReplyWithRollID(roll) == kMediaTypeDriverPreset &&
         getStatusReplyMediaTypeIDWithRollID(roll) == kNotSetMediaCode;
}

bool CQOLYPTPrinterStatusDataManager::isUserMediaTypeOfPrinter(std::int32_t roll) const {
  return getStatusReplyMediaTypeReplyWithRollID(roll) == kMediaTypeUser;
}

// TZR media count as presets too, so both kinds pass on to the media ID search.
bool CQOLYPTPrinterStatusDataManager::isDriverPresetMediaTypeOfPrinter(std::int32_t roll) const {
  const std::int32_t reply = getStatusReplyMediaTypeReplyWithRollID(roll);
  return reply == kMediaTypeDriverPreset || reply == kMediaTypeTZR;
}

// Tells whether a roll is narrower than the narrowest width choice less 14 points. With a
// narrowest choice of 720 points the limit is 706: a roll of 3500 dots is 700 points and too
// narrow, one of 3600 dots is 720 points and is not. Where the question cannot be answered, as
// without a data manager, for paper that is no roll paper or for a width of 0, the answer is
// false.
bool CQOLYPTPrinterStatusDataManager::isOveredRollPaperWidthMinimumLimit(std::int32_t roll) const {
  if (!mDataManagerP || !mDataManagerP->paperSourceManager()) return false;
  std::optional<std::string> source = mDataManagerP->dataValueForKeyword(kPaperSourceKeyword);
  if (!source || mDataManagerP->paperSourceManager()->paperType(*source) != kRollPaper) {
    return false;
  }
  const std::int32_t widthDot = getStatusReplyRollPaperWidthDotWithRollID(roll);
  if (widthDot <= 0) return false;
  double minimum = 0.0;
  if (const std::vector<std::string>* choices =
          mDataManagerP->allDataRangeForKeyword(kRollWidthKeyword)) {
    for (const std::string& choice : *choices) {
      double width = 0.0;
      // A choice whose code cannot be found counts as width 0.
      if (getDriverRollPaperWidth(choice, width) != kNoErr) width = 0.0;
      if (minimum == 0.0 || minimum > width) minimum = width;
    }
  }
  // The choice codes are points and the printer reports 1/360 inch: the roll width is
  // converted to points before the two are compared. Comparing the numbers as they stand
  // would mix the units (a 24-inch roll is 8640 dots but 1728 points) and call almost no
  // roll too narrow.
  const double widthPoints = widthDot * kPointsPerInch / kDotsPerInch;
  // Without any choice the minimum is still 0, and -14 is not above a positive width, so no roll
  // is called too narrow.
  return minimum - kRollWidthAllowance > widthPoints;
}

// Tells whether the chosen media lies on a roll that the feed source can draw from: "11" stands
// for both rolls, "2" for roll 1 and "3" for roll 2. Any other feed source gives false.
bool CQOLYPTPrinterStatusDataManager::isEqualRollPaperMediaOfPrinter() const {
  if (!mDataManagerP) return false;
  std::optional<std::string> feed = mDataManagerP->dataValueForKeyword(kFeedSourceKeyword);
  std::optional<std::string> media = mDataManagerP->dataValueForKeyword(kMediaKeyword);
  if (!feed || !media) return false;
  std::vector<std::int32_t> rolls;
  if (*feed == "11") {
    rolls = {1, 2};
  } else if (*feed == "2") {
    rolls = {1};
  } else if (*feed == "3") {
    rolls = {2};
  } else {
    return false;
  }
  // Every roll in question must hold a preset or TZR media, while one matching roll is enough
  // below. With feed source "11", a user media on roll 2 therefore gives false even if roll 1
  // matches.
  for (std::int32_t roll : rolls) {
    if (!isDriverPresetMediaTypeOfPrinter(roll)) return false;
  }
  const std::int64_t current = yuld::leadingInteger(*media);
  for (std::int32_t roll : rolls) {
    std::uint32_t mediaID = kNoneMediaID;
    getMediaIDFromPrinterPaperPath(roll, mediaID);
    // The test for no media comes first, so that the placeholder ID is not compared with the
    // chosen media.
    if (mediaID != kNoneMediaID && current == mediaID) return true;
  }
  return false;
}

// Finds the paper record for a driver paper path. The status is kNoErr even when nothing is found;
// the empty value tells the caller.
Status CQOLYPTPrinterStatusDataManager::getPaperSettingInfoWithDriverPaperPath(
    const std::string& paperSource, const std::string& feedSource,
    yuld::Value& paperSettingInfo) const {
  paperSettingInfo = {};
  const yuld::Array* records = mPaperInfomationDatasP.asArray();
  if (!records || !mDataManagerP || !mDataManagerP->paperSourceManager()) return kNoErr;
  const std::int32_t paperType =
      mDataManagerP->paperSourceManager()->paperType(paperSource, feedSource);
  std::optional<std::string> rollSwitch =
      mDataManagerP->dataValueForKeyword(kPrintRollSwitchKeyword);
  // Used only for the automatic feed source, which names no roll itself: the current roll switch
  // tells which roll's record is meant.
  const std::int64_t currentRoll = rollSwitch ? yuld::leadingInteger(*rollSwitch) : 0;
  for (const yuld::Value& record : *records) {
    const yuld::Dictionary* fields = record.asDictionary();
    if (!fields) continue;
    const std::string* recordFeed = fields->findString(kFeedSourceKeyword);
    bool matches = false;
    if (paperType == kRollPaper && feedSource == "11") {
      // Records carry the feed source of their roll, so "2" is translated to roll 1 and "3" to
      // roll 2 before the comparison. With roll switch 1 the record with "2" matches; with switch
      // 0 none does, because 0 also marks a record that belongs to no roll.
      const std::int64_t roll = !recordFeed          ? 0
                                : *recordFeed == "2" ? 1
                                : *recordFeed == "3" ? 2
                                                     : 0;
      matches = roll != 0 && roll == currentRoll;
    } else if (paperType == kRollPaper) {
      matches = recordFeed && *recordFeed == feedSource;
    } else if (const yuld::Array* sources = fields->findArray("PaperSources")) {
      // For other paper the feed source plays no part: a record may serve several paper sources,
      // and one equal entry is enough.
      for (const yuld::Value& source : *sources) {
        if (const std::string* text = source.asString(); text && *text == paperSource) {
          matches = true;
        }
      }
    }
    if (matches) {
      // The first matching record wins, so the order of the printer's reply decides between
      // several.
      paperSettingInfo = record;
      break;
    }
  }
  return kNoErr;
}

yuld::Value CQOLYPTPrinterStatusDataManager::getRollPaperInfomationDataWithRollID(
    std::int32_t roll) const {
  // Other roll numbers have no record; without this test roll 3 would look for a second path value
  // of 2.
  if (roll != 1 && roll != 2) return {};
  const yuld::Array* records = mPaperInfomationDatasP.asArray();
  if (!records) return {};
  for (const yuld::Value& record : *records) {
    // Rolls are the records whose first path value is 3, and the second value counts them from 0:
    // roll 1 is 3 and 0, roll 2 is 3 and 1.
    if (yuld::int32FromValue(entryValue(record, "PaperPath_m1")) == 3 &&
        yuld::int32FromValue(entryValue(record, "PaperPath_m2")) == roll - 1) {
      return record;
    }
  }
  return {};
}

// The getters below all read through here, and each call searches the records again. A missing
// record and a missing field arrive at the conversion as the same empty value, so a getter cannot
// tell them apart.
std::int32_t CQOLYPTPrinterStatusDataManager::rollField(std::int32_t roll,
                                                        std::string_view key) const {
  return yuld::int32FromValue(entryValue(getRollPaperInfomationDataWithRollID(roll), key));
}

std::int32_t CQOLYPTPrinterStatusDataManager::getStatusReplyRollPaperWidthDotWithRollID(
    std::int32_t roll) const {
  // Setup stored this as a floating-point number, such as 2976.4; as an integer it loses the
  // fraction of a dot.
  return rollField(roll, "UserDefinitionWidthDot");
}

std::uint16_t CQOLYPTPrinterStatusDataManager::getStatusReplyMediaTypeIDWithRollID(
    std::int32_t roll) const {
  // Only the low 16 bits are kept, so 65790 would read as 254, the code of a roll whose media is
  // not set.
  return static_cast<std::uint16_t>(rollField(roll, "Media"));
}

std::uint16_t CQOLYPTPrinterStatusDataManager::getStatusReplyUserMediaNumberWithRollID(
    std::int32_t roll) const {
  return static_cast<std::uint16_t>(rollField(roll, "UserMediaNumber"));
}

std::int32_t CQOLYPTPrinterStatusDataManager::getStatusReplyMediaTZRIDWithRollID(
    std::int32_t roll) const {
  return rollField(roll, "TZRMediaID");
}

std::int32_t CQOLYPTPrinterStatusDataManager::getStatusReplyPaperStateWithRollID(
    std::int32_t roll) const {
  return rollField(roll, "PaperState");
}

std::int32_t CQOLYPTPrinterStatusDataManager::getStatusReplyPaperPathM1WithRollID(
    std::int32_t roll) const {
  return rollField(roll, "PaperPath_m1");
}

std::int32_t CQOLYPTPrinterStatusDataManager::getStatusReplyPaperPathM2WithRollID(
    std::int32_t roll) const {
  return rollField(roll, "PaperPath_m2");
}

// The type is worked out from two other fields, and their order matters: a TZR media ID other than
// 0 decides first, then a user media number other than 0. A roll with TZR ID 0 and user number 3
// is a user media; with both 0 it is a driver preset.
std::int32_t CQOLYPTPrinterStatusDataManager::getStatusReplyMediaTypeReplyWithRollID(
    std::int32_t roll) const {
  if (getStatusReplyMediaTZRIDWithRollID(roll) != 0) return kMediaTypeTZR;
  if (getStatusReplyUserMediaNumberWithRollID(roll) == 0) return kMediaTypeDriverPreset;
  return kMediaTypeUser;
}

std::int32_t CQOLYPTPrinterStatusDataManager::getStatusReplyJudgmentInfoRollfunction() const {
  return yuld::int32FromValue(entryValue(mOtherInfoDatasP, "PPJudgmentInfoRollfunction"));
}

// Chooses the table by the roll's media type. The status of the search is not handed on, so a
// media that is not found shows only as kNoneMediaID.
Status CQOLYPTPrinterStatusDataManager::getMediaIDFromPrinterPaperPath(
    std::int32_t roll, std::uint32_t& mediaID) const {
  std::uint32_t found = kNoneMediaID;
  if (getStatusReplyMediaTypeReplyWithRollID(roll) == kMediaTypeTZR) {
    getMediaIDFromMediaTZRID(getStatusReplyMediaTZRIDWithRollID(roll), found);
  } else {
    getMediaIDFromMIMediaID(getStatusReplyMediaTypeIDWithRollID(roll), found);
  }
  mediaID = found;
  return kNoErr;
}

// No lower limit is given, but the table search leaves out negative IDs by itself, so the IDs run
// from 0 to 1899. Media that the command data marks as not displayed are left out as well.
Status CQOLYPTPrinterStatusDataManager::getMediaIDFromMIMediaID(std::uint16_t mediaCode,
                                                                std::uint32_t& mediaID) const {
  return mediaIDFromTable("Media", mediaCode, std::numeric_limits<std::int64_t>::min(),
                          kLastOrdinaryMedia, true, mediaID);
}

// Searches only the IDs from 1900 to 2047, and without regard to the display mark.
Status CQOLYPTPrinterStatusDataManager::getMediaIDFromMediaTZRID(std::int32_t tzrMediaID,
                                                                 std::uint32_t& mediaID) const {
  return mediaIDFromTable("TZRMediaID", tzrMediaID, kFirstTZRMedia, kLastTZRMedia, false, mediaID);
}

// Searches the command data backwards. The table leads from the driver's media ID to printer codes
// per paper size, and this method looks for the first entry whose code for the current size equals
// the printer's code. If the entry "12" holds 30 for the current size, the code 30 gives media 12.
// When nothing matches, the ID is kNoneMediaID and the status kParamErr, the same as without
// command data.
Status CQOLYPTPrinterStatusDataManager::mediaIDFromTable(std::string_view tableKey,
                                                         std::int64_t code, std::int64_t lowest,
                                                         std::int64_t highest, bool checkDisplay,
                                                         std::uint32_t& mediaID) const {
  mediaID = kNoneMediaID;
  if (!mDataManagerP || !mDataManagerP->commandData()) return kParamErr;
  auto table = mDataManagerP->commandData()->commandDataSettingForKey(tableKey);
  const yuld::Dictionary* medias = table ? table->commandDataInfo().asDictionary() : nullptr;
  if (!medias) return kParamErr;
  const std::string size = mDataManagerP->dataValueForKeyword(kSizeKeyword).value_or("");
  for (const auto& [key, entry] : medias->entries()) {
    const std::int64_t id = yuld::leadingInteger(key);
    // A negative ID must not reach the cast to an unsigned number below, where it would turn into
    // a large ID.
    if (id < lowest || id > highest || id < 0) continue;
    const yuld::Dictionary* codes = entry.asDictionary();
    if (!codes) continue;
    if (checkDisplay) {
      // Only a display value of 0 hides a media; an entry without the key takes part in the
      // search.
      if (const yuld::Value* display = codes->find("UTDisplayInfo");
          display && yuld::int32FromValue(*display) == 0) {
        continue;
      }
    }
    const yuld::Value* printerCode = codes->find(size);
    // The code for any paper size is a fallback for a missing size only. An entry that has a code
    // for the current size is judged by that code alone, even when it does not match.
    if (!printerCode) {
      printerCode = codes->find(CQOLYPTDriverDataFromPrinterStatusConverter::kAnyPaperSizeKey);
    }
    if (!printerCode || !yuld::integerFromNumber(*printerCode)) continue;
    if (*yuld::integerFromNumber(*printerCode) == code) {
      mediaID = static_cast<std::uint32_t>(id);
      return kNoErr;
    }
  }
  return kParamErr;
}

// Reads the width in points from the PPD code of a roll width choice, not from the name of the
// choice. Without the option or the choice it returns kParamErr and leaves the width untouched, so
// the caller sets its own value.
Status CQOLYPTPrinterStatusDataManager::getDriverRollPaperWidth(const std::string& choice,
                                                                double& width) const {
  if (!mDataManagerP || !mDataManagerP->ppdOptionManager()) return kParamErr;
  auto option = mDataManagerP->ppdOptionManager()->ppdOptionForKeyword(kRollWidthKeyword);
  auto ppdChoice = option ? option->ppdChoiceForChoice(choice) : nullptr;
  if (!ppdChoice) return kParamErr;
  const std::string code = ppdChoice->code();
  float number = 0.0f;
  const char* first = code.data();
  while (first != code.data() + code.size() && (*first == ' ' || *first == '\t')) ++first;
  // from_chars does not skip white space, hence the loop before it. It also ignores the locale, so
  // a decimal point is read alike everywhere.
  auto [end, error] = std::from_chars(first, code.data() + code.size(), number);
  // A code that does not begin with a number reads 0, as a text's float value does.
  width = error == std::errc() ? static_cast<double>(number) : 0.0;
  (void)end;
  return kNoErr;
}

// A missing switch and the switch 0 both give roll 1. Other numbers are returned as they are, so
// the result is not limited to 1 and 2.
std::int32_t CQOLYPTPrinterStatusDataManager::getCurrentRoll() const {
  if (!mDataManagerP) return 1;
  std::optional<std::string> rollSwitch =
      mDataManagerP->dataValueForKeyword(kPrintRollSwitchKeyword);
  const std::int32_t roll = rollSwitch ? yuld::clampToInt32(yuld::leadingInteger(*rollSwitch)) : 0;
  return roll != 0 ? roll : 1;
}

// The roll's width in dots, or 0 when the roll is too narrow for the driver's choices, reports
// paper state 0 or has no positive width. The preview takes this 0 as the sign to leave out the
// roll's width and remaining length.
Status CQOLYPTPrinterStatusDataManager::getRoll(std::int32_t roll, double& paperWidth) const {
  double width = 0.0;
  if (!isOveredRollPaperWidthMinimumLimit(roll) && getStatusReplyPaperStateWithRollID(roll) != 0) {
    const std::int32_t dots = getStatusReplyRollPaperWidthDotWithRollID(roll);
    width = dots > 0 ? static_cast<double>(dots) : 0.0;
  }
  paperWidth = width;
  return kNoErr;
}
