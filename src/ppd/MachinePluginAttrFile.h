// Reader and holder of the machine plug-in attribute table: the model's vendor attributes,
// written in PPD syntax (UTF-8), as records keyed by attribute name, in the order read or
// added.
//
// Syntax: an entry begins at a "*" anywhere. "*%" begins a comment to the line's end;
// "*% Rev " followed by decimal digits also gives a "YULDPPDFileMakerRevision" record.
// Otherwise "*Name[ Specifier][/Translation]:Value", where the specifier is not trimmed
// (it may span lines), a value in double quotes may span lines, and an unquoted value
// runs to the line's end. Translations and values lose their leading spaces and one pair
// of enclosing double quotes, and "<hex>" stands for one UTF-16 code unit.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/Status.h"
#include "os/UTF16.h"

class CQOLYPTAttributeAnalyzeManager;
class CQOLYPTPPDAttribute;

class CQOLYPTMachinePluginAttrFile {
 public:
  using AttributeList = std::vector<std::shared_ptr<CQOLYPTPPDAttribute>>;
  using AttributeTable = std::map<std::string, AttributeList, std::less<>>;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTMachinePluginAttrFile> create();
  // create, then the file's set-up; none when it fails.
  static std::shared_ptr<CQOLYPTMachinePluginAttrFile> createWithPath(
      const std::string& path, CQOLYPTAttributeAnalyzeManager* analyzer);

  CQOLYPTMachinePluginAttrFile() = default;
  virtual ~CQOLYPTMachinePluginAttrFile();
  CQOLYPTMachinePluginAttrFile(const CQOLYPTMachinePluginAttrFile&) = delete;
  CQOLYPTMachinePluginAttrFile& operator=(const CQOLYPTMachinePluginAttrFile&) = delete;

  // MachinePluginMethod
  // Reads the whole file; the new table replaces the old one only when all of it was read.
  // -50 for an unreadable file, bytes that are not UTF-8, or a syntax error.
  Status setupAttributeInfosFromFile(const std::string& path,
                                     CQOLYPTAttributeAnalyzeManager* analyzer);
  // The same over the file's bytes.
  Status setupAttributeInfosFromData(std::string_view data,
                                     CQOLYPTAttributeAnalyzeManager* analyzer);
  // Each line is one whole attribute ("*Name Specifier/Translation:Value" or "*Name:Value",
  // no comments). The records are appended to the table (when there is one) and handed out
  // by name; on failure nothing is added and the out-parameter is not written.
  Status addAttributeInfosFromAttributeStreamDatas(const std::vector<std::string>& lines,
                                                   AttributeTable* addedInfos,
                                                   CQOLYPTAttributeAnalyzeManager* analyzer);
  // Takes the records that an addition handed out (the very objects) out of the table; a
  // name left without records goes with them.
  Status removeAttributeInfos(const AttributeTable& addedInfos);

  // AccessorMethod
  // The records of the name (exact match), or none.
  const AttributeList* machinePluginAtributesForAttributeName(std::string_view name) const;
  // The table, or none before the first successful set-up.
  const AttributeTable* machinePluginAttributes() const;

  // Field cleaning of translations and values: leading spaces dropped, then one pair of
  // enclosing double quotes when at least two characters remain, then references.
  static Status attributeFormatString(std::u16string_view text, yuld::TextRange range,
                                      std::u16string* formatString,
                                      CQOLYPTAttributeAnalyzeManager* analyzer);
  // Moves the start of the range past its leading spaces; a range of spaces only becomes
  // empty. -50 for a range outside the text.
  static Status prefixSpaceCodeRemovedString(std::u16string_view text, yuld::TextRange range,
                                             yuld::TextRange* removedRange);
  // Replaces, from the start position on, each "<" hexadecimal number ">" by the one
  // UTF-16 unit of the number's low 16 bits; an inserted character is not read again.
  // A "<" without a later ">" ends the replacing. -50 when a reference has no digit.
  static Status hexDataReplacedString(std::u16string_view text, std::uint32_t startLocation,
                                      std::u16string* replacedString,
                                      CQOLYPTAttributeAnalyzeManager* analyzer);

 protected:
  virtual Status initializeClass();

 private:
  std::optional<AttributeTable> mMachinePluginAttributesP;
};
