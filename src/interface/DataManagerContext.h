// The steps of one exported call: a client's context is a system object reached through
// the block's systemHandle. The library keeps the handles it handed out and the system of
// each; a handle it does not know (one whose conversation ended, or a field left holding
// anything else) reaches nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "os/Status.h"

class CQOLYPTDataManagerSystem;

using CQOLYPTSystemFactory = std::shared_ptr<CQOLYPTDataManagerSystem> (*)();

// The lock under which calls run one at a time, and under which the live handles are kept.
// Recursive, so that a call made from inside a call on the same thread goes on.
std::recursive_mutex& callMutex();

// Whether the block declares at least the header; nothing else of a block that does not is
// read or written.
bool coversHeader(const void* data);

// The system class of a start message (the whole word); -50 for any other word.
Status GetDataManagerClass(std::uint32_t message, CQOLYPTSystemFactory& factory);
// Creates the context of a start message on a block without a live one; a block whose
// handle is live keeps its context, whatever its kind.
Status CreateDataManagerContext(std::uint32_t message, void* data);
// Hands the whole word to the block's context; 0 without a handle, -50 for a handle that is
// not live.
Status SendMessageToDataManagerCore(std::uint32_t message, void* data, void* param);
// Releases the handle's reference and clears the handle; -50 for a handle that is not live.
Status DisposeDataManagerContext(void* data);

// Puts system into the block under a new handle, which owns one reference to it.
Status storeDataManagerContext(void* data, std::shared_ptr<CQOLYPTDataManagerSystem> system);
// The system behind a block's handle, or null when the handle is not live.
std::shared_ptr<CQOLYPTDataManagerSystem> systemOfBlock(const void* data);
