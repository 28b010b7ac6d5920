// Writes the boundary harness's seed inputs: conversations of each client kind as the
// driver's components hold them, in the harness's input form. Run it with the corpus
// folder (fuzz/corpus/boundary) after a block changes; it replaces the seeds it writes.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "BoundaryRows.h"

namespace {

using namespace boundary;

// Searches the pool in order and returns the index of the first equal text; that index is the byte
// a seed carries for an object field. A text missing from the pool ends the program with status 1
// instead of putting a wrong index into a seed.
std::uint8_t text(const char* wanted) {
  // The index has to fit the one byte of an object field, so kPoolTextCount must stay at 255 or
  // less. With more, i would wrap to 0 and the search for a missing text would not end.
  for (std::uint8_t i = 0; i < kPoolTextCount; ++i) {
    if (std::strcmp(kPoolTexts[i], wanted) == 0) return i;
  }
  std::fprintf(stderr, "no pool text %s\n", wanted);
  std::exit(1);
}

// A raw field: its offset in the block and its little-endian value.
struct Raw {
  // Counted from the start of the block, header included, so offsetof can be passed as it is. A
  // value placed inside the header would not reach the seed, because sendOn leaves the header
  // bytes out.
  std::size_t offset;
  std::uint64_t value;
  // Bytes to write, from the lowest up; at most 8, the size of value. offset + width must stay
  // within the row's size, as sendOn indexes the block without a check.
  std::size_t width;
};

// Keeps the bit pattern of the double rather than converting it to an integer: 72.0 becomes
// 0x4052000000000000, which sendOn writes as six 00 bytes, then 52 and 40.
Raw real(std::size_t offset, double value) {
  return {offset, std::bit_cast<std::uint64_t>(value), 8};
}

// The harness's handle bytes.
constexpr std::uint8_t kConversation = 0;
constexpr std::uint8_t kNoHandle = 1;
// Needs a conversation that has already ended, so the seed that uses it sends kYDMMessageTerminate
// on the live handle first.
constexpr std::uint8_t kEndedHandle = 2;
constexpr std::uint8_t kNeverHandedOut = 3;

// Builds one input as a growing byte vector. Calls append in the order they are chained, and the
// sending methods return the same object, so a chain reads as the conversation. A full message is
// the head, the block without its header, a result flag, one byte per object field and a release
// byte; a short one is the head alone.
class Seed {
 public:
  // The input opens with the client kind and a 0 byte; the messages follow from the third byte on.
  explicit Seed(std::uint8_t kind) { bytes_ = {kind, 0}; }

  // A message of the table on the conversation's handle, with its own size.
  Seed& send(std::uint32_t number, std::initializer_list<std::uint8_t> objects = {},
             std::initializer_list<Raw> raws = {}, bool release = false) {
    return sendOn(kConversation, number, objects, raws, release);
  }
  Seed& sendAndRelease(std::uint32_t number, std::initializer_list<std::uint8_t> objects = {},
                       std::initializer_list<Raw> raws = {}) {
    // Differs from send only in the last byte of the message, which becomes 1.
    return send(number, objects, raws, true);
  }
  // The same on the handle that the harness's handle byte names.
  Seed& sendOn(std::uint8_t handle, std::uint32_t number,
               std::initializer_list<std::uint8_t> objects = {},
               std::initializer_list<Raw> raws = {}, bool release = false) {
    // Size 0 stands for the row's own size, so the bytes appended below must match that size
    // exactly; otherwise the messages after this one would be read from the wrong place.
    head(number, 0, handle);
    const Row* row = rowOf(number);
    // A number without a row gets a block of the header alone, so no block bytes follow its head.
    // Its result flag, the objects the caller passed and the release byte are still written.
    const std::size_t size = row ? row->size : sizeof(YDMMessageDataHeader);
    // Zero-filled, so whatever no Raw covers goes out as 0. That is why a caller names only the
    // fields that matter to it.
    std::vector<std::uint8_t> block(size, 0);
    for (const Raw& raw : raws) {
      // Lowest byte first, whatever the host's byte order: the value 8 with width 8 gives 08 and
      // seven 00 bytes.
      for (std::size_t i = 0; i < raw.width; ++i)
        block[raw.offset + i] = (raw.value >> (8 * i)) & 0xFF;
    }
    // The header is skipped because head() has already written the number, size and handle. A
    // field at offset n of the block therefore lands n - sizeof(YDMMessageDataHeader) bytes after
    // the head.
    bytes_.insert(bytes_.end(), block.begin() + sizeof(YDMMessageDataHeader), block.end());
    bytes_.push_back(0);  // result flag
    // Fields the seed leaves open: NULL, and garbage in an out field, which the answer
    // must overwrite.
    std::vector<std::uint8_t> fields(objects);
    // Objects are matched to slots by position, so only trailing fields can be left open: one
    // object for a row of three slots gets two more here. To leave out an earlier field, a caller
    // passes kNullObject itself. Without a row nothing is added.
    for (std::size_t i = fields.size(); row && i < row->slots.size(); ++i) {
      fields.push_back(row->slots[i].kind == SlotKind::Out ? kGarbageObject : kNullObject);
    }
    bytes_.insert(bytes_.end(), fields.begin(), fields.end());
    bytes_.push_back(release ? 1 : 0);
    return *this;
  }
  // A block that declares size bytes, fewer than the header; nothing more is read for it.
  Seed& sendShort(std::uint32_t number, std::uint8_t size, std::uint8_t handle = kConversation) {
    // size must not be 0, since that means the row's own size and would call for block bytes that
    // are not written here.
    head(number, size, handle);
    return *this;
  }

