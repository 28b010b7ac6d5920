// Holds conversations with the library through its exported function, as a client would,
// and lets the input choose the messages (from the table and beyond, with and without the
// release bit), the block sizes and the contents of every field. Object fields only ever
// hold NULL or objects this harness made with the object API, and out fields also garbage;
// the system handle is one the library handed out, live or of an ended conversation, or one
// it never handed out. Every conversation ends with the end message.
//
// A successful answer writes every out field it hands out (NULL when it has nothing): an
// out field that still holds the garbage or the live object the harness put there after a
// live conversation answered 0 is a fault, since the release form would give back what the
// client's block held; a failed message writes none of them.
//
// Input, read front to back (an exhausted input reads as zeros and ends the messages):
//   client kind            1 byte: 0 print dialog, 1 Opener, 2 Converter, 3 Converter 2
//   free text              1 length byte, then that many bytes: one more string object
//   then per message:
//     selector             1 byte: 0xFF then a 32-bit little-endian message number;
//                          otherwise row (selector % rows) of the table, with the release
//                          bit when selector & 0x80
//     block size           1 byte: 0 the message's own size, else that many bytes; a size
//                          below the header's is a block of that size (at least its size
//                          field) and the message reads nothing more
//     handle               1 byte: 0 the conversation, 1 NULL, 2 the handle of the
//                          conversation that ended last, 3 one the library never handed
//                          out, else another live conversation
//     raw fields           the block's bytes after the header, as many as it has
//     result flag          1 byte: its low bit is the header's result flag
//     object fields        1 byte each, in field order: an object of the pool, 0xFF NULL;
//                          in an out field 0xFE is garbage (NULL in a release form's own
//                          block, whose objects the client gives back)
//     release              1 byte: odd sends the release form on the same block after
//
// Reference accounting: each placement of a pool object in a field carries a reference
// of its own, so a release form that gives back a field's object takes only that one.
// What the library hands out in a field is the client's: the harness gives it back
// unless the release form did.
#include <YULDDataManager/YDMObject.h>
#include <YULDDataManager/YDMPrintObjects.h>
#include <YULDDataManager/YULDDataManager.h>
#include <cups/ppd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "../bench/Measure.h"
#include "BoundaryRows.h"
#include "os/Value.h"
#include "platform/CUPSScheduler.h"

namespace {

using boundary::kGarbageObject;
using boundary::kNullObject;
using boundary::kReleaseBit;
using boundary::Row;
using boundary::rowOf;
using boundary::rows;
using boundary::Slot;
using boundary::SlotKind;

const char* const kQueue = boundary::kPoolTexts[0];

void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "boundary: %s\n", what);
  __builtin_trap();
}

