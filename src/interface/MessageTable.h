// The dispatch table of the system base: one row per message number that a handler
// class answers. To add a message, include its handler's header in MessageTable.cpp and
// add the row {kYDMMessage<Name>, &runMessageRow<CQOLYPT<Name>>}.
#pragma once

#include <cstdint>

#include "os/Status.h"

class CQOLYPTDataManagerSystem;

struct CQOLYPTMessageRow {
  std::uint32_t number;
  Status (*run)(CQOLYPTDataManagerSystem& system, void* data, void* param, bool isReleaseData);
};

// The row of a message number (release bit cleared), or null when it has none.
const CQOLYPTMessageRow* messageRowForNumber(std::uint32_t number);
