/*
 * Runs the parent's start step, stores a given language code and then the Converter client kind,
 * stopping at the first failure.
 */
#include "interface/ConverterInitialize.h"

#include <cstddef>

#include "interface/DataManagerSystem.h"

// CQOLYPTConverterInitialize2 runs this code on its own block, so both structs must hold
// languageCode at one offset.
static_assert(offsetof(YDMConverterInitializeBlock, languageCode) ==
              offsetof(YDMConverterInitialize2Block, languageCode));

Status CQOLYPTConverterInitialize::onOperation() {
  if (Status status = CQOLYPTInitialize::onOperation(); status != kNoErr) return status;
  YDMObjectRef languageCodeField = block<YDMConverterInitializeBlock>()->languageCode;
  if (languageCodeField != nullptr) {  // NULL keeps the code given before
    std::optional<std::string> languageCode;
    if (Status status = stringFromField(languageCodeField, languageCode); status != kNoErr) {
      return status;
    }
    system()->setSpecifyLanguageCode(std::move(languageCode));
  }
  return system()->setClientInfo(kClientInfoConverter);
}
