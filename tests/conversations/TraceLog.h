// What the trace tests share: a trace that starts over, and the lines of its file.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "os/Trace.h"

namespace yuld::testing {

// Forgets what the trace read, so that the next trace point reads the environment again.
struct TraceReset {
  TraceReset() { yuld::trace::resetForTesting(); }
  ~TraceReset() { yuld::trace::resetForTesting(); }
};

inline std::string traceFileText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
    lines.push_back(text.substr(from, end - from));
  }
  return lines;
}

}  // namespace yuld::testing
