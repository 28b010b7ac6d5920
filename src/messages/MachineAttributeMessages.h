// Message 3000: one question by name about the printer and the driver's set-up for it. The
// key is compared with the fixed keys, each answered by a rule of its own from one source;
// any other key is a keyword of the PPD, else of the machine plug-in file. The answer is
// the value (or none) and the code of its source.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "interface/DataManagerMessageHandler.h"
#include "os/Value.h"

class CQOLYPTDriverPreference;
class CQOLYPTPPDAttribute;
class CQOLYPTPPDFileType;

class CQOLYPTGetMachineAttribute : public CQOLYPTDataManagerMessageHandler {
 public:
  // Where a value came from.
  enum Source : std::uint64_t {
    kSourceMachineInfo = 0,
    kSourcePPD = 1,
    kSourceSupportPrinterList = 2,
    kSourceDriverPreference = 3,
    kSourceConnectionLibraryByQueue = 4,
    kSourceJobTemplate = 5,
  };
  using Value = yuld::Value;
  using Rule = Status (CQOLYPTGetMachineAttribute::*)(Value& value, std::uint64_t& source);

  // EventHandlerMethod
  Status onOperation() override;
  Status onReleaseDataOperation() override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetMachineAttributeBlock); }

  // MachineAttributeMethod: each writes the source and, when it found one, the value.
  Status autoCutterFromDriverPreference(Value& value, std::uint64_t& source);
  Status currentInkSetFromDriverPreference(Value& value, std::uint64_t& source);
  Status doubleSideUnitStateFromDriverPreference(Value& value, std::uint64_t& source);
  Status autoFeedConditionFromDriverPreference(Value& value, std::uint64_t& source);
  Status hddOptionUnitStateFromDriverPreference(Value& value, std::uint64_t& source);
  Status portNameFromJobTemplate(Value& value, std::uint64_t& source);
  Status printerAddressFromJobTemplate(Value& value, std::uint64_t& source);
  Status addressTypeFromJobTemplate(Value& value, std::uint64_t& source);
  Status qTWAttributeFromSupportPrinterList(Value& value, std::uint64_t& source);
  Status summaryInfoFromMachineInfo(Value& value, std::uint64_t& source);
  Status paneInfoFromMachinePluginType(Value& value, std::uint64_t& source);
  Status applicationColorMatchingSupportFromMachineInfo(Value& value, std::uint64_t& source);
  Status customPaperSourcesFromMachineInfo(Value& value, std::uint64_t& source);
  Status modelNameFromPPDFile(Value& value, std::uint64_t& source);
  Status deviceIDFromPPDFile(Value& value, std::uint64_t& source);
  Status ppdCurrentLanguage(Value& value, std::uint64_t& source);
  Status pdeVersionFromPPDFile(Value& value, std::uint64_t& source);
  Status lineDrawingMediaGrouping(Value& value, std::uint64_t& source);
  Status defaultInkSetFromJobTemplate(Value& value, std::uint64_t& source);
  Status driverSystemFromJobTemplate(Value& value, std::uint64_t& source);
  Status printerPrefIDFromJobTemplate(Value& value, std::uint64_t& source);
  Status printerUtilityPathFromJobTemplate(Value& value, std::uint64_t& source);
  Status nqvPluginDataMakeDynamicallyFromMachineInfo(Value& value, std::uint64_t& source);
  Status cdClipPrintAttributeFromMachineInfo(Value& value, std::uint64_t& source);
  Status baseResolutionFromMachineInfo(Value& value, std::uint64_t& source);
  Status customMediaIDDataFromMachineInfo(Value& value, std::uint64_t& source);
  // Any other key: the PPD's value of the keyword (source 1), else the plug-in's (0).
  Status attributeFromMachineInfoForKey(const std::optional<std::string>& key, Value& value,
                                        std::uint64_t& source);
  // Alternatives the key table does not use: the connection library asked by queue name,
  // and the PPD's own ink set and address type.
  Status portNameFromZLKSupport(Value& value, std::uint64_t& source);
  Status printerAddressFromZLKSupport(Value& value, std::uint64_t& source);
  Status defaultInkSetFromPPDFile(Value& value, std::uint64_t& source);
  Status addressTypeFromPPDFile(Value& value, std::uint64_t& source);

  // MachineAttributeSubMethod
  // The plug-in's attributes of the keyword, then the PPD's; none when there is none, or
  // when both files give some and any two share a specifier.
  std::optional<std::vector<std::shared_ptr<CQOLYPTPPDAttribute>>>
  ppdAndMachineAttributesForKeyword(const std::string& keyword);

  // A rule shared by several keys, told the name that it reads.
  using NamedRule = Status (CQOLYPTGetMachineAttribute::*)(const char* name, Value& value,
                                                           std::uint64_t& source);

  // The fixed keys in the order they are tested, each with its rule, or with a shared rule
  // and the name that rule reads.
  struct FixedKey {
    const char* key;
    Rule rule;
    NamedRule namedRule = nullptr;
    const char* name = nullptr;
  };
  static const FixedKey kFixedKeys[32];

 private:
  // The steps shared by several rules.
  Status valueListFromMachineInfo(const char* keyword, Value& value, std::uint64_t& source);
  Status commandDataFromMachineInfo(const char* commandKey, Value& value, std::uint64_t& source);
  using JobTemplateGetter = Status (*)(const class CQOLYPTJobTemplate&, std::string&);
  Status textFromJobTemplate(JobTemplateGetter getter, Value& value, std::uint64_t& source);
  Status qTWAttribute(Value& attribute);
  using DriverPreferenceGetter = Status (CQOLYPTDriverPreference::*)(yuld::Value&) const;
  Status fromDriverPreference(DriverPreferenceGetter getter, Value& value, std::uint64_t& source);
  using PPDFileGetter = Status (CQOLYPTPPDFileType::*)(std::string*) const;
  Status textFromPPDFile(PPDFileGetter getter, Value& value, std::uint64_t& source);
};
