#include <gtest/gtest.h>

#include "DataFiles.h"
#include "driverdata/DataFolder.h"
#include "os/Bundle.h"

namespace yuld::testing {
namespace {

// Within a scope each data folder is opened once and stays open until the scope ends; with
// no scope a folder that nobody holds is opened afresh.
TEST(DataFolderScope, HoldsTheFoldersOfItsThreadUntilItEnds) {
  TemporaryFolder root;
  const std::string folder = root / "Data.bundle";
  writePlist(folder + "/Contents/Resources/Table.plist", dict({{"A", num(1)}}));
  std::weak_ptr<Bundle> outer, inner;
  {
    const DataFolderScope scope;
    outer = DataFolderScope::bundleAt(folder);
    EXPECT_EQ(dataFolderResourcePath(folder, "Table", "plist"),
              outer.lock()->resourcesPath() + "/Table.plist");
    {
      const DataFolderScope nested;
      inner = DataFolderScope::bundleAt(folder);
      EXPECT_TRUE(inner.lock());
    }
    EXPECT_FALSE(outer.expired());
    EXPECT_EQ(DataFolderScope::bundleAt(folder), outer.lock());
  }
  EXPECT_TRUE(outer.expired());
  EXPECT_TRUE(inner.expired());
  const std::weak_ptr<Bundle> unscoped = DataFolderScope::bundleAt(folder);
  EXPECT_TRUE(unscoped.expired());
  EXPECT_FALSE(DataFolderScope::bundleAt(root / "missing"));
}

}  // namespace
}  // namespace yuld::testing
