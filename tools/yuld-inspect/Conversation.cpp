/*
 * Loads the driver library at run time and talks to it through messages, each carrying a block of
 * data. loadLibrary has to succeed before anything else here is used, because the other code calls
 * through the table behind library() without checking its pointers. start stores the handle the
 * library answers with, newBlock stamps it into each later block, and end gives it back. Questions
 * go through ask, which reads an answer and then has the library release it, so whatever is kept
 * must be copied out while reading.
 */
#include "Conversation.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstring>
#include <filesystem>

namespace inspect {

namespace {

// Assigned as a whole after all functions were found, so a non-null send means that the full table
// can be used.
Library loaded;

// The pointer type is deduced from the field passed in. dlsym knows nothing of signatures, so a
// field declared with the wrong type would still be filled and go wrong only when called.
template <class Function>
bool find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

// A string made for one message, given back with the object.
class Text {
 public:
  explicit Text(const std::string& text) : ref_(library().stringCreate(text.c_str())) {}
  // A null pointer gives a null reference, which tells the library "no string" as distinct from an
  // empty one.
  explicit Text(const std::string* text)
      : ref_(text ? library().stringCreate(text->c_str()) : nullptr) {}
  ~Text() { library().release(ref_); }
  // A copy would release the same reference a second time.
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  // The reference is lent: the Text must live until the message that carries it has been sent.
  YDMObjectRef ref() const { return ref_; }

