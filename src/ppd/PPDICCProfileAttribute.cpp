/*
 * Turns the specifier into two parallel lists, option keywords and the choices they must have,
 * which together form the profile's condition. The qualifier keywords name the options, so each
 * setter stores its keyword and splits the specifier again.
 */
#include "ppd/PPDICCProfileAttribute.h"

#include "os/Trace.h"
#include "ppd/FamilyTextReader.h"

Status CQOLYPTPPDICCProfileAttribute::setupAttributeData() { return setupConditionInfo(); }

Status CQOLYPTPPDICCProfileAttribute::setupConditionInfo() {
  try {
    const std::u16string specifier = CQOLYPTFamilyTextReader::specifierUnits(*this);
    const auto cut = CQOLYPTFamilyTextReader::pieces(*this, specifier, rangeOfText(specifier), ".");
    // Empty parts count too, so ".." passes with three. The check also keeps the index into the
    // three qualifiers below in range.
    if (cut.size() != 3) {
      YULD_TRACE_NOTE("the specifier is not three qualifiers cut at \".\"");
      return kParamErr;
    }
    const std::string* qualifiers[] = {&mICCQualifier1P, &mICCQualifier2P, &mICCQualifier3P};
    std::vector<std::string> options, choices;
    for (std::size_t i = 0; i < cut.size(); ++i) {
      // With the default qualifiers, "RGB..600dpi" gives the options ColorModel and Resolution
      // with the choices RGB and 600dpi; MediaType is not part of the condition.
      if (cut[i].length == 0) continue;  // an empty part holds for any value
      options.push_back(*qualifiers[i]);
      choices.push_back(substringWithRange(specifier, cut[i]));
    }
    mConditionOptionsP = std::move(options);
    mConditionChoicesP = std::move(choices);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDICCProfileAttribute::setupConditionInfo");
    return kParamErr;
  }
}

Status CQOLYPTPPDICCProfileAttribute::setICCQualifier1(std::string keyword) {
  mICCQualifier1P = std::move(keyword);
  return setupConditionInfo();
}

Status CQOLYPTPPDICCProfileAttribute::setICCQualifier2(std::string keyword) {
  mICCQualifier2P = std::move(keyword);
  return setupConditionInfo();
}

Status CQOLYPTPPDICCProfileAttribute::setICCQualifier3(std::string keyword) {
  mICCQualifier3P = std::move(keyword);
  return setupConditionInfo();
}
