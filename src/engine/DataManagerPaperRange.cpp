// The paper range rules at the end of one option's rebuild: paper sources and borderless
// printing for a custom paper, output custom papers, roll fit side, expansion purpose, feed
// source, user media and output size setting follow the current paper.

#include <algorithm>
#include <utility>

#include "engine/DataManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"
#include "engine/DataValueManager.h"
#include "engine/EngineTrace.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperSettingsDecisioner.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PaperSourceManager.h"
#include "paper/PaperValues.h"
#include "paper/UserMediaCoordinator.h"
#include "ppd/MachinePluginType.h"

namespace {

// Added to the paper's sides before they are compared with the maximum paper.
constexpr double kOutputSizeSettingAllowance = 16.8;

// Asks for the enabled choices, which the rules narrow, and not for all the available ones.
bool enables(const CQOLYPTDataRange& range, const std::string& choice) {
  return yuld::engine::containsChoice(range.dataRange(), choice);
}

// True only when every one of the given bits is set; a plain mask & bits would already be true for
// one of them. With bits 0b111, a mask of 0b011 fails.
bool holdsAll(std::uint64_t mask, std::uint64_t bits) { return (mask & bits) == bits; }

}  // namespace

// UpdateValueMethod: paper range rules

Status CQOLYPTDataManager::updatePaperDataRanges(CQOLYPTDataRange& dataRange,
                                                 const std::string& keyword) {
  using Rule = Status (CQOLYPTDataManager::*)(CQOLYPTDataRange&, const std::string&);
  // With the names the trace gives the choices each rule takes out.
  static constexpr std::pair<Rule, const char*> kRules[] = {
      {&CQOLYPTDataManager::updatePaperSourceDataRange, "paper-source"},
      {&CQOLYPTDataManager::updateBorderlessPrintingDataRange, "paper-rule:borderless"},
      {&CQOLYPTDataManager::updateOutputPaperInfoDataRange, "paper-rule:output-paper"},
      {&CQOLYPTDataManager::updateRollFitSideDataRange, "paper-rule:roll-fit-side"},
      {&CQOLYPTDataManager::updateExpandPurposeDataRange, "paper-rule:expand-purpose"},
      {&CQOLYPTDataManager::updateFeedSourceDataRange, "paper-rule:feed-source"},
      {&CQOLYPTDataManager::updateUserMediaDataRange, "paper-rule:user-media"},
      {&CQOLYPTDataManager::updateOutputSizeSettingDataRange, "paper-rule:output-size"},
  };
  // Each rule checks the keyword itself and returns at once for those it does not handle, so the
  // whole table can be run for any option. The order counts where two rules touch one option, and
  // the first error ends the run.
  yuld::engine::DisabledChoicesTrace taken(dataRange);
  for (const auto& [rule, name] : kRules) {
    if (Status status = (this->*rule)(dataRange, keyword); status != kNoErr) return status;
    // Written after each rule, so that the choices taken out are put down to the rule that took
    // them.
    taken.write(keyword, name);
  }
  // Runs last, on what the output paper and expansion purpose rules have left enabled. The
  // condition text is asked for only while tracing is on; otherwise the rule gets a null pointer
  // and builds none.
  std::string when;
  if (Status status =
          updateUnmadeOutputPaperDataRange(dataRange, keyword, taken.on() ? &when : nullptr);
      status != kNoErr) {
    return status;
  }
  if (taken.on()) taken.write(keyword, "paper-rule:unmade-output-paper", nullptr, when);
  return kNoErr;
}

