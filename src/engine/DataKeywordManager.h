// The preset data keywords of the set operation that runs: a default list fixed at
// set-up, and a current list that starts each set operation as the default list (each
// keyword once) and grows by every keyword a preset stores a value for.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/Status.h"

class CQOLYPTDataKeywordManager {
 public:
  using Keywords = std::vector<std::string>;

  CQOLYPTDataKeywordManager() = default;
  virtual ~CQOLYPTDataKeywordManager() = default;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTDataKeywordManager> create();
  virtual Status initializeClass();

  // DataKeywordMethod
  Status setupDataKeywordsEmpty();
  Status setupDefaultDataKeywords(std::optional<Keywords> keywords);
  Status removeAllDataKeyword();
  // Appends a keyword the current list lacks; none is -50.
  Status setDataKeyword(const std::optional<std::string>& keyword);
  Status setDataKeywords(const std::optional<Keywords>& keywords);
  // Adds the defaults to what the current list holds.
  Status setDefaultDataKeywords();
  bool isAvailableDataKeyword(const std::string& keyword) const;

  // AccessorMethod
  const std::optional<Keywords>& dataKeywords() const { return mDataKeywordsP; }
  const std::optional<Keywords>& defaultDataKeywords() const { return mDefaultDataKeywordsP; }

 private:
  std::optional<Keywords> mDataKeywordsP;
  std::optional<Keywords> mDefaultDataKeywordsP;
};
