// Text helpers on UTF-8 strings.
#pragma once

#include <string_view>

namespace yuld {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUTF8(std::string_view text);

}  // namespace yuld
