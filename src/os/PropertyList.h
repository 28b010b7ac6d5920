// Property lists: XML (read and written) and binary (read) forms of a Value tree.
//
// Reading gives a mutable tree of new objects; the form is chosen by the content ("bplist00"
// at the start is binary, anything else is XML). Integers are signed 64-bit, or unsigned
// above the signed maximum. Malformed content answers kParamErr, and so does a string or
// key that holds U+0000 (never cut short); file errors are those of os/File.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "os/Status.h"
#include "os/Value.h"

namespace yuld {

// Parses XML or binary property-list bytes. `value` is untouched on failure.
Status parsePropertyList(std::string_view bytes, Value& value);

// The XML 1.0 form of the value (tab indentation). kParamErr for none, for a text holding
// a character that XML 1.0 cannot carry or that is not UTF-8, or for a nesting deeper than
// the reader accepts.
Status serializePropertyList(const Value& value, std::string& xml);

// Reads and parses the whole file, following a symbolic link.
Status readPropertyListFile(const std::string& path, Value& value);

// The value of the file at the path, parsed once for as long as the file stays the same
// (os/FileStore.h): shared (the caller writes nothing in it) or the caller's own copy.
// `fileStatus` is the status of reading the file; the answer is that, or kParamErr for
// bytes that are no property list. `value` (and the file's POSIX permission bits, when
// asked for) is untouched on failure.
Status readParsedPropertyListFile(const std::string& path, bool shared, Value& value,
                                  Status& fileStatus, std::uint32_t* permission = nullptr);
// readPropertyListFile for a value that is only read: shared with the parsed store.
Status readSharedPropertyListFile(const std::string& path, Value& value);

// Writes the XML form atomically with exactly the permission `mode` (see
// writeFileAtomically). Nothing is written when the value cannot be serialised.
Status writePropertyListFile(const std::string& path, const Value& value,
                             std::uint32_t mode = 0666);

}  // namespace yuld
