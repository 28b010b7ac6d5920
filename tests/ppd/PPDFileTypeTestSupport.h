// Helpers for the PPD tests: fixture paths and libcups records built by hand, for the
// shapes that a parsed PPD cannot have (sub-groups, page sizes of one name).
#pragma once

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#pragma GCC diagnostic pop

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

inline std::string ppdFixture(const std::string& name) {
  return std::string(YULD_FIXTURES_DIR) + "/ppd/" + name;
}

// Closes a record that the test opened itself.
struct PPDCloser {
  void operator()(ppd_file_t* ppd) const {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ppdClose(ppd);
#pragma GCC diagnostic pop
  }
};
using OwnedPPD = std::unique_ptr<ppd_file_t, PPDCloser>;

inline OwnedPPD openWithLibcups(const std::string& path) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  return OwnedPPD(ppdOpenFile(path.c_str()));
#pragma GCC diagnostic pop
}

// A ppd_file_t laid out in memory the test owns; storage stays put while it lives.
class HandMadePPD {
 public:
  HandMadePPD() {
    std::memset(&ppd_, 0, sizeof ppd_);
    sizes_.reserve(16);  // addSize hands out references that must stay valid
  }

  ppd_file_t* record() { return &ppd_; }

  ppd_size_t& addSize(const char* name, float width, float length, int marked = 0) {
    sizes_.push_back(ppd_size_t{});
    ppd_size_t& size = sizes_.back();
    std::strncpy(size.name, name, sizeof size.name - 1);
    size.width = width;
    size.length = length;
    size.right = width;
    size.top = length;
    size.marked = marked;
    ppd_.sizes = sizes_.data();
    ppd_.num_sizes = static_cast<int>(sizes_.size());
    return size;
  }

  // One option with the given choice names.
  ppd_option_t makeOption(const char* keyword, const std::vector<std::string>& choices) {
    ppd_option_t option{};
    std::strncpy(option.keyword, keyword, sizeof option.keyword - 1);
    std::strncpy(option.text, keyword, sizeof option.text - 1);
    auto& storage = choiceStorage_.emplace_back(choices.size());
    for (std::size_t i = 0; i < choices.size(); ++i) {
      std::strncpy(storage[i].choice, choices[i].c_str(), sizeof storage[i].choice - 1);
      std::strncpy(storage[i].text, choices[i].c_str(), sizeof storage[i].text - 1);
    }
    option.num_choices = static_cast<int>(choices.size());
    option.choices = storage.data();
    return option;
  }

  // A group holding the options and sub-groups given (both copied into storage).
  ppd_group_t makeGroup(const char* name, std::vector<ppd_option_t> options,
                        std::vector<ppd_group_t> subGroups) {
    ppd_group_t group{};
    std::strncpy(group.name, name, sizeof group.name - 1);
    std::strncpy(group.text, name, sizeof group.text - 1);
    auto& optionStore = optionStorage_.emplace_back(std::move(options));
    auto& groupStore = groupStorage_.emplace_back(std::move(subGroups));
    group.num_options = static_cast<int>(optionStore.size());
    group.options = optionStore.data();
    group.num_subgroups = static_cast<int>(groupStore.size());
    group.subgroups = groupStore.data();
    return group;
  }

  void setGroups(std::vector<ppd_group_t> groups) {
    topGroups_ = std::move(groups);
    ppd_.groups = topGroups_.data();
    ppd_.num_groups = static_cast<int>(topGroups_.size());
  }

 private:
  ppd_file_t ppd_;
  std::vector<ppd_size_t> sizes_ = std::vector<ppd_size_t>();
  std::deque<std::vector<ppd_choice_t>> choiceStorage_;
  std::deque<std::vector<ppd_option_t>> optionStorage_;
  std::deque<std::vector<ppd_group_t>> groupStorage_;
  std::vector<ppd_group_t> topGroups_;
};
