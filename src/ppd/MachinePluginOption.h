// An option declared by the machine plug-in file: one "OpenUI" attribute ("*OpenUI
// *Keyword/Title: PickOne") and the attributes around it: its "Default<Keyword>" value,
// an "OrderDependency" that ends with the keyword, a "<language>.Translation" title and
// one choice per "<Keyword>" (or "<language>.<Keyword>") attribute. Never marked.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "ppd/PPDOption.h"

class CQOLYPTAttributeDataType;
class CQOLYPTPPDAttribute;

class CQOLYPTMachinePluginOption : public CQOLYPTPPDOption {
 public:
  explicit CQOLYPTMachinePluginOption(ConstructionKey key) : CQOLYPTPPDOption(key) {}
  ~CQOLYPTMachinePluginOption() override;

  // InitializeCleanupMethod
  // None when the OpenUI attribute has no specifier, when no default is given, or when a
  // step fails. Fits CQOLYPTPPDOptionManager::MachinePluginOptionMaker.
  static std::shared_ptr<CQOLYPTMachinePluginOption> createWithOptionNameAttribute(
      const std::shared_ptr<CQOLYPTPPDAttribute>& optionNameAttribute,
      const CQOLYPTAttributeDataType& machinePluginType);

  // MachinePluginOptionMethod
  // The leading number of the first "OrderDependency" value that ends with the keyword.
  Status setupOrder(const CQOLYPTAttributeDataType& machinePluginType);
  // The title of the source language's translation of the keyword, when there is one.
  Status updateHumanReadableText(const CQOLYPTAttributeDataType& machinePluginType);
  // The value of the first "Default<Keyword>"; -50 without one.
  Status setupDefaultChoice(const CQOLYPTAttributeDataType& machinePluginType);
  Status setupMachinePluginChoices(const CQOLYPTAttributeDataType& machinePluginType);

  // AccessorMethod
  std::string humanReadableTitle() override;
  double order() const override;
  // Choices added later count too.
  std::size_t choicesCount() const override;

 protected:
  Status initializeClass() override;

 private:
  double mOrder = 0.0;
};
