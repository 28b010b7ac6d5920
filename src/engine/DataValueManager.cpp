/*
 * Keeps the current value of each option by keyword, seeded from the option table, the global
 * settings and a few additional values. After seeding, keywords are neither added nor removed: a
 * write to an unknown keyword is passed over. Single writes all end in replaceValue, which keeps
 * the running hash, the undo list for open marks and two change journals in step with the map. The
 * journals and the undo list hold pointers into the map's entries, so whatever replaces the map
 * must also call noteWholeChange. Serial and write count together tell whether a store is still
 * the one, in the state, that somebody saw earlier.
 */
#include "engine/DataValueManager.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <unordered_set>
#include <vector>

#include "driverdata/GlobalSetting.h"
#include "driverdata/Preference.h"
#include "driverdata/SystemInfo.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/EngineTrace.h"
#include "engine/SystemDataConditionManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "platform/PMPrinter.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

std::shared_ptr<CQOLYPTDataValueManager> CQOLYPTDataValueManager::create() {
  return yuldCreateShared<CQOLYPTDataValueManager>();
}

std::shared_ptr<CQOLYPTDataValueManager> CQOLYPTDataValueManager::createWithPPDOptionManager(
    CQOLYPTPPDOptionManager& optionManager, const CQOLYPTSystemDataConditionManager& conditions,
    std::shared_ptr<CQOLYPTGlobalSetting> globalSetting,
    std::shared_ptr<CQOLYPTDataRangeManager> dataRangeManager,
    const std::optional<std::string>& printerID) {
  auto manager = create();
  if (!manager || manager->setupDataValues(optionManager, conditions, std::move(globalSetting),
                                           std::move(dataRangeManager), printerID) != kNoErr) {
    return nullptr;
  }
  return manager;
}

namespace {

// Past this many entries beyond the store's size nobody reads the journal: it is dropped
// for "everything changed".
constexpr std::size_t kMostJournalEntries = 4096;

// Starts at 1, so that no store that has been set up shares the 0 of one that has not.
std::atomic<std::uint64_t> gNextStoreSerial{1};

// The hash of one entry; the store's hash is the wrapping sum of these. A sum does not depend on
// order, so one entry can be exchanged by subtracting its old hash and adding the new one. The key
// is mixed in so that the same value counts differently under different keys.
std::uint64_t valueHash(const std::string& key, const std::string& value) {
  const std::uint64_t keyHash = std::hash<std::string>{}(key);
  return (keyHash * 0x9E3779B97F4A7C15ull) ^ (std::hash<std::string>{}(value) + keyHash);
}

// The options whose values the platform holds, looked up by keyword.
class OSProvidedOptions {
 public:
  explicit OSProvidedOptions(const CQOLYPTSystemDataConditionManager& conditions)
      : list_(conditions.osProvidedOptionSystemDataConditionOptions()) {
    // The views point into the strings of list_, which therefore must not change while this object
    // lives. Without a list the set stays empty and holds() is false for every keyword.
    if (list_) keywords_.insert(list_->begin(), list_->end());
  }
  bool holds(std::string_view keyword) const { return keywords_.contains(keyword); }

 private:
  std::optional<std::vector<std::string>> list_;
  std::unordered_set<std::string_view> keywords_;
};

// The map of the seeds gathered in the walk; of a keyword given twice the later choice
// stands, as when each was written in turn.
yuld::Setting settingOfSeeds(std::vector<std::pair<std::string, std::string>> seeds) {
  // Positions are sorted, not the strings: equal keywords stay in walk order.
  std::vector<std::uint32_t> order(seeds.size());
  for (std::uint32_t index = 0; index < order.size(); ++index) order[index] = index;
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return seeds[a].first < seeds[b].first;
  });
  yuld::Setting values;
  for (std::size_t at = 0; at < order.size(); ++at) {
    auto& [keyword, choice] = seeds[order[at]];
    // Of equal keywords only the last in walk order passes. Seeds X=1, Y=2, X=3 sort to positions
    // 0, 2, 1: position 0 is skipped because X follows again, then X=3 and Y=2 go in. Looking
    // ahead is sound, because only entries already passed have been moved from.
    if (at + 1 < order.size() && seeds[order[at + 1]].first == keyword) continue;
    // Keywords arrive in ascending order, so the end is the right hint and spares a search for
    // each insertion.
    values.emplace_hint(values.end(), std::move(keyword), std::move(choice));
  }
  return values;
}

}  // namespace

