/*
 * Reads a queue's PPD through libcups, either the copy the scheduler serves or a given file, and
 * keeps what the tool shows of it. PPDRecord::open does all the reading; the lookups afterwards
 * work on the record it left, and without one they answer with the keyword or with none. Page size
 * and page region have one name in the PPD and another in the messages, so keywords are exported
 * on their way into the groups and turned back before libcups is asked. Constraints keep the PPD's
 * own form.
 */
#include "PPDRecord.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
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
  // A keyword outside the table passes unchanged, and so does one already exported.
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

std::optional<std::string> leaderOf(const std::string& exported) {
  if (exported == "YULD_PageRegion") return std::string("YULD_PageSize");
  return std::nullopt;
}

std::string unreachableScheduler() {
  // The connection is only a probe, with a limit of 5000 milliseconds, and is closed at once.
  http_t* connection =
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  if (connection != nullptr) {
    httpClose(connection);
    return "";
  }
  const char* server = std::getenv("CUPS_SERVER");
  return std::string("cannot reach the CUPS scheduler (CUPS_SERVER=") +
         (server != nullptr && *server != '\0' ? server : std::string("not set: ") + cupsServer()) +
         ")";
}

namespace {

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "*A a *B *C c": the pairs of a cupsUIConstraints value; a keyword without a choice has "".
std::vector<std::pair<std::string, std::string>> constraintPairs(std::string_view value) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t at = 0;
  while (at < value.size()) {
    const std::size_t start = value.find_first_not_of(" \t\r\n", at);
    if (start == std::string_view::npos) break;
    // The last word has no blank after it: find_first_of gives npos, which min turns into the end
    // of the value.
    const std::size_t end = std::min(value.find_first_of(" \t\r\n", start), value.size());
    const std::string_view word = value.substr(start, end - start);
    if (word.front() == '*') {
      pairs.emplace_back(std::string(word.substr(1)), "");
    } else if (!pairs.empty() && pairs.back().second.empty()) {
      pairs.back().second = word;
    }
    at = end;
  }
  return pairs;
}

}  // namespace

bool PPDRecord::isQueuesPPD(const std::string& queue, const std::string& file) {
  const char* copy = cupsGetPPD(queue.c_str());
  if (copy == nullptr) return false;
  const std::string served = fileBytes(copy);
  // cupsGetPPD leaves a temporary file that the caller has to remove.
  unlink(copy);
  // A file that cannot be read gives "", so without the first test two failed reads would count as
  // equal.
  return !served.empty() && served == fileBytes(file);
}

std::string PPDRecord::optionText(const std::string& exported) const {
  ppd_option_t* option =
      ppd_ != nullptr ? ppdFindOption(ppd_, engineKeyword(exported).c_str()) : nullptr;
  return option != nullptr && option->text[0] != '\0' ? option->text : exported;
}

std::optional<std::string> PPDRecord::defaultChoice(const std::string& exported) const {
  // The marks are those that ppdMarkDefaults set in open.
  ppd_choice_t* marked =
      ppd_ != nullptr ? ppdFindMarkedChoice(ppd_, engineKeyword(exported).c_str()) : nullptr;
  return marked != nullptr ? std::optional<std::string>(marked->choice) : std::nullopt;
}

PPDRecord::~PPDRecord() {
  if (ppd_ != nullptr) ppdClose(ppd_);
  // copy_ is empty when the caller named the file, so the user's own PPD is never removed.
  if (!copy_.empty()) unlink(copy_.c_str());
}

std::string PPDRecord::open(const std::string& queue, const std::string& file) {
  std::string path = file;
  if (path.empty()) {
    const char* copy = cupsGetPPD(queue.c_str());
    if (copy == nullptr) return "no PPD for queue " + queue + ": " + cupsLastErrorString();
    // Kept in copy_ before anything can fail, so that the destructor removes the copy even when
    // the steps below return an error.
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
  // The check is made on the open descriptor, not on the path, so it concerns the very file that
  // is read next.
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
  // defaultChoice finds nothing marked unless this has run.
  ppdMarkDefaults(ppd_);
  nickname_ = ppd_->nickname ? ppd_->nickname : "";
  for (int g = 0; g < ppd_->num_groups; ++g) {
    const ppd_group_t& group = ppd_->groups[g];
    Group shown{group.name, group.text, {}};
    addOptions(group, shown.keywords);
    groups_.push_back(std::move(shown));
  }
  for (int i = 0; i < ppd_->num_consts; ++i) {
    const ppd_const_t& constraint = ppd_->consts[i];
    PPDConstraint read{
        "*UIConstraints:",
        false,
        {{constraint.option1, constraint.choice1}, {constraint.option2, constraint.choice2}}};
    // Builds the line as text: pairs (A, a) and (B, "") give "*UIConstraints: *A a *B".
    for (const auto& [keyword, choice] : read.pairs) {
      read.line += " *" + keyword + (choice.empty() ? "" : " " + choice);
    }
    constraints_.push_back(std::move(read));
  }
  for (int i = 0; i < ppd_->num_attrs; ++i) {
    const ppd_attr_t* attr = ppd_->attrs[i];
    if (attr == nullptr || attr->value == nullptr ||
        std::string_view(attr->name) != "cupsUIConstraints") {
      continue;
    }
    constraints_.push_back(
        PPDConstraint{std::string("*cupsUIConstraints ") + attr->spec + ": \"" + attr->value + "\"",
                      true, constraintPairs(attr->value)});
  }
  return "";
}

}  // namespace inspect
