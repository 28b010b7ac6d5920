// What the data tables read back from the settings engine, which sits above them: the
// engine's data manager and value store implement these.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
