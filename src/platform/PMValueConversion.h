// The one conversion of a print-manager value into an object of ours, shared by the print
// settings, ticket and template wrappers: strings and data are copied, floating-point
// numbers become doubles and other numbers 64-bit integers, booleans stay booleans, dates
// keep their instant, and arrays and dictionaries are handed on as the very same objects.
#pragma once

#include "os/Status.h"
#include "os/Value.h"

// -50 for a value of no known kind; `object` is written only on success.
Status pmObjectValueFromPlatformValue(const yuld::Value& value, yuld::Value& object);
