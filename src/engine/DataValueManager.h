// A client's print settings: one choice per option keyword, plus "YULDSharedClient",
// "YULDClientInfo" and (not for the Converter) "YULDSystemLanguage". The keywords are
// fixed at set-up. The current-value store writes global-setting options through to the
// global settings; the previous-value store has neither global settings nor ranges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driverdata/EngineReaders.h"
#include "os/Setting.h"
#include "os/Status.h"

class CQOLYPTDataRange;
class CQOLYPTDataRangeManager;
class CQOLYPTGlobalSetting;
class CQOLYPTPPDOptionManager;
class CQOLYPTSystemDataConditionManager;

class CQOLYPTDataValueManager : public CQOLYPTDataValueReader {
 public:
  CQOLYPTDataValueManager() = default;
  ~CQOLYPTDataValueManager() override = default;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTDataValueManager> create();
  // create() and then setupDataValues; none when that fails.
  static std::shared_ptr<CQOLYPTDataValueManager> createWithPPDOptionManager(
      CQOLYPTPPDOptionManager& optionManager, const CQOLYPTSystemDataConditionManager& conditions,
      std::shared_ptr<CQOLYPTGlobalSetting> globalSetting,
      std::shared_ptr<CQOLYPTDataRangeManager> dataRangeManager,
      const std::optional<std::string>& printerID);
  virtual Status initializeClass();

  // DataValueManagerMethod
  // Seeds every value: marked choice, else the stored global setting of a global-setting
  // option (written back), else the default choice. On failure the fields stay.
  Status setupDataValues(CQOLYPTPPDOptionManager& optionManager,
                         const CQOLYPTSystemDataConditionManager& conditions,
                         std::shared_ptr<CQOLYPTGlobalSetting> globalSetting,
                         std::shared_ptr<CQOLYPTDataRangeManager> dataRangeManager,
                         const std::optional<std::string>& printerID);
  // The same with what setupAdditionalDataValues gave, asked before.
  Status setupDataValues(CQOLYPTPPDOptionManager& optionManager,
                         const CQOLYPTSystemDataConditionManager& conditions,
                         std::shared_ptr<CQOLYPTGlobalSetting> globalSetting,
                         std::shared_ptr<CQOLYPTDataRangeManager> dataRangeManager,
                         const yuld::Setting& additionalValues);
  // The store without global settings and ranges that setupDataValues(optionManager,
  // conditions, nullptr, nullptr, additionalValues) makes, taken from `seeded` where that
  // store was seeded from the same table, conditions and additional values and nobody wrote
  // it since: only the global-setting options are read from the table again.
  Status setupDataValuesWithoutGlobalSettings(const CQOLYPTDataValueManager& seeded,
                                              CQOLYPTPPDOptionManager& optionManager,
                                              const CQOLYPTSystemDataConditionManager& conditions,
                                              const yuld::Setting& additionalValues);
  // Stores the choice only when the range makes it available and enabled (or has no
  // enabled choices). Never writes the global settings.
  Status applyDataValueForKeyword(const std::string& keyword,
                                  const std::optional<std::string>& choice,
                                  const CQOLYPTDataRange* dataRange);
  // Asks the print system about the queue for every client kind but the Converter.
  static Status setupAdditionalDataValues(yuld::Setting& values, std::int32_t clientInfo,
                                          const std::optional<std::string>& printerID);
  static std::string clientInfoDataValueForClientInfo(std::int32_t clientInfo);