Status CQOLYPTDataManager::updatePaperSourceDataRange(CQOLYPTDataRange& dataRange,
                                                      const std::string& keyword) {
  try {
    // The work goes in steps: the Converter's additions, the trimming of borderless sources, the
    // custom sort and finally the preferred sources on top. Later steps reorder what earlier ones
    // left, so they cannot be swapped freely.
    if (keyword != kPaperSourceKeyword) return kNoErr;
    if (!mPaperSizeDataManagerP) {
      return YULD_REFUSE("refused: no paper size engine for the range of %s", keyword.c_str());
    }
    const CQOLYPTPaperSizeDataManager& engine = *mPaperSizeDataManagerP;
    CQOLYPTPaperSourceManager* sources = mPaperSourceManagerP.get();
    const bool exceedsLv5Width = engine.isPaperWidthExceededMaxSizeWhenKWTRXLv5();
    if (mClientInfo == kClientInfoConverter) {
      // For the Converter, borderless printing widens the range: each companion source not yet
      // enabled is added.
      if (sources && mDataValueManagerP &&
          mDataValueManagerP->dataValueForKeyword(kBorderlessKeyword) == "1") {
        if (const std::vector<std::string>* companions =
                sources->borderlessPrintingPaperSourcesWithDataRange(dataRange)) {
          // Loops over a copy, so that changing the range inside the loop cannot disturb the list
          // being walked.
          for (const std::string& source : std::vector<std::string>(*companions)) {
            if (enables(dataRange, source)) continue;
            if (Status status = dataRange.addDataRange(source); status != kNoErr) return status;
          }
        }
      }
      // The Converter normally keeps its sources untrimmed and in their order. Only a paper over
      // the width limit takes it through the steps below.
      if (!exceedsLv5Width) return kNoErr;
    }
    const std::string version = engine.customPaperPaperSourceInfoVersion();
    if (sources) {
      using Engine = CQOLYPTPaperSizeDataManager;
      // Only these versions trim the borderless sources: the mask is computed for them alone.
      const bool trims = version == "0" || version == "1";
      // For the other versions the mask is set to the standard paper bit, which makes the test
      // below skip the trimming altogether.
      const std::uint64_t mask = trims ? engine.availablePaperSizeType() : Engine::kStandardPaper;
      if ((mask & Engine::kStandardPaper) == 0) {
        // The retain-size sources stay only if the mask has all three bits: custom paper, no
        // margin on four sides and roll paper at retained size. A paper over the width limit keeps
        // them regardless, because the last step of this block then removes the bordered and
        // auto-expand sources instead.
        if (!holdsAll(mask, Engine::kCustomPaper | Engine::kNoMargin4Side |
                                Engine::kRollPaperRetainSize) &&
            !exceedsLv5Width) {
          if (Status status = sources->removeBorderlessRetainPaperSourceDataRanges(dataRange);
              status != kNoErr) {
            return status;
          }
        }
        // The same test for the auto-expand sources, here without an exception for the width. A
        // mask with the custom paper and no-margin bits but neither roll bit loses both groups,
        // unless the width limit is exceeded.
        if (!holdsAll(mask, Engine::kCustomPaper | Engine::kNoMargin4Side |
                                Engine::kRollPaperAutoExpand)) {
          if (Status status = sources->removeBorderlessAutoExpandPaperSourceDataRanges(dataRange);
              status != kNoErr) {
            return status;
          }
        }
        if (exceedsLv5Width) {
          if (Status status = sources->removeBordersAndAutoExpandPaperSourceDataRanges(dataRange);
              status != kNoErr) {
            return status;
          }
        }
      }
      // The sort is done for every version, also when nothing was trimmed.
      if (Status status = sources->sortPaperSourceDataRangesWithCustomPriority(dataRange);
          status != kNoErr) {
        return status;
      }
    }
    // Version "4" keeps the order of the sort; the preferred sources would otherwise be moved
    // above it.
    if (version == "4") return kNoErr;
    const std::optional<CQOLYPTPaperSizeDataManager::PaperSources> preferred =
        engine.preferredPaperSources();
    if (!preferred) return kNoErr;
    // From the last to the first, so that the first preferred source ends on top.
    for (auto source = preferred->rbegin(); source != preferred->rend(); ++source) {
      // With preferred sources A and B, B is moved to the top first and A after it, so the range
      // begins A, B. Going forwards would leave B in front.
      if (Status status = dataRange.shiftDataRangeValueToTopIndex(*source); status != kNoErr) {
        return status;
      }
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updatePaperSourceDataRange");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateBorderlessPrintingDataRange(CQOLYPTDataRange& dataRange,
                                                             const std::string& keyword) {
  // Takes out borderless printing ("1") for a paper that is neither standard nor one that roll
  // paper can expand to automatically.
  try {
    if (keyword != kBorderlessKeyword || mClientInfo == kClientInfoConverter) return kNoErr;
    if (!mPaperSizeDataManagerP) {
      return YULD_REFUSE("refused: no paper size engine for the range of %s", keyword.c_str());
    }
    std::vector<std::string> allowed;
    // Asks which borderless choices the current paper source allows. Without a source value the
    // question is put with an empty choice.
    if (Status status = dataSpecRangeForKey(
            kBorderlessKeyword, kPaperSourceKeyword,
            dataValueForKeyword(kPaperSourceKeyword).value_or(std::string()), allowed);
        status != kNoErr) {
      return status;
    }
    const std::uint64_t mask = mPaperSizeDataManagerP->availablePaperSizeType();
    // Only when the source allows two choices is "1" withdrawn, so a source with a single allowed
    // choice keeps it whatever the paper is.
    if (allowed.size() == 2 && (mask & CQOLYPTPaperSizeDataManager::kStandardPaper) == 0 &&
        (mask & CQOLYPTPaperSizeDataManager::kRollPaperAutoExpand) == 0) {
      return dataRange.removeDataRangeValue("1");
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateBorderlessPrintingDataRange");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateOutputPaperInfoDataRange(CQOLYPTDataRange& dataRange,
                                                          const std::string& keyword) {
  // Withdraws the user's custom papers that the current paper source cannot take or that lie
  // outside the size limits. Choices for papers missing from the user's list are not seen here;
  // updateUnmadeOutputPaperDataRange deals with those.
  try {
    if (keyword != kOutputPaperInfoKeyword) return kNoErr;
    // A range without choices returns before the engine is needed, so it is not refused when there
    // is no engine.
    if (dataRange.dataRange() == nullptr || dataRange.dataRange()->empty()) return kNoErr;
    if (!mPaperSizeDataManagerP) {
      return YULD_REFUSE("refused: no paper size engine for the range of %s", keyword.c_str());
    }
    const CQOLYPTPaperSizeDataManager& engine = *mPaperSizeDataManagerP;
    std::vector<std::string> customSources;
    // The paper sources that go with the custom page size decide whether the current source can
    // take a custom paper at all.
    if (Status status = dataSpecRangeForKey(kPaperSourceKeyword, kPageSizeKeyword, kCustomChoice,
                                            customSources);
        status != kNoErr) {
      return status;
    }
    const std::optional<std::string> source = dataValueForKeyword(kPaperSourceKeyword);
    // Without a paper source value this is false, and every enabled custom paper in the list is
    // then withdrawn, whatever its size.
    const bool acceptsCustomPaper = source && std::find(customSources.begin(), customSources.end(),
                                                        *source) != customSources.end();
    const PMRect minimum = engine.minimumCustomPaperRect();
    const PMRect maximum = engine.maximumCustomPaperRect();
    const double minimumWidth = minimum.right - minimum.left;
    const double maximumWidth = maximum.right - maximum.left;
    const double minimumLength = minimum.bottom - minimum.top;
    const double maximumLength = maximum.bottom - maximum.top;
    const yuld::Dictionary* papers = engine.customPaperInfos().asDictionary();
    if (papers == nullptr) return kNoErr;
    for (const std::string& paperID : papers->keys()) {
      const yuld::Value paper = papers->get(paperID);
      // The choice text is rebuilt from the ID and the paper's data, since the range holds that
      // text and not the ID. Papers whose choice is not enabled are passed over.
      const std::string choice = yuld::outputCustomPaperInfo(paperID, paper);
      if (!enables(dataRange, choice)) continue;
      const double width = yuld::customPaperNumber(paper, "width");
      const double height = yuld::customPaperNumber(paper, "height");
      // A size equal to a limit is inside it.
      const bool fits = width >= minimumWidth && width <= maximumWidth && height >= minimumLength &&
                        height <= maximumLength;
      // Both sides must fit. With widths from 200 to 600 allowed, a paper 200 wide stays and one
      // 199 wide goes, even if its height is right.
      if (!acceptsCustomPaper || !fits) dataRange.removeDataRangeValue(choice);
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateOutputPaperInfoDataRange");
    return kParamErr;
  }
}

// Expansion to the output paper ("YULD_ExpaPage" "1", "YULD_ExpaPurp" "2") with an output
// custom paper choice that the user's custom papers lack makes no output paper: a set that
// completes that combination would be refused. Each of the three options loses its part of it
// while the other two hold theirs, so that no range offers such a set. With all three held
// only the output paper choice goes, and the repair moves the value off it. The Converter's
// output custom papers stand as its bulk set adds them.
Status CQOLYPTDataManager::updateUnmadeOutputPaperDataRange(CQOLYPTDataRange& dataRange,
                                                            const std::string& keyword,
                                                            std::string* when) {
  try {
    const bool isExpanding = keyword == kExpandPageKeyword;
    const bool isPurpose = keyword == kExpandPurposeKeyword;
    const bool isOutputPaper = keyword == kOutputPaperInfoKeyword;
    if ((!isExpanding && !isPurpose && !isOutputPaper) || mClientInfo == kClientInfoConverter) {
      return kNoErr;
    }
    if (!mPaperSizeDataManagerP) return YULD_REFUSE("refused: no paper size engine");
    const CQOLYPTPaperSizeDataManager& engine = *mPaperSizeDataManagerP;
    constexpr const char* kExpanding = "1";
    constexpr const char* kToOutputPaper = "2";
    const std::optional<std::string> expanding = dataValueForKeyword(kExpandPageKeyword);
    const std::optional<std::string> purpose = dataValueForKeyword(kExpandPurposeKeyword);
    const std::optional<std::string> outputPaper = dataValueForKeyword(kOutputPaperInfoKeyword);
    // Two conditions: the choice must have the form of an output custom paper, and the engine must
    // have no entry for it. An ordinary paper is therefore never unmade.
    const auto isUnmade = [&](const std::string& choice) {
      return yuld::engine::isOutputCustomPaperChoice(choice) &&
             engine.outputCustomPaperEntry(choice) == nullptr;
    };
    // The pairs are built only for the trace's line.
    const auto writeWhen = [&](std::initializer_list<std::string> keywords,
                               std::initializer_list<std::string> choices) {
      // The caller passes null when it does not trace, and the text is then not built.
      if (when != nullptr) *when = yuld::engine::tracedPairs(keywords, choices);
    };
    if (isOutputPaper) {
      // An option without a value compares unequal to the text, so a missing value also ends the
      // rule here.
      if (expanding != kExpanding || purpose != kToOutputPaper) return kNoErr;
      const std::vector<std::string>* enabled = dataRange.dataRange();
      if (enabled == nullptr) return kNoErr;
      // The choices are gathered first and removed afterwards, because removing them while walking
      // the enabled list would change the list under the loop.
      std::vector<std::string> unmade;
      for (const std::string& choice : *enabled) {
        if (isUnmade(choice)) unmade.push_back(choice);
      }
      for (const std::string& choice : unmade) dataRange.removeDataRangeValue(choice);
      writeWhen({kExpandPageKeyword, kExpandPurposeKeyword}, {kExpanding, kToOutputPaper});
      return kNoErr;
    }
    // For the two expansion options only the current output paper matters: if it has none or a
    // usable one, both keep their choices.
    if (!outputPaper || !isUnmade(*outputPaper)) return kNoErr;
    if (isPurpose) {
      // With expansion "1", an unmade output paper and purpose "1", purpose "2" is withdrawn. If
      // the purpose is already "2" all three parts are held, and the purpose keeps its value while
      // the output paper range gives way.
      if (expanding != kExpanding || purpose == kToOutputPaper) return kNoErr;
      dataRange.removeDataRangeValue(kToOutputPaper);
      writeWhen({kExpandPageKeyword, kOutputPaperInfoKeyword}, {kExpanding, *outputPaper});
      return kNoErr;
    }
    // The mirror case: with purpose "2", an unmade paper and expansion "0", it is expansion "1"
    // that goes.
    if (purpose != kToOutputPaper || expanding == kExpanding) return kNoErr;
    dataRange.removeDataRangeValue(kExpanding);
    writeWhen({kExpandPurposeKeyword, kOutputPaperInfoKeyword}, {kToOutputPaper, *outputPaper});
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateUnmadeOutputPaperDataRange");
    return kParamErr;
  }
}

// The roll fit sides that cannot be printed, asked only for the rule's own keyword while
// the page is expanded; none otherwise.
Status CQOLYPTDataManager::unsupportedRollFitSidesWhileExpanding(
    const std::string& keyword, const char* ruleKeyword,
    std::optional<std::vector<std::string>>& unsupported) const {
  // Cleared first, so a result left from an earlier use cannot be taken for an answer. No value
  // means that the rule does not apply, which differs from an empty list, where no side is
  // unsupported.
  unsupported.reset();
  if (keyword != ruleKeyword || dataValueForKeyword(kExpandPageKeyword) != "1") return kNoErr;
  if (!mPaperSizeDataManagerP) {
    return YULD_REFUSE("refused: no paper size engine for the range of %s", keyword.c_str());
  }
  return mPaperSizeDataManagerP->unsupportedRollFitSide(unsupported);
}

Status CQOLYPTDataManager::updateRollFitSideDataRange(CQOLYPTDataRange& dataRange,
                                                      const std::string& keyword) {
  try {
    std::optional<CQOLYPTPaperSizeDataManager::PaperSources> unsupported;
    // This condition ends the rule in two cases: on an error, and with kNoErr when there is no
    // list because the rule does not apply.
    if (Status status =
            unsupportedRollFitSidesWhileExpanding(keyword, kRollFitSideKeyword, unsupported);
        status != kNoErr || !unsupported) {
      return status;
    }
    for (const std::string& side : *unsupported) dataRange.removeDataRangeValue(side);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateRollFitSideDataRange");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateExpandPurposeDataRange(CQOLYPTDataRange& dataRange,
                                                        const std::string& keyword) {
  try {
    std::optional<CQOLYPTPaperSizeDataManager::PaperSources> unsupported;
    // Shares its query with the roll fit side rule but passes its own keyword, so the engine is
    // asked while the purpose range is rebuilt.
    if (Status status =
            unsupportedRollFitSidesWhileExpanding(keyword, kExpandPurposeKeyword, unsupported);
        status != kNoErr || !unsupported) {
      return status;
    }
    // Without any fit side there is nothing to withdraw the roll fitting for.
    const std::vector<std::string>* sides = allDataRangeForKeyword(kRollFitSideKeyword);
    // The guard matters because all_of is true for an empty list, which would withdraw "0" from a
    // model that has no sides.
    if (sides == nullptr || sides->empty()) return kNoErr;
    // Looks at all available sides and not only the enabled ones. With sides "0" and "1", a list
    // of only "0" keeps the roll fitting, while a list of both removes purpose "0".
    const bool noneWorks = std::all_of(sides->begin(), sides->end(), [&](const std::string& side) {
      return std::find(unsupported->begin(), unsupported->end(), side) != unsupported->end();
    });
    if (noneWorks) dataRange.removeDataRangeValue("0");
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateExpandPurposeDataRange");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateFeedSourceDataRange(CQOLYPTDataRange& dataRange,
                                                     const std::string& keyword) {
  try {
    if (keyword != kFeedSourceKeyword || mClientInfo == kClientInfoConverter) return kNoErr;
    // The rule holds only for models whose plug-in gives exactly "True" for this key. The others
    // return before the engine is needed.
    if (!mMachinePluginTypeP ||
        mMachinePluginTypeP->valueStringForKeyword("YULDFeedSourceHardConstraintASF") != "True") {
      return kNoErr;
    }
    if (!mPaperSizeDataManagerP) {
      return YULD_REFUSE("refused: no paper size engine for the range of %s", keyword.c_str());
    }
    // A paper under the sheet feeder's width leaves the feeder enabled and the feed source
    // unchanged.
    if (CQOLYPTPaperSettingsDecisioner::isLessThanASFWidth(this)) return kNoErr;
    const std::string sheetFeeder = yuld::engine::decimalText(0);
    dataRange.removeDataRangeValue(sheetFeeder);
    // Taking the choice out does not change the current value, so a feed source still on the sheet
    // feeder is moved to 16 here, together with its linked values.
    if (dataValueForKeyword(kFeedSourceKeyword) == sheetFeeder) {
      return setDataValueAndUpdateLinkedValue(yuld::engine::decimalText(16), kFeedSourceKeyword);
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateFeedSourceDataRange");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateUserMediaDataRange(CQOLYPTDataRange& dataRange,
                                                    const std::string& keyword) {
  if (keyword != kUserMediaKeyword || !mUserMediaCoordinator) return kNoErr;
  // Held for the call: the coordinator's sets run loops that could replace it.
  std::shared_ptr<CQOLYPTUserMediaCoordinator> coordinator = mUserMediaCoordinator;
  // The coordinator gets the range itself and edits it in place; its status becomes that of the
  // rule.
  return coordinator->updateUserMediaDataRange(&dataRange);
}

Status CQOLYPTDataManager::updateOutputSizeSettingDataRange(CQOLYPTDataRange& dataRange,
                                                            const std::string& keyword) {
  try {
    if (keyword != kOutputSizeSettingKeyword) return kNoErr;
    // Both the engine and a current paper are needed, since the rule compares the paper's sides
    // with the maximum.
    if (!mPaperSizeDataManagerP || mPaperSizeDataManagerP->paperSize() == nullptr) {
      return YULD_REFUSE("refused: no paper size for the range of %s", keyword.c_str());
    }
    const PMRect paper = mPaperSizeDataManagerP->paperSize()->standardizedPaperRect();
    const PMRect maximum = mPaperSizeDataManagerP->standardizedMaximumRect();
    // One side over the limit is enough. Against a maximum width of 600, a paper 584 wide counts
    // as 600.8 and is too large, while one 583 wide counts as 599.8 and fits.
    const bool tooLarge =
        paper.right - paper.left + kOutputSizeSettingAllowance > maximum.right - maximum.left ||
        paper.bottom - paper.top + kOutputSizeSettingAllowance > maximum.bottom - maximum.top;
    if (!tooLarge) return kNoErr;
    dataRange.removeDataRangeValue("41");
    // Any other current value is unaffected by the withdrawal and stays.
    if (dataValueForKeyword(kOutputSizeSettingKeyword) != "41") return kNoErr;
    // Tries "0" before "42" and takes the first that is still enabled. If neither is, the value is
    // not changed here.
    for (const char* replacement : {"0", "42"}) {
      if (enables(dataRange, replacement)) {
        return setDataValueAndUpdateLinkedValue(replacement, kOutputSizeSettingKeyword);
      }
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateOutputSizeSettingDataRange");
    return kParamErr;
  }
}