 private:
  YDMObjectRef ref_;
};

// Copies the characters, so the result outlives the object, which ask may release right after
// reading. Null and objects of another type give nullopt, while an empty string is a real value.
std::optional<std::string> textOf(YDMObjectRef object) {
  if (object == nullptr || library().getType(object) != YDMTypeString) return std::nullopt;
  const char* text = library().stringGetUTF8(object);
  return text ? std::optional<std::string>(text) : std::nullopt;
}

std::vector<std::string> textsOf(YDMObjectRef array) {
  std::vector<std::string> texts;
  if (array == nullptr || library().getType(array) != YDMTypeArray) return texts;
  const std::size_t count = library().arrayGetCount(array);
  for (std::size_t i = 0; i < count; ++i) {
    // An element that is not a string becomes "?", so that the count and positions remain those of
    // the array.
    texts.push_back(textOf(library().arrayGetValueAtIndex(array, i)).value_or("?"));
  }
  return texts;
}

// The build's library for the tool in the build tree, else the one installed with the tool.
std::string libraryPath() {
  std::error_code error;
  const std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe", error);
  // An unreadable link also leads to the library of the build tree. The error_code overload
  // reports that failure without throwing.
  if (error || tool == YULD_INSPECT_BUILT_TOOL) return YULD_INSPECT_BUILT_LIBRARY;
  // The installed path is taken relative to the tool's directory and folded as text: /opt/bin with
  // ../lib/x.so would give /opt/lib/x.so.
  return (tool.parent_path() / YULD_INSPECT_INSTALLED_LIBRARY).lexically_normal();
}

// A rectangle of a packed block, copied out (a reference to it may be misaligned).
template <class Block>
YDMRect rectangleOf(const Block& block, std::size_t offset) {
  // memcpy has no alignment requirement. The offset must be that of a YDMRect inside the block,
  // hence the offsetof in the callers.
  YDMRect rect;
  std::memcpy(&rect, reinterpret_cast<const char*>(&block) + offset, sizeof rect);
  return rect;
}

}  // namespace

// Returns an empty string on success and the reason otherwise. After a success further calls do
// nothing; after a failure the next call tries again.
std::string loadLibrary() {
  if (loaded.send != nullptr) return "";
  // RTLD_NOW makes unresolved functions fail here, with a message, and not at some later call. The
  // handle is not closed after a success, because the stored pointers lead into the library.
  void* handle = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return dlerror();
  Library functions;
  // The search stops at the first missing function. It fills a local table, so a partial one does
  // not reach the shared one.
  const bool complete =
      find(handle, "SendMessageToCoreDataManagerT", functions.send) &&
      find(handle, "YDMStringCreate", functions.stringCreate) &&
      find(handle, "YDMStringGetUTF8", functions.stringGetUTF8) &&
      find(handle, "YDMRelease", functions.release) &&
      find(handle, "YDMGetType", functions.getType) &&
      find(handle, "YDMArrayGetCount", functions.arrayGetCount) &&
      find(handle, "YDMArrayGetValueAtIndex", functions.arrayGetValueAtIndex) &&
      find(handle, "YDMDictionaryGetCount", functions.dictionaryGetCount) &&
      find(handle, "YDMDictionaryGetKeysAndValues", functions.dictionaryGetKeysAndValues) &&
      find(handle, "YDMDictionaryCreate", functions.dictionaryCreate) &&
      find(handle, "YDMSetLogFunction", functions.setLogFunction);
  if (!complete) return "the library lacks a function of its interface";
  loaded = functions;
  return "";
}

const Library& library() { return loaded; }

// The library receives this object's address, so the log must neither move nor die while it is
// installed.
void TraceLog::install(int level) {
  library().setLogFunction(&TraceLog::take, this, level);
  installed_ = true;
}

TraceLog::~TraceLog() {
  // Takes the address back before the object is gone. A log that was not installed skips this,
  // since the library may not even be loaded.
  if (installed_) library().setLogFunction(nullptr, nullptr, 0);
}

// Called by the library with the context given to install. The line is copied at once, a null line
// is kept as an empty one, and no exception may travel back into the caller.
void TraceLog::take(void* context, int32_t, const char* line) {
  try {
    static_cast<TraceLog*>(context)->lines.emplace_back(line ? line : "");
  } catch (...) {
    // Out of memory: the line is lost, the conversation goes on.
  }
}

// The zeroing must come first, as it would wipe the header. Before start the handle is null, and
// that is what the initialize messages carry.
template <class Block>
Block Conversation::newBlock() const {
  Block block;
  std::memset(&block, 0, sizeof block);
  block.header.structureSize = sizeof block;
  block.header.systemHandle = handle_;
  return block;
}

// read runs only on status 0 and must copy what it wants, since the objects in the block may be
// released right after it.
template <class Block, class Read>
int32_t Conversation::ask(uint32_t message, Block& block, Read read) {
  const int32_t status = library().send(message, &block, nullptr);
  if (status == 0) read(block);
  // The same block goes back under the same message number with the release bit added. The flag
  // decides this, not the status, and the status returned is still that of the question.
  if (block.header.resultFlag) library().send(message | kReleaseDataBit, &block, nullptr);
  return status;
}

Conversation::~Conversation() { end(); }

// Ends a running conversation first, so an object holds at most one handle. The handle is stored
// whatever the status, and a non-null one is given back by end.
int32_t Conversation::start(Client client, const std::string& queue, struct ppd_file_s* ppdFile,
                            const std::string& languageCode) {
  end();
  const Text printerID(queue);
  // An empty language code is sent as a null reference, not as an empty string; only the
  // converter's block carries it.
  const std::optional<std::string> language =
      languageCode.empty() ? std::nullopt : std::optional<std::string>(languageCode);
  const Text code(language ? &*language : nullptr);
  int32_t status = 0;
  switch (client) {
    case Client::Dialog: {
      auto block = newBlock<YDMPDEInitializeBlock>();
      block.printerID = printerID.ref();
      block.ppdFile = ppdFile;
      status = library().send(kYDMMessagePDEInitialize, &block, nullptr);
      handle_ = block.header.systemHandle;
      break;
    }
    case Client::Opener: {
      auto block = newBlock<YDMOpenerInitializeBlock>();
      block.printerID = printerID.ref();
      status = library().send(kYDMMessageOpenerInitialize, &block, nullptr);
      handle_ = block.header.systemHandle;
      break;
    }
    case Client::Converter: {
      auto block = newBlock<YDMConverterInitializeBlock>();
      block.printerID = printerID.ref();
      block.languageCode = code.ref();
      status = library().send(kYDMMessageConverterInitialize, &block, nullptr);
      handle_ = block.header.systemHandle;
      break;
    }
  }
  return status;
}

int32_t Conversation::end() {
  if (handle_ == nullptr) return 0;
  // The block has to be built before the handle is cleared, because newBlock copies the handle
  // into it. With the handle cleared, a second end, such as the destructor's, returns 0 without
  // sending.
  auto block = newBlock<YDMTerminateBlock>();
  handle_ = nullptr;
  return library().send(kYDMMessageTerminate, &block, nullptr);
}

// Adds to out without clearing it, so earlier entries stay unless the answer has the same keyword.
// A key that is not a string is skipped; a value that is not one becomes empty.
int32_t Conversation::values(Values& out) {
  auto block = newBlock<YDMGetPrintingDataBlock>();
  return ask(kYDMMessageGetPrintingData, block, [&](const YDMGetPrintingDataBlock& answer) {
    YDMObjectRef dictionary = answer.printingData;
    if (dictionary == nullptr || library().getType(dictionary) != YDMTypeDictionary) return;
    const std::size_t count = library().dictionaryGetCount(dictionary);
    std::vector<YDMObjectRef> keys(count), items(count);
    library().dictionaryGetKeysAndValues(dictionary, keys.data(), items.data());
    for (std::size_t i = 0; i < count; ++i) {
      std::optional<std::string> keyword = textOf(keys[i]);
      if (keyword) out[*keyword] = textOf(items[i]).value_or("");
    }
  });
}

// nullopt covers both a failed message and an answer that is not a string.
std::optional<std::string> Conversation::value(const std::string& keyword) {
  const Text name(keyword);
  auto block = newBlock<YDMGetDataBlock>();
  block.keyword = name.ref();
  std::optional<std::string> result;
  ask(kYDMMessageGetData, block,
      [&](const YDMGetDataBlock& answer) { result = textOf(answer.value); });
  return result;
}

// nullopt means the message failed; an answer that is not an array gives an empty list instead.
std::optional<std::vector<std::string>> Conversation::range(const std::string& keyword, bool all) {
  const Text name(keyword);
  std::optional<std::vector<std::string>> result;
  if (all) {
    auto block = newBlock<YDMGetAllDataRangeBlock>();
    block.keyword = name.ref();
    ask(kYDMMessageGetAllDataRange, block,
        [&](const YDMGetAllDataRangeBlock& answer) { result = textsOf(answer.allDataRange); });
  } else {
    auto block = newBlock<YDMGetDataRangeBlock>();
    block.keyword = name.ref();
    ask(kYDMMessageGetDataRange, block,
        [&](const YDMGetDataRangeBlock& answer) { result = textsOf(answer.dataRange); });
  }
  return result;
}

// A null choice asks for the caption of the option itself. Without a caption in the answer the raw
// choice is returned, or the keyword if there is no choice.
std::string Conversation::caption(const std::string& keyword, const std::string* choice) {
  const Text name(keyword);
  const Text choiceName(choice);
  auto block = newBlock<YDMGetLocalizeInfoBlock>();
  block.keyword = name.ref();
  block.choice = choiceName.ref();
  std::optional<std::string> caption;
  ask(kYDMMessageGetLocalizeInfo, block,
      [&](const YDMGetLocalizeInfoBlock& answer) { caption = textOf(answer.controlCaption); });
  return caption.value_or(choice ? *choice : keyword);
}

int32_t Conversation::set(const std::string& keyword, const std::string& choice) {
  const Text name(keyword);
  const Text value(choice);
  auto block = newBlock<YDMSetDataBlock>();
  block.keyword = name.ref();
  block.value = value.ref();
  return library().send(kYDMMessageSetData, &block, nullptr);
}

// Keys and items are paired by index, so both lists must grow together.
int32_t Conversation::setAll(const Values& values) {
  std::vector<YDMObjectRef> keys, items;
  for (const auto& [keyword, choice] : values) {
    keys.push_back(library().stringCreate(keyword.c_str()));
    items.push_back(library().stringCreate(choice.c_str()));
  }
  YDMObjectRef dictionary = library().dictionaryCreate(keys.data(), items.data(), keys.size());
  // These references are given up once the dictionary exists; from here on its entries depend on
  // the references it holds itself.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    library().release(keys[i]);
    library().release(items[i]);
  }
  auto block = newBlock<YDMSetPrintingDataBlock>();
  block.printingData = dictionary;
  const int32_t status = library().send(kYDMMessageSetPrintingData, &block, nullptr);
  library().release(dictionary);
  return status;
}

