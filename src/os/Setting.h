// A setting: option keyword to choice, both strings. Current values, previous values and
// the conditions that clients give are handed to attribute lookups in this form.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace yuld {

using Setting = std::map<std::string, std::string, std::less<>>;

}  // namespace yuld
