// The messages that hand a client lists of option keywords: the options of a category
// (3100), the options the last set changed (3402) and the options an option's captions or
// values depend on (3700). Lists are built in the engine's keyword form, sorted by option
// order where the message says so, and handed out in the client's form, never as none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "interface/DataManagerMessageHandler.h"

// Message 3402.
class CQOLYPTGetChangedOptions : public CQOLYPTDataManagerMessageHandler {
 public:
  // EventHandlerMethod
  Status onOperation() override;
  Status onReleaseDataOperation() override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetChangedOptionsBlock); }

  // GetChangedOptionsMethod
  // The store keywords whose choice differs from the previous-value store's, unsorted.
  Status changedOptions(std::vector<std::string>& options);
};
