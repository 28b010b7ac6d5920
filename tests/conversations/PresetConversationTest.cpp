// The preset and choice code messages of a print dialog's conversation on the sample
// driver: keyword orders and presets from the PPD before the machine plug-in's, choice
// codes of both sources, refusals that leave the block as the client filled it, and the
// release forms.
#include <fstream>

#include "OptionConversation.h"

namespace {

constexpr const char* kPresetPPDLines =
    "*YULDPresetKeywordOrder YULDPaperPreset: \"*YULD_Medi *YULD_Bdls\"\n"
    "*YULDPreset YULDPaperPreset,1,0/Plain: \"*YULD_PSrc 8 *YULD_Bdls 0\"\n"
    "*YULDPreset YULDPaperPreset,5,1/Glossy Borderless: \"*YULD_PSrc 9 *YULD_Bdls 1\"\n"
    "*YULDPresetKeywordOrder YULDBoth: \"*YULD_Bdls\"\n"
    "*YULDPreset YULDBoth,1/Borderless: \"*YULD_PSrc 9\"\n"
    "*YULDPreset YULDPlain/Plain: \"*YULD_Medi 1 *Resolution 600dpi\"\n";

constexpr const char* kPresetPluginLines =
    "*YULDPresetKeywordOrder YULDBoth: \"*YULD_ACut *YULD_RoWd\"\n"
    "*YULDPresetKeywordOrder YULDRollPreset: \"*YULD_RoWd\"\n"
    "*YULDPreset YULDRollPreset,594/A1 Roll: \"*YULD_RoWd 594 *YULD_ACut 0\"\n";

class PresetConversation : public OptionConversation {
 protected:
  void startPresetDialog(const std::string& queue) {
    std::ofstream(root_.path() + "/" + yuld::testing::kSampleMachineResources + "PDEData.dat",
                  std::ios::app)
        << "\n"
        << kPresetPluginLines;
    startDialog(queue, kPresetPPDLines);
  }

  // Sends the filled block and reads the answer, which it then gives back with the release
  // form; none when the message fails, after checking that the block is as the client left it.
  template <class Block, class Reader>
  auto answer(std::uint32_t message, Block& data, YDMObjectRef Block::*answerField, Reader read)
      -> std::optional<decltype(read(YDMObjectRef{}))> {
    const YDMObjectRef untouched = string("as the client left it");
    setField(data, answerField, untouched);
    const Status status = send(message, data);
    const YDMObjectRef result = field(data, answerField);
    if (status != kNoErr) {
      EXPECT_EQ(status, kParamErr) << message;
      EXPECT_EQ(data.header.resultFlag, 0) << message;
      EXPECT_EQ(result, untouched) << message;
      return std::nullopt;
    }
    EXPECT_EQ(data.header.resultFlag, 1) << message;
    auto value = read(result);
    EXPECT_EQ(release(message, data), kNoErr) << message;
    return value;
  }

  std::optional<std::vector<std::string>> presetKeywords(YDMObjectRef presetKeyword) {
    auto data = block<YDMGetPresetKeywordOptionsBlock>();
    data.presetKeyword = presetKeyword;
    return answer(kYDMMessageGetPresetKeywordOptions, data,
                  &YDMGetPresetKeywordOptionsBlock::keywords, [](YDMObjectRef keywords) {
                    EXPECT_TRUE(keywords != nullptr && YDMGetType(keywords) == YDMTypeArray);
                    return texts(keywords);
                  });
  }
  std::optional<std::vector<std::string>> presetKeywords(const char* presetKeyword) {
    return presetKeywords(string(presetKeyword));
  }

  std::optional<yuld::Setting> presetData(YDMObjectRef presetKeyword, YDMObjectRef condition) {
    auto data = block<YDMGetPresetDatasBlock>();
    data.presetKeyword = presetKeyword;
    setField(data, &YDMGetPresetDatasBlock::condition, condition);
    auto settings = answer(kYDMMessageGetPresetDatas, data, &YDMGetPresetDatasBlock::presetData,
                           [](YDMObjectRef dictionary) { return entries(dictionary); });
    return settings ? *settings : std::nullopt;
  }
  std::optional<yuld::Setting> presetData(const char* presetKeyword,
                                          const std::optional<yuld::Setting>& condition) {
    return presetData(string(presetKeyword), condition ? setting(*condition) : nullptr);
  }

  std::optional<std::string> code(YDMObjectRef keyword, YDMObjectRef choice) {
    auto data = block<YDMGetDataValueCodeBlock>();
    data.keyword = keyword;
    setField(data, &YDMGetDataValueCodeBlock::choice, choice);
    auto result = answer(kYDMMessageGetDataValueCode, data, &YDMGetDataValueCodeBlock::code,
                         [](YDMObjectRef code) { return text(code); });
    return result ? *result : std::nullopt;
  }
  std::optional<std::string> code(const char* keyword, const char* choice) {
    return code(keyword ? string(keyword) : nullptr, choice ? string(choice) : nullptr);
  }

  using Keywords = std::vector<std::string>;
};

}  // namespace

TEST_F(PresetConversation, KeywordOrderFromThePPDBeforeThePlugin) {
  startPresetDialog("PresetKeywordOrder");
  EXPECT_EQ(presetKeywords("YULDPaperPreset"), (Keywords{"YULD_Medi", "YULD_Bdls"}));
  EXPECT_EQ(presetKeywords("YULDRollPreset"), (Keywords{"YULD_RoWd"}));
  EXPECT_EQ(presetKeywords("YULDBoth"), (Keywords{"YULD_Bdls"}));
  // A preset keyword without a keyword order anywhere, and no preset keyword at all.
  EXPECT_FALSE(presetKeywords("YULDDefault"));
  EXPECT_FALSE(presetKeywords("yuldpaperpreset"));
  EXPECT_FALSE(presetKeywords(YDMObjectRef{nullptr}));
  EXPECT_FALSE(presetKeywords(keep(yuld::Value::int32(4000))));
}

