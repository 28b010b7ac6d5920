// The "YULDUIConstraint" attributes of one source by constraint keyword, and the list of
// the constraints that hold without conditions ("keyword,choice").
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDMultiUIConstraintAttribute.h"

class CQOLYPTPPDMultiUIConstraintAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDUIConstraint";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDMultiUIConstraintAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // AttributeManagerMethod
  // The base's reading, then the force constraint list of the records read.
  Status setupPPDAttributes(const CQOLYPTAttributeDataType& source,
                            const std::string& attributeName,
                            CQOLYPTPPDAttribute::AttributeClass attributeClass) override;

  // AccessorMethod
  std::optional<std::vector<std::shared_ptr<CQOLYPTPPDMultiUIConstraintAttribute>>>
  ppdUIConstraintsToKeyword(std::string_view keyword) const;
  const std::vector<std::string>& forceConstraintInfos() const { return mForceConstraintInfosP; }
  bool isArrayAttributeInfoValue() const override { return true; }

  // TraceMethod
  // Writes a level-1 line for each constraint on an option that hasOption does not know:
  // such a line can never disable a choice, and is ignored.
  void traceConstraintsWithoutOption(
      const std::function<bool(const std::string&)>& hasOption) const;

 private:
  std::vector<std::string> mForceConstraintInfosP;
};
