/*
 * Turns the steps of a set operation into the fixed texts of the change log, one class for each
 * kind of step. A factory passes its setter to createWith, which makes the log and runs the setter
 * on it; the setter hands a lambda to setText, which builds and stores the text. The classes add
 * no fields here for what they are given: the values survive only inside the text.
 */
#include "engine/PPDChangedLogs.h"

#include "driverdata/Preference.h"
#include "os/Trace.h"
#include "ppd/PPDLinkValueAttribute.h"

namespace {

// Builds the text inside the operation's boundary, where a failed allocation is a status.
template <class MakeText>
Status setText(CQOLYPTPPDChangedLog& log, MakeText makeText,
               const char* operation = __builtin_FUNCTION()) {
  // The lambdas capture their setter's parameters by reference, which holds because they run
  // before the setter returns. When building the text throws, the log keeps its former text.
  try {
    return log.setReadableLogText(makeText());
  } catch (...) {
    // The default argument is evaluated where setText is called, so this names the setter, such as
    // setPPDKeyword, and not setText.
    YULD_CAUGHT(operation);
    return kParamErr;
  }
}

}  // namespace

std::shared_ptr<CQOLYPTPPDConditionValueLog> CQOLYPTPPDConditionValueLog::create() {
  return yuldCreateShared<CQOLYPTPPDConditionValueLog>();
}

std::shared_ptr<CQOLYPTPPDConditionValueLog> CQOLYPTPPDConditionValueLog::createWithPPDKeyword(
    const std::string& keyword) {
  // createWith takes the log class from the type of the setter pointer, so the setter must be
  // declared in the class to be made, not in its base.
  return createWith(&CQOLYPTPPDConditionValueLog::setPPDKeyword, keyword);
}

Status CQOLYPTPPDConditionValueLog::setPPDKeyword(const std::string& keyword) {
  return setText(*this, [&] { return "<< WorkConditionValue : *" + keyword + " >>"; });
}

std::shared_ptr<CQOLYPTPPDConstainedLinkValueLog> CQOLYPTPPDConstainedLinkValueLog::create() {
  return yuldCreateShared<CQOLYPTPPDConstainedLinkValueLog>();
}

std::shared_ptr<CQOLYPTPPDConstainedLinkValueLog>
CQOLYPTPPDConstainedLinkValueLog::createWithConstrainedLinkValues(const yuld::Setting& linkValues) {
  return createWith(&CQOLYPTPPDConstainedLinkValueLog::setConstrainedLinkValues, linkValues);
}

Status CQOLYPTPPDConstainedLinkValueLog::setConstrainedLinkValues(const yuld::Setting& linkValues) {
  return setText(*this, [&] {
    // There is no space before the closing mark because each pair already ends with one: A=1 gives
    // "<< WorkConstrainedLinkValues : *A 1 >>".
    return "<< WorkConstrainedLinkValues : " + readableSettingText(linkValues) + ">>";
  });
}

std::shared_ptr<CQOLYPTPPDConstrainedLog> CQOLYPTPPDConstrainedLog::create() {
  return yuldCreateShared<CQOLYPTPPDConstrainedLog>();
}

std::shared_ptr<CQOLYPTPPDConstrainedLog> CQOLYPTPPDConstrainedLog::createWithPPDOldChoice(
    const std::string& oldChoice, const std::string& newChoice, const std::string& keyword) {
  // All three arguments are strings, so a swapped order would still compile; it must match the
  // setter's: old choice, new choice, keyword.
  return createWith(&CQOLYPTPPDConstrainedLog::setPPDOldChoice, oldChoice, newChoice, keyword);
}

Status CQOLYPTPPDConstrainedLog::setPPDOldChoice(const std::string& oldChoice,
                                                 const std::string& newChoice,
                                                 const std::string& keyword) {
  return setText(*this, [&] {
    return "<< WorkConstrainedValue : *" + keyword + " " + oldChoice + " -> " + newChoice + " >>";
  });
}

std::shared_ptr<CQOLYPTPPDLinkValueLog> CQOLYPTPPDLinkValueLog::create() {
  return yuldCreateShared<CQOLYPTPPDLinkValueLog>();
}

std::shared_ptr<CQOLYPTPPDLinkValueLog> CQOLYPTPPDLinkValueLog::createWithPPDLinkValueAttribute(
    const CQOLYPTPPDLinkValueAttribute* attribute) {
  return createWith(&CQOLYPTPPDLinkValueLog::setPPDLinkValueAttribute, attribute);
}

Status CQOLYPTPPDLinkValueLog::setPPDLinkValueAttribute(
    const CQOLYPTPPDLinkValueAttribute* attribute) {
  // Must come before setText, since the lambda dereferences the attribute. Through the factory,
  // this refusal means that no log is returned.
  if (attribute == nullptr) return YULD_REFUSE("refused: no link value attribute for the log");
  return setText(*this, [&] {
    // An attribute without a value string still gives a log, with nothing between the colon and
    // the closing mark but two spaces.
    return "<< WorkLinkValue : " + attribute->valueString().value_or(std::string()) + " >>";
  });
}

std::shared_ptr<CQOLYPTPPDSetDataLog> CQOLYPTPPDSetDataLog::create() {
  return yuldCreateShared<CQOLYPTPPDSetDataLog>();
}

std::shared_ptr<CQOLYPTPPDSetDataLog> CQOLYPTPPDSetDataLog::createWithPPDChoice(
    const std::string& choice, const std::string& keyword) {
  return createWith(&CQOLYPTPPDSetDataLog::setPPDChoice, choice, keyword);
}

Status CQOLYPTPPDSetDataLog::setPPDChoice(const std::string& choice, const std::string& keyword) {
  // For keyword K and choice A this gives "SetDataValue : *K A", without the angle marks that
  // CQOLYPTPPDSetValueLog puts around the same pair.
  return setText(*this, [&] { return "SetDataValue : *" + keyword + " " + choice; });
}

std::shared_ptr<CQOLYPTPPDSetValueLog> CQOLYPTPPDSetValueLog::create() {
  return yuldCreateShared<CQOLYPTPPDSetValueLog>();
}

std::shared_ptr<CQOLYPTPPDSetValueLog> CQOLYPTPPDSetValueLog::createWithPPDChoice(
    const std::string& choice, const std::string& keyword) {
  return createWith(&CQOLYPTPPDSetValueLog::setPPDChoice, choice, keyword);
}

Status CQOLYPTPPDSetValueLog::setPPDChoice(const std::string& choice, const std::string& keyword) {
  return setText(*this, [&] { return "<< WorkSetValue : *" + keyword + " " + choice + " >>"; });
}

Status CQOLYPTPPDSetValueLog::setLogForSetDataValues() {
  // Names no pairs, as it stands for a set of several values. No factory wraps it: create() comes
  // first, then this call.
  return setText(*this, [] { return std::string("<< WorkSetValues >>"); });
}
