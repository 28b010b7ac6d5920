// The localisation messages of a print dialog's conversation on the sample driver, whose
// PPD here also carries tool hints and a caption that depends on the paper source.
#include "OptionConversation.h"

namespace {

constexpr const char* kQueue = "LocalizeConversation";

// A help tag ties an option, or an option and a choice joined by a comma, to a key such as
// @@HelpMedia, and a localized string gives that key its text. A dynamic line holds a condition,
// an option with its choice, then a bar and the caption that applies while the condition is met.
constexpr const char* kCaptionLines = R"PPD(
*YULDHelpTag YULD_Medi/@@HelpMedia: ""
*YULDHelpTag YULD_Medi,2/@@HelpCoated: ""
*YULDHelpTag PageSize/@@HelpPageSize: ""
*YULDHelpTag YULD_NoCaption/@@HelpNoCaption: ""
*YULDLocalizedString /@@HelpMedia: "The paper loaded in the printer"
*YULDLocalizedString /@@HelpCoated: "Paper with a coated surface"
*YULDLocalizedString /@@HelpPageSize: "The size of the paper"
*YULDLocalizedString /@@HelpNoCaption: "A hint without an option"
*YULDDynamicLocalize YULD_Medi,2: "*YULD_PSrc 2|Coated Paper (Manual Feed)"
*YULDDynamicLocalize YULD_Medi,3: "*PageSize YULD_4_2|Heavyweight Coated Paper (A4 Sheet)"
)PPD";

// What one 3600 call answered, copied out of the block so that it outlives the release. A caption
// or hint is nullopt when its field holds no text.
struct Captions {
  Status status;
  std::optional<std::string> caption;
  std::optional<std::string> toolHint;
};

class LocalizeConversation : public OptionConversation {
 protected:
  // The dialog is started here with the caption lines in its PPD, so the tests go straight to
  // their messages.
  void SetUp() override { startDialog(kQueue, kCaptionLines); }

  // Message 3600 and its release form.
  Captions localizeInfo(const char* keyword, const char* choice,
                        const yuld::Setting* settings = nullptr) {
    auto data = block<YDMGetLocalizeInfoBlock>();
    data.keyword = string(keyword);
    // A null choice asks for the captions of the option itself.
    data.choice = choice ? string(choice) : nullptr;
    data.conditionOptions = settings ? setting(*settings) : nullptr;
    // The unused bytes get a pattern that is compared after the send, so a write into them does
    // not go unnoticed.
    std::memset(data.unused, 0xA5, sizeof data.unused);
    // The members of a braced list are evaluated from left to right, so the message is sent before
    // the two captions are read. In another order they would be read from a block not yet
    // answered.
    Captions answer{send(kYDMMessageGetLocalizeInfo, data), text(data.controlCaption),
                    text(data.toolHintCaption)};
    EXPECT_EQ(data.header.resultFlag, answer.status == kNoErr ? 1 : 0);
    for (std::uint8_t byte : data.unused) EXPECT_EQ(byte, 0xA5);
    // The release form is sent after a refusal too and must succeed there as well.
    EXPECT_EQ(release(kYDMMessageGetLocalizeInfo, data), kNoErr);
    return answer;
  }
};

// The status is part of the check, so this serves answered messages only; refusals compare the
// status by themselves.
void expectCaptions(const Captions& answer, const std::optional<std::string>& caption,
                    const std::optional<std::string>& toolHint) {
  EXPECT_EQ(answer.status, kNoErr);
  EXPECT_EQ(answer.caption, caption);
  EXPECT_EQ(answer.toolHint, toolHint);
}

}  // namespace

TEST_F(LocalizeConversation, CaptionsAndToolHintsOfOptionsAndChoices) {
  expectCaptions(localizeInfo("YULD_Medi", nullptr), "Media Type",
                 "The paper loaded in the printer");
  expectCaptions(localizeInfo("YULD_Medi", "2"), "Coated Paper", "Paper with a coated surface");
  // A choice without a tool hint of its own has none; the option's is not taken.
  expectCaptions(localizeInfo("YULD_Medi", "1"), "Plain Paper", std::nullopt);
  // The plug-in's options, and a tool hint without any caption.
  expectCaptions(localizeInfo("YULD_RoWd", "594"), "A1 (594 mm)", std::nullopt);
  // A help tag alone is enough for an answer. An option with neither caption nor hint, such as
  // YULD_NoSuchOption below, is refused.
  expectCaptions(localizeInfo("YULD_NoCaption", nullptr), std::nullopt, "A hint without an option");

  // Either name of the page size option is accepted as the keyword, and both find the help tag,
  // which is written for PageSize only.
  for (const char* keyword : {"YULD_PageSize", "PageSize"}) {
    SCOPED_TRACE(keyword);
    expectCaptions(localizeInfo(keyword, nullptr), "Media Size", "The size of the paper");
    expectCaptions(localizeInfo(keyword, "YULD_4_7"), "A4 (Automatic)", std::nullopt);
  }
}

