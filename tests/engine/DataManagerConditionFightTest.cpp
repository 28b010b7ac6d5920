// Condition values that a constraint of their own option excludes: the condition value has
// the last word over the repair, so the answer of a request depends only on the values it
// starts from and on the request, never on the requests before it.

#include <YULDDataManager/YULDDataManager.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "LoopDataManager.h"
#include "RangeAgreement.h"
#include "driverdata/DataFiles.h"
#include "engine/DataManagerUpdateSupport.h"
#include "os/TemporaryFolder.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

using loop_test::LoopDataManager;
using yuld::testing::rangesApartFromARebuild;

namespace {

const std::string kFightPPD = loop_test::kFixtures + "loop-condition-fight.ppd";

// Options A0.. decide, options X0.. are constrained by them and take condition values from
// them, option U takes part in nothing. Constraints run from the A options to the X options
// only, so no two repairs undo each other: every fight is one of a condition value and the
// repair of its own option.
struct RandomFight {
  std::string text;
  std::vector<std::pair<std::string, std::vector<std::string>>> options;

  explicit RandomFight(unsigned seed) {
    std::mt19937 random(seed);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::ostringstream ppd;
    ppd << "*PPD-Adobe: \"4.3\"\n*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
        << "*PCFileName: \"FIGHT.PPD\"\n*Manufacturer: \"YULD\"\n*ModelName: \"YULD Fight\"\n"
        << "*NickName: \"YULD Fight\"\n";
    auto option = [&](const std::string& name, int choices, int order) {
      const std::string keyword = "YULD_" + name;
      std::vector<std::string> names;
      ppd << "*OpenUI *" << keyword << "/" << name << ": PickOne\n*OrderDependency: " << order
          << " AnySetup *" << keyword << "\n*Default" << keyword << ": " << name << "_"
          << below(choices) << "\n";
      for (int i = 0; i < choices; ++i) {
        names.push_back(name + "_" + std::to_string(i));
        ppd << "*" << keyword << " " << names.back() << ": \"\"\n";
      }
      ppd << "*CloseUI: *" << keyword << "\n";
      options.emplace_back(keyword, names);
    };
    const int deciders = 1 + below(3);
    const int decided = 1 + below(3);
    for (int a = 0; a < deciders; ++a) option("A" + std::to_string(a), 2 + below(2), 10 + a);
    for (int x = 0; x < decided; ++x) option("X" + std::to_string(x), 3, 20 + x);
    option("U", 3, 30);
    auto pick = [&](int from, int count) -> const auto& { return options[from + below(count)]; };
    auto pair = [&](const auto& chosen) {
      return "*" + chosen.first + " " + chosen.second[below(static_cast<int>(chosen.second.size()))];
    };
    for (int i = 1 + below(5); i > 0; --i) {
      ppd << "*UIConstraints: " << pair(pick(0, deciders)) << " "
          << pair(pick(deciders, decided)) << "\n";
    }
    for (int x = 0; x < decided; ++x) {
      if (below(4) == 0) continue;  // an option without condition values
      const auto& target = options[deciders + x];
      ppd << "*YULDConditionValue " << target.first << "," << below(3) << ": \"";
      for (int line = 1 + below(3); line > 0; --line) {
        ppd << pair(pick(0, deciders));
        if (below(2) == 0) ppd << pair(pick(0, deciders));
        ppd << "|" << target.second[below(3)] << "\n";
      }
      ppd << "\"\n";
    }
    text = ppd.str();
  }

