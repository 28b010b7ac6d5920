// The printer description with every vendor attribute family, opened once with its
// family managers, and in-memory sources for the edge cases.
#pragma once

#include <memory>
#include <string>

#include "AttributeDataTypeStub.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDFileType.h"

inline const CQOLYPTPPDFileType& familiesPPD() {
  static const std::shared_ptr<CQOLYPTPPDFileType> ppd = [] {
    auto source = CQOLYPTPPDFileType::createWithPPDFilePath(
        std::string(YULD_FIXTURES_DIR) + "/ppd/families.ppd", std::nullopt,
        CQOLYPTAttributeAnalyzeManager::create());
    if (source) source->CQOLYPTAttributeDataType::setupAttributeManagers();
    return source;
  }();
  if (!ppd) throw std::runtime_error("families.ppd does not open");
  return *ppd;
}

inline std::shared_ptr<CQOLYPTAttributeAnalyzeManager> familiesAnalyzer() {
  static const auto analyzer = CQOLYPTAttributeAnalyzeManager::create();
  return analyzer;
}

// A source of attributes of one name, each given as specifier and value.
inline std::shared_ptr<AttributeDataTypeStub> familySource(
    const std::string& name, std::initializer_list<std::pair<std::string, std::string>> texts) {
  auto source = AttributeDataTypeStub::create(familiesAnalyzer());
  for (const auto& [specifier, value] : texts) source->add(name, specifier, value);
  return source;
}
