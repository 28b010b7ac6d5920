/*
 * Builds menu trees from attribute lines and checks their shape, titles and limits. A line's
 * specifier "M,0" names a menu by keyword and choice, and its value lists the items as "*keyword
 * choice". An item whose pair has a line of its own becomes a submenu, otherwise it is a leaf. The
 * manager asks the localizer for texts: menu titles go through updateLocalizeString, leaf captions
 * through localizeControlCaptionString. Counting the captions therefore shows how many leaves were
 * tried, which the limit tests use to bound the work done.
 */
#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "ppd/PPDHierarchizedMenuInfoAttributeManager.h"
#include "ppd/PPDLocalizedStringAttributeManager.h"

namespace {

using Manager = CQOLYPTPPDHierarchizedMenuInfoAttributeManager;

// Titles from the source's localized strings; a leaf's caption is "<keyword>/<choice>",
// none for the choice "Untitled", and the choice "Missing" fails as an unknown choice does.
class Localizer : public Manager::LocalizeManager {
 public:
  // Keeps a reference, so the source must outlive the localizer.
  explicit Localizer(const CQOLYPTAttributeDataType& source) : source_(source) {}

  // Returns the text unchanged when the source has no localized strings or none for this key, so a
  // menu title is never missing here.
  std::optional<std::string> updateLocalizeString(const std::string& text) override {
    if (const auto strings = source_.ppdLocalizedStringAttributeManager()) {
      if (const auto found = strings->ppdLocalizedStringAttributeFromLocalizeKey(text)) {
        return found->localizedString();
      }
    }
    return text;
  }
  Status localizeControlCaptionString(const std::string& keyword,
                                      const std::optional<std::string>& choice,
                                      const yuld::Setting* conditionOptions,
                                      std::optional<std::string>* caption) override {
    EXPECT_EQ(conditionOptions, nullptr);
    // Counted before the failure check, so a failing caption counts as well.
    ++captions;
    if (choice == "Missing") return kParamErr;
    // For "Untitled" the caption stays unset although the call succeeds, which is how a leaf
    // without a title arises.
    if (choice != "Untitled") *caption = keyword + "/" + choice.value_or("");
    return kNoErr;
  }
  int captions = 0;

