#include "ppd/MachinePluginOption.h"

#include <cctype>
#include <charconv>
#include <unordered_map>

#include "ppd/AttributeDataType.h"
#include "ppd/MachinePluginChoice.h"
#include "ppd/PPDAttribute.h"

namespace {

// The number at the start of the text (leading white space skipped), 0 without one. Read
// without the locale, so that "10.5" is ten and a half everywhere.
double leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  const std::size_t digits = i < text.size() && text[i] == '-' ? i + 1 : i;
  if (digits >= text.size() ||
      !(std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.')) {
    return 0.0;
  }
  double value = 0.0;
  const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The first attribute of the name, in source order, that matches.
template <class Predicate>
std::shared_ptr<CQOLYPTPPDAttribute> firstAttributeWhere(const CQOLYPTAttributeDataType& source,
                                                         const std::string& name,
                                                         Predicate&& matches) {
  if (auto attributes = source.attributesForKeyword(name)) {
    for (const auto& attribute : *attributes) {
      if (matches(*attribute)) return attribute;
    }
  }
  return nullptr;
}

}  // namespace

CQOLYPTMachinePluginOption::~CQOLYPTMachinePluginOption() = default;

std::shared_ptr<CQOLYPTMachinePluginOption> CQOLYPTMachinePluginOption::createWithOptionNameAttribute(
    const std::shared_ptr<CQOLYPTPPDAttribute>& optionNameAttribute,
    const CQOLYPTAttributeDataType& machinePluginType) {
  try {
    if (!optionNameAttribute) return nullptr;
    auto option = std::make_shared<CQOLYPTMachinePluginOption>(ConstructionKey{});
    if (option->initializeClass() != kNoErr) return nullptr;
    const auto& specifier = optionNameAttribute->specifierString();
    if (!specifier || specifier->empty()) return nullptr;
    // "*Keyword" gives the keyword.
    option->mKeywordP = specifier->substr(1);
    option->mHumanReadableTitleP = optionNameAttribute->humanReadableText().value_or(std::string());
    if (option->setupOrder(machinePluginType) != kNoErr ||
        option->updateHumanReadableText(machinePluginType) != kNoErr ||
        option->setupDefaultChoice(machinePluginType) != kNoErr ||
        option->setupMachinePluginChoices(machinePluginType) != kNoErr) {
      return nullptr;
    }
    return option;
  } catch (...) {
    return nullptr;
  }
}

Status CQOLYPTMachinePluginOption::initializeClass() {
  const Status status = CQOLYPTPPDOption::initializeClass();
  if (status != kNoErr) return status;
  mOrder = 0.0;
  return kNoErr;
}

Status CQOLYPTMachinePluginOption::setupOrder(const CQOLYPTAttributeDataType& machinePluginType) {
  try {
    const std::string optionKeyword = keyword();
    const auto order = firstAttributeWhere(
        machinePluginType, "OrderDependency", [&](const CQOLYPTPPDAttribute& attribute) {
          return endsWith(attribute.valueString().value_or(std::string()), optionKeyword);
        });
    if (order) mOrder = leadingNumber(*order->valueString());
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginOption::updateHumanReadableText(
    const CQOLYPTAttributeDataType& machinePluginType) {
  try {
    const auto& language = machinePluginType.language();
    if (!language) return kNoErr;
    const std::string optionKeyword = keyword();
    const auto translation = firstAttributeWhere(
        machinePluginType, *language + ".Translation", [&](const CQOLYPTPPDAttribute& attribute) {
          return attribute.specifierString() == optionKeyword;
        });
    if (translation) {
      mHumanReadableTitleP = translation->humanReadableText().value_or(std::string());
    }
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginOption::setupDefaultChoice(
    const CQOLYPTAttributeDataType& machinePluginType) {
  try {
    const auto attribute = machinePluginType.attributeForKeyword("Default" + keyword());
    if (!attribute) return kParamErr;
    mDefaultChoiceP = attribute->valueString();
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginOption::setupMachinePluginChoices(
    const CQOLYPTAttributeDataType& machinePluginType) {
  try {
    const auto& language = machinePluginType.language();
    const std::string name = language ? *language + "." + keyword() : keyword();
    Choices choices;
    std::unordered_map<std::string, std::shared_ptr<CQOLYPTPPDChoice>> names;
    if (auto attributes = machinePluginType.attributesForKeyword(name)) {
      for (const auto& attribute : *attributes) {
        auto choice = CQOLYPTMachinePluginChoice::createWithAttribute(attribute);
        if (!choice) return kParamErr;
        names[choice->choice()] = choice;
        choices.push_back(std::move(choice));
      }
    }
    mPPDChoicesP = std::move(choices);
    mPPDChoiceInfoP = std::move(names);
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

std::string CQOLYPTMachinePluginOption::humanReadableTitle() {
  return mHumanReadableTitleP.value_or(std::string());
}

double CQOLYPTMachinePluginOption::order() const { return mOrder; }

std::size_t CQOLYPTMachinePluginOption::choicesCount() const { return mPPDChoicesP.size(); }
