// The library as the driver's components load it (dlopen, functions found by name) and one
// client conversation with it through the public messages.
#pragma once

#include <YULDDataManager/YULDDataManager.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace inspect {

enum class Client { Dialog, Opener, Converter };

// The library's functions. Loaded once for the process.
struct Library {
  int32_t (*send)(uint32_t, void*, void*) = nullptr;
  YDMObjectRef (*stringCreate)(const char*) = nullptr;
  const char* (*stringGetUTF8)(YDMObjectRef) = nullptr;
  void (*release)(YDMObjectRef) = nullptr;
  YDMType (*getType)(YDMObjectRef) = nullptr;
  size_t (*arrayGetCount)(YDMObjectRef) = nullptr;
  YDMObjectRef (*arrayGetValueAtIndex)(YDMObjectRef, size_t) = nullptr;
  size_t (*dictionaryGetCount)(YDMObjectRef) = nullptr;
  void (*dictionaryGetKeysAndValues)(YDMObjectRef, YDMObjectRef*, YDMObjectRef*) = nullptr;
  YDMObjectRef (*dictionaryCreate)(const YDMObjectRef*, const YDMObjectRef*, size_t) = nullptr;
  void (*setLogFunction)(YDMLogFunction, void*, int32_t) = nullptr;
};

// Loads the library found beside the tool (its run path) once; empty on success, else why
// not.
std::string loadLibrary();
const Library& library();

// The trace lines that the library hands the tool, from the level asked for down.
class TraceLog {
 public:
  void install(int level);
  ~TraceLog();
  std::vector<std::string> lines;

 private:
  static void take(void* context, int32_t level, const char* line);
  bool installed_ = false;
};

// Values are keyed by the exported keyword form, as the messages take them.
using Values = std::map<std::string, std::string>;

struct Paper {
  std::optional<std::string> pageSize;
  YDMRect paperRect{};
  YDMRect pageRect{};
  bool plainOutput = true;
  double zoom = 100.0;
  YDMRect outputPaperRect{};
  YDMRect outputPageRect{};
  std::optional<std::string> outputPaperName;
  double scalingFactor = 1.0;
};

class Conversation {
 public:
  Conversation() = default;
  ~Conversation();
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  // ppdFile: the dialog's open PPD record (libcups' ppd_file_t); languageCode: the
  // Converter's, empty for none.
  int32_t start(Client client, const std::string& queue, struct ppd_file_s* ppdFile,
                const std::string& languageCode);
  int32_t end();

  // 3200: every current value.
  int32_t values(Values& out);
  // 3201: the current value of one option.
  std::optional<std::string> value(const std::string& keyword);
  // 3500 (enabled now) or 3501 (available at all); none when the option has no range.
  std::optional<std::vector<std::string>> range(const std::string& keyword, bool all);
  // 3600: the caption of an option (no choice) or of one of its choices; the name itself
  // when the driver gives none.
  std::string caption(const std::string& keyword, const std::string* choice = nullptr);
  // 3401 and 3400.
  int32_t set(const std::string& keyword, const std::string& choice);
  int32_t setAll(const Values& values);
  // 3402: the options that the last set changed.
  int32_t changedOptions(std::vector<std::string>& out);
  // 3800 (the current paper at 72 dots per inch: points), 3808 and 3803.
  int32_t paper(Paper& out);

 private:
  template <class Block>
  Block newBlock() const;
  // Sends the message; on success reads its results out and gives them back.
  template <class Block, class Read>
  int32_t ask(uint32_t message, Block& block, Read read);

  void* handle_ = nullptr;
};

}  // namespace inspect
