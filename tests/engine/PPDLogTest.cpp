/*
 * Checks two families of logs: change logs, which put a step such as setting or linking a value
 * into one line of text, and constraint logs, which state a condition and the choice it rules out.
 * Change logs nest: each can hold sub-logs, and a manager keeps a stack whose top receives the
 * sub-logs added through it. Constraint logs are kept by their manager as a flat list in order of
 * arrival. The expected texts are compared character for character, spaces included. The tests
 * share no state, as each builds its own logs and managers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/PPDChangedLog.h"
#include "engine/PPDChangedLogManager.h"
#include "engine/PPDChangedLogs.h"
#include "engine/PPDConstraintLog.h"
#include "engine/PPDConstraintLogManager.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDLinkValueAttribute.h"
#include "ppd/PPDMultiUIConstraintAttribute.h"
#include "ppd/PPDUIConstraint.h"

namespace {

// A null log is recorded as a failure but not dereferenced, so the remaining cases of the calling
// loop still run.
std::optional<std::string> textOf(const std::shared_ptr<CQOLYPTPPDChangedLog>& log) {
  EXPECT_TRUE(log);
  return log ? log->readableLogText() : std::nullopt;
}

TEST(PPDChangedLogs, EachKindWritesItsStep) {
  auto analyzer = CQOLYPTAttributeAnalyzeManager::create();
  // The value holds two pairs joined by "||"; the link log prints that text unchanged instead of
  // splitting and sorting it as the constrained link values are.
  auto link = CQOLYPTPPDAttribute::create<CQOLYPTPPDLinkValueAttribute>(
      "YULDLinkValue", "", "", "*MediaType Photo||*Resolution 600dpi", analyzer.get());
  ASSERT_TRUE(link);
  // This kind gets its text from a setter that returns a status, so it is prepared and checked
  // before the table is built.
  auto setValues = CQOLYPTPPDSetValueLog::create();
  ASSERT_EQ(setValues->setLogForSetDataValues(), 0);
  struct Case {
    std::shared_ptr<CQOLYPTPPDChangedLog> log;
    const char* text;
  } cases[] = {
      {CQOLYPTPPDConditionValueLog::createWithPPDKeyword("PageRegion"),
       "<< WorkConditionValue : *PageRegion >>"},
      // Pairs in ascending keyword order, each followed by a space.
      {CQOLYPTPPDConstainedLinkValueLog::createWithConstrainedLinkValues(
           {{"Resolution", "600dpi"}, {"MediaType", "Photo"}}),
       "<< WorkConstrainedLinkValues : *MediaType Photo *Resolution 600dpi >>"},
      {CQOLYPTPPDConstainedLinkValueLog::createWithConstrainedLinkValues({}),
       "<< WorkConstrainedLinkValues : >>"},
      {CQOLYPTPPDConstrainedLog::createWithPPDOldChoice("Photo", "Plain", "MediaType"),
       "<< WorkConstrainedValue : *MediaType Photo -> Plain >>"},
      {CQOLYPTPPDLinkValueLog::createWithPPDLinkValueAttribute(link.get()),
       "<< WorkLinkValue : *MediaType Photo||*Resolution 600dpi >>"},
      {CQOLYPTPPDSetDataLog::createWithPPDChoice("A4", "PageSize"), "SetDataValue : *PageSize A4"},
      {CQOLYPTPPDSetValueLog::createWithPPDChoice("A4", "PageSize"),
       "<< WorkSetValue : *PageSize A4 >>"},
      {setValues, "<< WorkSetValues >>"},
  };
  // Each pair brings its own trailing space, so the text with no pairs goes straight from ": " to
  // ">>".
  for (const Case& c : cases) EXPECT_EQ(textOf(c.log), c.text);
  EXPECT_EQ(CQOLYPTPPDLinkValueLog::createWithPPDLinkValueAttribute(nullptr), nullptr);

  // A setter replaces the text.
  auto log = CQOLYPTPPDSetValueLog::createWithPPDChoice("A4", "PageSize");
  // The choice comes first and the keyword second in the arguments, while the text has them the
  // other way round.
  ASSERT_EQ(log->setPPDChoice("Letter", "PageRegion"), 0);
  EXPECT_EQ(log->readableLogText(), "<< WorkSetValue : *PageRegion Letter >>");
  // A plain base log has no text at all, which is an absent optional and not an empty string.
  EXPECT_FALSE(CQOLYPTPPDChangedLog::create()->readableLogText());
}

TEST(PPDChangedLogs, SubLogsAreCountedAndReachedByIndex) {
  auto log = CQOLYPTPPDChangedLog::create();
  ASSERT_TRUE(log);
  EXPECT_FALSE(log->hasSubItems());
  EXPECT_EQ(log->subItemAtIndex(0), nullptr);
  auto first = CQOLYPTPPDSetDataLog::createWithPPDChoice("A4", "PageSize");
  auto second = CQOLYPTPPDConditionValueLog::createWithPPDKeyword("PageRegion");
  ASSERT_EQ(log->addSubItem(first), 0);
  ASSERT_EQ(log->addSubItem(second), 0);
  // The refused null leaves no entry behind: the count below is still 2.
  EXPECT_EQ(log->addSubItem(nullptr), kParamErr);
  EXPECT_TRUE(log->hasSubItems());
  EXPECT_EQ(log->subItemCount(), 2u);
  EXPECT_EQ(log->subItemAtIndex(1), second);
  EXPECT_EQ(log->subItemAtIndex(2), nullptr);  // the count itself
  EXPECT_EQ(log->subItemArray().front(), first);
  ASSERT_EQ(log->removeAllSubItems(), 0);
  EXPECT_EQ(log->subItemCount(), 0u);
}

TEST(PPDChangedLogManager, AStackOverTheRootLog) {
  auto manager = CQOLYPTPPDChangedLogManager::create();
  ASSERT_TRUE(manager);
  // A new manager already has a root log on its stack, so sub-logs can be added before any push.
  auto root = manager->ppdChangedLogItem();
  ASSERT_TRUE(root);
  auto step = CQOLYPTPPDSetValueLog::createWithPPDChoice("A4", "PageSize");
  ASSERT_EQ(manager->setCurrentChangedLog(step), 0);
  // A refused null does not disturb the stack; the step pushed before stays current.
  EXPECT_EQ(manager->setCurrentChangedLog(nullptr), kParamErr);
  EXPECT_EQ(manager->ppdChangedLogItem(), step);
  EXPECT_FALSE(root->hasSubItems());  // pushing does not make it a sub-log

  auto linked = CQOLYPTPPDConditionValueLog::createWithPPDKeyword("PageRegion");
  // The sub-log goes to the top of the stack, here the step, and not to the root beneath it.
  ASSERT_EQ(manager->addSubItemToCurrentChangedLog(linked), 0);
  EXPECT_EQ(step->subItemAtIndex(0), linked);
  ASSERT_EQ(manager->removeAllSubItemsFromCurrentChangedLog(), 0);
  EXPECT_FALSE(step->hasSubItems());

  ASSERT_EQ(manager->restoreCurrentChangedLog(), 0);
  EXPECT_EQ(manager->ppdChangedLogItem(), root);
  // Popping the root leaves nothing to add to.
  ASSERT_EQ(manager->restoreCurrentChangedLog(), 0);
  EXPECT_EQ(manager->ppdChangedLogItem(), nullptr);
  // With the stack empty, adding and removing sub-logs succeed and do nothing, whereas one more
  // pop is an error.
  EXPECT_EQ(manager->addSubItemToCurrentChangedLog(linked), 0);
  EXPECT_EQ(manager->removeAllSubItemsFromCurrentChangedLog(), 0);
  EXPECT_FALSE(root->hasSubItems());
  EXPECT_EQ(manager->restoreCurrentChangedLog(), kParamErr);
}

TEST(PPDConstraintLog, TheConditionThenTheChoiceItTakesAway) {
  auto analyzer = CQOLYPTAttributeAnalyzeManager::create();
  // The condition stands before the bar, its pairs run together without a separator. The text
  // sorts them by keyword, so MediaType precedes YULD_PSrc; the last pair's trailing space and the
  // one before the arrow make two.
  auto vendor = CQOLYPTPPDAttribute::create<CQOLYPTPPDMultiUIConstraintAttribute>(
      "YULDUIConstraint", "", "", "*YULD_PSrc 2*MediaType Photo|*Resolution 300dpi",
      analyzer.get());
  ASSERT_TRUE(vendor);
  // Nothing stands before the bar, so the text starts with the space of the arrow.
  auto unconditional = CQOLYPTPPDAttribute::create<CQOLYPTPPDMultiUIConstraintAttribute>(
      "YULDUIConstraint", "", "", "|*YULD_PSrc Manual", analyzer.get());
  ASSERT_TRUE(unconditional);
  auto ppd = CQOLYPTPPDFileType::createWithPPDFilePath(
      std::string(YULD_FIXTURES_DIR) + "/ppd/constraints.ppd", std::nullopt);
  ASSERT_TRUE(ppd);
  std::shared_ptr<CQOLYPTPPDUIConstraint> constraint;
  // The expected text below depends on which constraint comes first in the fixture file.
  ASSERT_EQ(ppd->uiConstraintDataAtIndex(0, &constraint), 0);
  const yuld::Setting pairs = {{"B", "2"}, {"A", "1"}};

  struct Case {
    std::shared_ptr<CQOLYPTPPDConstraintLog> log;
    const char* text;
  } cases[] = {
      {CQOLYPTPPDConstraintLog::createWithConstraintValueAttribute(vendor.get()),
       "*MediaType Photo *YULD_PSrc 2  -> *Resolution 300dpi"},
      {CQOLYPTPPDConstraintLog::createWithConstraintValueAttribute(unconditional.get()),
       " -> *YULD_PSrc Manual"},
      {CQOLYPTPPDConstraintLog::createWithUIConstraint(constraint.get()),
       "*MediaType Transparency  -> *Duplex DuplexNoTumble"},
      {CQOLYPTPPDConstraintLog::createWithSystemDataConditionConstraint("YULD_PSrc", "9"),
       "SystemDataCondition -> *YULD_PSrc 9"},
      {CQOLYPTPPDConstraintLog::createWithConditionDictionary(&pairs, "C", ""),
       "*A 1 *B 2  -> *C "},
  };
  for (const Case& c : cases) {
    // A null log must end the test here, because the next line dereferences it.
    ASSERT_TRUE(c.log) << c.text;
    EXPECT_EQ(c.log->readableLogText(), c.text);
  }
  EXPECT_EQ(CQOLYPTPPDConstraintLog::createWithConstraintValueAttribute(nullptr), nullptr);
  EXPECT_EQ(CQOLYPTPPDConstraintLog::createWithUIConstraint(nullptr), nullptr);
}

TEST(PPDConstraintLogManager, KeepsLogsInTheOrderAdded) {
  auto manager = CQOLYPTPPDConstraintLogManager::create();
  ASSERT_TRUE(manager);
  EXPECT_TRUE(manager->constraintLogArray().empty());
  auto first = CQOLYPTPPDConstraintLog::createWithSystemDataConditionConstraint("A", "1");
  auto second = CQOLYPTPPDConstraintLog::createWithSystemDataConditionConstraint("B", "2");
  ASSERT_EQ(manager->addConstraintLogItem(first), 0);
  ASSERT_EQ(manager->addConstraintLogItem(second), 0);
  EXPECT_EQ(manager->addConstraintLogItem(nullptr), kParamErr);
  // Compares shared pointers, so the list must hold the very same logs, not merely logs with equal
  // text.
  EXPECT_EQ(manager->constraintLogArray(), (CQOLYPTPPDConstraintLogManager::Logs{first, second}));
  ASSERT_EQ(manager->removeAllConstraintLogItems(), 0);
  EXPECT_TRUE(manager->constraintLogArray().empty());
}

}  // namespace
