#include "interface/Initialize.h"

#include <cstddef>

#include "interface/DataManagerSystem.h"

// Every start block carries the printer ID at the same place.
static_assert(offsetof(YDMPDEInitializeBlock, printerID) ==
              offsetof(YDMOpenerInitializeBlock, printerID));
static_assert(offsetof(YDMPDEInitializeBlock, printerID) ==
              offsetof(YDMConverterInitializeBlock, printerID));
static_assert(offsetof(YDMPDEInitializeBlock, printerID) ==
              offsetof(YDMConverterInitialize2Block, printerID));

Status CQOLYPTInitialize::onOperation() {
  if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
    return status;
  }
  std::optional<std::string> printerID;
  if (Status status = stringFromField(block<YDMPDEInitializeBlock>()->printerID, printerID);
      status != kNoErr) {
    return status;
  }
  return system()->setPrinterID(std::move(printerID));
}
