#include "PPDRecord.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace inspect {

namespace {

// The keywords that the messages name apart from the PPD.
struct KeywordForms {
  std::string_view engine;
  std::string_view exported;
};
constexpr std::array<KeywordForms, 2> kKeywordForms{{
    {"PageSize", "YULD_PageSize"},
    {"PageRegion", "YULD_PageRegion"},
}};

// A group's options, then those of its subgroups, which the dialog shows within it.
void addOptions(const ppd_group_t& group, std::vector<std::string>& keywords) {
  for (int o = 0; o < group.num_options; ++o) {
    keywords.push_back(exportedKeyword(group.options[o].keyword));
  }
  for (int s = 0; s < group.num_subgroups; ++s) addOptions(group.subgroups[s], keywords);
}

}  // namespace

std::string exportedKeyword(const std::string& keyword) {
  for (const KeywordForms& forms : kKeywordForms) {
    if (keyword == forms.engine) return std::string(forms.exported);
  }
  return keyword;
}

std::string engineKeyword(const std::string& exported) {
  for (const KeywordForms& forms : kKeywordForms) {
    if (exported == forms.exported) return std::string(forms.engine);
  }
  return exported;
}

PPDRecord::~PPDRecord() {
  if (ppd_ != nullptr) ppdClose(ppd_);
  if (!copy_.empty()) unlink(copy_.c_str());
}

std::string PPDRecord::open(const std::string& queue, const std::string& file) {
  std::string path = file;
  if (path.empty()) {
    const char* copy = cupsGetPPD(queue.c_str());
    if (copy == nullptr) return "no PPD for queue " + queue + ": " + cupsLastErrorString();
    path = copy_ = copy;
  }
  // Opened without waiting for a writer, so that a fifo is refused instead of blocking, and
  // read only when it is a regular file (which reads the same without O_NONBLOCK).
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    fileRefused_ = true;
    return "cannot open the PPD " + path + ": " + std::strerror(errno);
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    fileRefused_ = true;
    return "the PPD " + path + " is not a regular file";
  }
  cups_file_t* reader = cupsFileOpenFd(descriptor, "r");
  if (reader == nullptr) {
    ::close(descriptor);
    return "cannot read the PPD " + path;
  }
  ppd_ = ppdOpen2(reader);
  cupsFileClose(reader);  // closes the descriptor too
  if (ppd_ == nullptr) {
    int line = 0;
    return "cannot read the PPD " + path + ": " + ppdErrorString(ppdLastError(&line));
  }
  ppdMarkDefaults(ppd_);
  nickname_ = ppd_->nickname ? ppd_->nickname : "";
  for (int g = 0; g < ppd_->num_groups; ++g) {
    const ppd_group_t& group = ppd_->groups[g];
    Group shown{group.name, group.text, {}};
    addOptions(group, shown.keywords);
    groups_.push_back(std::move(shown));
  }
  return "";
}

}  // namespace inspect
