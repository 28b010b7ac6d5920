// What the paper side reads of the settings engine, which sits above it, and the few writes
// it asks of it: the current values and ranges, the tables the paper rules read, the paper
// objects the data manager holds, the set operations and the engine's own steps after a
// paper change. The engine's data manager implements it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/PMRect.h"
#include "os/Status.h"
#include "os/Value.h"

class CQOLYPTCommandData;
class CQOLYPTCommandSpec;
class CQOLYPTConvertTable;
class CQOLYPTDataRange;
class CQOLYPTDataRangeManager;
class CQOLYPTDataValueManager;
class CQOLYPTLocalizeManager;
class CQOLYPTMachinePluginType;
class CQOLYPTPaperSizeDataManager;
class CQOLYPTPaperSizeTable;
class CQOLYPTPaperSourceManager;
class CQOLYPTPPDFileType;
class CQOLYPTPPDOptionManager;
class CQOLYPTPrinterInfo;
class CQOLYPTPrinterStatusDataManager;
class CQOLYPTUserMediaCoordinator;

class CQOLYPTPaperDataReader {
 public:
  virtual ~CQOLYPTPaperDataReader() = default;

  // The current value: the value store's choice, else a derived keyword's, else none.
  virtual std::optional<std::string> dataValueForKeyword(std::string_view keyword) const = 0;
  // The range of the keyword and its available choices; none without a range.
  virtual std::shared_ptr<CQOLYPTDataRange> nsDataRangeForKeyword(
      const std::string& keyword) const = 0;
  virtual const std::vector<std::string>* allDataRangeForKeyword(
      const std::string& keyword) const = 0;
  // The enabled choices of option `key` if option `dataOption` held `dataChoice`, from the
  // constraints alone.
  virtual Status dataSpecRangeForKey(const std::string& key, const std::string& dataOption,
                                     const std::string& dataChoice,
                                     std::vector<std::string>& dataSpecRange) const = 0;
  virtual const std::shared_ptr<CQOLYPTDataRangeManager>& dataRangeManager() const = 0;
  // The value store: a set there is stored only, with no link, loop or range rebuild.
  virtual const std::shared_ptr<CQOLYPTDataValueManager>& dataValueManager() const = 0;

  // The client kind and what the client allows.
  virtual std::int32_t clientInfo() const = 0;
  virtual bool isSupportPrinterStatusApply() const = 0;

  // The tables the paper rules read; each none while the data manager holds none.
  virtual const std::shared_ptr<CQOLYPTPPDFileType>& ppdFileType() const = 0;
  virtual const std::shared_ptr<CQOLYPTMachinePluginType>& machinePluginType() const = 0;
  virtual CQOLYPTPPDOptionManager* ppdOptionManager() const = 0;
  virtual const std::shared_ptr<CQOLYPTCommandData>& commandData() const = 0;
  virtual const std::shared_ptr<CQOLYPTCommandSpec>& commandSpec() const = 0;
  virtual const std::shared_ptr<CQOLYPTConvertTable>& convertTable() const = 0;
  virtual const std::shared_ptr<CQOLYPTPaperSizeTable>& paperSizeTable() const = 0;
  virtual std::shared_ptr<CQOLYPTPrinterInfo> printerInfo() const = 0;
  virtual const std::shared_ptr<CQOLYPTLocalizeManager>& localizeManager() const = 0;
  // The user's custom papers by paper ID; written only on success.
  virtual Status customPaperInfoDictionary(yuld::Value& customPaperInfos) const = 0;
  // The base media of the current settings, and the group of a media with its other media.
  virtual std::optional<std::string> baseMediaWithCurrentSetting() const = 0;
  virtual Status groupedMediaWithMedia(
      const std::string& media, std::optional<std::string>* mediaGroup,
      std::optional<std::vector<std::string>>* groupedMediaArray) const = 0;

  // The paper objects the data manager holds; each none until it is set up.
  virtual const std::shared_ptr<CQOLYPTPaperSourceManager>& paperSourceManager() const = 0;
  virtual const std::shared_ptr<CQOLYPTPaperSizeDataManager>& paperSizeDataManager() const = 0;
  virtual const std::shared_ptr<CQOLYPTUserMediaCoordinator>& userMediaCoordinator() const = 0;
  virtual const std::shared_ptr<CQOLYPTPrinterStatusDataManager>& printerStatusDataManager()
      const = 0;

  // The public set with its links and loop, and the reload of every value and range.
  virtual Status setDataValue(const std::string& choice, const std::string& keyword) = 0;
  virtual Status initializeDataValuesAndDataRanges() = 0;

  // The engine's steps after the paper-size engine changed the paper: the zoom percentage,
  // the user's custom papers as output paper choices, and the output paper value.
  virtual Status updateZoomPercentageWithBeforePaper(const PMRect& beforePaper,
                                                     const PMRect& afterPaper) = 0;
  virtual Status setupOutputCustomPapers(CQOLYPTPPDOptionManager& optionManager) = 0;
  virtual Status setupOutputCustomPapersDataRangeManager(
      CQOLYPTDataRangeManager& dataRangeManager) = 0;
  virtual Status setupOutputPaperDataValue(const std::string& outputPaper) = 0;
  virtual Status setupOutputPaperDataValueWithBeforeOutputPaper(
      const std::optional<std::string>& beforeOutputPaper, const std::string& paperName,
      const std::string& paperSize) = 0;
};
