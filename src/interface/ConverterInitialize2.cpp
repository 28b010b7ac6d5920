/*
 * Adds an ink set to the parent's start step; unlike a NULL language code, a NULL ink set is still
 * passed on.
 */
#include "interface/ConverterInitialize2.h"

#include "interface/DataManagerSystem.h"

Status CQOLYPTConverterInitialize2::onOperation() {
  if (Status status = CQOLYPTConverterInitialize::onOperation(); status != kNoErr) {
    return status;
  }
  std::optional<std::string> inkSet;  // NULL: no ink set
  if (Status status = stringFromField(block<YDMConverterInitialize2Block>()->inkSet, inkSet);
      status != kNoErr) {
    return status;
  }
  return system()->setInkSet(std::move(inkSet));
}
