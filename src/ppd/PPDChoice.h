// One choice of an option: its name, displayed text, code and mark.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/Status.h"

struct PPDChoiceRecord;
class CQOLYPTPPDFileType;

class CQOLYPTPPDChoice {
 protected:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  explicit CQOLYPTPPDChoice(ConstructionKey) {}
  virtual ~CQOLYPTPPDChoice() = default;
  CQOLYPTPPDChoice(const CQOLYPTPPDChoice&) = delete;
  CQOLYPTPPDChoice& operator=(const CQOLYPTPPDChoice&) = delete;

  // InitializeCleanupMethod
  // The record stays the PPD file object's; the choice is valid while that object lives.
  static std::shared_ptr<CQOLYPTPPDChoice> create(const PPDChoiceRecord* record,
                                                  CQOLYPTPPDFileType* ppdFileType);
  // One choice on each record, in their order, all in one allocation that each keeps alive.
  static std::vector<std::shared_ptr<CQOLYPTPPDChoice>> createAll(
      const std::vector<PPDChoiceRecord>& records, CQOLYPTPPDFileType* ppdFileType);

  // AccessorMethod
  virtual std::string choice();
  // The translation in the PPD file object's language, else the record's text.
  virtual std::string humanReadableText();
  virtual std::string code();
  // Keyword of the option that holds the record; none without a record.
  std::optional<std::string> keyword() const;
  // Read from and written into the libcups record at the time of the call.
  virtual bool isMarked() const;
  void setIsMarked(bool marked);

  // UpdateMethod
  Status updateHumanReadableText();

 protected:
  virtual Status initializeClass();

  const PPDChoiceRecord* mPPDChoiceTypeP = nullptr;
  std::optional<std::string> mChoiceP;
  std::optional<std::string> mHumanReadableTextP;
  std::optional<std::string> mCodeP;
  CQOLYPTPPDFileType* mPPDFileTypeP = nullptr;

 private:
  CQOLYPTPPDChoice() = default;
};
