/*
 * Checks that CQOLYPTMemoryAllocate holds one block at a time: allocating again replaces the
 * block, and freeing returns the wrapper to its empty state.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/MemoryAllocate.h"

TEST(MemoryAllocate, StartsEmptyAndReplacesItsBlock) {
  auto block = CQOLYPTMemoryAllocate::create();
  ASSERT_TRUE(block);
  EXPECT_EQ(block->buffer(), nullptr);
  EXPECT_EQ(block->size(), 0u);

  ASSERT_EQ(block->allocateMemory(8), kNoErr);
  ASSERT_NE(block->buffer(), nullptr);
  EXPECT_EQ(block->size(), 8u);
  std::memset(block->buffer(), 0xAB, 8);  // the whole block is writable (ASan checks)

  ASSERT_EQ(block->allocateMemory(64), kNoErr);
  EXPECT_EQ(block->size(), 64u);
  std::memset(block->buffer(), 0xCD, 64);

  EXPECT_EQ(block->freeMemory(), kNoErr);
  EXPECT_EQ(block->buffer(), nullptr);
  EXPECT_EQ(block->size(), 0u);
  EXPECT_EQ(block->freeMemory(), kNoErr);  // freeing an empty wrapper changes nothing
}

TEST(MemoryAllocate, SizedConstructionAndZeroBytes) {
  auto sized = CQOLYPTMemoryAllocate::create(16);
  ASSERT_TRUE(sized);
  EXPECT_EQ(sized->size(), 16u);
  EXPECT_NE(sized->buffer(), nullptr);

  // A block of zero bytes still counts as allocated: its size is 0 like an empty wrapper's, but
  // its buffer is not null.
  auto empty = CQOLYPTMemoryAllocate::create(0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size(), 0u);
  EXPECT_NE(empty->buffer(), nullptr);
}
