// The optional original paper source file of the machine folder: for a paper source with a
// feed source (or a borderless state), the original paper source it stands for.
#pragma once

#include <optional>
#include <string>

#include "driverdata/EngineReaders.h"
#include "driverdata/Preference.h"

class CQOLYPTOriginalPaperSource : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTOriginalPaperSource> create() {
    return yuldCreateShared<CQOLYPTOriginalPaperSource>();
  }

  // PreferenceMethod
  // A machine folder without the file leaves the table empty and answers 0.
  Status loadOriginalPaperSource(const std::optional<std::string>& machineBundleName,
                                 const std::optional<std::string>& driverBasePath);

  // AccessorMethod
  yuld::Value originalPaperSourceData() const { return dictionaryData(); }
  // The original paper source of the first matching entry as text (none when that entry
  // lacks one); the given paper source when nothing matches.
  std::optional<std::string> originalPaperSource(
      const std::optional<std::string>& paperSource,
      const std::optional<std::string>& feedSource) const;
  std::optional<std::string> originalPaperSourceBorderlessState(
      const std::optional<std::string>& paperSource,
      const std::optional<std::string>& borderlessState) const;
  // For the current values, in the form of the list's first entry.
  std::optional<std::string> originalPaperSource(const CQOLYPTDataValueReader& values) const;

  // A new dictionary of the original values of the first matching entry, or none.
  yuld::Value originalPaperSourceInfo(const std::optional<std::string>& paperSource,
                                      const std::optional<std::string>& feedSource) const;
  yuld::Value originalPaperSourceInfoBorderlessState(
      const std::optional<std::string>& paperSource,
      const std::optional<std::string>& borderlessState) const;
  yuld::Value originalPaperSourceInfo(const CQOLYPTDataValueReader& values) const;

 protected:
  // Nothing writes the contents: every reader shares the tree parsed once.
  bool isReadOnly() const override { return true; }

 private:
  enum class Form { FeedSource, Borderless };
  const yuld::Dictionary* matchingEntry(Form form, const std::optional<std::string>& paperSource,
                                        const std::optional<std::string>& second) const;
  std::optional<std::string> originalPaperSource(Form form,
                                                 const std::optional<std::string>& paperSource,
                                                 const std::optional<std::string>& second) const;
  yuld::Value originalPaperSourceInfo(Form form, const std::optional<std::string>& paperSource,
                                      const std::optional<std::string>& second) const;
  Form currentForm() const;
  const yuld::Array* entries() const;
};