  void write(const std::string& path) const {
    // Truncating keeps no tail of a longer earlier seed. The folder must already exist, because
    // opening a stream does not create directories.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()),
              static_cast<std::streamsize>(bytes_.size()));
    // A failed open leaves the stream in a failed state in which the write does nothing, so one
    // test after the write covers both. The program stops at the first failure, with the seeds
    // before it already replaced.
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      std::exit(1);
    }
  }

 private:
  // The seven bytes that full and short messages share: a 0xFF, four of the number, the size and
  // the handle.
  void head(std::uint32_t number, std::uint8_t size, std::uint8_t handle) {
    bytes_.push_back(0xFF);
    // Lowest byte first, so 0x0BAD goes out as AD 0B 00 00.
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back((number >> shift) & 0xFF);
    bytes_.push_back(size);  // 0: its own
    bytes_.push_back(handle);
  }

  std::vector<std::uint8_t> bytes_;
};

}  // namespace

int main(int argc, char** argv) {
  // Status 2 marks wrong usage; a missing pool text or a failed write ends with 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const std::uint8_t pageSize = text("YULD_PageSize");
  const std::uint8_t resolution = text("Resolution");

  // kYDMMessageGetChangedOptions follows kYDMMessageSetData, so it is asked once the page size has
  // been set to Letter. The conversation is ended at the close of this seed, while the settings,
  // opener, converter and paper seeds stop with theirs still open.
  Seed(0)
      .sendAndRelease(kYDMMessageGetMachineAttribute, {text("YULD_Medi")})
      .sendAndRelease(kYDMMessageGetAvailableOptions, {},
                      {{offsetof(YDMGetAvailableOptionsBlock, category), 0, 8}})
      .sendAndRelease(kYDMMessageGetPrintingData)
      .sendAndRelease(kYDMMessageGetData, {pageSize})
      .send(kYDMMessageSetData, {pageSize, text("Letter")})
      .sendAndRelease(kYDMMessageGetChangedOptions)
      .sendAndRelease(kYDMMessageGetDataRange, {resolution})
      .sendAndRelease(kYDMMessageGetLocalizeInfo, {resolution, kNullObject, kNullObject})
      .sendAndRelease(kYDMMessageGetLocalizeString, {resolution})
      .sendAndRelease(kYDMMessageGetHierarchizedMenuInfo, {text("YULD_Medi")})
      .sendAndRelease(kYDMMessageGetCurrentCupsLanguageAndMarket)
      .sendAndRelease(kYDMMessageGetConditionDatas, {resolution, text("600dpi")})
      .send(kYDMMessageTerminate)
      .write(folder + "/print-dialog");

  // The settings go in first, so the queries for defaults and ranges run on a conversation that
  // has been given some. The save precedes the load for the same reason.
  Seed(0)
      .send(kYDMMessageSetPrintingData, {kPoolSettings})
      .sendAndRelease(kYDMMessageGetDefaultPrintingData)
      .sendAndRelease(kYDMMessageGetDefaultData, {resolution})
      .sendAndRelease(kYDMMessageGetAllDataRange, {text("YULD_Medi")})
      .sendAndRelease(kYDMMessageGetMediaSpecRange, {resolution, text("1")})
      .sendAndRelease(kYDMMessageGetPageSizeSpecRange, {resolution, text("A4")})
      .sendAndRelease(kYDMMessageGetDeviceAllDataRange, {resolution})
      .sendAndRelease(kYDMMessageGetConditionInfoOption, {text("PageSize")},
                      {{offsetof(YDMGetConditionInfoOptionBlock, kind), 2, 8}})
      .sendAndRelease(kYDMMessageGetDefiniteOptionDataInfo, {resolution, kPoolEmptyDictionary})
      .send(kYDMMessageSaveGlobalData)
      .send(kYDMMessageLoadGlobalData)
      .send(kYDMMessageLoadDriverPrefData)
      .write(folder + "/print-dialog-settings");

  // This kind begins with its initialize message. The two plain 1s are pool indices like those
  // text() returns, so they follow the order of kPoolTexts and would name another text if it
  // changed.
  Seed(1)
      .send(kYDMMessageOpenerInitialize, {text("FuzzSample"), 1, 1})
      .sendAndRelease(kYDMMessageGetPrintingData)
      .send(kYDMMessageSetPrintingData, {kPoolSettings})
      .sendAndRelease(kYDMMessageGetChangedOptions)
      .write(folder + "/opener");

  // Two queries go before the initialize message and one after it, so the seed covers the
  // conversation in both states.
  Seed(2)
      .sendAndRelease(kYDMMessageGetData, {resolution})
      .sendAndRelease(kYDMMessageGetAllDataRange, {pageSize})
      .send(kYDMMessageConverterInitialize, {text("FuzzSample"), text("ja")})
      .sendAndRelease(kYDMMessageGetLocalizeString, {pageSize})
      .write(folder + "/converter");

  // As for kind 2, a query comes ahead of the initialize message, which here takes a third text.
  Seed(3)
      .sendAndRelease(kYDMMessageGetPrintingData)
      .send(kYDMMessageConverterInitialize2, {text("FuzzSample"), text("en"), text("2")})
      .write(folder + "/converter-ink-set");

  const std::uint8_t a4 = text("A4");
  // In kYDMMessageSetPaperSizeInfo the offsets 16 and 24 are the third and fourth doubles of
  // paperRect; the first two stay 0 from the zero-filled block. 842 and 595 are the sides of A4 in
  // 1/72 inch, in keeping with the resolution of 72. kYDMMessageGetCustomPaperInfoV2 uses the
  // offsets of YDMGetCustomPaperInfoBlock, so both messages must keep the same layout.
  Seed(0)
      .send(kYDMMessageGetPaperSizeInfo, {a4},
            {real(offsetof(YDMGetPaperSizeInfoBlock, horizontalResolution), 360),
             real(offsetof(YDMGetPaperSizeInfoBlock, verticalResolution), 720)})
      .send(kYDMMessageSetPaperSizeInfo, {a4},
            {real(offsetof(YDMSetPaperSizeInfoBlock, horizontalResolution), 72),
             real(offsetof(YDMSetPaperSizeInfoBlock, verticalResolution), 72),
             real(offsetof(YDMSetPaperSizeInfoBlock, paperRect) + 16, 842),
             real(offsetof(YDMSetPaperSizeInfoBlock, paperRect) + 24, 595)})
      .send(kYDMMessageIsCustomPaper, {a4},
            {real(offsetof(YDMIsCustomPaperBlock, horizontalResolution), 72),
             real(offsetof(YDMIsCustomPaperBlock, verticalResolution), 72)})
      .send(kYDMMessageGetScalingFactor, {a4})
      .sendAndRelease(kYDMMessageGetOutputPaperSizeInfo)
      .sendAndRelease(kYDMMessageGetCustomPaperInfo, {},
                      {real(offsetof(YDMGetCustomPaperInfoBlock, horizontalResolution), 360),
                       real(offsetof(YDMGetCustomPaperInfoBlock, verticalResolution), 360)})
      .sendAndRelease(kYDMMessageGetCustomPaperInfoV2, {},
                      {real(offsetof(YDMGetCustomPaperInfoBlock, horizontalResolution), 600),
                       real(offsetof(YDMGetCustomPaperInfoBlock, verticalResolution), 600)})
      .send(kYDMMessageGetPhysicalPaperSizeInfo, {},
            {real(offsetof(YDMGetPhysicalPaperSizeInfoBlock, horizontalResolution), 300),
             real(offsetof(YDMGetPhysicalPaperSizeInfoBlock, verticalResolution), 300)})
      .sendAndRelease(kYDMMessageGetOSPaperNameInfo, {},
                      {{offsetof(YDMGetOSPaperNameInfoBlock, osPaperNameTableKind), 1, 8}})
      .send(
          kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2, {a4, text("A4")},
          {real(
               offsetof(YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block, horizontalResolution),
               72),
           real(offsetof(YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block, verticalResolution),
                72)})
      .sendAndRelease(kYDMMessageGetPrintingPaperSourceData, {kPoolQueryParameter})
      .send(kYDMMessageGetDoubleValueRange, {text("YULD_ESizePer")})
      .send(kYDMMessageGetPaperIntoReverse)
      .write(folder + "/paper");

  // No message here sets anything, so the queries run on a conversation as it was opened.
  Seed(0)
      .sendAndRelease(kYDMMessageGetPresetKeywordOptions, {resolution})
      .sendAndRelease(kYDMMessageGetPresetDatas, {resolution, kPoolSettings})
      .sendAndRelease(kYDMMessageGetDataValueCode, {resolution, text("600dpi")})
      .send(kYDMMessageGetOriginalPaperSourceData, {kPoolQueryParameter})
      .send(kYDMMessageGetOriginalPaperSource)
      .send(kYDMMessageGetGroupedMediaData, {text("1")})
      .write(folder + "/presets-and-sources");

  constexpr std::size_t operation = offsetof(YDMSetPrinterStatusDataBlock, operation);
  constexpr std::size_t query = offsetof(YDMGetPrinterStatusDataInfoBlock, query);
  // A named object, because the loop below has to add messages between two chains; they all append
  // to the same bytes.
  Seed status(0);
  // Before any status: every kind succeeds without an answer, over garbage and over a live
  // object of the client's in the answer field.
  status.sendAndRelease(kYDMMessageGetPrinterStatusDataInfo, {kPoolQueryParameter})
      .sendAndRelease(kYDMMessageGetPrinterStatusDataInfo,
                      {kPoolQueryParameter, kPoolEmptyDictionary}, {{query, 8, 8}})
      .send(kYDMMessageSetPrinterStatusData, {kPoolPrinterStatus}, {{operation, 2, 8}});
  // Asks for kinds 0 to 8 now that operation 2 has been sent. Kinds 0 and 8 were also asked before
  // it, 0 through the zero-filled query field, so the seed holds both the early and the late form
  // of those two.
  for (std::uint64_t kind = 0; kind < 9; ++kind) {
    status.sendAndRelease(kYDMMessageGetPrinterStatusDataInfo, {kPoolQueryParameter},
                          {{query, kind, 8}});
  }
  // With operation 2 above, these sends cover operations 0 to 4 once each. Operations 3 and 4 pass
  // no object, so sendOn fills their fields by slot kind.
  status.send(kYDMMessageSetPrinterStatusData, {kPoolQueryParameter}, {{operation, 0, 8}})
      .send(kYDMMessageSetPrinterStatusData, {kPoolPrinterStatus}, {{operation, 1, 8}})
      .send(kYDMMessageSetPrinterStatusData, {}, {{operation, 3, 8}})
      .send(kYDMMessageSetPrinterStatusData, {}, {{operation, 4, 8}})
      .sendAndRelease(kYDMMessageGetPrinterStatusData, {kPoolPaperEntries})
      .write(folder + "/printer-status");

  // Blocks that declare less than the header, with the sizes the 32-bit layout gives the
  // header-only messages and less; then handles that are not live: the copy of an ended
  // conversation's handle, sent again, and one the library never handed out.
  Seed(0)
      .sendShort(kYDMMessageTerminate, 16)
      .sendShort(kYDMMessageLoadGlobalData, 16)
      .sendShort(kYDMMessageGetData, 12)
      .sendShort(kYDMMessagePDEInitialize, 8, kNoHandle)
      .sendShort(kYDMMessageConverterInitialize, 4, kNoHandle)
      .sendOn(kNoHandle, kYDMMessageConverterInitialize, {text("FuzzSample"), text("en")})
      .send(kYDMMessageTerminate)
      .sendOn(kEndedHandle, kYDMMessageGetData, {pageSize}, {}, true)
      .sendOn(kEndedHandle, kYDMMessageTerminate)
      .sendOn(kEndedHandle, kYDMMessageTerminate | kReleaseBit)
      .sendOn(kNeverHandedOut, kYDMMessageGetPrintingData, {}, {}, true)
      .sendOn(kNeverHandedOut, kYDMMessageTerminate)
      .sendOn(kEndedHandle, kYDMMessagePDEInitialize, {text("FuzzSample")})
      .sendOn(kNeverHandedOut, kYDMMessageConverterInitialize2,
              {text("FuzzSample"), text("ja"), text("2")})
      .sendAndRelease(kYDMMessageGetData, {resolution})
      .send(kYDMMessageTerminate)
      .sendAndRelease(kYDMMessageGetPrintingData)
      .write(folder + "/handles-and-short-blocks");

  // Beyond the table, and the release form of a message without results.
  Seed(0)
      .send(0x0BAD)
      .send(kYDMMessageTerminate | kReleaseBit)
      .send(kYDMMessageGetData | kReleaseBit, {pageSize})
      .write(folder + "/unknown-messages");
  // Reached only when all ten seeds were written, since text() and write() exit on failure.
  return 0;
}
