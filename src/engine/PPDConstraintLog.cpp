/*
 * The factories reduce a constraint to one line of text and keep nothing else of it. The attribute
 * and the plain constraint are first turned into a condition dictionary, the system data case
 * passes none, and all three end in createWithConditionDictionary, which joins the parts. Bad
 * input, a refused text or a caught exception gives a null log, so callers test the pointer and
 * get no status.
 */
#include "engine/PPDConstraintLog.h"

#include "driverdata/Preference.h"
#include "engine/PPDChangedLog.h"
#include "os/Trace.h"
#include "ppd/PPDMultiUIConstraintAttribute.h"
#include "ppd/PPDUIConstraint.h"

std::shared_ptr<CQOLYPTPPDConstraintLog> CQOLYPTPPDConstraintLog::create() {
  return yuldCreateShared<CQOLYPTPPDConstraintLog>();
}

std::shared_ptr<CQOLYPTPPDConstraintLog>
CQOLYPTPPDConstraintLog::createWithConstraintValueAttribute(
    const CQOLYPTPPDMultiUIConstraintAttribute* attribute) {
  if (attribute == nullptr) return nullptr;
  const auto& options = attribute->conditionOptions();
  const auto& choices = attribute->conditionChoices();
  // Option i belongs with choice i, so lists of unequal length cannot be paired; the check also
  // keeps choices[i] within bounds below.
  if (options.size() != choices.size()) return nullptr;
  try {
    yuld::Setting conditions;
    // A later pair of one keyword wins, as in every condition dictionary.
    for (std::size_t i = 0; i < options.size(); ++i) conditions[options[i]] = choices[i];
    // The local dictionary may be passed by address because it is turned into text before the call
    // returns and the log does not keep it.
    return createWithConditionDictionary(&conditions, attribute->constraintKeyword(),
                                         attribute->constraintChoice());
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDConstraintLog::createWithConstraintValueAttribute");
    return nullptr;
  }
}

std::shared_ptr<CQOLYPTPPDConstraintLog> CQOLYPTPPDConstraintLog::createWithUIConstraint(
    const CQOLYPTPPDUIConstraint* constraint) {
  if (constraint == nullptr) return nullptr;
  try {
    const yuld::Setting conditions{{constraint->option1(), constraint->conditionChoice()}};
    return createWithConditionDictionary(&conditions, constraint->constraintKeyword(),
                                         constraint->constraintChoice());
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDConstraintLog::createWithUIConstraint");
    return nullptr;
  }
}

std::shared_ptr<CQOLYPTPPDConstraintLog>
CQOLYPTPPDConstraintLog::createWithSystemDataConditionConstraint(const std::string& keyword,
                                                                 const std::string& choice) {
  // The null pointer, not an empty dictionary, selects the fixed word: keyword Duplex with choice
  // None gives "SystemDataCondition -> *Duplex None".
  return createWithConditionDictionary(nullptr, keyword, choice);
}

std::shared_ptr<CQOLYPTPPDConstraintLog> CQOLYPTPPDConstraintLog::createWithConditionDictionary(
    const yuld::Setting* conditions, const std::string& constraintKeyword,
    const std::string& constraintChoice) {
  try {
    auto log = create();
    if (!log) return nullptr;
    const std::string condition = conditions
                                      ? CQOLYPTPPDChangedLog::readableSettingText(*conditions)
                                      : std::string("SystemDataCondition");
    if (log->setReadableLogText(condition + " -> *" + constraintKeyword + " " + constraintChoice) !=
        kNoErr) {
      return nullptr;
    }
    return log;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDConstraintLog::createWithConditionDictionary");
    return nullptr;
  }
}

Status CQOLYPTPPDConstraintLog::initializeClass() {
  // No text is a state of its own, distinct from an empty text.
  mReadableLogTextP.reset();
  return kNoErr;
}

Status CQOLYPTPPDConstraintLog::setReadableLogText(std::optional<std::string> text) {
  mReadableLogTextP = std::move(text);
  return kNoErr;
}
