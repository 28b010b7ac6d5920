// The paper fact messages of a print dialog's conversation on the sample driver: the
// physical size of a paper size in device units, and the platform paper name tables.
#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <utility>

#include "BareConversation.h"
#include "OptionConversation.h"

namespace {

using Rect = std::array<double, 4>;  // top, left, bottom, right

// A marker that is compared but never dereferenced or released: it stands in an answer field
// before a message, so a refusal that wrote there would show.
const YDMObjectRef kUntouched = reinterpret_cast<YDMObjectRef>(0x5a5a5a5a);
// Not zero, so that a byte the message cleared is noticed as well as one it filled.
constexpr unsigned char kClientByte = 0xee;

// An array compares with one EXPECT_EQ, which checks all four sides exactly, without a tolerance.
Rect rectOf(YDMRect rect) { return {rect.top, rect.left, rect.bottom, rect.right}; }

// physicalSize and osPaperNames each send one message, check its status and result flag, and
// return the answer in a form the tests can compare. Only the second has a release to send,
// because the physical size is plain numbers in the block.
class PaperFactConversation : public OptionConversation {
 protected:
  using OptionConversation::field;
  using yuld::testing::SampleConversation::field;

  // A file of the sample's machine folder with its first `from` replaced; before the dialog.
  void editMachineFile(const std::string& name, const std::string& from, const std::string& to) {
    const std::string path = root_.path() + "/" + yuld::testing::kSampleMachineResources + name;
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(from);
    // A failed assertion leaves only this helper; the calling test goes on with the file
    // unchanged.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the whole text is written
    // before the helper returns.
    std::ofstream(path) << text;
  }
  // Paper size entries ahead of the sample's.
  void addPaperData(const std::string& entries) {
    // The first "<dict>\n" is put back with the entries behind it, which places them inside that
    // dictionary, before its present content.
    editMachineFile("PaperData.xml", "<dict>\n", "<dict>\n" + entries);
  }
  // The numbers go in as ready XML and are not counted, so a test can also build an entry with
  // three of them to have it refused.
  static std::string physicalSizeEntry(const std::string& id, const std::string& numbers) {
    return "<key>" + id + "</key><dict><key>PhysicalPaperSize</key><array>" + numbers +
           "</array></dict>\n";
  }

  // The block after 3805; every byte the client did not fill is kClientByte.
  YDMGetPhysicalPaperSizeInfoBlock physicalSize(YDMObjectRef paperSizeID, double horizontal,
                                                double vertical, Status expected = kNoErr) {
    auto data = block<YDMGetPhysicalPaperSizeInfoBlock>();
    // The fill runs from the rectangle to the end of the block. It has to come before the message,
    // and it spares the header and the inputs, which lie ahead of the rectangle.
    std::memset(&data.physicalPaperRect, kClientByte,
                sizeof data - offsetof(YDMGetPhysicalPaperSizeInfoBlock, physicalPaperRect));
    data.paperSizeID = paperSizeID;
    data.horizontalResolution = horizontal;
    data.verticalResolution = vertical;
    EXPECT_EQ(send(kYDMMessageGetPhysicalPaperSizeInfo, data), expected);
    // The flag is 0 on success too: there is no object to give back, so no release form follows.
    EXPECT_EQ(data.header.resultFlag, 0);
    return data;
  }
  // Compares byte by byte up to the end of the block. An offset at the rectangle proves that
  // nothing was answered; one just behind it proves that nothing but the rectangle was written.
  static bool untouchedFrom(const YDMGetPhysicalPaperSizeInfoBlock& data, std::size_t offset) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&data);
    for (std::size_t i = offset; i < sizeof data; ++i) {
      if (bytes[i] != kClientByte) return false;
    }
    return true;
  }

  // The table 3806 hands out for the kind; none when the message fails.
  std::optional<yuld::Setting> osPaperNames(std::uint64_t kind, Status expected = kNoErr) {
    auto data = block<YDMGetOSPaperNameInfoBlock>();
    data.osPaperNameTableKind = kind;
    data.osPaperNameTable = kUntouched;
    EXPECT_EQ(send(kYDMMessageGetOSPaperNameInfo, data), expected) << kind;
    // A refusal must leave the marker in place. Returning here also keeps the marker, which is no
    // real object, from reaching the release form.
    if (expected != kNoErr) {
      EXPECT_EQ(data.header.resultFlag, 0);
      EXPECT_EQ(field(data.osPaperNameTable), kUntouched);
      return std::nullopt;
    }
    EXPECT_EQ(data.header.resultFlag, 1);
    // The entries are copied out before the release, since the table must not be read once it has
    // been given back.
    std::optional<yuld::Setting> table = entries(field(data.osPaperNameTable));
    EXPECT_EQ(release(kYDMMessageGetOSPaperNameInfo, data), kNoErr);
    return table;
  }
};

}  // namespace