  // A request: one value, or a few at once.
  yuld::Setting request(std::mt19937& random) const {
    yuld::Setting values;
    for (int i = static_cast<int>(random() % 3); i >= 0; --i) {
      const auto& [keyword, choices] = options[random() % options.size()];
      values[keyword] = choices[random() % choices.size()];
    }
    return values;
  }
};

// The values of the options, as a bulk set gives them back.
yuld::Setting optionValues(const LoopDataManager& manager) {
  yuld::Setting values;
  for (const auto& option : manager.ppdOptionManager()->sortedPPDOptions()) {
    values[option->keyword()] = manager.value(option->keyword());
  }
  return values;
}

Status apply(LoopDataManager& manager, const yuld::Setting& request, bool single) {
  if (single && request.size() == 1) {
    return manager.setDataValue(request.begin()->second, request.begin()->first);
  }
  return manager.setDataValues(request);
}

// Every value its range excludes is a condition value whose condition holds now, or the
// value of an option that has no enabled choice to take instead.
std::string excludedValuesWithoutCondition(LoopDataManager& manager) {
  std::string apart;
  for (const auto& [keyword, choice] : optionValues(manager)) {
    const std::vector<std::string> enabled = manager.enabled(keyword);
    if (enabled.empty() || std::find(enabled.begin(), enabled.end(), choice) != enabled.end()) {
      continue;
    }
    if (yuld::engine::conditionStepRule(manager, keyword).rfind("condition-value", 0) != 0) {
      apart += " " + keyword + "=" + choice;
    }
  }
  return apart;
}

}  // namespace

TEST(DataManagerConditionFight, TheConditionValueStandsWhateverTheLoopStartsFrom) {
  for (std::int32_t pdeVersion : {0, 2}) {
    SCOPED_TRACE(pdeVersion);
    LoopDataManager manager;
    ASSERT_EQ(manager.build(kFightPPD, std::nullopt, 1, pdeVersion), kNoErr);
    ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
    ASSERT_EQ(manager.setDataValue("qa1", "YULD_QA"), kNoErr);
    const yuld::Setting fought = optionValues(manager);
    EXPECT_EQ(fought.at("YULD_QX"), "qx1");
    EXPECT_EQ(manager.enabled("YULD_QX"), (std::vector<std::string>{"qx0", "qx2"}));
    // Started on the condition value or on the repaired one, the loop ends alike.
    for (const char* start : {"qx1", "qx0", "qx2"}) {
      SCOPED_TRACE(start);
      manager.store("YULD_QX", start);
      EXPECT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
      EXPECT_EQ(optionValues(manager), fought);
      EXPECT_EQ(rangesApartFromARebuild(manager, true), "");
    }
  }
}

// Random fights, random requests: the same request from the same values answers the same
// status and values, after a long history and after a replay of the values alone; no request
// answers -9810, as no two repairs undo each other.
TEST(DataManagerConditionFight, TheSameRequestFromTheSameValuesAnswersAlikeWhateverCameBefore) {
  yuld::testing::TemporaryFolder folder;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const RandomFight fight(seed);
    const std::string path = folder / ("fight" + std::to_string(seed) + ".ppd");
    yuld::testing::writeText(path, fight.text);
    const std::int32_t client = seed % 2 == 0 ? 1 : 3;
    const std::int32_t pdeVersion = seed % 3 == 0 ? 2 : 0;
    LoopDataManager history;
    ASSERT_EQ(history.build(path, std::nullopt, client, pdeVersion), kNoErr);
    ASSERT_EQ(history.initializeDataValuesAndDataRanges(), kNoErr) << fight.text;
    std::mt19937 random(seed);
    for (int step = 0; step < 12; ++step) {
      SCOPED_TRACE(step);
      const yuld::Setting request = fight.request(random);
      const bool single = random() % 2 == 0;
      // The values alone, from the defaults.
      LoopDataManager replay;
      ASSERT_EQ(replay.build(path, std::nullopt, client, pdeVersion), kNoErr);
      ASSERT_EQ(replay.initializeDataValuesAndDataRanges(), kNoErr);
      ASSERT_EQ(replay.setDataValues(optionValues(history)), kNoErr);
      ASSERT_EQ(optionValues(replay), optionValues(history)) << fight.text;

      EXPECT_EQ(apply(history, request, single), kNoErr) << fight.text;
      EXPECT_EQ(apply(replay, request, single), kNoErr) << fight.text;
      EXPECT_EQ(optionValues(replay), optionValues(history)) << fight.text;
      EXPECT_EQ(rangesApartFromARebuild(history, true), "") << fight.text;
      EXPECT_EQ(excludedValuesWithoutCondition(history), "") << fight.text;
      if (testing::Test::HasFailure()) return;
    }
  }
}
