/*
 * Exercises a bundle wrapper against a small bundle that the fixture builds on disk before each
 * test. Wrappers reach that bundle by path, by identifier or by being handed the bundle object,
 * and they share its loaded state. The tests follow symbol lookup before and after loading, the
 * load each wrapper holds for itself, the answers of a wrapper that has no bundle, and the
 * references a wrapper takes and gives back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "os/File.h"
#include "os/LoadedLibrary.h"
#include "os/PropertyList.h"
#include "os/TemporaryFolder.h"
#include "platform/CFBundle.h"

namespace {

class CFBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder / "Support.bundle";
    yuld::Value info = yuld::Value::dictionary();
    info.asDictionary()->set("CFBundleIdentifier", yuld::Value::string("org.example.cfbundle"));
    info.asDictionary()->set("CFBundleExecutable", yuld::Value::string("Support"));
    ASSERT_EQ(yuld::createFolder(path + "/Contents/MacOS", 0755, true), kNoErr);
    ASSERT_EQ(yuld::writePropertyListFile(path + "/Contents/Info.plist", info), kNoErr);
    std::string library = yuld::testing::mathLibraryPath();
    ASSERT_FALSE(library.empty());
    // The executable is a link to the math library, so loading the bundle gives real symbols such
    // as cos to look up. Its name must match CFBundleExecutable above, and its folder must exist
    // by now.
    ASSERT_EQ(::symlink(library.c_str(), (path + "/Contents/MacOS/Support").c_str()), 0);
  }

  yuld::testing::TemporaryFolder folder;
  std::string path;
};

}  // namespace

TEST_F(CFBundleTest, LoadsAndLooksUpSymbols) {
  auto wrapper = CQOLYPTCFBundle::bundleWithPath(path);
  ASSERT_TRUE(wrapper);
  ASSERT_NE(wrapper->cfBundleRef(), nullptr);
  EXPECT_FALSE(wrapper->isLoaded());
  // The same lookup succeeds further down, so the null here comes from the bundle not being loaded
  // yet.
  EXPECT_EQ(wrapper->functionPointerForName("cos"), nullptr);

  ASSERT_TRUE(wrapper->load());
  // Another wrapper of the same bundle sees the same loaded state.
  auto other = CQOLYPTCFBundle::bundleWithIdentifier("org.example.cfbundle");
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->isLoaded());
  auto cosine = reinterpret_cast<double (*)(double)>(other->functionPointerForName("cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_NE(wrapper->dataPointerForName("signgam"), nullptr);
  EXPECT_EQ(wrapper->functionPointerForName("NoSuchFunctionAnywhere"), nullptr);
  EXPECT_EQ(wrapper->nsBundle().get(), wrapper->cfBundleRef());

  wrapper->unload();
  EXPECT_FALSE(other->isLoaded());
}

TEST_F(CFBundleTest, EachWrapperGivesBackOnlyItsOwnLoad) {
  auto loader = CQOLYPTCFBundle::bundleWithPath(path);
  auto bystander = CQOLYPTCFBundle::bundleWithPath(path);
  auto other = CQOLYPTCFBundle::bundleWithIdentifier("org.example.cfbundle");
  ASSERT_TRUE(loader->load());
  ASSERT_TRUE(loader->load());  // still one load of its own
  ASSERT_TRUE(other->load());
  // Three successful calls count as two loads: one for loader, however often it asks, and one for
  // other.
  EXPECT_EQ(loader->cfBundleRef()->loadCount(), 2);

  bystander->unload();  // never loaded: unloads nothing
  EXPECT_EQ(loader->cfBundleRef()->loadCount(), 2);
  loader->unload();
  loader->unload();  // its one load is gone already
  // The first unload took the count from 2 to 1; had the second one counted too, it would have
  // taken away the load that other still holds.
  EXPECT_TRUE(other->isLoaded());
  EXPECT_NE(other->functionPointerForName("cos"), nullptr);

  // A wrapper's load goes with the wrapper, and with the bundle it lets go of.
  ASSERT_TRUE(loader->load());
  // Loader's new load brings the count back to 2; detaching gives back one and destroying other
  // the last, so bystander sees the bundle unloaded.
  EXPECT_EQ(loader->attachCFBundle(nullptr), kNoErr);
  other.reset();
  EXPECT_FALSE(bystander->isLoaded());
}

TEST_F(CFBundleTest, WithoutABundleEverythingAnswersNo) {
  for (const auto& wrapper :
       {CQOLYPTCFBundle::bundleWithPath(folder / "missing"), CQOLYPTCFBundle::create(),
        CQOLYPTCFBundle::bundleWithIdentifier("org.example.none"),
        CQOLYPTCFBundle::createWithCFBundle(nullptr),
        CQOLYPTCFBundle::mainBundle()}) {  // the test program lies in no bundle
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->cfBundleRef(), nullptr);
    EXPECT_FALSE(wrapper->isLoaded());
    EXPECT_FALSE(wrapper->load());
    wrapper->unload();
    EXPECT_EQ(wrapper->functionPointerForName("cos"), nullptr);
    EXPECT_EQ(wrapper->dataPointerForName("signgam"), nullptr);
    EXPECT_EQ(wrapper->nsBundle(), nullptr);
  }
}

TEST_F(CFBundleTest, HoldsExactlyOneReference) {
  std::shared_ptr<yuld::Bundle> bundle = yuld::Bundle::withPath(path);
  ASSERT_TRUE(bundle);
  // Later counts are compared with this one, so references held elsewhere do not matter.
  const long before = bundle.use_count();
  {
    auto wrapper = CQOLYPTCFBundle::createWithCFBundle(bundle);
    EXPECT_EQ(bundle.use_count(), before + 1);
    auto found = CQOLYPTCFBundle::createWithIdentifier("org.example.cfbundle");
    EXPECT_EQ(bundle.use_count(), before + 2);
    // Attaching another bundle gives the old one back once.
    std::shared_ptr<yuld::Bundle> second = yuld::Bundle::withPath(folder.path());
    ASSERT_TRUE(second);
    EXPECT_EQ(found->attachCFBundle(second), kNoErr);
    // Found has let go of the first bundle, leaving only wrapper's reference above the starting
    // count.
    EXPECT_EQ(bundle.use_count(), before + 1);
    EXPECT_EQ(found->cfBundleRef(), second.get());
  }
  EXPECT_EQ(bundle.use_count(), before);
}
