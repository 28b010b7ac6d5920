// Feeds arbitrary bytes to the property-list reader (XML, and binary when they begin with
// "bplist00"). Whatever the bytes, the reader answers without stopping the process; a tree
// it accepts that the writer can carry reads back from the written form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "os/PropertyList.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  yuld::Value value = yuld::Value::string("untouched");
  const Status status = yuld::parsePropertyList(bytes, value);
  check(status == kNoErr || status == kParamErr);
  if (status != kNoErr) {
    check(value == yuld::Value::string("untouched"));
    return 0;
  }
  check(!value.isNone());
  std::string xml;
  if (yuld::serializePropertyList(value, xml) != kNoErr) return 0;
  yuld::Value reread;
  check(yuld::parsePropertyList(xml, reread) == kNoErr);
  std::string again;
  check(yuld::serializePropertyList(reread, again) == kNoErr && again == xml);
  return 0;
}
