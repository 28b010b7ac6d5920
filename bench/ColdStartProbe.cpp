// One cold start in a process of its own, for the client benchmark (bench/ClientBench.cpp),
// which runs this program once per file and side:
//   cold_start_probe dialog <library> <queue> <ppd>   the library loaded with dlopen, then a
//       print dialog's first start: 1000 with the dialog's own PPD record (opened before the
//       clock starts, as the dialog holds it), 3100 and 3200 through the exported function
//   cold_start_probe cups <ppd>                         ppdOpenFile + ppdMarkDefaults
// Prints one line "<cpu seconds> <wall seconds> <load cpu seconds> <load wall seconds>",
// each timed from the first call to the last (the load is 0 0 on libcups's side); exits 1
// when a call fails. The program links libcups only: the library comes with dlopen alone.
#include <YULDDataManager/YULDDataManager.h>
#include <cups/ppd.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "conversations/Blocks.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

double clockSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Instant {
  double cpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
  double wall = clockSeconds(CLOCK_MONOTONIC);
};

int printTimes(const Instant& begin, const Instant& end, double loadCPU, double loadWall) {
  std::printf("%.9f %.9f %.9f %.9f\n", end.cpu - begin.cpu, end.wall - begin.wall, loadCPU,
              loadWall);
  return 0;
}

int cupsStart(const char* path) {
  const Instant begin;
  ppd_file_t* ppd = ppdOpenFile(path);
  if (ppd == nullptr) return 1;
  ppdMarkDefaults(ppd);
  const Instant end;
  ppdClose(ppd);
  return printTimes(begin, end, 0, 0);
}

using SendFunction = std::int32_t (*)(std::uint32_t, void*, void*);
using StringCreateFunction = YDMObjectRef (*)(const char*);

int dialogStart(const char* library, const char* queue, const char* path) {
  ppd_file_t* record = ppdOpenFile(path);
  if (record == nullptr) return 1;
  ppdMarkDefaults(record);

  const Instant beforeLoad;
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  const Instant afterLoad;
  if (handle == nullptr) {
    std::fprintf(stderr, "cold start probe: %s\n", dlerror());
    return 1;
  }
  auto send = reinterpret_cast<SendFunction>(dlsym(handle, "SendMessageToCoreDataManagerT"));
  auto stringCreate = reinterpret_cast<StringCreateFunction>(dlsym(handle, "YDMStringCreate"));
  if (send == nullptr || stringCreate == nullptr) return 1;
  YDMObjectRef printerID = stringCreate(queue);

  const Instant begin;
  auto start = newBlock<YDMPDEInitializeBlock>();
  start.printerID = printerID;
  start.ppdFile = record;
  bool answered =
      send(kYDMMessagePDEInitialize, &start, nullptr) == 0 && start.header.systemHandle != nullptr;
  auto options = blockOf<YDMGetAvailableOptionsBlock>(start);
  answered = answered && send(kYDMMessageGetAvailableOptions, &options, nullptr) == 0;
  auto values = blockOf<YDMGetPrintingDataBlock>(start);
  answered = answered && send(kYDMMessageGetPrintingData, &values, nullptr) == 0 &&
             values.printingData != nullptr;
  const Instant end;
  if (!answered) return 1;
  // The conversation ends untimed, as the process does.
  send(kYDMMessageGetAvailableOptions | kReleaseDataBit, &options, nullptr);
  send(kYDMMessageGetPrintingData | kReleaseDataBit, &values, nullptr);
  auto terminate = blockOf<YDMTerminateBlock>(start);
  send(kYDMMessageTerminate, &terminate, nullptr);
  ppdClose(record);
  return printTimes(begin, end, afterLoad.cpu - beforeLoad.cpu, afterLoad.wall - beforeLoad.wall);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "cups") == 0) return cupsStart(argv[2]);
  if (argc == 5 && std::strcmp(argv[1], "dialog") == 0) {
    return dialogStart(argv[2], argv[3], argv[4]);
  }
  std::fprintf(stderr, "usage: cold_start_probe dialog <library> <queue> <ppd> | cups <ppd>\n");
  return 2;
}
