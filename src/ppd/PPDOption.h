// One option: keyword, default choice, displayed title, order value and choices in PPD
// order. Shared between the option tables of a source and of the data managers.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "os/Status.h"

struct PPDOptionRecord;
class CQOLYPTPPDChoice;
class CQOLYPTPPDFileType;

class CQOLYPTPPDOption {
 protected:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  using Choices = std::vector<std::shared_ptr<CQOLYPTPPDChoice>>;

  explicit CQOLYPTPPDOption(ConstructionKey) {}
  virtual ~CQOLYPTPPDOption() = default;
  CQOLYPTPPDOption(const CQOLYPTPPDOption&) = delete;
  CQOLYPTPPDOption& operator=(const CQOLYPTPPDOption&) = delete;

  // InitializeCleanupMethod
  // The record stays the PPD file object's; the option is valid while that object lives.
  static std::shared_ptr<CQOLYPTPPDOption> create(const PPDOptionRecord* record,
                                                  CQOLYPTPPDFileType* ppdFileType);
  Status setupPPDChoices(CQOLYPTPPDFileType* ppdFileType);

  // AccessorMethod
  virtual std::string keyword();
  // The held default, else the record's default choice.
  virtual std::optional<std::string> defaultChoice();
  // No test is made that the option offers the choice; none falls back to the record.
  Status updateDefaultChoice(const std::optional<std::string>& choice);
  // The translation in the PPD file object's language, else the record's text.
  virtual std::string humanReadableTitle();
  virtual double order() const;
  // Number of choice records (choices added later are not counted).
  virtual std::size_t choicesCount() const;
  const Choices& choices() const { return mPPDChoicesP; }
  // Exact, case-sensitive; the later of two choices of one name.
  std::shared_ptr<CQOLYPTPPDChoice> ppdChoiceForChoice(const std::string& choice) const;
  // Name of the first marked choice in list order, or none.
  std::optional<std::string> markedChoice() const;
  // Each choice takes the mark of the other option's choice of the same name (none: cleared).
  Status setMarkedChoice(const CQOLYPTPPDOption* other);
  Status addPPDChoice(const std::shared_ptr<CQOLYPTPPDChoice>& choice);
  Status removePPDChoice(const std::shared_ptr<CQOLYPTPPDChoice>& choice);

  // UpdateMethod
  Status updateHumanReadableText();

 protected:
  virtual Status initializeClass();

  const PPDOptionRecord* mPPDOptionTypeP = nullptr;
  Choices mPPDChoicesP;
  std::unordered_map<std::string, std::shared_ptr<CQOLYPTPPDChoice>> mPPDChoiceInfoP;
  std::optional<std::string> mKeywordP;
  std::optional<std::string> mDefaultChoiceP;
  std::optional<std::string> mHumanReadableTitleP;
  CQOLYPTPPDFileType* mPPDFileTypeP = nullptr;
};
