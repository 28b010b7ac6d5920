// Conversations on a context of a test's own system class, put into the block's handle as
// a start message would.
#pragma once

#include <memory>

#include "interface/DataManagerContext.h"
#include "interface/DataManagerSystem.h"

// Whether a new System could be made and now sits in the block's handle.
template <class System, class Block>
bool startContextOf(Block& block) {
  return storeDataManagerContext(&block, CQOLYPTDataManagerSystem::create<System>()) == kNoErr;
}