TEST_F(PaperFactConversation, ThePhysicalSizeInDotsOfTheBlocksResolutions) {
  // The first number is the width and becomes right, the second is the length and becomes bottom:
  // 600 / 600 * 72 = 72 and 900 / 600 * 72 = 108.
  addPaperData(physicalSizeEntry("99", "<integer>600</integer><integer>900</integer>"));
  startDialog("PhysicalSizeSample");
  // The sample's base resolution is 600: the sizes are in 1/600 inch.
  EXPECT_EQ(rectOf(physicalSize(string("99"), 72.0, 72.0).physicalPaperRect),
            (Rect{0.0, 0.0, 108.0, 72.0}));
  // Different resolutions show which one scales which side. The horizontal 600 equals the base, so
  // the width stays 4961, while the vertical 300 halves the length to 3508.
  auto a4 = physicalSize(string("4"), 600.0, 300.0);
  EXPECT_EQ(rectOf(a4.physicalPaperRect), (Rect{0.0, 0.0, 3508.0, 4961.0}));
  // Bytes 36 to 67 only.
  EXPECT_TRUE(untouchedFrom(
      a4, offsetof(YDMGetPhysicalPaperSizeInfoBlock, physicalPaperRect) + sizeof(YDMRect)));
  // NULL: the current "YULD_Size" (the sample's ARCH D).
  ASSERT_EQ(dataManager()->dataValueForKeyword("YULD_Size"), "31");
  // ARCH D is 24 by 36 inches: 24 * 600 = 14400 and 36 * 600 = 21600.
  EXPECT_EQ(rectOf(physicalSize(nullptr, 600.0, 600.0).physicalPaperRect),
            (Rect{0.0, 0.0, 21600.0, 14400.0}));
}

// The parameter pairs the XML that replaces the BaseResolution entry with the rectangle expected
// from it.
class PhysicalSizeDivisorConversation
    : public PaperFactConversation,
      public ::testing::WithParamInterface<std::pair<const char*, Rect>> {};

