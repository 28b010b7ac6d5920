/*
 * Ties a mark's lifetime to an object: construction opens it in the store, destruction closes it,
 * and comparisons in between go through the saved position, so the store must outlive the object.
 */
#include "engine/ValueStoreMark.h"

#include "engine/DataValueManager.h"

CQOLYPTValueStoreMark::CQOLYPTValueStoreMark(CQOLYPTDataValueManager& store)
    : store_(&store),
      position_(store.openMark()),
      serial_(store.storeSerial()),
      hash_(store.valuesHash()) {}

CQOLYPTValueStoreMark::~CQOLYPTValueStoreMark() {
  if (store_ != nullptr) store_->closeMark();
}

CQOLYPTValueStoreMark::CQOLYPTValueStoreMark(CQOLYPTValueStoreMark&& other) noexcept
    : store_(other.store_), position_(other.position_), serial_(other.serial_), hash_(other.hash_) {
  // Leaves the source without a store, so the mark is closed once only.
  other.store_ = nullptr;
}

bool CQOLYPTValueStoreMark::isCurrent() const {
  // The serial goes first because the position means nothing in a store set up anew.
  if (store_ == nullptr || store_->storeSerial() != serial_) return false;
  // Different sums are different values; equal sums are compared key by key.
  return store_->valuesHash() == hash_ && store_->isSameAsAtMark(position_);
}

yuld::Setting CQOLYPTValueStoreMark::values() const {
  if (store_ == nullptr) return {};
  if (store_->storeSerial() != serial_)
    return store_->allDatas() ? *store_->allDatas() : yuld::Setting();
  return store_->valuesAtMark(position_);
}
