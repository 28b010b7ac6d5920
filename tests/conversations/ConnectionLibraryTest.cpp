// The maker's connection library in a client's process: the client loads our library with
// RTLD_LOCAL, so the connection library, loaded as our library loads it, finds the object
// API only in the library it links against, and that is the very library the client holds.
#include "Client.h"
#include "os/Bundle.h"
#include "platform/ZLKSupportLibrary.h"

namespace {

template <class Function>
Function lookUp(void* library, const char* name) {
  return reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

TEST(ConnectionLibrary, TakesTheObjectAPIFromTheLibraryTheClientLoaded) {
  LoadedLibrary client;
  ASSERT_TRUE(client.ready()) << dlerror();
  auto bundle = yuld::Bundle::withPath(std::string(YULD_BINARY_DIR) +
                                       "/tests/fixtures/zlksupport/full/ZLKSupport.framework");
  ASSERT_TRUE(bundle);
  yuld::Bundle::Load load = bundle->load();
  ASSERT_TRUE(load) << dlerror();
  EXPECT_EQ(bundle->functionPointer("YDMStringCreate"),
            reinterpret_cast<void*>(client.stringCreate));

  auto createAddress = reinterpret_cast<ZLKSupportCreateZLKAddressFromQNameFunction>(
      bundle->functionPointer("ZLKSupportCreateZLKAddressFromQName"));
  auto extension =
      reinterpret_cast<ZLKSupportExtensionFunction>(bundle->functionPointer("ZLKSupportExtension"));
  auto getType = lookUp<decltype(&YDMGetType)>(client.library, "YDMGetType");
  auto getUTF8 = lookUp<decltype(&YDMStringGetUTF8)>(client.library, "YDMStringGetUTF8");
  ASSERT_TRUE(createAddress && extension && getType && getUTF8);

  // What the connection library makes, the client's library reads and releases.
  YDMObjectRef address = createAddress("Queue");
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(getType(address), YDMTypeData);
  ZLKSupportPortNameBlock block{address, nullptr};
  ASSERT_EQ(extension(kZLKSupportSelectorPortName, &block), 0);
  ASSERT_NE(block.portName, nullptr);
  EXPECT_STREQ(getUTF8(block.portName), "PORT:ADDR:Queue");
  client.release(block.portName);
  client.release(address);
}
