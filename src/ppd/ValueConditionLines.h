// The conditional lines of an attribute, in the order of its value, for the families whose
// lines each hold conditions and what follows from them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

template <class Info>
class CQOLYPTValueConditionLines {
 public:
  using Lines = std::vector<std::shared_ptr<Info>>;

  // AccessorMethod
  const Lines& valueConditionInfos() const { return mConditionArrayP; }
  std::size_t valueConditionInfoCount() const { return mConditionArrayP.size(); }
  // Callers stay below the count; a position outside it throws.
  const std::shared_ptr<Info>& valueConditionInfoAtIndex(std::size_t index) const {
    return mConditionArrayP.at(index);
  }

 protected:
  Lines mConditionArrayP;
};
