// A message that a handler refuses names its cause at level 1, in words the client acts on:
// the field, the value or the object that is missing.
#include <YULDDataManager/YDMPrintObjects.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SampleConversation.h"
#include "TraceLog.h"
#include "os/Status.h"
#include "os/Value.h"

using namespace yuld::testing;

namespace {

std::vector<std::string> gLines;

void collect(void*, std::int32_t, const char* line) { gLines.emplace_back(line); }

class RefusalCause : public SampleConversation {
 protected:
  void SetUp() override {
    SampleConversation::SetUp();
    gLines.clear();
    YDMSetLogFunction(collect, nullptr, 1);
  }
  void TearDown() override {
    YDMSetLogFunction(nullptr, nullptr, 0);
    SampleConversation::TearDown();
  }
  // An object the test owns for the length of the
  YDMObjectRef object(yuld::Value value) {
    strings_.push_back(std::move(value));
    return strings_.back().ref();
  }

  TraceReset resetAtEnd_;
};

struct Refusal {
  const char* what;
  std::function<Status()> send;
  std::string cause;  // the level-1 line
};

}  // namespace

TEST_F(RefusalCause, EachRefusalNamesWhatIsWrong) {
  const std::vector<Refusal> refusals = {
      {"NULL value for an option without a range",
       [this] {
         auto set = block<YDMSetDataBlock>();
         set.keyword = string("YULDClientInfo");
         return send(kYDMMessageSetData, set);
       },
       "yuld:1 refused: NULL value for YULDClientInfo, which has no range of choices: a missing "
       "value cannot be stored"},
      {"unknown keyword",
       [this] {
         auto get = block<YDMGetDataRangeBlock>();
         get.keyword = string("YULD_NoSuchOption");
         return send(kYDMMessageGetDataRange, get);
       },
       "yuld:1 refused: option YULD_NoSuchOption has no range of choices"},
      {"unknown keyword's value",
       [this] {
         auto get = block<YDMGetDataBlock>();
         get.keyword = string("YULD_NoSuchOption");
         return send(kYDMMessageGetData, get);
       },
       "yuld:1 refused: YULD_NoSuchOption has no value"},
      {"out-of-range category",
       [this] {
         auto get = block<YDMGetAvailableOptionsBlock>();
         get.category = 99;
         return send(kYDMMessageGetAvailableOptions, get);
       },
       "yuld:1 refused: category 99 is not one of 0 to 12"},
      {"out-of-range table kind",
       [this] {
         auto get = block<YDMGetOSPaperNameInfoBlock>();
         get.osPaperNameTableKind = 7;
         return send(kYDMMessageGetOSPaperNameInfo, get);
       },
       "yuld:1 refused: osPaperNameTableKind 7 is not 0, 1 or 2"},
      {"out-of-range condition kind",
       [this] {
         auto get = block<YDMGetConditionInfoOptionBlock>();
         get.keyword = string("PageSize");
         get.kind = 5;
         return send(kYDMMessageGetConditionInfoOption, get);
       },
       "yuld:1 refused: kind 5 is not 2 or 3"},
      {"an option that has no number range",
       [this] {
         auto get = block<YDMGetDoubleValueRangeBlock>();
         get.keyword = string("YULD_Medi");
         return send(kYDMMessageGetDoubleValueRange, get);
       },
       "yuld:1 refused: YULD_Medi has no range of numbers (only YULD_ESizePer has)"},
      {"wrong kind of object in a query",
       [this] {
         auto get = block<YDMGetOriginalPaperSourceDataBlock>();
         yuld::Dictionary query;
         query.set("PaperSource", yuld::Value::string("1"));
         get.query = object(yuld::Value::dictionary(std::move(query)));
         return send(kYDMMessageGetOriginalPaperSourceData, get);
       },
       "yuld:1 refused: query holds a value other than a number"},
      {"wrong kind of object for the settings",
       [this] {
         auto set = block<YDMSetPrintingDataBlock>();
         set.printingData = string("not a dictionary");
         return send(kYDMMessageSetPrintingData, set);
       },
       "yuld:1 refused: a settings field holds an object other than a dictionary"},
      {"unknown choice",
       [this] {
         auto get = block<YDMGetDataValueCodeBlock>();
         get.keyword = string("PageSize");
         get.choice = string("NoSuchChoice");
         return send(kYDMMessageGetDataValueCode, get);
       },
       "yuld:1 refused: PageSize has no choice NoSuchChoice with a code"},
      {"unknown paper size",
       [this] {
         auto get = block<YDMGetPhysicalPaperSizeInfoBlock>();
         get.paperSizeID = string("999999");
         get.horizontalResolution = 360.0;
         get.verticalResolution = 360.0;
         return send(kYDMMessageGetPhysicalPaperSizeInfo, get);
       },
       "yuld:1 refused: paper size 999999 has no PhysicalPaperSize of two numbers in the paper "
       "size table"},
      {"out-of-range resolution",
       [this] {
         auto get = block<YDMGetPhysicalPaperSizeInfoBlock>();
         get.horizontalResolution = 0.0;
         get.verticalResolution = 360.0;
         return send(kYDMMessageGetPhysicalPaperSizeInfo, get);
       },
       "yuld:1 refused: resolution 0 x 360 is not a positive number"},
      {"unknown machine attribute",
       [this] {
         auto get = block<YDMGetMachineAttributeBlock>();
         get.key = string("NoSuchAttribute");
         return send(kYDMMessageGetMachineAttribute, get);
       },
       "yuld:1 refused: neither the PPD nor the machine file has NoSuchAttribute"},
      {"unknown message number",
       [this] {
         auto get = block<YDMGetDataBlock>();
         return send(2999, get);
       },
       "yuld:1 refused: no message 2999"},
      {"a handle that no conversation holds",
       [this] {
         auto get = block<YDMGetDataBlock>();
         get.header.systemHandle = reinterpret_cast<void*>(std::uintptr_t{0x1000});
         get.keyword = string("PageSize");
         return send(kYDMMessageGetData, get);
       },
       "yuld:1 refused: the block's handle names no live conversation"},
      {"a page rectangle outside its paper",
       [] {
         const YDMRect paper{0.0, 0.0, 842.0, 595.0};
         const YDMRect page{10.0, 10.0, 5.0, 585.0};
         YDMPageFormatRef pageFormat = nullptr;
         return YDMPageFormatCreate("A4", nullptr, &paper, &page, &pageFormat);
       },
       "yuld:1 refused: a paper of 595 x 842 with a page rectangle outside it or empty"},
      {"print settings from values that are no dictionary",
       [this] {
         YDMPrintSettingsRef printSettings = nullptr;
         return YDMPrintSettingsCreate(string("not a dictionary"), &printSettings);
       },
       "yuld:1 refused: the print settings' values are no dictionary"},
      {"unknown option of a page size spec range",
       [this] {
         auto get = block<YDMGetPageSizeSpecRangeBlock>();
         get.keyword = string("YULD_NoSuchOption");
         get.pageSizeChoice = string("YULD_7_9");
         return send(kYDMMessageGetPageSizeSpecRange, get);
       },
       "yuld:1 refused: no option \"YULD_NoSuchOption\""},
      {"unknown option of a media spec range",
       [this] {
         auto get = block<YDMGetMediaSpecRangeBlock>();
         get.keyword = string("YULD_NoSuchOption");
         get.mediaChoice = string("5");
         return send(kYDMMessageGetMediaSpecRange, get);
       },
       "yuld:1 refused: no option \"YULD_NoSuchOption\""},
      {"out-of-range printer status operation",
       [this] {
         auto set = block<YDMSetPrinterStatusDataBlock>();
         set.operation = 5;
         return send(kYDMMessageSetPrinterStatusData, set);
       },
       "yuld:1 refused: operation 5 is not one of 0 to 4"},
      {"wrong kind of object for the printer status",
       [this] {
         auto set = block<YDMSetPrinterStatusDataBlock>();
         set.operation = 0;
         set.statusData = string("not a dictionary");
         return send(kYDMMessageSetPrinterStatusData, set);
       },
       "yuld:1 refused: statusData holds an object other than a dictionary"},
      {"printer status entry without media",
       [this] {
         auto get = block<YDMGetPrinterStatusDataBlock>();
         yuld::Dictionary entry;
         entry.set("PaperSize", yuld::Value::string("39"));
         get.paperInformationEntries =
             object(yuld::Value::array({yuld::Value::dictionary(std::move(entry))}));
         return send(kYDMMessageGetPrinterStatusData, get);
       },
       "yuld:1 refused: a printer status paper entry has neither a TZRMediaID nor a Media"},
  };
  for (const Refusal& refusal : refusals) {
    gLines.clear();
    EXPECT_EQ(refusal.send(), kParamErr) << refusal.what;
    EXPECT_NE(std::find(gLines.begin(), gLines.end(), refusal.cause), gLines.end())
        << refusal.what << ": " << ::testing::PrintToString(gLines);
  }
}
