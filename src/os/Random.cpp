/*
 * Takes bytes from the kernel first; whatever is missing when it stops delivering comes from an
 * arithmetic generator seeded anew in each such call.
 */
#include "os/Random.h"

#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace yuld {

void randomBytes(void* bytes, std::size_t count) {
  auto* out = static_cast<unsigned char*>(bytes);
  std::size_t filled = 0;
  while (filled < count) {
    const ssize_t got = ::getrandom(out + filled, count - filled, GRND_NONBLOCK);
    // An interrupted request is repeated; other failures, such as EAGAIN from an unseeded pool,
    // end the loop.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled == count) return;
  static std::atomic<std::uint64_t> counter{0};
  struct timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // The counter separates calls within one clock tick, the process id separates processes.
  std::uint64_t state = (static_cast<std::uint64_t>(::getpid()) << 32) ^ counter++ ^
                        static_cast<std::uint64_t>(now.tv_nsec) ^
                        (static_cast<std::uint64_t>(now.tv_sec) << 20);
  for (; filled < count; ++filled) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    out[filled] = static_cast<unsigned char>(state >> 56);
  }
}

}  // namespace yuld
