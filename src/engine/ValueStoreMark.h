// A state of the value store that the update loop compares the values with later: the start
// of a pass, the end of an earlier pass, the values before the follow-up rules. A mark in
// the store's undo journal, so that taking one costs nothing and a comparison costs what
// changed since, not the store's size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "os/Setting.h"

class CQOLYPTDataValueManager;

class CQOLYPTValueStoreMark {
 public:
  explicit CQOLYPTValueStoreMark(CQOLYPTDataValueManager& store);
  ~CQOLYPTValueStoreMark();
  CQOLYPTValueStoreMark(CQOLYPTValueStoreMark&& other) noexcept;
  CQOLYPTValueStoreMark& operator=(CQOLYPTValueStoreMark&&) = delete;
  CQOLYPTValueStoreMark(const CQOLYPTValueStoreMark&) = delete;
  CQOLYPTValueStoreMark& operator=(const CQOLYPTValueStoreMark&) = delete;

  // The store holds the values it held at the mark (a store set up anew since does not).
  bool isCurrent() const;
  // The values at the mark.
  yuld::Setting values() const;

 private:
  CQOLYPTDataValueManager* store_;
  std::size_t position_;
  std::uint64_t serial_;
  std::uint64_t hash_;
};
