// A client's print settings: one choice per option keyword, plus "YULDSharedClient",
// "YULDClientInfo" and (not for the Converter) "YULDSystemLanguage". The keywords are
// fixed at set-up. The current-value store writes global-setting options through to the
// global settings; the previous-value store has neither global settings nor ranges.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

 private:
  void noteChange(const std::string& key);
  void noteWholeChange();

  std::optional<yuld::Setting> mDataDictionaryP;
  std::vector<const std::string*> mChangedKeysP;
  bool mAllChangedP = true;
  std::uint64_t mStoreSerialP = 0;
  std::shared_ptr<CQOLYPTGlobalSetting> mGlobalSettingP;
  std::shared_ptr<CQOLYPTDataRangeManager> mDataRangeManagerP;
};