// On failure out keeps its old contents; on success they are replaced.
int32_t Conversation::changedOptions(std::vector<std::string>& out) {
  auto block = newBlock<YDMGetChangedOptionsBlock>();
  return ask(kYDMMessageGetChangedOptions, block, [&](const YDMGetChangedOptionsBlock& answer) {
    out = textsOf(answer.changedOptions);
  });
}

// Asks four questions in turn. The first of the last three to fail ends the work with its status,
// leaving in out what was already filled; a missing page size shows only as an empty pageSize.
int32_t Conversation::paper(Paper& out) {
  // At 72 dots per inch the device units are points.
  constexpr double kPointsPerInch = 72.0;
  out.pageSize = value("YULD_PageSize");
  auto current = newBlock<YDMGetPaperSizeInfoBlock>();
  current.horizontalResolution = kPointsPerInch;
  current.verticalResolution = kPointsPerInch;
  int32_t status = ask(kYDMMessageGetPaperSizeInfo, current, [&](const auto& answer) {
    out.paperRect = rectangleOf(answer, offsetof(YDMGetPaperSizeInfoBlock, paperRect));
    out.pageRect = rectangleOf(answer, offsetof(YDMGetPaperSizeInfoBlock, pageRect));
  });
  if (status != 0) return status;
  auto output = newBlock<YDMGetOutputPaperSizeInfoBlock>();
  status = ask(kYDMMessageGetOutputPaperSizeInfo, output, [&](const auto& answer) {
    out.plainOutput = answer.isPlainOutputPaper != 0;
    out.zoom = answer.zoom;
    out.outputPaperRect = rectangleOf(answer, offsetof(YDMGetOutputPaperSizeInfoBlock, paperRect));
    out.outputPageRect = rectangleOf(answer, offsetof(YDMGetOutputPaperSizeInfoBlock, pageRect));
    out.outputPaperName = textOf(answer.outputPaperName);
  });
  if (status != 0) return status;
  auto scaling = newBlock<YDMGetScalingFactorBlock>();
  return ask(kYDMMessageGetScalingFactor, scaling,
             [&](const auto& answer) { out.scalingFactor = answer.scalingFactor; });
}

}  // namespace inspect
