// A choice of a machine plug-in option, read from one plug-in attribute: the specifier
// names it, the translation shows it and the value is its code. Never marked.
#pragma once

#include <memory>
#include <string>

#include "ppd/PPDChoice.h"

class CQOLYPTPPDAttribute;

class CQOLYPTMachinePluginChoice : public CQOLYPTPPDChoice {
 public:
  explicit CQOLYPTMachinePluginChoice(ConstructionKey key) : CQOLYPTPPDChoice(key) {}
  ~CQOLYPTMachinePluginChoice() override;

  // InitializeCleanupMethod
  // Also made for choices without a plug-in line (an attribute built in memory).
  static std::shared_ptr<CQOLYPTMachinePluginChoice> createWithAttribute(
      std::shared_ptr<CQOLYPTPPDAttribute> attribute);

  // AccessorMethod
  std::string choice() override;
  std::string humanReadableText() override;
  std::string code() override;
  bool isMarked() const override;
  const std::shared_ptr<CQOLYPTPPDAttribute>& attribute() const { return mAttributeP; }

 protected:
  Status initializeClass() override;

 private:
  std::shared_ptr<CQOLYPTPPDAttribute> mAttributeP;
};
