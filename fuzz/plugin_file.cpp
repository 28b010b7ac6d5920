// Parses arbitrary bytes as a machine plug-in file, then as added attribute lines (split at
// NUL bytes) into the table just read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "os/Text.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/MachinePluginAttrFile.h"
#include "ppd/PPDAttribute.h"

namespace {

// A trap stops the process in builds with NDEBUG too, where assert would vanish, so the fuzzer
// keeps the input.
void check(bool condition) {
  if (!condition) __builtin_trap();
}

// Every text of every record is UTF-8, whatever the references produced.
void checkTable(const CQOLYPTMachinePluginAttrFile::AttributeTable& table) {
  for (const auto& [name, records] : table) {
    for (const auto& record : records) {
      // An absent name also fails here, as an empty optional equals no string.
      check(record->attributeName() == name);
      for (const auto* text : {&record->attributeName(), &record->specifierString(),
                               &record->humanReadableText(), &record->valueString()}) {
        // Presence is tested first, so the dereference is reached only for a text that exists.
        check(text->has_value() && yuld::isValidUTF8(**text));
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto analyzer = CQOLYPTAttributeAnalyzeManager::create();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto file = CQOLYPTMachinePluginAttrFile::create();
  // Rejecting the bytes is a valid outcome; the additions below still run on the file.
  if (file->setupAttributeInfosFromData(bytes, analyzer.get()) == kNoErr) {
    checkTable(*file->machinePluginAttributes());
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With <=, empty input gives one empty line and a trailing NUL adds another.
  while (start <= bytes.size()) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  CQOLYPTMachinePluginAttrFile::AttributeTable added;
  if (file->addAttributeInfosFromAttributeStreamDatas(lines, &added, analyzer.get()) == kNoErr) {
    checkTable(added);
    // The table can be absent here, because the first parse may have failed.
    if (file->machinePluginAttributes()) checkTable(*file->machinePluginAttributes());
  }
  return 0;
}
