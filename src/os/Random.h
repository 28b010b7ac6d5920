// Random bytes from the kernel, for names and numbers that nobody should guess or meet by
// chance.
#pragma once

#include <cstddef>

namespace yuld {

// Fills `bytes` from the kernel's source. Without it (a kernel that has none, or one not yet
// seeded) the bytes still differ for each call and each process, though they can be guessed.
void randomBytes(void* bytes, std::size_t count);

}  // namespace yuld
