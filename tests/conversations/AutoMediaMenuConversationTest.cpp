// The custom media menu of a print dialog whose printer can take its media from the printer:
// the automatic media entry goes where the media cannot follow the printer.
#include <fstream>

#include "OptionConversation.h"

namespace {

constexpr const char* kCustomMediaMenu =
    "*YULDHierarchizedMenuInfo YULD_CumMedMu,0/@@CustomMenu: \"*YULD_IsMedAut 1\n"
    "*YULD_Medi 1\n"
    "*YULD_Medi 5\"\n"
    "*YULDLocalizedString /@@CustomMenu: \"Custom Media\"\n";

// Automatic media with bidirectional communication on or off, and printing through the
// driver or directly (which applies printer status).
std::string mediaOptions(const char* bidirectional, const char* driverPrint) {
  return std::string(
             "\n*OpenUI *YULD_IsMedAut/Automatic Media: PickOne\n"
             "*OrderDependency: 40 AnySetup *YULD_IsMedAut\n"
             "*DefaultYULD_IsMedAut: 1\n"
             "*YULD_IsMedAut 0/Off: \"\"\n"
             "*YULD_IsMedAut 1/Media from the Printer: \"\"\n"
             "*CloseUI: *YULD_IsMedAut\n"
             "*OpenUI *YULD_Bidi_Com/Bidirectional: PickOne\n"
             "*OrderDependency: 41 AnySetup *YULD_Bidi_Com\n"
             "*DefaultYULD_Bidi_Com: ") +
         bidirectional +
         "\n*YULD_Bidi_Com 0/Off: \"\"\n"
         "*YULD_Bidi_Com 1/On: \"\"\n"
         "*CloseUI: *YULD_Bidi_Com\n"
         "*OpenUI *YULD_DrPr/Driver Print: PickOne\n"
         "*OrderDependency: 42 AnySetup *YULD_DrPr\n"
         "*DefaultYULD_DrPr: " +
         driverPrint +
         "\n*YULD_DrPr 0/Off: \"\"\n"
         "*YULD_DrPr 1/On: \"\"\n"
         "*CloseUI: *YULD_DrPr\n";
}

class AutoMediaMenuConversation : public OptionConversation {
 protected:
  void SetUp() override {
    std::ofstream(root_.path() + "/" + yuld::testing::kSampleMachineResources + "PDEData.dat",
                  std::ios::app)
        << "\n"
        << kCustomMediaMenu;
  }
  // The titles of the custom media menu's entries, one a line.
  std::string customMediaMenu() {
    auto data = block<YDMGetHierarchizedMenuInfoBlock>();
    data.keyword = string("YULD_CumMedMu");
    EXPECT_EQ(send(kYDMMessageGetHierarchizedMenuInfo, data), kNoErr);
    const yuld::Value tree =
        yuld::Value::retaining(field(data, &YDMGetHierarchizedMenuInfoBlock::menuInfo));
    EXPECT_EQ(release(kYDMMessageGetHierarchizedMenuInfo, data), kNoErr);
    std::string titles;
    const yuld::Array* items =
        tree.asDictionary() ? tree.asDictionary()->findArray("SubItems") : nullptr;
    if (items == nullptr) return "<no entries>";
    for (const yuld::Value& item : *items) {
      titles += item.asDictionary()->get("Title").stringOr("?") + "\n";
    }
    return titles;
  }
};

}  // namespace

TEST_F(AutoMediaMenuConversation, WithoutBidirectionalCommunicationTheEntryGoes) {
  startDialog("AutoMediaMenuOff", mediaOptions("0", "0"));
  EXPECT_EQ(customMediaMenu(), "Plain Paper\nGlossy Photo Paper\n");
}

TEST_F(AutoMediaMenuConversation, ThePrinterStatusThatIsAppliedKeepsTheEntry) {
  startDialog("AutoMediaMenuDirect", mediaOptions("1", "0"));
  EXPECT_EQ(customMediaMenu(), "Media from the Printer\nPlain Paper\nGlossy Photo Paper\n");
}

// Printing through the driver on the new UI applies no printer status.
TEST_F(AutoMediaMenuConversation, TheNewUIWithoutPrinterStatusLosesTheEntry) {
  startDialog("AutoMediaMenuDriver", mediaOptions("1", "1"));
  EXPECT_EQ(customMediaMenu(), "Plain Paper\nGlossy Photo Paper\n");
}