// The input, read front to back; past its end every read is zero.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint32_t word() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{byte()} << shift;
    return value;
  }
  void bytes(std::uint8_t* out, std::size_t count) {
    const std::size_t available = at_ < size_ ? std::min(count, size_ - at_) : 0;
    if (available != 0) std::memcpy(out, data_ + at_, available);
    std::memset(out + available, 0, count - available);
    at_ += available;
  }
  std::string text(std::size_t count) {
    std::string out(count, '\0');
    bytes(reinterpret_cast<std::uint8_t*>(out.data()), count);
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The process's driver root, scheduler queue and an open PPD for the print dialog start.
struct World {
  yuld::bench::SampleDriverStart start;
  ppd_file_t* ppd = nullptr;

  World() {
    if (start.scheduler() == nullptr) std::exit(1);
    const std::string root = start.root().path();
    std::filesystem::create_directories(root + "/Library/Caches");
    ::setenv("HOME", root.c_str(), 1);
    const std::string ppdPath = std::string(YULD_FIXTURES_DIR) + "/sample-driver/" +
                                std::string(yuld::bench::kSamplePPDPath);
    if (std::string error =
            start.scheduler()->addQueue(kQueue, ppdPath, yuld::bench::kSampleQueueOptions);
        !error.empty()) {
      std::fprintf(stderr, "boundary: no queue: %s\n", error.c_str());
      std::exit(1);
    }
    ppd = ppdOpenFile(ppdPath.c_str());
  }
};

World* world = nullptr;

YDMObjectRef number(YDMNumberType type, const void* value) { return YDMNumberCreate(type, value); }

YDMObjectRef dictionary(std::initializer_list<std::pair<YDMObjectRef, YDMObjectRef>> entries) {
  std::vector<YDMObjectRef> keys;
  std::vector<YDMObjectRef> values;
  for (const auto& [key, value] : entries) {
    keys.push_back(key);
    values.push_back(value);
  }
  YDMObjectRef made = YDMDictionaryCreate(keys.data(), values.data(), keys.size());
  for (YDMObjectRef key : keys) YDMRelease(key);
  for (YDMObjectRef value : values) YDMRelease(value);
  return made;
}

YDMObjectRef array(std::initializer_list<YDMObjectRef> items) {
  std::vector<YDMObjectRef> values(items);
  YDMObjectRef made = YDMArrayCreate(values.data(), values.size());
  for (YDMObjectRef value : values) YDMRelease(value);
  return made;
}

// Objects of every kind that a client sends: keywords and choices of the sample driver,
// numbers of each type, containers shaped like settings and printer status, and the
// input's own text.
class Pool {
 public:
  explicit Pool(const std::string& freeText) {
    for (const char* text : boundary::kPoolTexts) add(YDMStringCreate(text));
    const std::int8_t int8 = -1;
    const std::int16_t int16 = 3;
    const std::int32_t int32 = 1;
    const std::int64_t int64 = std::numeric_limits<std::int64_t>::max();
    const float float32 = 0.5f;
    const double nan = std::nan("");
    const double dots = 720.0;
    const double negative = -72.0;
    add(number(YDMNumberSInt8, &int8));
    add(number(YDMNumberSInt16, &int16));
    add(number(YDMNumberSInt32, &int32));
    add(number(YDMNumberSInt64, &int64));
    add(number(YDMNumberFloat32, &float32));
    add(number(YDMNumberFloat64, &nan));
    add(number(YDMNumberFloat64, &dots));
    add(number(YDMNumberFloat64, &negative));
    add(YDMRetain(kYDMBooleanTrue));
    add(YDMRetain(kYDMBooleanFalse));
    add(array({}));
    add(array({YDMStringCreate("A4"), YDMStringCreate("Letter")}));
    add(dictionary({}));
    add(dictionary({{YDMStringCreate("YULD_PageSize"), YDMStringCreate("A4")},
                    {YDMStringCreate("Resolution"), YDMStringCreate("600dpi")}}));
    add(dictionary({{YDMStringCreate("ParameterKey"), number(YDMNumberSInt32, &int32)},
                    {YDMStringCreate("YULD_PSrc"), YDMStringCreate("7")},
                    {YDMStringCreate("YULD_FdSo"), YDMStringCreate("2")}}));
    const std::int32_t paperSize = 9;
    const std::int32_t media = 1;
    YDMObjectRef entry =
        dictionary({{YDMStringCreate("PaperSize"), number(YDMNumberSInt32, &paperSize)},
                    {YDMStringCreate("Media"), number(YDMNumberSInt32, &media)},
                    {YDMStringCreate("PaperPath_m1"), YDMStringCreate("1")},
                    {YDMStringCreate("PaperPath_m2"), YDMStringCreate("2")}});
    add(YDMRetain(entry));
    add(array({YDMRetain(entry)}));
    add(dictionary({{YDMStringCreate("PaperSettingDatas"), array({YDMRetain(entry)})},
                    {YDMStringCreate("PrinterStatusPaperInfomationDatas"), array({entry})}}));
    add(array({YDMStringCreate("x"), number(YDMNumberFloat64, &nan), dictionary({})}));
    const std::uint8_t bytes[] = {0, 1, 2, 0xFF};
    add(YDMDataCreate(bytes, sizeof bytes));
    add(YDMDateCreate(0.0));
    // Last, since text that is not UTF-8 makes no string.
    add(YDMStringCreate(freeText.c_str()));
  }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() {
    for (YDMObjectRef object : objects_) YDMRelease(object);
  }
  YDMObjectRef pick(std::uint8_t index) const {
    return index == kNullObject ? nullptr : objects_[index % objects_.size()];
  }

 private:
  void add(YDMObjectRef object) {
    if (object != nullptr) objects_.push_back(object);
  }
  std::vector<YDMObjectRef> objects_;
};

// The print objects an Opener hands over, made for one input.
struct PrintObjects {
  YDMPageFormatRef pageFormat = nullptr;
  YDMPrintSettingsRef printSettings = nullptr;
  PrintObjects() {
    const YDMRect paper{0, 0, 842, 595};
    const YDMRect page{12, 12, 830, 583};
    YDMPageFormatCreate("A4", nullptr, &paper, &page, &pageFormat);
    YDMObjectRef values =
        dictionary({{YDMStringCreate("com.talvo.print.Resolution"), YDMStringCreate("600dpi")}});
    YDMPrintSettingsCreate(values, &printSettings);
    YDMRelease(values);
  }
  ~PrintObjects() {
    YDMPageFormatRelease(pageFormat);
    YDMPrintSettingsRelease(printSettings);
  }
};

std::int32_t referenceCount(YDMObjectRef object) {
  return object->referenceCount.load(std::memory_order_relaxed);
}

// What a client's out field may hold before a message: bytes that are no object. The
// library must overwrite them on success and never read or free them.
alignas(16) std::uint8_t garbageBytes[64];
const void* garbage() {
  std::memset(garbageBytes, 0xA5, sizeof garbageBytes);
  return garbageBytes;
}

bool isImmortal(YDMObjectRef object) {
  return object == kYDMBooleanTrue || object == kYDMBooleanFalse;
}

void* readPointer(const std::vector<std::uint8_t>& block, std::size_t offset) {
  void* pointer = nullptr;
  std::memcpy(&pointer, block.data() + offset, sizeof pointer);
  return pointer;
}

void writePointer(std::vector<std::uint8_t>& block, std::size_t offset, const void* pointer) {
  std::memcpy(block.data() + offset, &pointer, sizeof pointer);
}

class Conversations {
 public:
  Conversations(const Pool& pool, const PrintObjects& printObjects)
      : pool_(pool), printObjects_(printObjects) {}
  ~Conversations() {
    for (void* handle : live_) end(handle);
  }

  bool start(std::uint8_t kind) {
    static constexpr std::uint32_t kStarts[] = {
        kYDMMessagePDEInitialize, kYDMMessageOpenerInitialize, kYDMMessageConverterInitialize,
        kYDMMessageConverterInitialize2};
    const Row* row = rowOf(kStarts[kind % 4]);
    std::vector<std::uint8_t> block(row->size, 0);
    const std::uint32_t size = static_cast<std::uint32_t>(row->size);
    std::memcpy(block.data(), &size, sizeof size);
    YDMObjectRef queue = pool_.pick(0);
    writePointer(block, row->slots[0].offset, queue);
    const std::int32_t status = SendMessageToCoreDataManagerT(row->message, block.data(), nullptr);
    void* handle = readPointer(block, offsetof(YDMMessageDataHeader, systemHandle));
    check(handle != nullptr, "a start on an empty handle left no context");
    live_.push_back(handle);
    return status == 0;
  }

  // One message of the input; false once no conversation is left.
  bool message(Input& input) {
    if (live_.empty()) return false;
    const std::uint8_t selector = input.byte();
    std::uint32_t number;
    if (selector == 0xFF) {
      number = input.word();
    } else {
      number = rows()[selector % rows().size()].message | ((selector & 0x80) ? kReleaseBit : 0);
    }
    const Row* row = rowOf(number);
    const std::size_t ownSize = row ? row->size : sizeof(YDMMessageDataHeader);
    const std::uint8_t sizeByte = input.byte();
    const std::uint32_t structureSize =
        sizeByte == 0 ? static_cast<std::uint32_t>(ownSize) : sizeByte;
    void* handle = pickHandle(input.byte());
    if (structureSize < sizeof(YDMMessageDataHeader)) {
      shortMessage(number, structureSize, handle);
      return true;
    }
    // The buffer always holds the whole block the library may read for this message.
    std::vector<std::uint8_t> block(std::max<std::size_t>(ownSize, structureSize), 0);
    input.bytes(block.data() + sizeof(YDMMessageDataHeader),
                block.size() - sizeof(YDMMessageDataHeader));
    std::memcpy(block.data(), &structureSize, sizeof structureSize);
    writePointer(block, offsetof(YDMMessageDataHeader, systemHandle), handle);
    block[offsetof(YDMMessageDataHeader, resultFlag)] = input.byte() & 1;

    // Placements: each pool object placed carries a reference of its own.
    const bool isReleaseForm = (number & kReleaseBit) != 0;
    std::vector<const void*> placed;
    std::map<YDMObjectRef, std::pair<int, std::int32_t>> placements;  // count, references after
    for (const Slot& slot : row ? row->slots : std::vector<Slot>{}) {
      const std::uint8_t choice = input.byte();
      const void* value = nullptr;
      switch (slot.kind) {
        case SlotKind::Out:
          if (choice == kGarbageObject) {
            value = isReleaseForm ? nullptr : garbage();
            break;
          }
          [[fallthrough]];
        case SlotKind::Object:
          value = pool_.pick(choice);
          if (value != nullptr) {
            YDMObjectRef object = YDMRetain(static_cast<YDMObjectRef>(value));
            ++placements[object].first;
          }
          break;
        case SlotKind::PageFormat:
          value = (choice & 1) ? printObjects_.pageFormat : nullptr;
          break;
        case SlotKind::PrintSettings:
          value = (choice & 1) ? printObjects_.printSettings : nullptr;
          break;
        case SlotKind::PPDFile:
          value = (choice & 1) ? world->ppd : nullptr;
          break;
      }
      writePointer(block, slot.offset, value);
      placed.push_back(value);
    }
    for (auto& [object, placement] : placements) placement.second = referenceCount(object);
    const bool sendRelease = input.byte() & 1;

    const std::int32_t status = SendMessageToCoreDataManagerT(number, block.data(), nullptr);
    void* after = readPointer(block, offsetof(YDMMessageDataHeader, systemHandle));
    const bool isStart =
        number >= kYDMMessagePDEInitialize && number <= kYDMMessageConverterInitialize2;
    const bool isLive = std::find(live_.begin(), live_.end(), handle) != live_.end();
    // A handle that is not live reaches nothing: only a start makes a new context on it.
    if (handle != nullptr && !isLive && !isStart) {
      check(status == -50 && after == handle, "a handle that is not live was taken");
    }
    // The end clears the handle in its block.
    if (number == kYDMMessageTerminate && status == 0 && handle != nullptr) {
      check(isLive && after == nullptr, "an end that ended no live conversation");
      live_.erase(std::remove(live_.begin(), live_.end(), handle), live_.end());
      ended_.push_back(handle);
      settle(placements);
      return !live_.empty();
    }
    if (after != handle) {
      // A start on an empty handle, or on one that is not live, leaves its new context there,
      // even when it fails.
      check(isStart && !isLive && after != nullptr,
            "the system handle changed outside a start on a handle that is not live");
      check(std::find(live_.begin(), live_.end(), after) == live_.end() &&
                std::find(ended_.begin(), ended_.end(), after) == ended_.end(),
            "a start handed out a handle handed out before");
      live_.push_back(after);
    }

    // A successful answer wrote every out field; a failed one wrote none of them. Only a live
    // conversation answers (on an empty handle a message answers 0 and touches nothing).
    const bool answered = !isReleaseForm && isLive && status == 0;
    if (row) {
      for (std::size_t i = 0; i < row->slots.size(); ++i) {
        if (row->slots[i].kind != SlotKind::Out || placed[i] == nullptr) continue;
        const void* value = readPointer(block, row->slots[i].offset);
        // A shared boolean may come back as itself: it cannot tell.
        const bool unwritten =
            answered && value == placed[i] && !isImmortal(static_cast<YDMObjectRef>(value));
        const bool writtenOnFailure = !answered && !isReleaseForm && value != placed[i];
        if (unwritten || writtenOnFailure) {
          std::fprintf(stderr, "boundary: message %u, field at %zu, status %d, flag %d, %s\n",
                       number, row->slots[i].offset, status,
                       block[offsetof(YDMMessageDataHeader, resultFlag)],
                       placed[i] == garbageBytes ? "garbage" : "a live object");
        }
        check(!unwritten, "a successful answer left an out field as the client filled it");
        check(!writtenOnFailure, "a failed message wrote an out field");
        // The client gives back only what it was handed: no garbage reaches a release form.
        if (value == garbageBytes) writePointer(block, row->slots[i].offset, nullptr);
      }
    }

    // Results: objects the library placed in the fields.
    std::vector<std::pair<YDMObjectRef, std::int32_t>> results;
    if (row) {
      for (std::size_t i = 0; i < row->slots.size(); ++i) {
        if (row->slots[i].kind != SlotKind::Object && row->slots[i].kind != SlotKind::Out) {
          continue;
        }
        auto value = static_cast<YDMObjectRef>(readPointer(block, row->slots[i].offset));
        if (value == nullptr || value == placed[i]) continue;
        YDMRetain(value);
        results.emplace_back(value, referenceCount(value));
      }
    }
    bool released = false;
    if (sendRelease && !isReleaseForm) {
      SendMessageToCoreDataManagerT(number | kReleaseBit, block.data(), nullptr);
      released = true;
    }
    for (const auto& [value, before] : results) {
      if (!released || referenceCount(value) >= before) YDMRelease(value);
      YDMRelease(value);
    }
    settle(placements);
    return true;
  }

 private:
  void* pickHandle(std::uint8_t choice) {
    switch (choice) {
      case 0:
        return live_[0];
      case 1:
        return nullptr;
      case 2:
        if (!ended_.empty()) return ended_.back();
        [[fallthrough]];
      case 3:
        return const_cast<PrintObjects*>(&printObjects_);  // no handle of the library's
      default:
        return live_[choice % live_.size()];
    }
  }

  // A block that declares less than the header, exactly as long as it declares (with room
  // for its size field): refused, nothing of it read past the size or written.
  void shortMessage(std::uint32_t number, std::uint32_t structureSize, void* handle) {
    std::vector<std::uint8_t> block(std::max<std::size_t>(structureSize, sizeof structureSize),
                                    0xA5);
    std::memcpy(block.data(), &structureSize, sizeof structureSize);
    if (block.size() >= offsetof(YDMMessageDataHeader, systemHandle) + sizeof handle) {
      writePointer(block, offsetof(YDMMessageDataHeader, systemHandle), handle);
    }
    const std::vector<std::uint8_t> sent = block;
    check(SendMessageToCoreDataManagerT(number, block.data(), nullptr) == -50,
          "a block shorter than the header was not refused");
    check(block == sent, "a block shorter than the header was written");
  }

  // Gives back the placement references that the library did not take.
  static void settle(const std::map<YDMObjectRef, std::pair<int, std::int32_t>>& placements) {
    for (const auto& [object, placement] : placements) {
      const int taken = std::clamp(placement.second - referenceCount(object), 0, placement.first);
      for (int i = taken; i < placement.first; ++i) YDMRelease(object);
    }
  }

  void end(void* handle) {
    YDMTerminateBlock block{};
    block.header.structureSize = sizeof block;
    block.header.systemHandle = handle;
    check(SendMessageToCoreDataManagerT(kYDMMessageTerminate, &block, nullptr) == 0,
          "the end of a conversation failed");
  }

  const Pool& pool_;
  const PrintObjects& printObjects_;
  std::vector<void*> live_;
  std::vector<void*> ended_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  world = new World();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  const std::uint8_t kind = input.byte();
  const std::string freeText = input.text(input.byte());
  Pool pool(freeText);
  PrintObjects printObjects;
  {
    Conversations conversations(pool, printObjects);
    if (!conversations.start(kind)) return 0;
    for (int count = 0; count < 24 && !input.empty(); ++count) {
      if (!conversations.message(input)) break;
    }
  }
  return 0;
}