Status CQOLYPTDataValueManager::initializeClass() {
  // Comes before the map goes, because the journals and the undo list point into its entries. The
  // write count grows here instead of returning to 0, so an earlier count is not met again.
  noteWholeChange();
  mStoreSerialP = 0;
  mDataDictionaryP.reset();
  recomputeValuesHash();
  mGlobalSettingP.reset();
  mDataRangeManagerP.reset();
  return kNoErr;
}

Status CQOLYPTDataValueManager::setupDataValues(
    CQOLYPTPPDOptionManager& optionManager, const CQOLYPTSystemDataConditionManager& conditions,
    std::shared_ptr<CQOLYPTGlobalSetting> globalSetting,
    std::shared_ptr<CQOLYPTDataRangeManager> dataRangeManager,
    const std::optional<std::string>& printerID) {
  try {
    yuld::Setting additional;
    // The additional values are collected first, so a failure there ends the set-up before any
    // global setting is written.
    Status status = setupAdditionalDataValues(additional, conditions.clientInfo(), printerID);
    if (status != kNoErr) return status;
    return setupDataValues(optionManager, conditions, std::move(globalSetting),
                           std::move(dataRangeManager), additional);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataValueManager::setupDataValues");
    return kParamErr;
  }
}

Status CQOLYPTDataValueManager::setupDataValues(
    CQOLYPTPPDOptionManager& optionManager, const CQOLYPTSystemDataConditionManager& conditions,
    std::shared_ptr<CQOLYPTGlobalSetting> globalSetting,
    std::shared_ptr<CQOLYPTDataRangeManager> dataRangeManager,
    const yuld::Setting& additionalValues) {
  try {
    const OSProvidedOptions osProvided(conditions);
    // Gathered in the walk, then made into the store's map in one pass.
    std::vector<std::pair<std::string, std::string>> seeded;
    seeded.reserve(optionManager.sortedPPDOptions().size());
    // Ascending PPD order, the house's fixed walk: only the global settings written before
    // a failure depend on it.
    for (const auto& option : optionManager.sortedPPDOptions()) {
      if (!option) {
        YULD_TRACE_NOTE("the option table holds an empty option");
        return kParamErr;
      }
      std::string keyword = option->keyword();
      std::optional<std::string> choice = option->markedChoice();
      const bool isGlobalSettingOption =
          globalSetting && globalSetting->isAvailableGlobalSettingOption(keyword);
      if (isGlobalSettingOption) {
        // The marked choice is handed over as the starting point; the option's default steps in
        // only when no choice is left after this call.
        Status status = globalSetting->globalSettingChoiceForOption(keyword, choice);
        if (status != kNoErr) return status;
      }
      if (!choice) choice = option->defaultChoice();
      if (!choice) {
        YULD_TRACE_NOTE("%s has no marked or default choice", keyword.c_str());
        return kParamErr;
      }
      if (isGlobalSettingOption) {
        Status status = globalSetting->setGlobalSettingChoice(choice, keyword);
        if (status != kNoErr) return status;
      }
      // Tested only after the global setting has been written, so a platform-held option still
      // takes part in the global settings though it gets no entry here.
      if (osProvided.holds(keyword)) continue;  // the platform holds this value
      seeded.emplace_back(std::move(keyword), std::move(*choice));
    }
    yuld::Setting values = settingOfSeeds(std::move(seeded));
    // Written last, so an additional value wins over an option's seed of the same keyword, and it
    // may also add a keyword that no option has.
    for (const auto& [keyword, value] : additionalValues) values[keyword] = value;
    takeSeededValues(std::move(values), optionManager, conditions, additionalValues);
    mGlobalSettingP = std::move(globalSetting);
    mDataRangeManagerP = std::move(dataRangeManager);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataValueManager::setupDataValues");
    return kParamErr;
  }
}