TEST_F(LocalizeConversation, TheClientsSettingsChooseTheDynamicCaption) {
  // The dynamic line for choice 2 asks for YULD_PSrc 2, so the first setting meets it and the
  // second, with 8, falls back to the plain caption. The tool hint is the same in both cases.
  const yuld::Setting manualFeed{{"YULD_PSrc", "2"}};
  const yuld::Setting rollPaper{{"YULD_PSrc", "8"}};
  expectCaptions(localizeInfo("YULD_Medi", "2", &manualFeed), "Coated Paper (Manual Feed)",
                 "Paper with a coated surface");
  expectCaptions(localizeInfo("YULD_Medi", "2", &rollPaper), "Coated Paper",
                 "Paper with a coated surface");
  // Without settings the current values decide: the roll is the current paper source.
  expectCaptions(localizeInfo("YULD_Medi", "2"), "Coated Paper", "Paper with a coated surface");
  // The settings keep their keys as given: the engine form is the only one they match.
  const yuld::Setting internal{{"PageSize", "YULD_4_2"}};
  // The dynamic line for choice 3 names PageSize. A setting with the same value under
  // YULD_PageSize misses it, although the message's own keyword may take either form.
  const yuld::Setting exported{{"YULD_PageSize", "YULD_4_2"}};
  expectCaptions(localizeInfo("YULD_Medi", "3", &internal), "Heavyweight Coated Paper (A4 Sheet)",
                 std::nullopt);
  expectCaptions(localizeInfo("YULD_Medi", "3", &exported), "Heavyweight Coated Paper",
                 std::nullopt);
}

TEST_F(LocalizeConversation, LocalizeInfoRefusals) {
  EXPECT_EQ(localizeInfo("YULD_Medi", "99").status, kParamErr);  // a choice it lacks
  EXPECT_EQ(localizeInfo("YULD_NoSuchOption", nullptr).status, kParamErr);

  // The three refused sends share one block whose out fields hold this object, so the comparison
  // at the end covers all of them.
  YDMObjectRef untouched = string("as the client left it");
  auto data = block<YDMGetLocalizeInfoBlock>();
  data.controlCaption = untouched;
  data.toolHintCaption = untouched;
  EXPECT_EQ(send(kYDMMessageGetLocalizeInfo, data), kParamErr);  // no keyword
  // With a valid keyword in place, only the condition options can cause the next two refusals.
  data.keyword = string("YULD_Medi");
  data.conditionOptions = string("not a dictionary");
  EXPECT_EQ(send(kYDMMessageGetLocalizeInfo, data), kParamErr);
  // A dictionary is not enough: its values must be strings, and the number 2 is refused where the
  // string "2" is accepted.
  data.conditionOptions = keep([] {
    yuld::Dictionary entries;
    entries.set("YULD_PSrc", yuld::Value::int32(2));
    return yuld::Value::dictionary(std::move(entries));
  }());
  EXPECT_EQ(send(kYDMMessageGetLocalizeInfo, data), kParamErr);
  // The references are compared, not their texts, so a new string with the same content would
  // fail.
  EXPECT_EQ(YDMObjectRef{data.controlCaption}, untouched);
  EXPECT_EQ(YDMObjectRef{data.toolHintCaption}, untouched);
}

TEST_F(LocalizeConversation, CaptionsOfEveryChoice) {
  auto data = block<YDMGetLocalizeStringBlock>();
  data.keyword = string("YULD_Medi");
  ASSERT_EQ(send(kYDMMessageGetLocalizeString, data), kNoErr);
  EXPECT_EQ(data.header.resultFlag, 1);
  // Disabled choices too, each with its own translation and no dynamic caption.
  EXPECT_EQ(entries(data.localizeStrings), (yuld::Setting{{"1", "Plain Paper"},
                                                          {"2", "Coated Paper"},
                                                          {"3", "Heavyweight Coated Paper"},
                                                          {"5", "Glossy Photo Paper"},
                                                          {"6", "Semi-Glossy Photo Paper"},
                                                          {"10", "Matte Coated Paper"},
                                                          {"202", "Use Printer Settings"},
                                                          {"1900", "Registered Media 1"},
                                                          {"1901", "Registered Media 2"}}));
  // The block is used again for the page sizes, so the first dictionary is given back before the
  // next send writes the field.
  EXPECT_EQ(release(kYDMMessageGetLocalizeString, data), kNoErr);

  data.keyword = string("YULD_PageSize");
  ASSERT_EQ(send(kYDMMessageGetLocalizeString, data), kNoErr);
  std::optional<yuld::Setting> pageSizes = entries(data.localizeStrings);
  // The optional is dereferenced on the next line, so the test has to end here when there is no
  // dictionary.
  ASSERT_TRUE(pageSizes);
  EXPECT_EQ((*pageSizes)["YULD_4_7"], "A4 (Automatic)");
  EXPECT_EQ(release(kYDMMessageGetLocalizeString, data), kNoErr);

  YDMObjectRef untouched = string("as the client left it");
  // YULD_NoCaption, which 3600 answers with its tool hint alone, is refused here, and so is a null
  // keyword. A refusal leaves both the flag at 0 and the client's object in place.
  for (YDMObjectRef keyword : {string("YULD_NoCaption"), YDMObjectRef{nullptr}}) {
    auto refused = block<YDMGetLocalizeStringBlock>();
    refused.keyword = keyword;
    refused.localizeStrings = untouched;
    EXPECT_EQ(send(kYDMMessageGetLocalizeString, refused), kParamErr);
    EXPECT_EQ(refused.header.resultFlag, 0);
    EXPECT_EQ(YDMObjectRef{refused.localizeStrings}, untouched);
  }
}