TEST_F(PresetConversation, PresetOfTheKeyThatTheConditionsChoicesBuild) {
  startPresetDialog("PresetDatas");
  // The key "YULDPaperPreset,5,1"; further keys of the condition play no part.
  EXPECT_EQ(presetData("YULDPaperPreset",
                       yuld::Setting{{"YULD_Medi", "5"}, {"YULD_Bdls", "1"}, {"Resolution", "x"}}),
            (yuld::Setting{{"YULD_PSrc", "9"}, {"YULD_Bdls", "1"}}));
  EXPECT_EQ(presetData("YULDPaperPreset", yuld::Setting{{"YULD_Medi", "1"}, {"YULD_Bdls", "0"}}),
            (yuld::Setting{{"YULD_PSrc", "8"}, {"YULD_Bdls", "0"}}));
  // A condition without a choice for every ordered keyword selects none.
  EXPECT_FALSE(presetData("YULDPaperPreset", yuld::Setting{{"YULD_Medi", "5"}}));
  EXPECT_FALSE(presetData("YULDPaperPreset", std::nullopt));
  EXPECT_FALSE(
      presetData("YULDPaperPreset", yuld::Setting{{"YULD_Medi", "2"}, {"YULD_Bdls", "0"}}));
}

TEST_F(PresetConversation, PresetWithoutAKeywordOrderIsThePresetKeywordAlone) {
  startPresetDialog("PresetBare");
  EXPECT_EQ(presetData("YULDPlain", yuld::Setting{{"YULD_Medi", "5"}}),
            (yuld::Setting{{"YULD_Medi", "1"}, {"Resolution", "600dpi"}}));
  EXPECT_EQ(presetData("YULDPlain", std::nullopt),
            (yuld::Setting{{"YULD_Medi", "1"}, {"Resolution", "600dpi"}}));
  // Only the plug-in has these: the PPD's preset manager finds nothing first.
  EXPECT_EQ(presetData("YULDDefault", std::nullopt),
            (yuld::Setting{{"YULD_RoWd", "610"}, {"YULD_ACut", "1"}, {"YULD_PrntRoSw", "0"}}));
  EXPECT_EQ(presetData("YULDRollPreset", yuld::Setting{{"YULD_RoWd", "594"}}),
            (yuld::Setting{{"YULD_RoWd", "594"}, {"YULD_ACut", "0"}}));
  // The PPD's keyword order of YULDBoth builds "YULDBoth,1"; the plug-in has no such preset.
  EXPECT_EQ(presetData("YULDBoth", yuld::Setting{{"YULD_Bdls", "1"}}),
            (yuld::Setting{{"YULD_PSrc", "9"}}));
}

TEST_F(PresetConversation, PresetRefusals) {
  startPresetDialog("PresetRefusals");
  EXPECT_FALSE(presetData(nullptr, nullptr));
  EXPECT_FALSE(presetData(string("NoSuchPreset"), nullptr));
  EXPECT_FALSE(presetData(keep(yuld::Value::int32(1)), nullptr));
  // A condition that is no dictionary of choices.
  EXPECT_FALSE(presetData(string("YULDPlain"), string("YULD_Medi")));
  yuld::Dictionary numbers;
  numbers.set("YULD_Medi", yuld::Value::int32(5));
  numbers.set("YULD_Bdls", yuld::Value::string("1"));
  EXPECT_FALSE(presetData(string("YULDPaperPreset"), keep(yuld::Value::dictionary(numbers))));
}

TEST_F(PresetConversation, ChoiceCodesOfThePPDAndThePlugin) {
  startDialog("PresetCodes");
  EXPECT_EQ(code("PageSize", "YULD_31_8"),
            "<</PageSize[1728 2592]/ImagingBBox null>>setpagedevice");
  EXPECT_EQ(code("YULD_Medi", "5"), "");
  EXPECT_EQ(code("YULD_RoWd", "594"), "1683.78");
  EXPECT_EQ(code("YULD_ACut", "0"), "0");
}

TEST_F(PresetConversation, ChoiceCodeRefusals) {
  startDialog("PresetCodeRefusals");
  // The keyword is the engine's own: the exported form names no option.
  EXPECT_FALSE(code("YULD_PageSize", "YULD_31_8"));
  EXPECT_FALSE(code("PageSize", "YULD_99_8"));
  EXPECT_FALSE(code("NoSuchOption", "1"));
  EXPECT_FALSE(code("PageSize", nullptr));
  EXPECT_FALSE(code(nullptr, "YULD_31_8"));
  EXPECT_FALSE(code(keep(yuld::Value::int32(1)), string("1")));
}

TEST_F(PresetConversation, ReleaseFormsGiveBackTheResultOnce) {
  startPresetDialog("PresetRelease");
  auto codeData = block<YDMGetDataValueCodeBlock>();
  codeData.keyword = string("YULD_RoWd");
  setField(codeData, &YDMGetDataValueCodeBlock::choice, string("610"));
  ASSERT_EQ(send(kYDMMessageGetDataValueCode, codeData), kNoErr);
  EXPECT_EQ(text(field(codeData, &YDMGetDataValueCodeBlock::code)), "1728");
  EXPECT_EQ(release(kYDMMessageGetDataValueCode, codeData), kNoErr);
  EXPECT_EQ(release(kYDMMessageGetDataValueCode, codeData), kNoErr);  // the field is empty
}
