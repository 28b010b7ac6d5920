// The printer media converter: the table from the paper path rows of the "CommandSpec"
// file, and the driver media of a paper path through the PPD's printer media.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "MediaDataManager.h"
#include "paper/PrinterMediaConverter.h"

namespace yuld::testing {
namespace {

using Opt = std::optional<std::string>;
using Table = std::map<std::string, std::string>;

// Hands the converter back even when setup reports an error, because the table built up to that
// point is checked too. The expected status is a parameter for the same reason.
std::unique_ptr<CQOLYPTPrinterMediaConverter> converterOf(const CQOLYPTDataManager& manager,
                                                          Status expected) {
  std::unique_ptr<CQOLYPTPrinterMediaConverter> converter = CQOLYPTPrinterMediaConverter::create();
  EXPECT_TRUE(converter);
  if (converter) EXPECT_EQ(converter->setupPrinterMediaConverter(&manager), expected);
  return converter;
}

// A missing source or feed leaves its side of the key empty but keeps the underscore, so a source
// alone ("3_") cannot be mistaken for a feed alone ("_2").
TEST(PrinterMediaConverter, TableKeys) {
  EXPECT_EQ(CQOLYPTPrinterMediaConverter::getPrinterMediaTableKeyWithPaperPath("3", "2"), "3_2");
  EXPECT_EQ(CQOLYPTPrinterMediaConverter::getPrinterMediaTableKeyWithPaperPath("3", {}), "3_");
  EXPECT_EQ(CQOLYPTPrinterMediaConverter::getPrinterMediaTableKeyWithPaperPath({}, "2"), "_2");
  EXPECT_EQ(CQOLYPTPrinterMediaConverter::getPrinterMediaTableKeyWithPaperPath({}, {}), "_");
}

// An argument of -1 leaves that field out of the row. A row lacking only its second parameter is
// skipped and the next ones are still read, so 8_1 comes from the later row. The row with an empty
// ConvertParam ends the reading: source 10 never gets in, and setup returns kParamErr while the
// earlier entries stay.
TEST(PrinterMediaConverter, RowsBuildTheTableUntilARowWithoutParameters) {
  MediaDataManager manager;
  const Value rows = arr({
      paperPathRow(3, 2, 3, 0),
      paperPathRow(3, 2, 3, 1),  // the same paper path again: this one counts
      paperPathRow(5, -1, 5, 0),
      paperPathRow(-1, 2, 6, 0),
      dict({{"ConvertParam", dict({{"SetParam", dict({{"Command_PPm1Value", num(7)},
                                                      {"Command_PPm2Value", num(0)}})}})}}),
      paperPathRow(8, 1, 8, -1),  // without its second parameter: left out
      paperPathRow(8, 1, 8, 1),
      dict({{"MatchingParam", dict({{"PaperSourceID", num(10)}})}, {"ConvertParam", dict({})}}),
      paperPathRow(10, 1, 10, 0),
  });
  ASSERT_EQ(manager.build(MediaDataManager::mediaFiles(),
                          dict({{"PaperPath", dict({{"ConvertTable", rows}})}})),
            kNoErr);
  auto converter = converterOf(manager, kParamErr);
  EXPECT_EQ(converter->printerMediaTable(), (Table{{"3_2", "YULDPrinterMedia_3_1"},
                                                   {"5_", "YULDPrinterMedia_5_0"},
                                                   {"_2", "YULDPrinterMedia_6_0"},
                                                   {"_", "YULDPrinterMedia_7_0"},
                                                   {"8_1", "YULDPrinterMedia_8_1"}}));
}

TEST(PrinterMediaConverter, NoPaperPathTableLeavesTheTableEmpty) {
  MediaDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  // In turn: no data at all, no PaperPath entry, a ConvertTable that is not an array, and a row
  // that is not a dictionary.
  for (const Value& spec : {Value(), dict({{"Other", dict({})}}),
                            dict({{"PaperPath", dict({{"ConvertTable", str("rows")}})}}),
                            dict({{"PaperPath", dict({{"ConvertTable", arr({str("row")})}})}})}) {
    manager.setCommandTables(spec, sampleMediaNumbers());
    auto converter = converterOf(manager, kParamErr);
    EXPECT_TRUE(converter->printerMediaTable().empty());
    EXPECT_EQ(converter->getPrinterMediaWithPaperPath("8", "1"), std::nullopt);
  }
  EXPECT_EQ(CQOLYPTPrinterMediaConverter::create()->setupPrinterMediaConverter(nullptr), kParamErr);
}

// A lookup takes two steps: source and feed give the printer media through the table, and the
// media numbers of the command data turn that into the driver media. Either step can end without a
// result.
TEST(PrinterMediaConverter, MediaOfAPaperPath) {
  MediaDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  auto converter = converterOf(manager, kNoErr);
  struct Case {
    Opt source, feed, media;
  };
  // A missing source is looked up as "_3", which has no row here.
  const Case cases[] = {
      {"3", "3", "7"},
      {"7", "3", "4"},
      {"8", "1", "7"},
      // The automatic roll reads as roll 1 ("2"), whose printer media the command data does
      // not know; then paths without a row.
      {"8", "11", std::nullopt},
      {"3", "1", std::nullopt},
      {std::nullopt, "3", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(converter->getPrinterMediaWithPaperPath(c.source, c.feed), c.media)
        << c.source.value_or("none") << "_" << c.feed.value_or("none");
  }

  // The automatic roll is looked up as roll 1 ("2").
  manager.setCommandTables(
      dict({{"PaperPath", dict({{"ConvertTable", arr({paperPathRow(8, 2, 8, 1)})}})}}),
      sampleMediaNumbers());
  // The table is built during setup, so changed command tables need a new converter. Feed 11 is
  // looked up as "8_2", whose row leads to YULDPrinterMedia_8_1 and so to media 7.
  converter = converterOf(manager, kNoErr);
  EXPECT_EQ(converter->getPrinterMediaWithPaperPath("8", "11"), "7");
  EXPECT_EQ(converter->getPrinterMediaWithPaperPath("8", "11"),
            converter->getPrinterMediaWithPaperPath("8", "2"));

  // Without the command data's media numbers nothing converts.
  manager.setCommandTables(samplePaperPaths(), Value());
  // Setup still succeeds, since the table needs the paper path rows alone. The missing numbers
  // show in the lookup, where 8 and 1 gave "7" before.
  converter = converterOf(manager, kNoErr);
  EXPECT_EQ(converter->getPrinterMediaWithPaperPath("8", "1"), std::nullopt);
}

}  // namespace
}  // namespace yuld::testing