TEST_F(LocalizeConversation, LanguageAndMarketOfThePPD) {
  auto data = block<YDMGetCurrentCupsLanguageAndMarketBlock>();
  ASSERT_EQ(send(kYDMMessageGetCurrentCupsLanguageAndMarket, data), kNoErr);
  EXPECT_EQ(data.header.resultFlag, 1);
  EXPECT_EQ(text(data.language), "en");  // the PPD lists no languages of its own
  EXPECT_EQ(text(data.market), "US");
  EXPECT_EQ(release(kYDMMessageGetCurrentCupsLanguageAndMarket, data), kNoErr);
}

// This has a fixture of its own because the SetUp of LocalizeConversation would already have
// started a dialog on a PPD with a market.
class LocalizeConversationWithoutMarket : public OptionConversation {};

TEST_F(LocalizeConversationWithoutMarket, AnswersNoMarket) {
  startDialog("LocalizeConversationNoMarket", {}, R"(*YULDMarket: "US")");
  auto data = block<YDMGetCurrentCupsLanguageAndMarketBlock>();
  // The field starts with an object, so the null found below shows that the answer cleared it and
  // did not merely leave it alone.
  data.market = string("as the client left it");
  ASSERT_EQ(send(kYDMMessageGetCurrentCupsLanguageAndMarket, data), kNoErr);
  EXPECT_EQ(data.header.resultFlag, 1);
  EXPECT_EQ(text(data.language), "en");
  // A PPD without a market is no refusal: status and flag report success, and only the null field
  // tells the client.
  EXPECT_EQ(YDMObjectRef{data.market}, nullptr);
  EXPECT_EQ(release(kYDMMessageGetCurrentCupsLanguageAndMarket, data), kNoErr);
}

class LocalizeConversationInTheUsersLanguage : public OptionConversation {
 protected:
  // A member is constructed before SetUp and the test body run, so the preferred language is in
  // place when the dialog starts.
  yuld::testing::ScopedEnvironment language_{"LANGUAGE", "de"};
};

TEST_F(LocalizeConversationInTheUsersLanguage, CaptionsAndLanguageFollowThePreferredLanguage) {
  // The PPD offers German through cupsLanguages. Choice 2 and the hint have German texts, while
  // choice 1 has none, which shows the fallback. The hint's key exists in both languages, so the
  // German line has to win over the plain one.
  startDialog("LocalizeConversationGerman", R"PPD(
*cupsLanguages: "de"
*de.Translation YULD_Medi/Medientyp: ""
*de.YULD_Medi 2/Gestrichenes Papier: ""
*YULDHelpTag YULD_Medi,2/@@HelpCoated: ""
*YULDLocalizedString /@@HelpCoated: "Paper with a coated surface"
*de.YULDLocalizedString /@@HelpCoated: "Papier mit beschichteter Oberseite"
)PPD");
  auto data = block<YDMGetCurrentCupsLanguageAndMarketBlock>();
  ASSERT_EQ(send(kYDMMessageGetCurrentCupsLanguageAndMarket, data), kNoErr);
  EXPECT_EQ(text(data.language), "de");
  // The market does not follow the language: it stays US while the captions turn German.
  EXPECT_EQ(text(data.market), "US");
  EXPECT_EQ(release(kYDMMessageGetCurrentCupsLanguageAndMarket, data), kNoErr);

  auto info = block<YDMGetLocalizeInfoBlock>();
  info.keyword = string("YULD_Medi");
  info.choice = string("2");
  ASSERT_EQ(send(kYDMMessageGetLocalizeInfo, info), kNoErr);
  EXPECT_EQ(text(info.controlCaption), "Gestrichenes Papier");
  EXPECT_EQ(text(info.toolHintCaption), "Papier mit beschichteter Oberseite");
  EXPECT_EQ(release(kYDMMessageGetLocalizeInfo, info), kNoErr);

  auto captions = block<YDMGetLocalizeStringBlock>();
  captions.keyword = string("YULD_Medi");
  ASSERT_EQ(send(kYDMMessageGetLocalizeString, captions), kNoErr);
  // The entries are copied into the map before the release gives the dictionary back.
  std::optional<yuld::Setting> media = entries(captions.localizeStrings);
  ASSERT_TRUE(media);
  EXPECT_EQ((*media)["2"], "Gestrichenes Papier");
  EXPECT_EQ((*media)["1"], "Plain Paper");  // no translation: the PPD's own text
  EXPECT_EQ(release(kYDMMessageGetLocalizeString, captions), kNoErr);
}
