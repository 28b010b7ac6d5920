// Every PPD written by others and every PPD fixture sets up the whole PPD source (opening,
// option model, page sizes, UI constraints, ICC profiles and every family manager) through
// each opening, with the same result, and leaves the process environment as it found it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "os/File.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/CorpusFiles.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"
#include "ppd/PPDICCProfileAttributeManager.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPageSizeManager.h"
#include "ppd/PPDUIConstraintManager.h"

namespace {

std::optional<std::string> variable(const char* name) {
  if (const char* value = std::getenv(name)) return std::string(value);
  return std::nullopt;
}

// Which managers a set-up built, and how much each record kind holds.
std::vector<std::size_t> shapeOf(const CQOLYPTPPDFileType& source) {
  const auto built = [](const auto& manager) -> std::size_t { return manager ? 1 : 0; };
  return {source.groupCount(),
          source.pageSizeCount(),
          source.uiConstraintCount(),
          built(source.ppdOptionManager()),
          built(source.ppdPageSizeManager()),
          built(source.ppdUIConstraintManager()),
          built(source.ppdICCProfileAttributeManager()),
          built(source.ppdPresetAttributeManager()),
          built(source.ppdHelpTagAttributeManager()),
          built(source.ppdMultiUIConstraintAttributeManager()),
          built(source.ppdLinkValueAttributeManager()),
          built(source.ppdConstrainedValueAttributeManager()),
          built(source.ppdUICurrentValueFixAttributeManager()),
          built(source.ppdLocalizedStringAttributeManager()),
          built(source.ppdConditionValueAttributeManager()),
          built(source.ppdDynamicLocalizeAttributeManager()),
          built(source.ppdAvailableWidthAttributeManager()),
          built(source.ppdLFPCutPaperAvailableWidthAttributeManager()),
          built(source.ppdHierarchizedMenuInfoAttributeManager()),
          built(source.ppdExtendItemInfoAttributeManager()),
          built(source.ppdLinkValueWithPreviousConditionAttributeManager()),
          source.attributeCountForKeyword("cupsICCProfile"),
          source.attributeCountForKeyword("OpenUI")};
}

TEST(PPDFileTypeSetUpCorpus, EveryOpeningSetsUpTheSameWholeSource) {
  const auto files = yuld::testing::corpusTestPPDs();
  ASSERT_GE(files.size(), 17u);
  const std::optional<std::string> lang = variable("LANG");
  const std::optional<std::string> lcAll = variable("LC_ALL");
  const std::optional<std::string> software = variable("SOFTWARE");
  PPDSourceSystemInfo system;
  system.attributeAnalyzeManager = CQOLYPTAttributeAnalyzeManager::create();
  system.clientInfo = 3;  // no companion: the record's own attributes answer
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    std::string text;
    ASSERT_EQ(yuld::readFile(path, text), kNoErr);
    // libcups keeps the translations of the language it sees; each opening here reads as
    // the plain opening does.
    OwnedPPD record = openWithLibcups(path);
    if (!record) {
      // What libcups refuses, every opening refuses.
      EXPECT_EQ(CQOLYPTPPDFileType::createWithPPDFilePath(path, system), nullptr);
      EXPECT_EQ(CQOLYPTPPDFileType::create()->setPPDData(text, system), kParamErr);
      continue;
    }
    const struct {
      const char* name;
      std::function<Status(CQOLYPTPPDFileType&)> open;
    } openings[] = {
        {"path", [&](auto& s) { return s.setPPDFilePath(path, system); }},
        {"bytes", [&](auto& s) { return s.setPPDData(text, system); }},
        {"record", [&](auto& s) { return s.setPPDFileType(record.get(), system); }},
        {"path in a language", [&](auto& s) { return s.setPPDFilePath(path, "en", system); }},
    };
    std::optional<std::vector<std::size_t>> first;
    for (const auto& opening : openings) {
      SCOPED_TRACE(opening.name);
      auto source = CQOLYPTPPDFileType::create();
      ASSERT_EQ(opening.open(*source), kNoErr);
      const auto shape = shapeOf(*source);
      EXPECT_EQ(shape[3], 1u);  // the option model is always there
      EXPECT_EQ(shape[0], static_cast<std::size_t>(record->num_groups));
      EXPECT_EQ(shape[2], static_cast<std::size_t>(record->num_consts));
      if (!path.starts_with(yuld::testing::vendorPPDFixtures())) {
        // Without vendor attributes every family is there, empty.
        for (std::size_t i = 3; i <= 20; ++i) EXPECT_EQ(shape[i], 1u) << "manager " << i;
      }
      if (!first) {
        first = shape;
      } else {
        EXPECT_EQ(shape, *first);
      }
    }
    EXPECT_EQ(variable("LANG"), lang);
    EXPECT_EQ(variable("LC_ALL"), lcAll);
    EXPECT_EQ(variable("SOFTWARE"), software);
  }
}

}  // namespace
