// The paper fixture with the media options of a printer whose media follow the printer:
// media and user media, automatic media, the roll switch, bidirectional communication, the
// automatic roll feed source, and the printer media that the PPD names per paper path.
// The paper path table of the "CommandSpec" file and the command data's media numbers are
// the test's own.
#pragma once

#include <string>

#include "PaperDataManager.h"
#include "driverdata/CommandData.h"
#include "driverdata/CommandSpec.h"
#include "paper/PaperSettingsDecisioner.h"

namespace yuld::testing {

inline const char* const kMediaOptions = R"(
*OpenUI *YULD_IsMedAut/Automatic Media: PickOne
*OrderDependency: 40 AnySetup *YULD_IsMedAut
*DefaultYULD_IsMedAut: 1
*YULD_IsMedAut 0/Off: ""
*YULD_IsMedAut 1/On: ""
*CloseUI: *YULD_IsMedAut

*OpenUI *YULD_PrntRoSw/Roll Switch: PickOne
*OrderDependency: 41 AnySetup *YULD_PrntRoSw
*DefaultYULD_PrntRoSw: 0
*YULD_PrntRoSw 0/Off: ""
*YULD_PrntRoSw 1/Roll 1: ""
*YULD_PrntRoSw 2/Roll 2: ""
*CloseUI: *YULD_PrntRoSw

*OpenUI *YULD_Bidi_Com/Bidirectional: PickOne
*OrderDependency: 42 AnySetup *YULD_Bidi_Com
*DefaultYULD_Bidi_Com: 1
*YULD_Bidi_Com 0/Off: ""
*YULD_Bidi_Com 1/On: ""
*CloseUI: *YULD_Bidi_Com

*YULDPrinterMedia_3_1: "19"
*YULDPrinterMedia_7_0: "16"
*YULDPrinterMedia_8_1: "19"
*YULDPrinterMedia_9_9: "55"
)";

// A row of the "PaperPath" convert table; a number below 0 leaves its field out.
inline Value paperPathRow(long long paperSource, long long feedSource, long long m1, long long m2) {
  Value matching = Value::dictionary();
  if (paperSource >= 0) matching.asDictionary()->set("PaperSourceID", num(paperSource));
  if (feedSource >= 0) matching.asDictionary()->set("FeedSourceID", num(feedSource));
  Value set = Value::dictionary();
  if (m1 >= 0) set.asDictionary()->set("Command_PPm1Value", num(m1));
  if (m2 >= 0) set.asDictionary()->set("Command_PPm2Value", num(m2));
  return dict({{"MatchingParam", matching}, {"ConvertParam", dict({{"SetParam", set}})}});
}

// The paper paths of the fixture: cassette and top feed, the automatic source and the roll.
inline Value samplePaperPaths() {
  return dict({{"PaperPath", dict({{"ConvertTable",
                                    arr({paperPathRow(3, 3, 3, 1), paperPathRow(7, 3, 7, 0),
                                         paperPathRow(8, 1, 8, 1), paperPathRow(8, 2, 9, 9)})}})}});
}

// Printer media 16 is plain paper ("4"), 19 photo paper ("7").
inline Value sampleMediaNumbers() {
  return dict({{"Media", dict({{"4", dict({{"-1", num(16)}})}, {"7", dict({{"-1", num(19)}})}})}});
}

class MediaDataManager : public PaperDataManager {
 public:
  static Files mediaFiles() {
    Files files;
    files.ppdText = replaced(files.ppdText, "*YULD_FdSo 3/Top: \"\"",
                             "*YULD_FdSo 3/Top: \"\"\n*YULD_FdSo 11/Automatic Roll: \"\"") +
                    "\n" + fileText(kPaperFixtures + "usermedia-options.ppd") + kMediaOptions;
    return files;
  }

  Status build(const Files& files = mediaFiles(), const Value& paperPaths = samplePaperPaths()) {
    if (Status status = PaperDataManager::build(files); status != kNoErr) return status;
    setCommandTables(paperPaths, sampleMediaNumbers());
    return kNoErr;
  }
  // Replaces the command tables; none leaves a table out.
  void setCommandTables(const Value& paperPaths, const Value& mediaNumbers) {
    setCommandSpec(nullptr);
    setCommandData(nullptr);
    if (paperPaths) {
      writePlist(folder_.path() + "/CommandSpec.plist", paperPaths);
      auto commandSpec = CQOLYPTCommandSpec::create();
      setCommandSpec(commandSpec);
      ASSERT_EQ(commandSpec->loadPreference(folder_.path() + "/CommandSpec.plist"), kNoErr);
    }
    if (mediaNumbers) {
      writePlist(folder_.path() + "/CommandData.plist", mediaNumbers);
      auto commandData = CQOLYPTCommandData::create();
      setCommandData(commandData);
      ASSERT_EQ(commandData->loadPreference(folder_.path() + "/CommandData.plist"), kNoErr);
    }
  }
  CQOLYPTPaperSettingsDecisioner& decisioner() const { return *paperSettingsDecisioner(); }

 private:
  TemporaryFolder folder_;
};

}  // namespace yuld::testing
