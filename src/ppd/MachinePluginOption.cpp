/*
 * Builds one option from an "OpenUI" attribute by searching the same source for the attributes
 * that belong to its keyword. The factory stores the keyword and a first title, then runs four
 * steps for order, translated title, default and choices, and one failing step discards the whole
 * option. Order and translation are optional and leave the earlier value when nothing matches,
 * while a missing default is an error.
 */
#include "ppd/MachinePluginOption.h"

#include <unordered_map>

#include "os/Trace.h"
#include "ppd/AttributeDataType.h"
#include "ppd/FamilyTextReader.h"
#include "ppd/MachinePluginChoice.h"
#include "ppd/PPDAttribute.h"

namespace {

// The first attribute of the name, in source order, that matches.
template <class Predicate>
std::shared_ptr<CQOLYPTPPDAttribute> firstAttributeWhere(const CQOLYPTAttributeDataType& source,
                                                         const std::string& name,
                                                         Predicate&& matches) {
  // A name the source lacks gives null, the same answer as a name whose attributes all fail the
  // test.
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
    // An empty specifier is refused here because substr(1) below throws on an empty string. With
    // "*MediaType" the keyword becomes "MediaType".
    if (!specifier || specifier->empty()) return nullptr;
    // "*Keyword" gives the keyword.
    option->mKeywordP = specifier->substr(1);
    option->mHumanReadableTitleP = optionNameAttribute->humanReadableText().value_or(std::string());
    // The keyword and title are already set: the steps search by keyword, and the translation step
    // may replace the title. Evaluation stops at the first failure.
    if (option->setupOrder(machinePluginType) != kNoErr ||
        option->updateHumanReadableText(machinePluginType) != kNoErr ||
        option->setupDefaultChoice(machinePluginType) != kNoErr ||
        option->setupMachinePluginChoices(machinePluginType) != kNoErr) {
      return nullptr;
    }
    return option;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginOption::createWithOptionNameAttribute");
    return nullptr;
  }
}

Status CQOLYPTMachinePluginOption::initializeClass() {
  const Status status = CQOLYPTPPDOption::initializeClass();
  if (status != kNoErr) return status;
  // An option that no "OrderDependency" names keeps this 0.
  mOrder = 0.0;
  return kNoErr;
}

Status CQOLYPTMachinePluginOption::setupOrder(const CQOLYPTAttributeDataType& machinePluginType) {
  try {
    const std::string optionKeyword = keyword();
    const auto order = firstAttributeWhere(
        machinePluginType, "OrderDependency", [&](const CQOLYPTPPDAttribute& attribute) {
          // The test looks at the end of the value because the keyword comes last: "10 AnySetup
          // *MediaType" matches "MediaType" and gives 10. A missing value is compared as an empty
          // string, which cannot end with a non-empty keyword.
          return attribute.valueString().value_or(std::string()).ends_with(optionKeyword);
        });
    if (order) mOrder = CQOLYPTFamilyTextReader::doubleValue(*order->valueString());
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginOption::setupOrder");
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginOption::updateHumanReadableText(
    const CQOLYPTAttributeDataType& machinePluginType) {
  try {
    const auto& language = machinePluginType.language();
    // Without a language the title from the "OpenUI" attribute stays.
    if (!language) return kNoErr;
    const std::string optionKeyword = keyword();
    const auto translation = firstAttributeWhere(
        machinePluginType, *language + ".Translation", [&](const CQOLYPTPPDAttribute& attribute) {
          // Comparing the optional directly makes an attribute without a specifier unequal to the
          // keyword. For language "fr" the records searched are those named "fr.Translation".
          return attribute.specifierString() == optionKeyword;
        });
    if (translation) {
      mHumanReadableTitleP = translation->humanReadableText().value_or(std::string());
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginOption::updateHumanReadableText");
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginOption::setupDefaultChoice(
    const CQOLYPTAttributeDataType& machinePluginType) {
  try {
    const auto attribute = machinePluginType.attributeForKeyword("Default" + keyword());
    if (!attribute) {
      YULD_TRACE_NOTE("it has no *Default%s", keyword().c_str());
      return kParamErr;
    }
    // A default attribute without a value is still accepted; only a missing attribute fails the
    // step.
    mDefaultChoiceP = attribute->valueString();
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginOption::setupDefaultChoice");
    return kParamErr;
  }
}

Status CQOLYPTMachinePluginOption::setupMachinePluginChoices(
    const CQOLYPTAttributeDataType& machinePluginType) {
  try {
    const auto& language = machinePluginType.language();
    // Exactly one name is searched: "fr.MediaType" for language "fr" and keyword "MediaType", or
    // "MediaType" without a language.
    const std::string name = language ? *language + "." + keyword() : keyword();
    Choices choices;
    std::unordered_map<std::string, std::shared_ptr<CQOLYPTPPDChoice>> names;
    if (auto attributes = machinePluginType.attributesForKeyword(name)) {
      for (const auto& attribute : *attributes) {
        auto choice = CQOLYPTMachinePluginChoice::createWithAttribute(attribute);
        if (!choice) {
          YULD_TRACE_NOTE("a choice of it cannot be made");
          return kParamErr;
        }
        // When two attributes share a specifier, the list keeps both choices but the map keeps the
        // later one. The map entry is made before the move, which empties the local pointer.
        names[choice->choice()] = choice;
        choices.push_back(std::move(choice));
      }
    }
    // Both containers are replaced only after every choice was made, so a failure in the loop
    // leaves the former ones in place. No matching attribute gives an option with no choices,
    // which is not an error.
    mPPDChoicesP = std::move(choices);
    mPPDChoiceInfoP = std::move(names);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginOption::setupMachinePluginChoices");
    return kParamErr;
  }
}

std::string CQOLYPTMachinePluginOption::humanReadableTitle() {
  return mHumanReadableTitleP.value_or(std::string());
}

double CQOLYPTMachinePluginOption::order() const { return mOrder; }

std::size_t CQOLYPTMachinePluginOption::choicesCount() const { return mPPDChoicesP.size(); }
