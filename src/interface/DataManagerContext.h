// The steps of one exported call: a client's context is a system object reached through
// the block's systemHandle, which owns one reference to it.
#pragma once

#include <cstdint>
#include <memory>

#include "os/Status.h"

class CQOLYPTDataManagerSystem;

// What systemHandle points to.
struct CQOLYPTSystemHandle {
  std::shared_ptr<CQOLYPTDataManagerSystem> system;
};

using CQOLYPTSystemFactory = std::shared_ptr<CQOLYPTDataManagerSystem> (*)();

// The system class of a start message (the whole word); -50 for any other word.
Status GetDataManagerClass(std::uint32_t message, CQOLYPTSystemFactory& factory);
// Creates the context of a start message on a block without one; a block that has one
// keeps it, whatever its kind.
Status CreateDataManagerContext(std::uint32_t message, void* data);
// Hands the whole word to the block's context; 0 without a context.
Status SendMessageToDataManagerCore(std::uint32_t message, void* data, void* param);
// Releases the handle's reference and clears the handle.
Status DisposeDataManagerContext(void* data);

// The system behind a block's handle, or null.
std::shared_ptr<CQOLYPTDataManagerSystem> systemOfBlock(const void* data);