  // AccessorMethod
  const std::shared_ptr<CQOLYPTGlobalSetting>& globalSetting() const { return mGlobalSettingP; }
  // The live values; none before set-up.
  const yuld::Setting* allDatas() const { return mDataDictionaryP ? &*mDataDictionaryP : nullptr; }
  // A keyword that the store does not hold is left alone (0); none as the value is -50.
  // A global-setting option with two or more enabled choices is written through.
  Status setDataValue(const std::optional<std::string>& choice, const std::string& keyword);
  std::optional<std::string> dataValueForKeyword(std::string_view keyword) const override;
  // The held value itself, none when the store holds no such keyword; valid until the store
  // is next written.
  const std::string* heldDataValue(std::string_view keyword) const;
  // setDataValue of every pair of the setting, in its order.
  Status setDataValues(const yuld::Setting& values);
  // The keywords of the held values, in ascending order, whose values the other store holds
  // otherwise or not at all (all of them without another store).
  std::vector<std::string> keywordsChangedSince(const CQOLYPTDataValueManager* previous) const;

  // ChangeJournalMethod
  // What changed since the last take, for the rebuild that follows changes: the keys (the
  // store's own, alive while the store is) whose value changed, in order, or every key
  // when the store was set up or written whole since. A store that nobody reads this way
  // keeps a bounded journal. storeSerial tells stores apart, a new one for each set-up.
  struct Changes {
    bool all = false;
    std::vector<const std::string*> keys;
  };
  Changes takeChanges();
  bool hasChanges() const { return mAllChangedP || !mChangedKeysP.empty(); }
  std::uint64_t storeSerial() const { return mStoreSerialP; }

  // MirrorMethod
  // Brings `mirror` to this store's values for the keys it holds, as
  // mirror.setDataValues(*allDatas()) does. While neither store was set up again and nobody
  // else wrote the mirror since the last call, only the keys changed since are written.
  Status mirrorInto(CQOLYPTDataValueManager& mirror);

  // UndoMethod (CQOLYPTValueStoreMark uses these)
  // While a mark is open every change keeps the value it replaced, so that the values at a
  // mark are known without a copy of the store. A mark is a position in that journal; the
  // journal empties when the last mark closes.
  std::size_t openMark();
  void closeMark();
  // The values now are those at the mark: each changed key holds again what it held then.
  bool isSameAsAtMark(std::size_t mark) const;
  yuld::Setting valuesAtMark(std::size_t mark) const;
  // A sum over the values that changes with every change: equal values, equal sums.
  std::uint64_t valuesHash() const { return mValuesHashP; }

 private:
  void noteChange(const yuld::Setting::value_type& entry);
  // The seeded values become the store's, a new one.
  void takeSeededValues(yuld::Setting values, const CQOLYPTPPDOptionManager& optionManager,
                        const CQOLYPTSystemDataConditionManager& conditions,
                        const yuld::Setting& additionalValues);
  void noteWholeChange();
  // Every write of one value goes through here.
  void replaceValue(yuld::Setting::value_type& held, const std::string& choice);
  void recomputeValuesHash();

  std::optional<yuld::Setting> mDataDictionaryP;
  std::vector<const std::string*> mChangedKeysP;
  bool mAllChangedP = true;
  // The entries changed since the last mirrorInto, and what it found of its mirror then.
  std::vector<const yuld::Setting::value_type*> mMirrorChangesP;
  bool mMirrorAllChangedP = true;
  std::uint64_t mMirrorSerialP = 0;
  std::uint64_t mMirrorWritesP = 0;
  // Grows with every value written and every set-up.
  std::uint64_t mWritesP = 0;
  // What the last set-up seeded the store from, and its writes count then.
  std::uint64_t mWritesAtSetUpP = 0;
  const CQOLYPTPPDOptionManager* mSeedTableP = nullptr;
  const CQOLYPTSystemDataConditionManager* mSeedConditionsP = nullptr;
  yuld::Setting mSeedAdditionalValuesP;
  std::uint64_t mStoreSerialP = 0;
  std::vector<std::pair<const std::string*, std::string>> mUndoP;
  std::size_t mOpenMarksP = 0;
  std::uint64_t mValuesHashP = 0;
  std::shared_ptr<CQOLYPTGlobalSetting> mGlobalSettingP;
  std::shared_ptr<CQOLYPTDataRangeManager> mDataRangeManagerP;
};
