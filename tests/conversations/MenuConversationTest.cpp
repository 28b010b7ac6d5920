// The hierarchized menu message of a print dialog's conversation: the menu trees that the
// machine plug-in describes, with localised titles, a menu that leads back to itself, and
// the refusals.
#include <fstream>

#include "OptionConversation.h"
#include "paper/PaperSettingData.h"
#include "paper/UserMediaCoordinator.h"

namespace {

// A media menu whose photo submenu holds a further submenu that leads back to it, and a
// paper menu under the engine's paper keyword.
constexpr const char* kMenuLines =
    "*YULDHierarchizedMenuInfo YULD_Medi,0/@@MediaMenu: \"*YULD_Medi 1\n"
    "*YULDMedGrp 1\"\n"
    "*YULDHierarchizedMenuInfo YULDMedGrp,1/@@PhotoMenu: \"*YULD_Medi 5\n"
    "*YULD_Medi 6\n"
    "*YULDMedSub 1\"\n"
    "*YULDHierarchizedMenuInfo YULDMedSub,1/@@MatteMenu: \"*YULD_Medi 10\n"
    "*YULDMedGrp 1\"\n"
    "*YULDHierarchizedMenuInfo PageSize,0/@@PaperMenu: \"*PageSize YULD_4_8\"\n"
    "*YULDLocalizedString /@@MediaMenu: \"Media\"\n"
    "*YULDLocalizedString /@@PhotoMenu: \"Photo Papers\"\n"
    "*YULDLocalizedString /@@MatteMenu: \"Matte Papers\"\n"
    "*YULDLocalizedString /@@PaperMenu: \"Paper\"\n";

class MenuConversation : public OptionConversation {
 protected:
  void SetUp() override {
    std::ofstream(root_.path() + "/" + yuld::testing::kSampleMachineResources + "PDEData.dat",
                  std::ios::app)
        << "\n"
        << kMenuLines;
  }
  // The tree of an option as the client reads it, or none when the message fails.
  yuld::Value menu(const char* keyword, Status expected = kNoErr) {
    auto data = block<YDMGetHierarchizedMenuInfoBlock>();
    data.keyword = keyword ? string(keyword) : nullptr;
    const Status status = send(kYDMMessageGetHierarchizedMenuInfo, data);
    EXPECT_EQ(status, expected) << (keyword ? keyword : "NULL");
    EXPECT_EQ(data.header.resultFlag, status == kNoErr ? 1 : 0);
    YDMObjectRef tree = field(data, &YDMGetHierarchizedMenuInfoBlock::menuInfo);
    if (status != kNoErr) {
      EXPECT_EQ(tree, nullptr);
      return {};
    }
    yuld::Value answer = yuld::Value::retaining(tree);
    EXPECT_EQ(release(kYDMMessageGetHierarchizedMenuInfo, data), kNoErr);
    return answer;
  }
  // A node as "DataID DataValue: Title", with its sub-items indented below it.
  static std::string outline(const yuld::Value& node, const std::string& indent = "") {
    const yuld::Dictionary* entries = node.asDictionary();
    if (entries == nullptr) return indent + "<not a dictionary>\n";
    std::string text = indent + entries->get("DataID").stringOr("?") + " " +
                       entries->get("DataValue").stringOr("?");
    if (const std::string* title = entries->findString("Title")) text += ": " + *title;
    text += "\n";
    if (const yuld::Array* items = entries->findArray("SubItems")) {
      for (const yuld::Value& item : *items) text += outline(item, indent + "  ");
    }
    return text;
  }
};

}  // namespace

TEST_F(MenuConversation, TheTreeOfAMenuThatLeadsBackToItselfEnds) {
  startDialog("MenuTree");
  EXPECT_EQ(outline(menu("YULD_Medi")),
            "YULD_Medi 0: Media\n"
            "  YULD_Medi 1: Plain Paper\n"
            "  YULDMedGrp 1: Photo Papers\n"
            "    YULD_Medi 5: Glossy Photo Paper\n"
            "    YULD_Medi 6: Semi-Glossy Photo Paper\n"
            "    YULDMedSub 1: Matte Papers\n"
            "      YULD_Medi 10: Matte Coated Paper\n"
            "      YULDMedGrp 1\n");
}

TEST_F(MenuConversation, ThePaperMenuIsNamedInTheEnginesForm) {
  startDialog("MenuPaper");
  EXPECT_EQ(outline(menu("YULD_PageSize")),
            "PageSize 0: Paper\n"
            "  PageSize YULD_4_8: A4 (Roll Paper)\n");
}

TEST_F(MenuConversation, WithoutAMenuTheRootIsALeaf) {
  startDialog("MenuLeaf");
  EXPECT_EQ(outline(menu("YULDNoMenu")), "YULDNoMenu 0\n");
  // An option of the table has no choice "0", whose caption the localisation refuses.
  EXPECT_FALSE(menu("YULD_PSrc", kParamErr));
}

TEST_F(MenuConversation, Refusals) {
  startDialog("MenuRefusals");
  EXPECT_FALSE(menu(nullptr, kParamErr));
}

TEST_F(MenuConversation, TheCustomMediaMenuGetsTheUserMediaOfTheCurrentPaperPath) {
  std::ofstream(root_.path() + "/" + yuld::testing::kSampleMachineResources + "PDEData.dat",
                std::ios::app)
      << "\n*OpenUI *YULD_UserMedi/User Media: PickOne\n*DefaultYULD_UserMedi: 0\n"
         "*YULD_UserMedi 0/None: \"0\"\n*CloseUI: *YULD_UserMedi\n"
         "*OpenUI *YULD_UsrMedID/User Media Number: PickOne\n*DefaultYULD_UsrMedID: 0\n"
         "*YULD_UsrMedID 0/None: \"0\"\n*CloseUI: *YULD_UsrMedID\n"
         "*YULDHierarchizedMenuInfo YULD_CumMedMu,0/@@CustomMenu: \"*YULD_Medi 5\"\n"
         "*YULDLocalizedString /@@CustomMenu: \"Custom Media\"\n";
  startDialog("MenuUserMedia");
  const std::string plain =
      "YULD_CumMedMu 0: Custom Media\n"
      "  YULD_Medi 5: Glossy Photo Paper\n";
  EXPECT_EQ(outline(menu("YULD_CumMedMu")), plain);

  // The printer reports a user media on glossy photo paper at the current paper path.
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  ASSERT_TRUE(manager);
  if (!manager->userMediaCoordinator()) ASSERT_EQ(manager->setupUserMediaCoordinator(), kNoErr);
  ASSERT_TRUE(manager->userMediaCoordinator());
  const yuld::Value entry = yuld::Value::dictionary();
  entry.asDictionary()->set("YULD_Medi", yuld::Value::string("5"));
  entry.asDictionary()->set("UserMediaNumber", yuld::Value::string("2"));
  entry.asDictionary()->set("YULD_FdSo", yuld::Value::string("1"));
  ASSERT_EQ(manager->userMediaCoordinator()->setPaperSettingData(CQOLYPTPaperSettingData::Records{
                CQOLYPTPaperSettingData::paperSettingDataWithNSDictionary(entry)}),
            kNoErr);
  EXPECT_EQ(outline(menu("YULD_CumMedMu")), plain +
                                                "  YULD_CumMedMu 10000: User Media\n"
                                                "    YULD_MdGropID 10005: User Media 2\n");
  // Only the custom media menu is changed.
  EXPECT_EQ(outline(menu("YULD_PageSize")),
            "PageSize 0: Paper\n"
            "  PageSize YULD_4_8: A4 (Roll Paper)\n");
}
