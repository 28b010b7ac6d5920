// One "cupsICCProfile" attribute: a colour profile chosen by the current choices of three
// qualifier options, written as the specifier's three "."-separated parts.
#pragma once

#include <string>
#include <vector>

#include "ppd/PPDAttribute.h"

class CQOLYPTPPDICCProfileAttribute : public CQOLYPTPPDAttribute {
 public:
  // PPDICCProfileAttributeMethod
  // Splits the specifier with the current qualifier keywords; -50 unless it holds exactly
  // two ".".
  Status setupConditionInfo();
  Status setICCQualifier1(std::string keyword);
  Status setICCQualifier2(std::string keyword);
  Status setICCQualifier3(std::string keyword);

  // AccessorMethod
  const Text& iccProfilePath() const { return valueString(); }
  const Text& iccProfileName() const { return humanReadableText(); }
  const std::vector<std::string>& conditionOptions() const { return mConditionOptionsP; }
  const std::vector<std::string>& conditionChoices() const { return mConditionChoicesP; }

 protected:
  Status setupAttributeData() override;

 private:
  std::vector<std::string> mConditionOptionsP;
  std::vector<std::string> mConditionChoicesP;
  std::string mICCQualifier1P = "ColorModel";
  std::string mICCQualifier2P = "MediaType";
  std::string mICCQualifier3P = "Resolution";
};
