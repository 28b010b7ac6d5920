// The definite option data message of a print dialog's conversation on the sample driver,
// whose PPD and machine plug-in here carry condition values and an ICC profile.
#include <fstream>

#include "OptionConversation.h"

namespace {

constexpr const char* kQueue = "DefiniteOptionConversation";

// The second PPD attribute of "YULD_Definite" is never read: the first one decides whether
// the PPD has a line that holds.
constexpr const char* kPPDLines = R"PPD(
*cupsICCQualifier1: YULDProfileSpec
*cupsICCProfile 1../Photo Profile: "/usr/share/color/icc/yuld-photo.icc"
*YULDConditionValue YULDProfileSpec: "*YULD_Medi 5|1
*PageSize YULD_4_2|0
|3"
*YULDConditionValue YULD_Definite: "*YULD_Medi 5|Photo"
*YULDConditionValue YULD_Definite: "*YULD_Medi 3|Second"
)PPD";

constexpr const char* kPluginLines = R"PPD(
*YULDConditionValue YULD_Definite: "*YULD_Medi 2|Coated
|Plugin"
*YULDConditionValue YULD_PluginOnly: "|Always"
)PPD";

struct Definite {
  Status status;
  std::optional<yuld::Setting> strings;  // the string entries
  std::optional<std::int32_t> kind;      // "ColorSyncProfileKind", a signed 32-bit number
};

class DefiniteOptionConversation : public OptionConversation {
 protected:
  void SetUp() override {
    std::ofstream(root_.path() + "/" + yuld::testing::kSampleMachineResources + "PDEData.dat",
                  std::ios::app)
        << kPluginLines;
    startDialog(kQueue, kPPDLines);
  }

  // Message 3701 and its release form.
  Definite definite(const char* keyword, const yuld::Setting* settings = nullptr) {
    auto data = block<YDMGetDefiniteOptionDataInfoBlock>();
    data.keyword = string(keyword);
    data.conditionOptions = settings ? setting(*settings) : nullptr;
    std::memset(data.unused, 0xA5, sizeof data.unused);
    Definite answer{send(kYDMMessageGetDefiniteOptionDataInfo, data),
                    entries(data.definiteDataInfo), std::nullopt};
    EXPECT_EQ(data.header.resultFlag, answer.status == kNoErr ? 1 : 0);
    for (std::uint8_t byte : data.unused) EXPECT_EQ(byte, 0xA5);
    if (answer.strings) {
      YDMObjectRef key = YDMStringCreate("ColorSyncProfileKind");
      YDMObjectRef kind = YDMDictionaryGetValue(data.definiteDataInfo, key);
      YDMRelease(key);
      std::int32_t value = 0;
      if (kind != nullptr) {
        EXPECT_EQ(YDMNumberGetType(kind), YDMNumberSInt32);
        EXPECT_TRUE(YDMNumberGetValue(kind, YDMNumberSInt32, &value));
        answer.kind = value;
        answer.strings->erase("ColorSyncProfileKind");
      }
    }
    EXPECT_EQ(release(kYDMMessageGetDefiniteOptionDataInfo, data), kNoErr);
    return answer;
  }
  void expectChoice(const char* keyword, const yuld::Setting* settings, const char* choice) {
    Definite answer = definite(keyword, settings);
    EXPECT_EQ(answer.status, kNoErr) << keyword;
    EXPECT_EQ(answer.strings, (yuld::Setting{{"DefiniteChoice", choice}})) << keyword;
    EXPECT_FALSE(answer.kind) << keyword;
  }
};

}  // namespace

TEST_F(DefiniteOptionConversation, ThePPDsLinesComeBeforeThePlugins) {
  const yuld::Setting photo{{"YULD_Medi", "5"}};
  const yuld::Setting coated{{"YULD_Medi", "2"}};
  const yuld::Setting heavyweight{{"YULD_Medi", "3"}};
  const yuld::Setting none;
  expectChoice("YULD_Definite", &photo, "Photo");
  expectChoice("YULD_Definite", &coated, "Coated");       // no PPD line holds
  expectChoice("YULD_Definite", &heavyweight, "Plugin");  // the PPD's second attribute unread
  expectChoice("YULD_Definite", &none, "Plugin");         // a line without conditions holds
  expectChoice("YULD_Definite", nullptr, "Plugin");       // the current media is plain paper
  expectChoice("YULD_PluginOnly", &photo, "Always");
}

TEST_F(DefiniteOptionConversation, TheColourProfileOptionAddsItsKindAndProfile) {
  const yuld::Setting photo{{"YULD_Medi", "5"}};
  Definite answer = definite("YULDProfileSpec", &photo);
  EXPECT_EQ(answer.status, kNoErr);
  EXPECT_EQ(answer.strings,
            (yuld::Setting{{"DefiniteChoice", "1"},
                           {"ColorSyncProfilePath", "/usr/share/color/icc/yuld-photo.icc"}}));
  EXPECT_EQ(answer.kind, 1);

  // No profile for "0"; the settings keep their keys, so only the engine form matches.
  const yuld::Setting internal{{"PageSize", "YULD_4_2"}};
  answer = definite("YULDProfileSpec", &internal);
  EXPECT_EQ(answer.strings, (yuld::Setting{{"DefiniteChoice", "0"}}));
  EXPECT_EQ(answer.kind, 0);
  const yuld::Setting exported{{"YULD_PageSize", "YULD_4_2"}};
  answer = definite("YULDProfileSpec", &exported);
  EXPECT_EQ(answer.strings, (yuld::Setting{{"DefiniteChoice", "3"}}));
  EXPECT_EQ(answer.kind, 2);
}

TEST_F(DefiniteOptionConversation, Refusals) {
  const yuld::Setting plain{{"YULD_Medi", "1"}};
  EXPECT_EQ(definite("YULD_Medi", &plain).status, kParamErr);  // no condition values
  EXPECT_EQ(definite("YULD_Medi").status, kParamErr);

  YDMObjectRef untouched = string("as the client left it");
  auto data = block<YDMGetDefiniteOptionDataInfoBlock>();
  data.definiteDataInfo = untouched;
  EXPECT_EQ(send(kYDMMessageGetDefiniteOptionDataInfo, data), kParamErr);  // no keyword
  data.keyword = string("YULD_Definite");
  data.conditionOptions = string("not a dictionary");
  EXPECT_EQ(send(kYDMMessageGetDefiniteOptionDataInfo, data), kParamErr);
  EXPECT_EQ(YDMObjectRef{data.definiteDataInfo}, untouched);
}
