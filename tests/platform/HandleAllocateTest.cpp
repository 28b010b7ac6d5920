#include <gtest/gtest.h>

#include "os/MemoryHandle.h"
#include "platform/HandleAllocate.h"

namespace {

bool isLive(yuld::Handle handle) {
  yuld::GetHandleSize(handle);
  return yuld::MemError() == yuld::kMemNoErr;
}

}  // namespace

TEST(HandleAllocate, EmptyWrapper) {
  auto wrapper = CQOLYPTHandleAllocate::create();
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(wrapper->handle(), nullptr);
  EXPECT_EQ(wrapper->pointer(), nullptr);
  EXPECT_EQ(wrapper->size(), 0u);
  EXPECT_FALSE(wrapper->isLocked());
  EXPECT_EQ(wrapper->setIsLocked(true), kParamErr);
  EXPECT_EQ(wrapper->freeHandle(), kNoErr);
}

TEST(HandleAllocate, LocksOnceAndUnlocksBeforeDisposing) {
  auto wrapper = CQOLYPTHandleAllocate::createWithHandleSize(32);
  ASSERT_TRUE(wrapper);
  yuld::Handle handle = wrapper->handle();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(wrapper->size(), 32u);
  EXPECT_EQ(wrapper->pointer(), reinterpret_cast<std::uint8_t*>(*handle));
  EXPECT_FALSE(wrapper->isLocked());

  EXPECT_EQ(wrapper->setIsLocked(true), kNoErr);
  EXPECT_EQ(wrapper->setIsLocked(true), kNoErr);
  EXPECT_TRUE(wrapper->isLocked());
  EXPECT_EQ(yuld::HGetState(handle) & yuld::kHandleLockedState, yuld::kHandleLockedState);

  wrapper.reset();  // destroying a locked handle's wrapper disposes of it
  EXPECT_FALSE(isLive(handle));
}

TEST(HandleAllocate, AdoptsHandles) {
  yuld::Handle first = yuld::NewHandle(4);
  yuld::Handle second = yuld::NewHandle(8);
  auto wrapper = CQOLYPTHandleAllocate::createWithHandle(first);
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(wrapper->handle(), first);

  // The handle already held is kept, not disposed of and then held.
  EXPECT_EQ(wrapper->setHandle(first), kNoErr);
  EXPECT_EQ(wrapper->handle(), first);
  EXPECT_TRUE(isLive(first));

  EXPECT_EQ(wrapper->setHandle(second), kNoErr);
  EXPECT_FALSE(isLive(first));
  EXPECT_EQ(wrapper->size(), 8u);

  EXPECT_EQ(wrapper->setHandle(nullptr), kNoErr);
  EXPECT_FALSE(isLive(second));
  EXPECT_EQ(wrapper->handle(), nullptr);
  EXPECT_EQ(wrapper->size(), 0u);
}

TEST(HandleAllocate, AllocateReplacesTheHandleHeld) {
  // The new handle may reuse the old one's address, so only its state tells them apart;
  // the leak checker sees that the old one is freed.
  auto wrapper = CQOLYPTHandleAllocate::createWithHandleSize(4);
  ASSERT_TRUE(wrapper);
  ASSERT_EQ(wrapper->setIsLocked(true), kNoErr);
  ASSERT_EQ(wrapper->allocateHandle(16), kNoErr);
  EXPECT_TRUE(isLive(wrapper->handle()));
  EXPECT_EQ(wrapper->size(), 16u);
  EXPECT_FALSE(wrapper->isLocked());
}
