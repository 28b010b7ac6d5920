/*
 * Checks resizing, locking and disposal of memory handles, reading MemError() right after the call
 * it belongs to because the next call sets it anew.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "os/MemoryHandle.h"

using namespace yuld;

TEST(MemoryHandle, ResizeKeepsContentsAndRespectsTheLock) {
  Handle handle = NewHandle(4);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(MemError(), kMemNoErr);
  std::memcpy(*handle, "abcd", 4);

  HLock(handle);
  EXPECT_EQ(HGetState(handle), kHandleLockedState);
  SetHandleSize(handle, 64);  // a locked block cannot move to grow
  EXPECT_EQ(MemError(), kMemLockedErr);
  EXPECT_EQ(GetHandleSize(handle), 4u);
  SetHandleSize(handle, 2);  // shrinking stays in place
  EXPECT_EQ(MemError(), kMemNoErr);
  EXPECT_EQ(GetHandleSize(handle), 2u);

  HUnlock(handle);
  EXPECT_EQ(HGetState(handle), 0);
  SetHandleSize(handle, 64);
  EXPECT_EQ(MemError(), kMemNoErr);
  EXPECT_EQ(GetHandleSize(handle), 64u);
  // Shrinking to two bytes dropped "cd", so only "ab" can have survived the growth.
  EXPECT_EQ(std::memcmp(*handle, "ab", 2), 0);
  std::memset(*handle, 0, 64);
  DisposeHandle(handle);
  EXPECT_EQ(MemError(), kMemNoErr);
}

TEST(MemoryHandle, NullAndStaleHandlesAreRefused) {
  Handle handle = NewHandle(1);
  DisposeHandle(handle);
  // The getters answer a bad handle with 0, which HGetState() also gives for a good unlocked one.
  // Only MemError() tells the two apart, so it is asked after every call.
  for (Handle bad : {Handle{nullptr}, handle}) {
    DisposeHandle(bad);
    EXPECT_EQ(MemError(), kNilHandleErr);
    EXPECT_EQ(HGetState(bad), 0);
    EXPECT_EQ(MemError(), kNilHandleErr);
    HLock(bad);
    EXPECT_EQ(MemError(), kNilHandleErr);
    EXPECT_EQ(GetHandleSize(bad), 0u);
    EXPECT_EQ(MemError(), kNilHandleErr);
  }
}
