// The dialog extension version a print dialog reads back, for the ways a PPD writes the
// extension's path.
#include <string>

#include "OptionConversation.h"

namespace {

// The path as the sample PPD spells it. versionFor searches the PPD's text for it and puts each
// case's path in its place.
constexpr const char* kSamplePath =
    "/Library/Printers/TALVO/Dravenline2/PDEs/YULDPDEPlugin02.plugin";

class DialogExtensionVersion : public OptionConversation {
 protected:
  // The version that 3000 answers for "APDialogExtension" on a PPD naming path.
  std::string versionFor(const std::string& queue, const std::string& path) {
    startDialogEditingPPD(queue, [&](std::string& text) {
      const std::size_t at = text.find(kSamplePath);
      EXPECT_NE(at, std::string::npos);
      // A failed EXPECT_NE does not end the function, and replace at npos would throw
      // std::out_of_range, so the position is tested again.
      if (at != std::string::npos) text.replace(at, std::string(kSamplePath).size(), path);
    });
    auto machine = block<YDMGetMachineAttributeBlock>();
    machine.key = string("APDialogExtension");
    if (send(kYDMMessageGetMachineAttribute, machine) != kNoErr) return "(refused)";
    const std::string version = text(machine.value).value_or("(no text)");
    EXPECT_EQ(release(kYDMMessageGetMachineAttribute, machine), kNoErr);
    // One test runs several conversations on one fixture, so this one is ended and the start block
    // cleared before the next call starts another. The test framework calls TearDown once more
    // after the last case.
    TearDown();
    start_ = YDMPDEInitializeBlock{};
    return version;
  }
};

}  // namespace

TEST_F(DialogExtensionVersion, ATrailingSlashNamesTheSameBundle) {
  struct Case {
    const char* path;
    const char* version;
  };
  // The number before .plugin is the version, without its leading zero: 02 gives 2 and 12 gives
  // 12. One or two trailing slashes change nothing, but a further component such as Contents gives
  // 0.
  const Case cases[] = {
      {kSamplePath, "2"},
      {"/Library/Printers/TALVO/Dravenline2/PDEs/YULDPDEPlugin02.plugin/", "2"},
      {"/Library/Printers/TALVO/PDEs/YULDPDEPlugin12.plugin//", "12"},
      {"YULDPDEPlugin01.plugin/", "1"},
      {"/Library/Printers/TALVO/PDEs/YULDPDEPlugin02.plugin/Contents/", "0"},
      {"/", "0"},
  };
  int queue = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(versionFor("DialogExtension" + std::to_string(queue++), c.path), c.version) << c.path;
  }
}
