/*
 * Checks how the list of data keywords grows from stored defaults and from keywords added later.
 * managerWithDefaults gives a manager with an empty list and its defaults stored apart, and reset
 * clears the list and then copies the defaults in, so a test sees no defaults until it has called
 * reset or setDefaultDataKeywords. The tests compare the whole list in order, which catches a
 * duplicate as well as a misplaced keyword.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DataKeywordManager.h"

namespace {

using Keywords = CQOLYPTDataKeywordManager::Keywords;

std::shared_ptr<CQOLYPTDataKeywordManager> managerWithDefaults(std::optional<Keywords> defaults) {
  auto manager = CQOLYPTDataKeywordManager::create();
  EXPECT_TRUE(manager);
  EXPECT_EQ(manager->setupDataKeywordsEmpty(), 0);
  EXPECT_EQ(manager->setupDefaultDataKeywords(std::move(defaults)), 0);
  return manager;
}

// What the data manager does at the start of every set operation.
void reset(CQOLYPTDataKeywordManager& manager) {
  // Clearing has to come first: adding the defaults keeps what the list holds, so a "C" added
  // earlier would otherwise survive the reset.
  EXPECT_EQ(manager.removeAllDataKeyword(), 0);
  EXPECT_EQ(manager.setDefaultDataKeywords(), 0);
}

TEST(DataKeywordManager, AResetGivesTheDefaultsOnceEachInTheirOrder) {
  auto manager = managerWithDefaults(Keywords{"A", "B", "A"});
  EXPECT_EQ(manager->dataKeywords(), Keywords{});
  reset(*manager);
  EXPECT_EQ(manager->dataKeywords(), (Keywords{"A", "B"}));
  // The stored defaults keep their second "A"; duplicates are dropped only on the way into the
  // list.
  EXPECT_EQ(manager->defaultDataKeywords(), (Keywords{"A", "B", "A"}));

  // Keywords that presets add stay once, at the end, until the next reset.
  ASSERT_EQ(manager->setDataKeyword(std::string("C")), 0);
  ASSERT_EQ(manager->setDataKeyword(std::string("C")), 0);
  // "B" is already there from the defaults, so adding it succeeds and it keeps its place ahead of
  // "C".
  ASSERT_EQ(manager->setDataKeyword(std::string("B")), 0);
  EXPECT_EQ(manager->dataKeywords(), (Keywords{"A", "B", "C"}));
  EXPECT_TRUE(manager->isAvailableDataKeyword("C"));
  reset(*manager);
  EXPECT_EQ(manager->dataKeywords(), (Keywords{"A", "B"}));
  EXPECT_FALSE(manager->isAvailableDataKeyword("C"));
  // The lookup is case-sensitive: the list holds "A" at this point.
  EXPECT_FALSE(manager->isAvailableDataKeyword("a"));
}

TEST(DataKeywordManager, AddingTheDefaultsKeepsWhatTheListHolds) {
  auto manager = managerWithDefaults(Keywords{"A", "B"});
  ASSERT_EQ(manager->setDataKeywords(Keywords{"C", "B"}), 0);
  ASSERT_EQ(manager->setDefaultDataKeywords(), 0);
  // "B" is already listed, so only "A" is appended, behind the two earlier keywords.
  EXPECT_EQ(manager->dataKeywords(), (Keywords{"C", "B", "A"}));
}

TEST(DataKeywordManager, WithoutDefaultsAResetEmptiesTheList) {
  auto manager = managerWithDefaults(std::nullopt);
  EXPECT_FALSE(manager->defaultDataKeywords());
  ASSERT_EQ(manager->setDataKeyword(std::string("A")), 0);
  reset(*manager);
  EXPECT_EQ(manager->dataKeywords(), Keywords{});
  for (const char* keyword : {"A", "", "YULD_APri"}) {
    EXPECT_FALSE(manager->isAvailableDataKeyword(keyword)) << keyword;
  }
}

TEST(DataKeywordManager, NoKeywordFailsAndLeavesTheListAsItWas) {
  auto manager = managerWithDefaults(Keywords{"A"});
  EXPECT_EQ(manager->setDataKeyword(std::nullopt), kParamErr);
  // A missing list counts as nothing to add, while a single missing keyword is a parameter error.
  EXPECT_EQ(manager->setDataKeywords(std::nullopt), 0);
  EXPECT_EQ(manager->dataKeywords(), Keywords{});
  // A keyword naming no option is kept like any other.
  ASSERT_EQ(manager->setDataKeyword(std::string("NoSuchOption")), 0);
  EXPECT_TRUE(manager->isAvailableDataKeyword("NoSuchOption"));

  // Before its list is made the manager holds nothing and refuses to add.
  auto fresh = CQOLYPTDataKeywordManager::create();
  ASSERT_TRUE(fresh);
  // No list at all, unlike the empty list that setupDataKeywordsEmpty leaves.
  EXPECT_FALSE(fresh->dataKeywords());
  EXPECT_EQ(fresh->setDataKeyword(std::string("A")), kParamErr);
  EXPECT_FALSE(fresh->isAvailableDataKeyword("A"));
  EXPECT_EQ(fresh->removeAllDataKeyword(), 0);
}

}  // namespace