// The results show the divisor in use. With 360 by 720 at 90 by 180 dpi, a base of 300 gives 360 /
// 300 * 90 = 108 and 720 / 300 * 180 = 432. A base of 600 gives 54 and 216, also when written as
// an integer. A base of 720 and a missing entry both give 90 and 360, which is a divisor of 360.
TEST_P(PhysicalSizeDivisorConversation, TheBaseResolutionChoosesTheUnitsOfTheSizes) {
  addPaperData(physicalSizeEntry("99", "<integer>360</integer><integer>720</integer>"));
  editMachineFile("PrinterInfo.xml", "<key>BaseResolution</key>\n\t\t<real>600.0</real>",
                  GetParam().first);
  startDialog("PhysicalSizeDivisor");
  EXPECT_EQ(rectOf(physicalSize(string("99"), 90.0, 180.0).physicalPaperRect), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PhysicalSizeDivisorConversation,
    ::testing::Values(
        std::pair{"<key>BaseResolution</key><real>720.0</real>", Rect{0.0, 0.0, 360.0, 90.0}},
        std::pair{"", Rect{0.0, 0.0, 360.0, 90.0}},
        std::pair{"<key>BaseResolution</key><real>300.0</real>", Rect{0.0, 0.0, 432.0, 108.0}},
        std::pair{"<key>BaseResolution</key><integer>600</integer>", Rect{0.0, 0.0, 216.0, 54.0}}));

TEST_F(PaperFactConversation, APaperSizeWithoutTwoNumbersOrBadResolutionsIsRefused) {
  // Entry 98 has one number too many and entry 97 has no size at all, so both are found in the
  // table but cannot be used.
  addPaperData(
      physicalSizeEntry("98", "<integer>1</integer><integer>2</integer><integer>3</integer>") +
      "<key>97</key><dict/>\n");
  startDialog("PhysicalSizeRefused");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct Case {
    YDMObjectRef paperSizeID;
    double horizontal;
    double vertical;
  } cases[] = {
      // Not in the table, and the common paper defaults have no physical size.
      {string("77"), 72.0, 72.0},
      {string("98"), 72.0, 72.0},
      {string("97"), 72.0, 72.0},
      {keep(yuld::Value::int32(4)), 72.0, 72.0},
      {string("4"), 0.0, 72.0},
      {string("4"), 72.0, -72.0},
      {string("4"), nan, 72.0},
      {string("4"), 72.0, std::numeric_limits<double>::infinity()},
      // A resolution so large that the rectangle is no finite number.
      {string("4"), 1e308, 72.0},
  };
  // The check starts at the rectangle itself, so a refusal may not leave even a partly written
  // one. In the last case A4's width of 4961 / 600 inches times 1e308 exceeds the largest double,
  // about 1.8e308.
  for (const Case& c : cases) {
    auto data = physicalSize(c.paperSizeID, c.horizontal, c.vertical, kParamErr);
    EXPECT_TRUE(untouchedFrom(data, offsetof(YDMGetPhysicalPaperSizeInfoBlock, physicalPaperRect)))
        << c.horizontal << " " << c.vertical;
  }
}

TEST_F(PaperFactConversation, APrinterInformationWithoutDriverInfoIsRefused) {
  // Renaming the key hides the whole dictionary. Unlike a missing BaseResolution, which still
  // gives a size, this refuses even A4.
  editMachineFile("PrinterInfo.xml", "<key>DriverInfo</key>", "<key>OtherInfo</key>");
  startDialog("PhysicalSizeNoDriverInfo");
  physicalSize(string("4"), 72.0, 72.0, kParamErr);
}

TEST_F(PaperFactConversation, TheThreePlatformPaperNameTables) {
  // A4 and A4.Roll share their dimensions, as do the two A1 sizes, so the name suffix has to tell
  // them apart. Unknown matches no platform name and must appear in none of the tables.
  const std::string sizes =
      "*PageSize A4/A4: \"<</PageSize[595.28 841.89]/ImagingBBox null>>setpagedevice\"\n"
      "*PageSize A4.Roll/A4 Roll: \"<</PageSize[595.28 841.89]/ImagingBBox null>>setpagedevice\"\n"
      "*PageSize A1.Borderless/A1 Borderless: \"<</PageSize[1683.78 2383.94]>>setpagedevice\"\n"
      "*PageSize A1.RollBorderless/A1 Roll: \"<</PageSize[1683.78 2383.94]>>setpagedevice\"\n"
      "*PageSize Unknown/Unknown: \"<</PageSize[100 100]/ImagingBBox null>>setpagedevice\"\n";
  const std::string dimensions =
      "*PaperDimension A4/A4: \"595.28 841.89\"\n*ImageableArea A4/A4: \"8.5 8.5 586.78 833.39\"\n"
      "*PaperDimension A4.Roll/A4 Roll: \"595.28 841.89\"\n"
      "*ImageableArea A4.Roll/A4 Roll: \"8.5 8.5 586.78 833.39\"\n"
      "*PaperDimension A1.Borderless/A1 Borderless: \"1683.78 2383.94\"\n"
      "*ImageableArea A1.Borderless/A1 Borderless: \"0 8.5 1683.78 2375.44\"\n"
      "*PaperDimension A1.RollBorderless/A1 Roll: \"1683.78 2383.94\"\n"
      "*ImageableArea A1.RollBorderless/A1 Roll: \"0 8.5 1683.78 2375.44\"\n"
      "*PaperDimension Unknown/Unknown: \"100 100\"\n"
      "*ImageableArea Unknown/Unknown: \"0 0 100 100\"\n";
  // The sizes must stand inside the PageSize option, hence before its closing line; the dimensions
  // can follow at the end of the text.
  startDialogEditingPPD("OSPaperNames", [&](std::string& text) {
    const std::string close = "*CloseUI: *PageSize\n";
    text.insert(text.find(close), sizes);
    text += dimensions;
  });
  // Kind 0 leads from the PPD's name to the driver's. Both borderless A1 sizes map to YULD_7_9,
  // which is why the reverse table below has one entry fewer.
  EXPECT_EQ(osPaperNames(0), (yuld::Setting{{"A4", "YULD_4_7"},
                                            {"A4.Roll", "YULD_4_8"},
                                            {"A1.Borderless", "YULD_7_9"},
                                            {"A1.RollBorderless", "YULD_7_9"}}));
  // Of two page sizes with one driver name the later in PPD order stays.
  EXPECT_EQ(osPaperNames(1),
            (yuld::Setting{
                {"YULD_4_7", "A4"}, {"YULD_4_8", "A4.Roll"}, {"YULD_7_9", "A1.RollBorderless"}}));
  // Kind 2 leads to the paper size ID alone, so a sheet and a roll of the same paper get the same
  // value.
  EXPECT_EQ(
      osPaperNames(2),
      (yuld::Setting{
          {"A4", "4"}, {"A4.Roll", "4"}, {"A1.Borderless", "7"}, {"A1.RollBorderless", "7"}}));
  // The whole 64-bit kind counts.
  for (std::uint64_t kind : {std::uint64_t{3}, std::uint64_t{1} << 32, ~std::uint64_t{0}}) {
    // Cut to 32 bits, the second kind would be 0 and would be answered instead of refused.
    osPaperNames(kind, kParamErr);
  }

  // Each answer is a table of its own, with a release form of its own.
  auto data = block<YDMGetOSPaperNameInfoBlock>();
  ASSERT_EQ(send(kYDMMessageGetOSPaperNameInfo, data), kNoErr);
  // The next send overwrites the field, so the first table has to be remembered here to be
  // released later.
  YDMObjectRef first = field(data.osPaperNameTable);
  ASSERT_EQ(send(kYDMMessageGetOSPaperNameInfo, data), kNoErr);
  YDMObjectRef second = field(data.osPaperNameTable);
  EXPECT_NE(first, second);
  EXPECT_EQ(release(kYDMMessageGetOSPaperNameInfo, data), kNoErr);
  // The release form works on what the field holds, so the first table is put back for its own
  // release.
  data.osPaperNameTable = first;
  EXPECT_EQ(release(kYDMMessageGetOSPaperNameInfo, data), kNoErr);
}

TEST_F(PaperFactConversation, ADriverWithItsOwnPaperNamesOnlyHasEmptyTables) {
  startDialog("OSPaperNamesEmpty");
  // No matching name is not an error: the message succeeds with an empty table, which osPaperNames
  // still releases. A refusal would give no value and fail the comparison.
  for (std::uint64_t kind : {0, 1, 2}) EXPECT_EQ(osPaperNames(kind), yuld::Setting{}) << kind;
}

using PaperFactsWithoutDataManager = BareConversation;

TEST_F(PaperFactsWithoutDataManager, BothMessagesAreRefused) {
  auto size = block<YDMGetPhysicalPaperSizeInfoBlock>();
  size.paperSizeID = string("4");
  size.horizontalResolution = 72.0;
  size.verticalResolution = 72.0;
  // Four different values, so that a cleared, overwritten or swapped side would show after the
  // refusal.
  size.physicalPaperRect = YDMRect{1.0, 2.0, 3.0, 4.0};
  EXPECT_EQ(send(kYDMMessageGetPhysicalPaperSizeInfo, size), kParamErr);
  EXPECT_EQ(rectOf(size.physicalPaperRect), (Rect{1.0, 2.0, 3.0, 4.0}));

  auto names = block<YDMGetOSPaperNameInfoBlock>();
  names.osPaperNameTable = kUntouched;
  EXPECT_EQ(send(kYDMMessageGetOSPaperNameInfo, names), kParamErr);
  // With the flag at 0 and the marker still in the field, there is nothing to release.
  EXPECT_EQ(names.header.resultFlag, 0);
  EXPECT_EQ(field(names.osPaperNameTable), kUntouched);
}
