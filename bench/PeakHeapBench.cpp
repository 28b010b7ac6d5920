// Peak heap of one whole print dialog conversation on the largest real PPD beside libcups
// on the same file, counted by this program's own allocator front (every malloc, of ours
// and of libcups, passes through it). Ends with
//   ratio peak-heap:<file> <x>   the conversation's peak heap / the peak heap of
//                                ppdOpenFile + ppdMarkDefaults
// The conversation runs through the entry point, as the dialog holds it, on a queue of the
// tests' private scheduler, without a record of the dialog's own: the library opens the
// queue's PPD itself. Peaks count the blocks' usable sizes above what was live before.
#include <YULDDataManager/YULDDataManager.h>
#include <cups/ppd.h>
#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Corpus.h"
#include "EngineDriver.h"
#include "Measure.h"
#include "conversations/RecordedConversation.h"

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<long> liveBytes{0};
std::atomic<long> peakBytes{0};

void* counted(void* block) {
  if (block != nullptr) {
    const long now = liveBytes.fetch_add(static_cast<long>(malloc_usable_size(block))) +
                     static_cast<long>(malloc_usable_size(block));
    long peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
  }
  return block;
}

void uncount(void* block) {
  if (block != nullptr) liveBytes.fetch_sub(static_cast<long>(malloc_usable_size(block)));
}

// The peak heap above what is live when it starts, of what `run` does.
template <class Run>
long peakHeapOf(Run run) {
  const long base = liveBytes.load();
  peakBytes.store(base);
  run();
  return peakBytes.load() - base;
}

}  // namespace

extern "C" {
void* malloc(size_t size) { return counted(__libc_malloc(size)); }
void* calloc(size_t count, size_t size) { return counted(__libc_calloc(count, size)); }
void* realloc(void* block, size_t size) {
  uncount(block);
  void* moved = __libc_realloc(block, size);
  if (moved == nullptr && size != 0 && block != nullptr) return counted(block);  // kept
  return counted(moved);
}
void free(void* block) {
  uncount(block);
  __libc_free(block);
}
void* memalign(size_t alignment, size_t size) { return counted(__libc_memalign(alignment, size)); }
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** block, size_t alignment, size_t size) {
  void* made = memalign(alignment, size);
  if (made == nullptr) return ENOMEM;
  *block = made;
  return 0;
}
}

int main() {
  const yuld::bench::SampleDriverStart start;
  yuld::testing::CUPSScheduler* scheduler = start.scheduler();
  if (scheduler == nullptr) return 1;
  const yuld::bench::DriverRoot& root = start.root();
  const std::string real = yuld::bench::largestPPDUnder(YULD_REAL_PPDS_DIR);
  if (real.empty()) {
    std::fprintf(stderr, "no PPD under %s\n", YULD_REAL_PPDS_DIR);
    return 1;
  }
  const std::string name = std::filesystem::path(real).filename().string();
  const char* queue = "heap-bench";
  const std::string path = yuld::bench::addQueueWithPPD(
      root, *scheduler, queue, name, yuld::bench::withVendorLines(yuld::bench::fileText(real)));
  if (path.empty()) return 1;

  const long cups = peakHeapOf([&] {
    ppd_file_t* ppd = ppdOpenFile(path.c_str());
    if (ppd != nullptr) ppdMarkDefaults(ppd);
    ppdClose(ppd);
  });
  // The first conversation of the process: what it makes for later ones (the library's
  // resource bundle) counts too.
  std::string transcript;
  const long dialog = peakHeapOf(
      [&] { transcript = yuld::testing::printDialog(queue, nullptr, "YULD_PageSize", "A3"); });
  if (!yuld::testing::startedAndEnded(transcript) || cups <= 0) {
    std::fprintf(stderr, "the conversation failed:\n%s", transcript.c_str());
    return 1;
  }
  std::printf("peak heap: conversation %ld bytes, ppdOpenFile + ppdMarkDefaults %ld bytes\n",
              dialog, cups);
  std::printf("ratio peak-heap:%s %.4g\n", name.c_str(), static_cast<double>(dialog) / cups);
  return 0;
}
