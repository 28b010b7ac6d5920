// Relocatable memory handles: a handle points to a master pointer, which points to a
// resizable block owned by the handle. A locked handle's block does not move. Every
// call records its outcome, which memError() answers, as the platform's memory
// manager does.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yuld {

using Handle = char**;
using OSErr = std::int16_t;

inline constexpr OSErr kMemNoErr = 0;
inline constexpr OSErr kMemFullErr = -108;    // no room for the block
inline constexpr OSErr kNilHandleErr = -109;  // null or unknown handle
inline constexpr OSErr kMemLockedErr = -117;  // a locked block cannot move

// State bit of hGetState: the handle is locked.
inline constexpr std::uint8_t kHandleLockedState = 0x80;

// A new unlocked handle of size bytes (contents unset), or null (memError kMemFullErr).
Handle NewHandle(std::size_t size);
// Frees the handle and its block; null and unknown handles only set memError.
void DisposeHandle(Handle handle);
void HLock(Handle handle);
void HUnlock(Handle handle);
// The handle's state bits; 0 and kNilHandleErr for an unknown handle.
std::uint8_t HGetState(Handle handle);
std::size_t GetHandleSize(Handle handle);
// Resizes the block, keeping its leading bytes; a locked block may not move.
void SetHandleSize(Handle handle, std::size_t size);
// Outcome of the calling thread's last handle call.
OSErr MemError();

}  // namespace yuld
