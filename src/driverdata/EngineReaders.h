// What the data tables read back from the settings engine, which sits above them: the
// engine's data manager and value store implement these.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/Setting.h"
#include "os/Status.h"

class CQOLYPTAttributeAnalyzeManager;
class CQOLYPTMachinePluginType;
class CQOLYPTPPDFileType;
class CQOLYPTPPDOptionManager;
class CQOLYPTPrinterInfo;

// The current values of the options.
class CQOLYPTDataValueReader {
 public:
  virtual ~CQOLYPTDataValueReader() = default;
  // The choice held for the option keyword, or none.
  virtual std::optional<std::string> dataValueForKeyword(std::string_view keyword) const = 0;
};

// The data manager's printer information table.
class CQOLYPTPrinterInfoReader {
 public:
  virtual ~CQOLYPTPrinterInfoReader() = default;
  // None when the data manager holds none.
  virtual std::shared_ptr<CQOLYPTPrinterInfo> printerInfo() const = 0;
};

// What the localisation reads of its data manager: the two attribute sources, the merged
// option table, the current values and ranges, and the paper-size engine's paper names.
class CQOLYPTLocalizeDataReader {
 public:
  virtual ~CQOLYPTLocalizeDataReader() = default;
  // The value store's values; none without a store.
  virtual const yuld::Setting* currentDataValues() const = 0;
  // Each none while the data manager holds none.
  virtual const CQOLYPTPPDFileType* ppdSource() const = 0;
  virtual const CQOLYPTMachinePluginType* machinePluginSource() const = 0;
  virtual const CQOLYPTPPDOptionManager* optionTable() const = 0;
  virtual CQOLYPTAttributeAnalyzeManager* attributeAnalyzer() const = 0;
  // The device monitor's name, or "0".
  virtual std::string deviceMonitorName() const = 0;
  // A keyword of the exported form in the engine's own form.
  virtual std::string internalKeyword(std::string_view keyword) const = 0;
  // The available choices of the keyword's range; none without a range.
  virtual const std::vector<std::string>* availableChoicesForKeyword(
      const std::string& keyword) const = 0;
  // The choices of option `key` that the constraints leave enabled while `option` holds
  // `choice`.
  virtual Status enabledChoicesForKey(const std::string& key, const std::string& option,
                                      const std::string& choice,
                                      std::vector<std::string>& choices) const = 0;
  // The size code of a page size that names a driver paper; -50 for any other page size
  // and without a paper-size engine.
  virtual Status sizeCodeForPageSize(const std::string& pageSize, std::string& sizeCode) const = 0;
};