// Gives the values a set-up without global settings would give, but starts from a copy of a store
// already seeded from the same sources, so that only the global-setting options need another look.
// The new store ends up with neither global settings nor a range manager.
Status CQOLYPTDataValueManager::setupDataValuesWithoutGlobalSettings(
    const CQOLYPTDataValueManager& seeded, CQOLYPTPPDOptionManager& optionManager,
    const CQOLYPTSystemDataConditionManager& conditions, const yuld::Setting& additionalValues) {
  const CQOLYPTGlobalSetting* globalSetting = seeded.mGlobalSettingP.get();
  // The copy is usable only while the seeded store is untouched. A value changed and then changed
  // back still counts as two writes, so the full walk is taken then too. Table and conditions are
  // compared by address, the additional values by content.
  if (!seeded.mDataDictionaryP || seeded.mWritesP != seeded.mWritesAtSetUpP ||
      seeded.mSeedTableP != &optionManager || seeded.mSeedConditionsP != &conditions ||
      seeded.mSeedAdditionalValuesP != additionalValues) {
    return setupDataValues(optionManager, conditions, nullptr, nullptr, additionalValues);
  }
  try {
    // Only a global-setting option can hold another seed: the marked choice, else the default.
    yuld::Setting values = *seeded.mDataDictionaryP;
    if (globalSetting != nullptr) {
      const OSProvidedOptions osProvided(conditions);
      for (const auto& option : optionManager.sortedPPDOptions()) {
        if (!option) {
          YULD_TRACE_NOTE("the option table holds an empty option");
          return kParamErr;
        }
        std::string keyword = option->keyword();
        if (!globalSetting->isAvailableGlobalSettingOption(keyword)) continue;
        std::optional<std::string> choice = option->markedChoice();
        if (!choice) choice = option->defaultChoice();
        if (!choice) {
          YULD_TRACE_NOTE("%s has no marked or default choice", keyword.c_str());
          return kParamErr;
        }
        // These keywords keep what the copy has: a platform-held one stays absent unless an
        // additional value supplies it, and an additional value still wins over the option's seed.
        // The missing-choice test comes earlier, so such an option fails here as it does in the
        // full walk.
        if (osProvided.holds(keyword) || additionalValues.contains(keyword)) continue;
        values[std::move(keyword)] = std::move(*choice);
      }
    }
    takeSeededValues(std::move(values), optionManager, conditions, additionalValues);
    mGlobalSettingP.reset();
    mDataRangeManagerP.reset();
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataValueManager::setupDataValuesWithoutGlobalSettings");
    return kParamErr;
  }
}

void CQOLYPTDataValueManager::takeSeededValues(yuld::Setting values,
                                               const CQOLYPTPPDOptionManager& optionManager,
                                               const CQOLYPTSystemDataConditionManager& conditions,
                                               const yuld::Setting& additionalValues) {
  // Copied before anything is changed, so that running out of memory here leaves the previous
  // store whole.
  yuld::Setting additional = additionalValues;
  mDataDictionaryP = std::move(values);
  noteWholeChange();
  recomputeValuesHash();
  mStoreSerialP = gNextStoreSerial.fetch_add(1, std::memory_order_relaxed);
  // Must follow noteWholeChange, which itself counts as a write; taken earlier, the two counts
  // would differ and the store would never pass as untouched.
  mWritesAtSetUpP = mWritesP;
  mSeedTableP = &optionManager;
  mSeedConditionsP = &conditions;
  mSeedAdditionalValuesP = std::move(additional);
}

