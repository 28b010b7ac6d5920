// The machine plug-in source: the attribute source over the model's plug-in file (PPD
// syntax, read by our own reader), with the same family managers as every source. Lines
// given later are added to its table and to its families, and can be taken out again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/Status.h"
#include "ppd/AttributeDataType.h"
#include "ppd/MachinePluginAttrFile.h"
#include "ppd/PPDAttribute.h"

class CQOLYPTAttributeAnalyzeManager;
class CQOLYPTPPDAttributeManager;
class CQOLYPTPPDOptionManager;

class CQOLYPTMachinePluginType : public CQOLYPTAttributeDataType {
 protected:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  using AttributeTable = CQOLYPTMachinePluginAttrFile::AttributeTable;

  explicit CQOLYPTMachinePluginType(ConstructionKey);
  ~CQOLYPTMachinePluginType() override;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTMachinePluginType> create();
  // create, then the set operation of the same arguments; none when it fails.
  static std::shared_ptr<CQOLYPTMachinePluginType> createWithMachinePluginName(
      const std::string& machineBundleName, const std::string& driverBasePath,
      const std::optional<std::string>& language, const std::string& inkSet,
      std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer);
  static std::shared_ptr<CQOLYPTMachinePluginType> createWithMachinePluginFilePath(
      const std::string& path, const std::optional<std::string>& language,
      std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer);

  // MachinePluginTypeMethod
  // Finds the file in the machine folder (else in its ink-set subfolder) and reads it; -50
  // when there is no file.
  Status setMachinePluginName(const std::string& machineBundleName,
                              const std::string& driverBasePath,
                              const std::optional<std::string>& language,
                              const std::string& inkSet,
                              std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer);
  // Reads the file; when that fails the source keeps what it had.
  Status setMachinePluginFilePath(const std::string& path,
                                  const std::optional<std::string>& language,
                                  std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer);
  // Takes a table that was read and builds every manager on it.
  Status setMachinePluginFileAttributeFile(
      std::shared_ptr<CQOLYPTMachinePluginAttrFile> attributeFile,
      const std::optional<std::string>& language);

  // The plug-in file: the resource "PDEData" of type "dat" of the machine folder (the
  // driver base path, "/Machine/" and the bundle name, resolved under the root folder)
  // taken as a bundle, else of its resource subfolder named by the ink set, which sets
  // `isManualInkSet`. An ink set that is not a plain name (empty, holding "/", "." or
  // "..") names no subfolder.
  static std::optional<std::string> machinePluginPathWithName(
      const std::string& machineBundleName, const std::string& driverBasePath,
      const std::string& inkSet, bool* isManualInkSet);
  // The file's dates, in seconds since 2001-01-01; -50 when there is no file.
  static Status machinePluginDateInfo(const std::string& machineBundleName,
                                      const std::string& driverBasePath,
                                      const std::string& inkSet, double* creationDate,
                                      double* modificationDate);

  // Adds whole attribute lines to the table and the records of the families that take
  // added lines to their managers; hands out the added records by name. When a family
  // cannot take its records, nothing of the lines stays added anywhere.
  Status addMachinePluginAttributes(const std::vector<std::string>* lines,
                                    AttributeTable* addedAttributeInfos);
  // Takes out of the managers and of the table what an addition handed out.
  Status removeMachinePluginAttributeInfos(const AttributeTable* addedAttributeInfos);
  // Adds the records to the manager with this source's analyser; no manager: 0.
  Status addAttributes(const CQOLYPTMachinePluginAttrFile::AttributeList* attributes,
                       CQOLYPTPPDAttributeManager* manager,
                       CQOLYPTPPDAttribute::AttributeClass attributeClass);

  // PPDAttributeMethod
  // The plug-in's own options, one per "OpenUI" record; none when one of them cannot be
  // made.
  Status setupPPDOptionManager() override;
  // The index-th record of the name; a name the table lacks answers 0 and hands out
  // nothing, an index past its records -50.
  Status attributeDataForKeyword(const std::string& keyword, std::uint32_t index,
                                 std::shared_ptr<CQOLYPTPPDAttribute>* attribute) const override;
  // The number of records of the name; a name the table lacks leaves the count as it is.
  Status attributeCountForKeywordCount(const std::string& keyword,
                                       std::uint32_t* count) const override;

  // AccessorMethod
  CQOLYPTPPDOptionManager* ppdOptionManager() const { return mPPDOptionManagerP.get(); }
  // YES when the file was found in the ink-set subfolder.
  bool isManualInkSet() const { return mIsManualInkSet; }
  const CQOLYPTMachinePluginAttrFile* machinePluginAttrFile() const {
    return mMachinePluginAttrFileP.get();
  }

 protected:
  Status initializeClass() override;

 private:
  std::shared_ptr<CQOLYPTMachinePluginAttrFile> mMachinePluginAttrFileP;
  bool mIsManualInkSet = false;
  std::unique_ptr<CQOLYPTPPDOptionManager> mPPDOptionManagerP;
};
