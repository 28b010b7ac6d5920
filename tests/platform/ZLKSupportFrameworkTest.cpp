/*
 * Drives the support library wrapper against fake libraries from the build tree, checking results,
 * status codes and load counts. The fixture points YULD_ROOT at a temporary folder, install()
 * links one fake at the fixed path below it, and loaded() then creates a wrapper and loads it. A
 * link has to be in place before a load can succeed, and a load has to succeed before the
 * wrapper's calls do. Load counts and the fake's call counter live outside the wrapper, so the
 * tests read them through separate bundle objects.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "interface/PDESystem.h"
#include "os/Bundle.h"
#include "os/TemporaryFolder.h"
#include "platform/CFBundle.h"
#include "platform/ZLKSupportFramework.h"

using yuld::testing::ScopedEnvironment;
using yuld::testing::TemporaryFolder;

namespace {

// The variant names the subfolder of the fake to use, such as "full" or "no-extension"; the
// bundle's own name is the same in both.
std::string builtBundle(const char* variant) {
  return std::string(YULD_BINARY_DIR) + "/tests/fixtures/zlksupport/" + variant +
         "/ZLKSupport.framework";
}

// Wraps the characters as raw bytes without a terminator, the form in which the tests pass
// addresses.
yuld::Value data(const std::string& text) {
  return yuld::Value::data(yuld::Bytes(text.begin(), text.end()));
}

std::string text(const yuld::Value& value) {
  const yuld::Bytes* bytes = value.asData();
  return bytes == nullptr ? "<none>" : std::string(bytes->begin(), bytes->end());
}

}  // namespace

// A root folder whose fixed library path leads to one of the fake libraries.
class ZLKSupportFrameworkTest : public ::testing::Test {
 protected:
  // An empty root path would make install() build its link from the fixed library path alone,
  // outside the temporary folder, so the test stops here first.
  void SetUp() override { ASSERT_FALSE(root_.path().empty()); }

  // Works once per test for the fixed path: create_directory_symlink throws if something already
  // exists there.
  void install(const char* variant) {
    std::filesystem::path path =
        root_.path() + std::string(CQOLYPTZLKSupportFramework::kZLKSupportFrameworkPath);
    // The symlink call does not create missing parents, so they are made first.
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::create_directory_symlink(builtBundle(variant), path);
  }

  // Returns the wrapper even when the load fails. EXPECT is used because ASSERT cannot return from
  // a function with a result.
  std::unique_ptr<CQOLYPTZLKSupportFramework> loaded(const char* variant) {
    install(variant);
    auto library = CQOLYPTZLKSupportFramework::create();
    EXPECT_EQ(library->loadZLKSupportFramework(), kNoErr);
    return library;
  }

  // Reads the counter that the fake library exports, or -1 if the symbol is not found. Tests
  // compare two readings rather than rely on an absolute value.
  static int extensionCalls() {
    auto bundle = CQOLYPTCFBundle::bundleWithPath(builtBundle("full"));
    auto* calls =
        static_cast<std::int32_t*>(bundle->dataPointerForName("ZLKSupportFakeExtensionCalls"));
    return calls == nullptr ? -1 : *calls;
  }

  // Asks for the bundle by its real path, while the wrapper loads it through the link; the
  // expected counts depend on both leading to the same bundle. Gives -1 when there is no bundle.
  static int loadCount(const char* variant) {
    auto bundle = yuld::Bundle::withPath(builtBundle(variant));
    return bundle ? bundle->loadCount() : -1;
  }

  // Declared before rootSetting_, which reads its path during construction. Members are destroyed
  // in reverse, so the setting goes before the folder.
  TemporaryFolder root_;
  ScopedEnvironment rootSetting_{"YULD_ROOT", root_.path().c_str()};
  // The I/O attribute, made as a client would make it.
  yuld::Value attribute_ = yuld::Value::adopting(YDMStringCreate("USB"));
};

// The fake builds its answers from its input, which shows what was passed: "ADDR:Q1" with the
// attribute "USB" gives "PA:ADDR:Q1:USB".
TEST_F(ZLKSupportFrameworkTest, PrinterAddressAndPortNameFromTheConnectionAddress) {
  auto library = loaded("full");
  int calls = extensionCalls();
  yuld::Value printerAddress;
  std::string portName;
  ASSERT_EQ(library->printerAddressFromZLKAddress(data("ADDR:Q1"), attribute_, printerAddress),
            kNoErr);
  ASSERT_EQ(library->portNameFromZLKAddress(data("ADDR:Q1"), portName), kNoErr);
  EXPECT_EQ(text(printerAddress), "PA:ADDR:Q1:USB");
  EXPECT_EQ(portName, "PORT:ADDR:Q1");
  // One extension call for the printer address and one for the port name.
  EXPECT_EQ(extensionCalls(), calls + 2);

  // The queue name variants look up the address first: "Q2" becomes "ADDR:Q2", which then goes the
  // same way as above.
  ASSERT_EQ(library->printerAddressFromQName("Q2", attribute_, printerAddress), kNoErr);
  ASSERT_EQ(library->portNameFromQName("Q2", portName), kNoErr);
  EXPECT_EQ(text(printerAddress), "PA:ADDR:Q2:USB");
  EXPECT_EQ(portName, "PORT:ADDR:Q2");
}

// Both results start as "kept", so a failing call that wrote to its output would show at the end.
TEST_F(ZLKSupportFrameworkTest, LibraryFailuresPassOnAndLeaveResults) {
  auto library = loaded("full");
  yuld::Value printerAddress = data("kept");
  std::string portName = "kept";
  int calls = extensionCalls();
  EXPECT_EQ(library->printerAddressFromZLKAddress(data("FAIL"), attribute_, printerAddress), -4711);
  // The counter moved by one, so -4711 came from the fake library and not from a check in the
  // wrapper.
  EXPECT_EQ(extensionCalls(), calls + 1);
  EXPECT_EQ(library->portNameFromZLKAddress(data("FAIL"), portName), -4711);
  // Here the wrapper answers kParamErr for an address that gives no usable result, unlike the
  // library's own code, which is passed on as it is.
  EXPECT_EQ(library->printerAddressFromZLKAddress(data("EMPTY"), attribute_, printerAddress),
            kParamErr);
  EXPECT_EQ(library->portNameFromZLKAddress(data("EMPTY"), portName), kParamErr);
  // The queue has no address, so the chain stops before a port name can be asked for.
  EXPECT_EQ(library->portNameFromQName("NoAddress", portName), kParamErr);
  EXPECT_EQ(text(printerAddress), "kept");
  EXPECT_EQ(portName, "kept");
}

TEST_F(ZLKSupportFrameworkTest, QueueNameThatCannotBePassed) {
  auto library = loaded("full");
  yuld::Value address = data("kept");
  // The explicit length 3 keeps the embedded NUL; built from the literal alone, the string would
  // end after "Q" and be a valid name.
  EXPECT_EQ(library->zLKAddressFromQName(std::string("Q\0x", 3), address), kParamErr);
  // The byte 0xFF does not occur in valid UTF-8, so the name cannot be turned into a string for
  // the library.
  EXPECT_EQ(library->zLKAddressFromQName("Q\xff", address), kParamErr);
  EXPECT_EQ(library->changePPD(1, "Q\xff", "name", 0), kParamErr);
  EXPECT_EQ(text(address), "kept");
  // The refusals leave the wrapper usable.
  ASSERT_EQ(library->zLKAddressFromQName("Queue", address), kNoErr);
  EXPECT_EQ(text(address), "ADDR:Queue");
}

TEST_F(ZLKSupportFrameworkTest, TheOtherFunctions) {
  auto library = loaded("full");
  yuld::Value info;
  ASSERT_EQ(library->zLKInfoFromQName("Q", 5, "p", info), kNoErr);
  // The queue, the number and the last text come back joined, which proves that all three
  // arguments arrive in order.
  EXPECT_EQ(info.stringOr(), "Q:5:p");
  EXPECT_EQ(library->zLKInfoFromQName("NoInfo", 5, "p", info), kParamErr);
  // The fake returns its last argument as the status, so -9 shows that both the argument and the
  // result pass through.
  EXPECT_EQ(library->changePPD(1, "Q", "name", -9), -9);

  std::int32_t index = 0;
  std::string uri;
  bool isNew = false;
  ASSERT_EQ(library->utPreferenceDataBase(yuld::Value::string("any"), &index, &uri, &isNew),
            kNoErr);
  EXPECT_EQ(index, 7);
  EXPECT_EQ(uri, "usb://Talvo/Printer?serial=1");
  EXPECT_TRUE(isNew);
  // Reset so that the next call has to write both again; otherwise the values left from the first
  // call would satisfy the checks.
  uri.clear();
  isNew = false;
  // A caller may pass null for an output it does not want, and the others are still filled.
  ASSERT_EQ(library->utPreferenceDataBase(yuld::Value::string("any"), nullptr, &uri, &isNew),
            kNoErr);
  EXPECT_FALSE(uri.empty());
  EXPECT_TRUE(isNew);
  // A missing URI is an error when the caller asks for one; with a null URI pointer the same
  // answer succeeds.
  EXPECT_EQ(library->utPreferenceDataBase(yuld::Value::string("no-uri"), &index, &uri, nullptr),
            kParamErr);
  EXPECT_EQ(library->utPreferenceDataBase(yuld::Value::string("no-uri"), &index, nullptr, nullptr),
            kNoErr);
  EXPECT_EQ(library->utPreferenceDataBase(yuld::Value::string("fail"), &index, &uri, &isNew), -3);
}

// The address lookup does not need the extension, so it still works, while the calls that do need
// it give kParamErr.
TEST_F(ZLKSupportFrameworkTest, LibraryWithoutTheExtension) {
  auto library = loaded("no-extension");
  yuld::Value address, printerAddress;
  std::string portName;
  ASSERT_EQ(library->zLKAddressFromQName("Q", address), kNoErr);
  EXPECT_EQ(library->printerAddressFromZLKAddress(address, attribute_, printerAddress), kParamErr);
  EXPECT_EQ(library->portNameFromZLKAddress(address, portName), kParamErr);
  EXPECT_EQ(library->extension(2, nullptr), kParamErr);
}

// With no link in the root, the load, the calls and the unload all give kParamErr. The failure is
// not remembered: once the library is installed, the same wrapper loads it.
TEST_F(ZLKSupportFrameworkTest, MissingLibraryAndALaterRetry) {
  auto library = CQOLYPTZLKSupportFramework::create();
  EXPECT_EQ(library->loadZLKSupportFramework(), kParamErr);
  std::string portName;
  EXPECT_EQ(library->portNameFromZLKAddress(data("ADDR:Q"), portName), kParamErr);
  EXPECT_EQ(library->unloadZLKSupportFramework(), kParamErr);
  install("full");
  ASSERT_EQ(library->loadZLKSupportFramework(), kNoErr);
  EXPECT_EQ(library->portNameFromZLKAddress(data("ADDR:Q"), portName), kNoErr);
}

TEST_F(ZLKSupportFrameworkTest, EachWrapperHoldsItsOwnLoad) {
  auto first = loaded("full");
  auto second = CQOLYPTZLKSupportFramework::create();
  ASSERT_EQ(second->loadZLKSupportFramework(), kNoErr);
  EXPECT_EQ(loadCount("full"), 2);
  ASSERT_EQ(second->loadZLKSupportFramework(), kNoErr);  // loading again keeps one load
  EXPECT_EQ(loadCount("full"), 2);

  // Destroying a wrapper gives back its one load, and the second wrapper's functions stay
  // callable.
  first.reset();
  EXPECT_EQ(loadCount("full"), 1);
  std::string portName;
  EXPECT_EQ(second->portNameFromZLKAddress(data("ADDR:Q"), portName), kNoErr);

  EXPECT_EQ(second->unloadZLKSupportFramework(), kNoErr);
  EXPECT_EQ(loadCount("full"), 0);
  EXPECT_EQ(second->portNameFromZLKAddress(data("ADDR:Q"), portName), kParamErr);
  // Nothing is loaded any more, so a second unload is an error rather than a further decrement.
  EXPECT_EQ(second->unloadZLKSupportFramework(), kParamErr);
}

TEST_F(ZLKSupportFrameworkTest, NoOtherHolderClosesTheLibrarysCode) {
  auto library = loaded("full");
  {
    auto bystander =
        CQOLYPTCFBundle::bundleWithPath(CQOLYPTZLKSupportFramework::zLKSupportFrameworkPath());
    ASSERT_TRUE(bystander);
    // Unloads more often than this holder loaded, both before and after a load of its own. None of
    // these may use up the load that the wrapper holds.
    bystander->unload();
    bystander->unload();
    ASSERT_TRUE(bystander->load());
    bystander->unload();
    bystander->unload();
  }
  ASSERT_EQ(loadCount("full"), 1);  // the library's functions are still there to call
  std::string portName;
  EXPECT_EQ(library->portNameFromZLKAddress(data("ADDR:Q"), portName), kNoErr);

  // Loading again lets go of the old bundle only after the new functions are in place.
  ASSERT_EQ(library->loadZLKSupportFramework(), kNoErr);
  // Still 1: the new load was added and the old one given back.
  EXPECT_EQ(loadCount("full"), 1);
  EXPECT_EQ(library->portNameFromZLKAddress(data("ADDR:Q"), portName), kNoErr);
}

TEST_F(ZLKSupportFrameworkTest, SystemLoadsOnFirstUseAndTriesAgainAfterAFailure) {
  auto system = CQOLYPTDataManagerSystem::create<CQOLYPTPDESystem>();
  ASSERT_TRUE(system);
  // Nothing is installed yet, so the first use fails; the call after install() shows that the null
  // was not cached.
  EXPECT_EQ(system->zLKSupportFramework(), nullptr);
  install("full");
  CQOLYPTZLKSupportFramework* library = system->zLKSupportFramework();
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(system->zLKSupportFramework(), library);
  EXPECT_EQ(loadCount("full"), 1);
  // The pointer in library belongs to the system and must not be used after this call.
  system->setPrinterID("Another");  // drops the wrapper and its load
  EXPECT_EQ(loadCount("full"), 0);
}
