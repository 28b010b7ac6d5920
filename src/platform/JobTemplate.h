// A copy of a printer queue's job template, read by the vendor's keys.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/PMTemplate.h"

class CQOLYPTJobTemplate : public CQOLYPTPMTemplate {
 public:
  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTJobTemplate> create();
  Status initializeClass() override;
  Status cleanUpClass() override;

  // JobTemplateMethod
  // Copies the job template of the queue named printerID into a template of its own;
  // without the registered PPD when the reader needs none of it.
  enum class RegisteredPPD { kWith, kWithout };
  Status createPMTemplateWithPrinterID(std::string_view printerID,
                                       RegisteredPPD ppd = RegisteredPPD::kWith);
  // Decimal text of the printer preference ID.
  Status printerPrefID(std::string& prefID) const;
  // Decimal text of the default ink set; 0 reads as 1.
  Status defaultInkSet(std::string& inkSet) const;
  Status supportPPDPath(std::string& path) const;
  // The device monitor application of the queue's utility type (1 or 2).
  Status printerUtilityPath(std::string& path) const;
  // The connection address bytes (a data value).
  Status zLKAddress(yuld::Value& address) const;
  // The device monitor's name: its path's last component without the extension.
  Status utilityName(std::string& name) const;
  // The PPD registered with the queue (a data value, shared with the template: read only).
  Status registerdPPD(yuld::Value& ppd) const;
  Status addressType(std::string& type) const;

 private:
  Status decimalValue(std::string_view suffix, std::string& text) const;
  Status objectValue(std::string_view suffix, yuld::ValueType type, yuld::Value& value) const;
};