// Writes a choice only if it passes the AvailableOnly test of the given range, and never touches
// the global settings. A refused choice is traced and still returns kNoErr, as do a missing
// choice, range, store or keyword, so the status does not tell whether the value was written.
Status CQOLYPTDataValueManager::applyDataValueForKeyword(const std::string& keyword,
                                                         const std::optional<std::string>& choice,
                                                         const CQOLYPTDataRange* dataRange) {
  try {
    if (!choice || !dataRange || !mDataDictionaryP) return kNoErr;
    auto held = mDataDictionaryP->find(keyword);
    if (held == mDataDictionaryP->end()) return kNoErr;
    if (dataRange->acceptsChoice(*choice, CQOLYPTDataRange::AcceptTest::AvailableOnly)) {
      replaceValue(*held, *choice);
    } else {
      yuld::engine::traceRefusedSet(keyword, *choice, *dataRange);
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataValueManager::applyDataValueForKeyword");
    return kParamErr;
  }
}

Status CQOLYPTDataValueManager::setupAdditionalDataValues(
    yuld::Setting& values, std::int32_t clientInfo, const std::optional<std::string>& printerID) {
  try {
    std::string sharedClient = "0";
    std::optional<std::string> languageCode;
    // The Converter runs without the print system's queue.
    if (clientInfo != kClientInfoConverter) {
      auto printer = CQOLYPTPMPrinter::create();
      if (!printer || !printerID) {
        YULD_TRACE_NOTE("no print queue: %s", printer ? "no printer ID" : "it could not be made");
        return kParamErr;
      }
      Status status = printer->createPMPrinterWithPrinterID(*printerID);
      if (status != kNoErr) return status;
      status = printer->sharedClientInfo(sharedClient);
      if (status != kNoErr) return status;
      std::string code;
      // The language is optional: when it cannot be read, its keyword is left out and the set-up
      // goes on.
      if (CQOLYPTSystemInfo::systemLanguageCode(code) == kNoErr) languageCode = std::move(code);
    }
    // The caller's map is written only from here on, after every step that can return an error
    // status. For the Converter the shared client stays "0" and there is no language.
    values[kSharedClientKeyword] = std::move(sharedClient);
    values[kClientInfoKeyword] = clientInfoDataValueForClientInfo(clientInfo);
    if (languageCode) values[kSystemLanguageKeyword] = std::move(*languageCode);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataValueManager::setupAdditionalDataValues");
    return kParamErr;
  }
}

// Numbers outside the range from kClientInfoPDE to kClientInfoConverter, both ends included,
// become "0".
std::string CQOLYPTDataValueManager::clientInfoDataValueForClientInfo(std::int32_t clientInfo) {
  return clientInfo >= kClientInfoPDE && clientInfo <= kClientInfoConverter
             ? std::to_string(clientInfo)
             : std::string("0");
}

Status CQOLYPTDataValueManager::setDataValue(const std::optional<std::string>& choice,
                                             const std::string& keyword) {
  try {
    if (!mDataDictionaryP) return kNoErr;
    auto held = mDataDictionaryP->find(keyword);
    // Tested before the choice, so a missing choice is refused only for a keyword the store holds.
    if (held == mDataDictionaryP->end()) return kNoErr;
    if (!choice) return YULD_REFUSE("refused: NULL value for %s", keyword.c_str());
    // The choice is written without asking the range; callers that need the test use
    // applyDataValueForKeyword.
    replaceValue(*held, *choice);
    if (!mGlobalSettingP || !mGlobalSettingP->isAvailableGlobalSettingOption(keyword) ||
        !mDataRangeManagerP) {
      return kNoErr;
    }
    // Only a choice the user could have picked among several is remembered.
    auto range = mDataRangeManagerP->dataRangeForKeyword(keyword);
    if (!range || range->enableRangeCount() < 2) return kNoErr;
    // By now the store has the new value, and it keeps it even when this call returns an error.
    return mGlobalSettingP->setGlobalSettingChoice(choice, keyword);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataValueManager::setDataValue");
    return kParamErr;
  }
}

std::optional<std::string> CQOLYPTDataValueManager::dataValueForKeyword(
    std::string_view keyword) const {
  if (const std::string* held = heldDataValue(keyword)) return *held;
  return std::nullopt;
}

// The pointer leads into the store itself: it shows later writes to the same keyword and is valid
// only until the map is replaced. dataValueForKeyword gives a copy instead.
const std::string* CQOLYPTDataValueManager::heldDataValue(std::string_view keyword) const {
  if (!mDataDictionaryP) return nullptr;
  auto held = mDataDictionaryP->find(keyword);
  return held == mDataDictionaryP->end() ? nullptr : &held->second;
}

// Lists the keywords of this store that are new or have another value than in the previous one; a
// keyword held only by the previous store is not listed. With A=1, C=2, D=3 here and A=1, B=9, C=5
// before, A is equal, B is stepped over, and C and D are listed. Without a previous store every
// keyword is listed.
std::vector<std::string> CQOLYPTDataValueManager::keywordsChangedSince(
    const CQOLYPTDataValueManager* previous) const {
  std::vector<std::string> changed;
  if (!mDataDictionaryP) return changed;
  const yuld::Setting* before = previous ? previous->allDatas() : nullptr;
  // Both stores are in key order: one walk through both, each key compared once.
  auto other = before ? before->begin() : yuld::Setting::const_iterator();
  for (const auto& [keyword, value] : *mDataDictionaryP) {
    int order = 1;
    if (before) {
      while (other != before->end() && (order = other->first.compare(keyword)) < 0) ++other;
      if (other == before->end()) order = 1;
    }
    // A nonzero order settles the test before other is read, which matters when other stands at
    // the end.
    if (order != 0 || other->second != value) changed.push_back(keyword);
  }
  return changed;
}

// Hands over the journal and starts a new one, so each change is reported to one caller only. When
// all is set, the key list is empty and the whole store has to be read. The mirror's journal is
// separate and stays as it is.
CQOLYPTDataValueManager::Changes CQOLYPTDataValueManager::takeChanges() {
  Changes changes;
  changes.all = mAllChangedP;
  if (!changes.all) changes.keys.swap(mChangedKeysP);
  mChangedKeysP.clear();
  mAllChangedP = false;
  return changes;
}

void CQOLYPTDataValueManager::noteChange(const yuld::Setting::value_type& entry) {
  ++mWritesP;
  // The limit grows with the store: 300 values allow 4396 entries. Repeated writes to one key are
  // each entered, so a journal can grow longer than the store.
  const std::size_t most = (mDataDictionaryP ? mDataDictionaryP->size() : 0) + kMostJournalEntries;
  if (!mAllChangedP) {
    if (mChangedKeysP.size() >= most) {
      mChangedKeysP.clear();
      mAllChangedP = true;
    } else {
      mChangedKeysP.push_back(&entry.first);
    }
  }
  if (!mMirrorAllChangedP) {
    if (mMirrorChangesP.size() >= most) {
      mMirrorChangesP.clear();
      mMirrorAllChangedP = true;
    } else {
      // The whole entry is noted, not just its key, so mirrorInto reads the value as it stands
      // then, not as it was at this write.
      mMirrorChangesP.push_back(&entry);
    }
  }
}

void CQOLYPTDataValueManager::noteWholeChange() {
  ++mWritesP;
  // The journals' keys belong to the store that goes: a mark tells by the store's serial.
  mUndoP.clear();
  mChangedKeysP.clear();
  mAllChangedP = true;
  mMirrorChangesP.clear();
  mMirrorAllChangedP = true;
}

Status CQOLYPTDataValueManager::mirrorInto(CQOLYPTDataValueManager& mirror) {
  if (!mDataDictionaryP) return YULD_REFUSE("refused: no values to mirror");
  // Single steps suffice only if the mirror is exactly as the last call left it: same serial and
  // same write count. A mirror with global settings is excluded because replaceValue would bypass
  // them.
  const bool stepwise = !mMirrorAllChangedP && mMirrorSerialP == mirror.mStoreSerialP &&
                        mMirrorWritesP == mirror.mWritesP && !mirror.mGlobalSettingP &&
                        mirror.mDataDictionaryP;
  // Until it ends well, the next call writes the mirror whole.
  mMirrorAllChangedP = true;
  if (stepwise) {
    try {
      for (const yuld::Setting::value_type* entry : mMirrorChangesP) {
        auto held = mirror.mDataDictionaryP->find(entry->first);
        // A key journalled twice is written once, since the second time the values are already
        // equal. A key the mirror lacks is passed over, as setDataValues does.
        if (held != mirror.mDataDictionaryP->end()) mirror.replaceValue(*held, entry->second);
      }
    } catch (...) {
      YULD_CAUGHT("CQOLYPTDataValueManager::mirrorInto");
      return kParamErr;
    }
  } else if (Status status = mirror.setDataValues(*mDataDictionaryP); status != kNoErr) {
    return status;
  }
  mMirrorChangesP.clear();
  mMirrorAllChangedP = false;
  mMirrorSerialP = mirror.mStoreSerialP;
  // Read after the mirror has been written, so that its own writes are included. If the mirror
  // stood at 7 and two values differed, 9 is kept; a later write by somebody else makes it 10, and
  // the next call goes through all values.
  mMirrorWritesP = mirror.mWritesP;
  return kNoErr;
}

void CQOLYPTDataValueManager::replaceValue(yuld::Setting::value_type& held,
                                           const std::string& choice) {
  // An equal value leaves the hash, journals and write count alone, so a write count that has
  // grown means a real change or a new store.
  if (held.second == choice) return;
  // Has to come before the old value is moved into the undo list. The unsigned difference may wrap
  // around, and the sum still comes out right.
  mValuesHashP += valueHash(held.first, choice) - valueHash(held.first, held.second);
  if (mOpenMarksP > 0) mUndoP.emplace_back(&held.first, std::move(held.second));
  held.second = choice;
  noteChange(held);
}

void CQOLYPTDataValueManager::recomputeValuesHash() {
  mValuesHashP = 0;
  if (!mDataDictionaryP) return;
  for (const auto& [key, value] : *mDataDictionaryP) mValuesHashP += valueHash(key, value);
}

// The mark is a position in the undo list: a first mark gives 0, and after three changes a second
// one gives 3. Old values are recorded only while a mark is open, so each openMark needs its
// closeMark, or the list goes on growing.
std::size_t CQOLYPTDataValueManager::openMark() {
  ++mOpenMarksP;
  return mUndoP.size();
}

void CQOLYPTDataValueManager::closeMark() {
  // Marks may nest: the list is emptied only with the last one, because an outer mark still needs
  // the entries made under an inner one.
  if (mOpenMarksP > 0 && --mOpenMarksP == 0) mUndoP.clear();
}

// Compares only the keys changed since the mark. If A goes from 1 to 2 and back to 1, the list
// holds 1 and then 2; the first matches the present value and the second is skipped, so the answer
// is true. A whole change empties the list, so a mark means something only while the store's
// serial is the same.
bool CQOLYPTDataValueManager::isSameAsAtMark(std::size_t mark) const {
  if (!mDataDictionaryP) return true;
  // The first entry of a key after the mark holds its value at the mark.
  std::unordered_set<const std::string*> seen;
  for (std::size_t index = mark; index < mUndoP.size(); ++index) {
    const auto& [key, before] = mUndoP[index];
    if (!seen.insert(key).second) continue;
    auto held = mDataDictionaryP->find(*key);
    if (held == mDataDictionaryP->end() || held->second != before) return false;
  }
  return true;
}

yuld::Setting CQOLYPTDataValueManager::valuesAtMark(std::size_t mark) const {
  yuld::Setting values = mDataDictionaryP.value_or(yuld::Setting());
  // Goes backwards so that the oldest entry after the mark is written last and stands. For A going
  // from 1 to 2 to 3, it writes 2 and then 1.
  for (std::size_t index = mUndoP.size(); index > mark; --index) {
    const auto& [key, before] = mUndoP[index - 1];
    values[*key] = before;
  }
  return values;
}

Status CQOLYPTDataValueManager::setDataValues(const yuld::Setting& values) {
  try {
    if (!mDataDictionaryP) return kNoErr;
    // Without global settings a set is a plain write: both settings walk in step, and only a
    // value that differs is written.
    if (!mGlobalSettingP) {
      auto held = mDataDictionaryP->begin();
      for (const auto& entry : values) {
        const std::string& keyword = entry.first;
        // The search goes on from the last position, since both maps ascend. With A, C, D stored
        // and B, C given, B stops at C without a match, and C is then found at the same place. At
        // the end of the store no later keyword can match either.
        held = std::find_if(held, mDataDictionaryP->end(),
                            [&](const auto& stored) { return stored.first >= keyword; });
        if (held == mDataDictionaryP->end()) break;
        if (held->first == keyword) replaceValue(*held, entry.second);
      }
      return kNoErr;
    }
    for (const auto& [keyword, choice] : values) {
      // The first failure ends the loop, and the values set before it stay set.
      if (Status status = setDataValue(choice, keyword); status != kNoErr) return status;
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataValueManager::setDataValues");
    return kParamErr;
  }
}