 private:
  const CQOLYPTAttributeDataType& source_;
};

std::string text(const yuld::Value& node, const char* key) {
  return node.asDictionary()->get(key).stringOr("<none>");
}

const yuld::Array& subItems(const yuld::Value& node) {
  // Static, because the function returns a reference that has to stay valid for nodes without
  // sub-items.
  static const yuld::Array none;
  const yuld::Array* items = node.asDictionary()->findArray(Manager::kSubItemsKey);
  return items ? *items : none;
}

std::size_t nodeCount(const yuld::Value& node) {
  std::size_t count = 1;
  for (const auto& child : subItems(node)) count += nodeCount(child);
  return count;
}

// Counts levels of nodes, the given one included: a leaf has depth 1, a menu holding only leaves
// has depth 2.
std::size_t depth(const yuld::Value& node) {
  std::size_t deepest = 0;
  for (const auto& child : subItems(node)) deepest = std::max(deepest, depth(child));
  return deepest + 1;
}

TEST(PPDHierarchizedMenuInfoAttributeManager, TreeOfTheFixture) {
  const auto manager = familiesPPD().ppdHierarchizedMenuInfoAttributeManager();
  ASSERT_TRUE(manager);
  Localizer localizer(familiesPPD());
  const yuld::Value root = manager->hierarchizedMenuInfoForKeyword("YULD_PSrc", "0", &localizer);
  ASSERT_TRUE(root);
  EXPECT_EQ(text(root, "DataID"), "YULD_PSrc");
  EXPECT_EQ(text(root, "DataValue"), "0");
  EXPECT_EQ(text(root, "Title"), "Top menu");
  const auto& items = subItems(root);
  ASSERT_EQ(items.size(), 2u);
  // A key without a localized string titles its menu as it stands.
  EXPECT_EQ(text(items[0], "Title"), "@@MenuPaper");
  ASSERT_EQ(subItems(items[0]).size(), 2u);
  EXPECT_EQ(text(subItems(items[0])[1], "Title"), "YULD_PSrc/Rear");
  EXPECT_EQ(text(items[1], "Title"), "YULD_PSrc/Manual");
  EXPECT_FALSE(items[1].asDictionary()->contains(Manager::kSubItemsKey));
  // Without a localizer no tree is built at all.
  EXPECT_FALSE(manager->hierarchizedMenuInfoForKeyword("YULD_PSrc", "0", nullptr));
}

TEST(PPDHierarchizedMenuInfoAttributeManager, LeavesEmptyMenusAndFailures) {
  auto source = familySource(
      "YULDHierarchizedMenuInfo",
      {{"M,0", "*M Empty*X Untitled*X 1*X 1"}, {"M,Empty", ""}, {"M,Bad", "*X Missing"}});
  auto manager = Manager::create(*source);
  ASSERT_TRUE(manager);
  Localizer localizer(*source);
  const yuld::Value root = manager->hierarchizedMenuInfoForKeyword("M", "0", &localizer);
  ASSERT_TRUE(root);
  const auto& items = subItems(root);
  ASSERT_EQ(items.size(), 4u);
  // "M,Empty" has a line with no items: it still counts as a menu and gets a title, but carries no
  // sub-items key.
  EXPECT_TRUE(items[0].asDictionary()->contains(Manager::kTitleKey));
  EXPECT_FALSE(items[0].asDictionary()->contains(Manager::kSubItemsKey));
  EXPECT_FALSE(items[1].asDictionary()->contains(Manager::kTitleKey));
  // The same pair twice gives two equal nodes, built apart.
  EXPECT_EQ(items[2], items[3]);
  EXPECT_FALSE(items[2].isSameObject(items[3]));
  // A pair without a menu is one leaf.
  const yuld::Value leaf = manager->hierarchizedMenuInfoForKeyword("X", "1", &localizer);
  ASSERT_TRUE(leaf);
  // The three entries are the pair's keyword, its choice and the title; a leaf has no fourth entry
  // for sub-items.
  EXPECT_EQ(leaf.asDictionary()->size(), 3u);
  // A failing leaf fails the whole tree.
  EXPECT_FALSE(manager->hierarchizedMenuInfoForKeyword("M", "Bad", &localizer));
}

TEST(PPDHierarchizedMenuInfoAttributeManager, APairOnItsOwnPathEndsAsALeaf) {
  // Two menus that name each other, and M,0 also names itself. Followed without a check for pairs
  // already on the path, they would never end.
  auto source =
      familySource("YULDHierarchizedMenuInfo", {{"M,0", "*M 1*M 0"}, {"M,1", "*M 0*X 1"}});
  auto manager = Manager::create(*source);
  Localizer localizer(*source);
  const yuld::Value root = manager->hierarchizedMenuInfoForKeyword("M", "0", &localizer);
  ASSERT_TRUE(root);
  const auto& items = subItems(root);
  ASSERT_EQ(items.size(), 2u);
  ASSERT_EQ(subItems(items[0]).size(), 2u);
  // M,0 under M,1 and under M,0 itself stands on the path: a leaf titled by its caption.
  const yuld::Value& repeated = subItems(items[0])[0];
  EXPECT_EQ(text(repeated, "Title"), "M/0");
  EXPECT_FALSE(repeated.asDictionary()->contains(Manager::kSubItemsKey));
  EXPECT_FALSE(items[1].asDictionary()->contains(Manager::kSubItemsKey));
  // The levels are the root M,0, then M,1, then its leaves M,0 and X,1.
  EXPECT_EQ(depth(root), 3u);
}

TEST(PPDHierarchizedMenuInfoAttributeManager, DeepMenusStopAtTheDepthLimit) {
  auto source = familySource("YULDHierarchizedMenuInfo", {});
  // Forms a single chain in which M,0 holds M,1 and so on up to M,99, whose item M,100 has no
  // line.
  for (int level = 0; level < 100; ++level) {
    source->add("YULDHierarchizedMenuInfo", "M," + std::to_string(level),
                "*M " + std::to_string(level + 1));
  }
  auto manager = Manager::create(*source);
  Localizer localizer(*source);
  const yuld::Value root = manager->hierarchizedMenuInfoForKeyword("M", "0", &localizer);
  ASSERT_TRUE(root);
  // The root stands above the limited levels, hence the one extra.
  EXPECT_EQ(depth(root), Manager::kMaximumMenuDepth + 1);
  // Only the node at the bottom of the chain is a leaf, so just one caption is asked for.
  EXPECT_EQ(localizer.captions, 1);
}

TEST(PPDHierarchizedMenuInfoAttributeManager, ATreePastTheNodeLimitIsRefused) {
  // One wide menu: the root and its items fill the limit exactly, or pass it by one.
  for (const std::size_t items : {Manager::kMaximumMenuNodes - 1, Manager::kMaximumMenuNodes}) {
    SCOPED_TRACE(items);
    std::string value;
    for (std::size_t i = 0; i < items; ++i) value += "*X " + std::to_string(i);
    auto source = familySource("YULDHierarchizedMenuInfo", {{"M,0", value}});
    Localizer localizer(*source);
    const yuld::Value root =
        Manager::create(*source)->hierarchizedMenuInfoForKeyword("M", "0", &localizer);
    if (items < Manager::kMaximumMenuNodes) {
      ASSERT_TRUE(root);
      EXPECT_EQ(nodeCount(root), Manager::kMaximumMenuNodes);
    } else {
      EXPECT_FALSE(root);
      EXPECT_EQ(localizer.captions, 0);  // refused before any item was built
    }
  }
}

TEST(PPDHierarchizedMenuInfoAttributeManager, SubmenusNamedOverAndOverEndPromptly) {
  // Every level names the next level's pair twice: the tree doubles at each level.
  const auto doubling = [](int levels) {
    auto source = familySource("YULDHierarchizedMenuInfo", {});
    for (int level = 0; level < levels; ++level) {
      const std::string next = std::to_string(level + 1);
      source->add("YULDHierarchizedMenuInfo", "M," + std::to_string(level),
                  "*M " + next + "*M " + next);
    }
    return source;
  };
  {
    auto source = doubling(10);
    Localizer localizer(*source);
    const yuld::Value root =
        Manager::create(*source)->hierarchizedMenuInfoForKeyword("M", "0", &localizer);
    ASSERT_TRUE(root);
    // Levels of 1, 2, 4 and on to 1024 nodes add up to 2^11 - 1 = 2047. The 1024 on the last level
    // are the leaves, one caption each.
    EXPECT_EQ(nodeCount(root), 2047u);
    EXPECT_EQ(localizer.captions, 1024);
  }
  {
    // Some 2^33 nodes within the depth limit: refused after a bounded amount of work.
    auto source = doubling(64);
    Localizer localizer(*source);
    EXPECT_FALSE(Manager::create(*source)->hierarchizedMenuInfoForKeyword("M", "0", &localizer));
    // Leaves may be captioned before the refusal, but no more of them than the node limit.
    EXPECT_LE(localizer.captions, static_cast<int>(Manager::kMaximumMenuNodes));
  }
}

}  // namespace
