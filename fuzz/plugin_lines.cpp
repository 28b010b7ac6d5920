// Adds arbitrary attribute lines (split at NUL bytes) to a machine plug-in source that holds
// a record of every family, then takes them out again. Whatever the lines, an addition
// either succeeds and its removal gives back the source as it was, or it fails and leaves
// the source as it was.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/MachinePluginAttrFile.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDAvailableWidthAttributeManager.h"
#include "ppd/PPDConditionValueAttributeManager.h"
#include "ppd/PPDConstrainedValueAttributeManager.h"
#include "ppd/PPDDynamicLocalizeAttributeManager.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDHelpTagAttributeManager.h"
#include "ppd/PPDHierarchizedMenuInfoAttributeManager.h"
#include "ppd/PPDLFPCutPaperAvailableWidthAttributeManager.h"
#include "ppd/PPDLinkValueAttributeManager.h"
#include "ppd/PPDLocalizedStringAttributeManager.h"
#include "ppd/PPDMultiUIConstraintAttributeManager.h"
#include "ppd/PPDPresetAttributeManager.h"
#include "ppd/PPDUICurrentValueFixAttributeManager.h"

namespace {

// Holds exactly one record for each of the 13 families that snapshot() counts, and the harness
// checks that each count is 1. A new family needs a line here and a count there; a second line for
// a family would trip that check. The opening group declares the YULD_Quality option that most of
// the other lines refer to.
constexpr std::string_view kPluginFile = R"PLUGIN(*OpenUI *YULD_Quality/Quality: PickOne
*OrderDependency: 60 AnySetup *YULD_Quality
*DefaultYULD_Quality: Normal
*YULD_Quality Normal/Normal: ""
*CloseUI: *YULD_Quality
*YULDPreset YULDQuality,Normal/@@N: "*Resolution 300dpi"
*YULDHelpTag YULD_Quality/@@Help: ""
*YULDUIConstraint: "*YULD_Quality Normal|*MediaType Photo"
*YULDLinkValue: "*YULD_Quality Normal|*MediaType Photo|*Resolution 600dpi"
*YULDConstrainedValue: "*YULD_Quality Normal|*Resolution 300dpi|"
*YULDUICurrentValueFix: "*YULD_Quality Normal|*Resolution"
*YULDLocalizedString S1/@@N: "Normal"
*YULDConditionValue YULD_Quality,1: "*MediaType Photo|Normal"
*YULDDynamicLocalize YULD_Quality,Normal: "*MediaType Photo|@@N"
*YULDAvailableWidth: "252 612"
*YULDLFPCutAvailableWidth: "288 1224"
*YULDHierarchizedMenuInfo YULD_Quality,0/@@Menu: "*YULD_Quality Normal"
*YULDExtendItemInfo YULD_Quality,Normal: "*MediaType Photo|@@N|*Resolution 600dpi|"
)PLUGIN";

void check(bool condition) {
  if (!condition) __builtin_trap();
}

template <class Manager>
void count(std::vector<std::size_t>& counts, const std::shared_ptr<Manager>& manager) {
  // Going through the base class lets one template serve managers of different types. SIZE_MAX
  // stands for a missing manager, which keeps it apart from one that exists but holds 0 records.
  const CQOLYPTPPDAttributeManager* base = manager.get();
  counts.push_back(base ? base->ppdAttributes().size() : SIZE_MAX);
}

// What an addition may change: the size of every family manager and of every table entry.
struct Snapshot {
  // Compared by position, so the order of the count() calls in snapshot() gives each number its
  // meaning.
  std::vector<std::size_t> managers;
  // Keyed by attribute name, so a name left behind with an empty list still differs from the
  // earlier state: it has an entry of 0 where there was none.
  std::map<std::string, std::size_t> table;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const CQOLYPTMachinePluginType& source) {
  Snapshot state;
  count(state.managers, source.ppdPresetAttributeManager());
  count(state.managers, source.ppdHelpTagAttributeManager());
  count(state.managers, source.ppdMultiUIConstraintAttributeManager());
  count(state.managers, source.ppdLinkValueAttributeManager());
  count(state.managers, source.ppdConstrainedValueAttributeManager());
  count(state.managers, source.ppdUICurrentValueFixAttributeManager());
  count(state.managers, source.ppdLocalizedStringAttributeManager());
  count(state.managers, source.ppdConditionValueAttributeManager());
  count(state.managers, source.ppdDynamicLocalizeAttributeManager());
  count(state.managers, source.ppdAvailableWidthAttributeManager());
  count(state.managers, source.ppdLFPCutPaperAvailableWidthAttributeManager());
  count(state.managers, source.ppdHierarchizedMenuInfoAttributeManager());
  count(state.managers, source.ppdExtendItemInfoAttributeManager());
  // Dereferences the file and its table without a test, so the source must already have been given
  // a parsed file, as makeSource() does.
  for (const auto& [name, records] : *source.machinePluginAttrFile()->machinePluginAttributes()) {
    state.table[name] = records.size();
  }
  return state;
}

// Parses the fixed text first and then hands the file to a new source. A failure at any step
// traps, so no input runs against a half-built source.
std::shared_ptr<CQOLYPTMachinePluginType> makeSource() {
  static const auto analyzer = CQOLYPTAttributeAnalyzeManager::create();
  auto file = CQOLYPTMachinePluginAttrFile::create();
  check(file && file->setupAttributeInfosFromData(kPluginFile, analyzer.get()) == kNoErr);
  auto source = CQOLYPTMachinePluginType::create();
  check(source != nullptr);
  check(source->setMachinePluginFileAttributeFile(file, std::nullopt) == kNoErr);
  return source;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One source for every input: whatever an input leaves behind shows in the next one.
  static const auto source = makeSource();
  // Taken once, before the first addition, and used as the reference for all later inputs.
  static const Snapshot before = snapshot(*source);
  // Confirms that the fixed text reached each family; a missing manager fails as well, through
  // SIZE_MAX.
  for (std::size_t manager : before.managers) check(manager == 1);

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  // find returns npos after the last NUL, and min turns that into the end of the input. "a", NUL,
  // "b" gives two lines; empty input gives one empty line, so lines is not empty below.
  for (std::size_t start = 0; start <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  CQOLYPTMachinePluginType::AttributeTable added;
  if (source->addMachinePluginAttributes(&lines, &added) == kNoErr) {
    std::size_t addedCount = 0;
    // The table groups records by attribute name, so two lines of one attribute make one entry
    // with two records; the sizes have to be summed.
    for (const auto& [name, records] : added) addedCount += records.size();
    // A successful addition must yield one record per line, so a line that is silently dropped or
    // counted twice shows here.
    check(addedCount == lines.size());
    // Removal takes the very table that the addition filled, which ties it to the records just
    // added.
    check(source->removeMachinePluginAttributeInfos(&added) == kNoErr);
  } else {
    // A failed addition must not report records, even when some lines before the bad one were
    // acceptable.
    check(added.empty());
  }
  // Runs after both outcomes. As the source is shared, a leftover would otherwise carry over into
  // the inputs that follow.
  check(snapshot(*source) == before);
  return 0;
}
