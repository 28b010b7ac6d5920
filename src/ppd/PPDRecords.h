// Plain copies of the records of an opened PPD. The PPD file object takes them right after
// opening, so that the option model never walks libcups's shared cursors. Only the marks
// stay in the libcups record: the pointers below lead into it, so that marking a choice or a
// page size is seen by libcups and by every object made on the same record.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PPDChoiceRecord {
  std::string choice;
  std::string text;
  // The code as the file holds it, in the libcups record: most codes are never asked for,
  // so each is converted on its first request, from the file's LanguageEncoding.
  const char* code = nullptr;
  const std::string* languageEncoding = nullptr;
  // Keyword of the option that holds the choice, in that option's record.
  const std::string* optionKeyword = nullptr;
  char* marked = nullptr;  // libcups's mark byte, or none
};

struct PPDOptionRecord {
  std::string keyword;
  std::string defaultChoice;
  std::string text;
  float order = 0.0f;
  std::vector<PPDChoiceRecord> choices;
};

struct PPDGroupRecord {
  std::string name;
  std::string text;
  std::vector<PPDOptionRecord> options;
  std::vector<PPDGroupRecord> subGroups;
};

// Points, measured from the paper's lower left corner with the vertical axis upwards.
struct PPDSizeRecord {
  std::string name;
  int* marked = nullptr;  // libcups's mark, or none
  float width = 0.0f;
  float length = 0.0f;
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
};

// While option1 has choice1, choice2 of option2 is not allowed. A PPD may hold thousands of
// these: each text is the libcups record's own bytes when they are UTF-8 already, and only
// the others are converted, into `converted`.
struct PPDConstraintRecord {
  std::string_view option1;
  std::string_view choice1;
  std::string_view option2;
  std::string_view choice2;
  std::unique_ptr<std::array<std::string, 4>> converted;
  // choice1 and choice2 as their options name them: a choice that differs from the option's
  // only in case is that choice, as libcups matches it; one the option lacks stays as
  // written.
  std::string_view conditionChoice;
  std::string_view constrainedChoice;
};

// One main-keyword line: name without its "*", specifier, translation text and value, all
// as UTF-8. A line without a value has none.
struct PPDAttributeRecord {
  std::string name;
  std::string specifier;
  std::string text;
  std::optional<std::string> value;
};
