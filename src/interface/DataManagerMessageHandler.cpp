/*
 * Carries one message between the client's block and the system: checks the block's size, reads
 * its string fields, and hands out results as references the client owns until the release form
 * takes them back. Derived handlers build on these steps, with the size check due before they
 * touch fields of their own. The block and the system come from attach(), which must run first.
 * The comparators at the end reach the option table through the handler's system.
 */
#include "interface/DataManagerMessageHandler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/DataManager.h"
#include "interface/DataManagerSystem.h"
#include "os/Trace.h"
#include "platform/Boolean.h"
#include "platform/MemoryAllocate.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

// The system is held by a counted reference but the block only by a bare pointer, so the handler
// must not outlive the client's block.
void CQOLYPTDataManagerMessageHandler::attach(std::shared_ptr<CQOLYPTDataManagerSystem> system,
                                              void* data, void* param) {
  mDataP = data;
  mParamP = param;
  mSystemP = std::move(system);
}

// Run after attach(), this would undo it.
Status CQOLYPTDataManagerMessageHandler::initializeClass() {
  mDataP = nullptr;
  mParamP = nullptr;
  mSystemP.reset();
  return kNoErr;
}

Status CQOLYPTDataManagerMessageHandler::cleanUpClass() {
  mSystemP.reset();
  return kNoErr;
}

Status CQOLYPTDataManagerMessageHandler::onPreOperation() {
  // Also when the size then turns out wrong, but never past the block the client declared.
  if (header()->structureSize > offsetof(YDMMessageDataHeader, resultFlag)) {
    // An operation that fails later leaves the flag at 0, so the block does not claim results it
    // lacks.
    header()->resultFlag = 0;
  }
  return isValidStructureSize() ? kNoErr : kParamErr;
}

// Leaves resultFlag as it stands, unlike onPreOperation().
Status CQOLYPTDataManagerMessageHandler::onPreReleaseDataOperation() {
  return isValidStructureSize() ? kNoErr : kParamErr;
}

bool CQOLYPTDataManagerMessageHandler::isValidStructureSize() const {
  // An exact match, not a minimum: a longer block is refused as well as a shorter one. The size
  // asked for is that of the derived handler, since dataStructureSize() is virtual.
  if (header()->structureSize == dataStructureSize()) return true;
  YULD_TRACE(1, "refused: block size %u, the message's block has %u", header()->structureSize,
             dataStructureSize());
  return false;
}

std::uint32_t CQOLYPTDataManagerMessageHandler::dataStructureSize() const {
  return sizeof(YDMMessageDataHeader);
}

namespace {

// A new number of the number's own type, read through a scratch block of its byte size.
Status copyNumber(const yuld::Value& number, yuld::Value& copy) {
  // Used unchecked: the caller must pass a Value that holds a number, as the switch in
  // createCFObject() ensures.
  const yuld::Number* value = number.asNumber();
  auto type = static_cast<YDMNumberType>(value->type);
  std::unique_ptr<CQOLYPTMemoryAllocate> scratch = CQOLYPTMemoryAllocate::create();
  if (!scratch) return YULD_REFUSE("refused: no scratch block to copy a number through");
  if (Status status = scratch->allocateMemory(static_cast<std::uint32_t>(value->byteSize()));
      status != kNoErr) {
    return status;
  }
  if (!YDMNumberGetValue(number.ref(), type, scratch->buffer())) {
    return YULD_REFUSE("refused: a number of type %d cannot be read", static_cast<int>(type));
  }
  // Takes over the reference that the create call returns, so none is left to release here.
  copy = yuld::Value::adopting(YDMNumberCreate(type, scratch->buffer()));
  return copy
             ? kNoErr
             : YULD_REFUSE("refused: a number of type %d cannot be copied", static_cast<int>(type));
}

}  // namespace

// The field is written only at the end, so a refusal leaves it as it was.
Status CQOLYPTDataManagerMessageHandler::createCFObject(void* field, const yuld::Value& object) {
  if (field == nullptr) return YULD_REFUSE("refused: no result field to hand an object out in");
  yuld::Value copy;
  switch (object.type()) {
    case yuld::ValueType::None:
      break;
    case yuld::ValueType::String:
    case yuld::ValueType::Array:
    case yuld::ValueType::Data:
    case yuld::ValueType::Dictionary:
    case yuld::ValueType::Date:
    case yuld::ValueType::Boolean:  // the shared constants stay themselves
      copy = object.shallowCopy();
      break;
    case yuld::ValueType::Number:
      if (Status status = copyNumber(object, copy); status != kNoErr) return status;
      break;
    default:
      return YULD_REFUSE("refused: an object of type %d cannot be handed out",
                         static_cast<int>(object.type()));
  }
  // The local copy drops its own reference on return; this further one is the client's.
  YDMObjectRef result = copy.retainedRef();
  // Copied as bytes, because a plain pointer store needs an aligned address.
  std::memcpy(field, &result, sizeof result);
  return kNoErr;
}

Status CQOLYPTDataManagerMessageHandler::createCFObject(void* field, const CQOLYPTBoolean* object) {
  // A missing boolean goes out as NULL, which the client can tell from false.
  if (object == nullptr) return createCFObject(field, yuld::Value());
  return createCFObject(field, yuld::Value::boolean(object->boolValue()));
}

Status CQOLYPTDataManagerMessageHandler::releaseCFObject(void* field) {
  // No field means nothing to release, while createCFObject() refuses the same address.
  if (field == nullptr) return kNoErr;
  YDMObjectRef result = nullptr;
  std::memcpy(&result, field, sizeof result);
  YDMRelease(result);
  result = nullptr;
  std::memcpy(field, &result, sizeof result);
  return kNoErr;
}

// An object of another kind leaves text unchanged; only NULL resets it.
Status CQOLYPTDataManagerMessageHandler::stringFromField(YDMObjectRef field,
                                                         std::optional<std::string>& text) {
  if (field == nullptr) {
    text.reset();
    return kNoErr;
  }
  const std::string* string = yuld::Value::retaining(field).asString();
  if (string == nullptr) {
    YULD_TRACE(1, "refused: a string field holds an object of another kind");
    return kParamErr;
  }
  text = *string;
  return kNoErr;
}

Status CQOLYPTDataManagerMessageHandler::refuseNullField(const char* field) {
  YULD_TRACE(1, "refused: NULL %s", field);
  return kParamErr;
}

bool CQOLYPTDataManagerMessageHandler::isContainsItem(const yuld::Value& item,
                                                      const yuld::Array& array) {
  return std::find(array.begin(), array.end(), item) != array.end();
}

bool CQOLYPTDataManagerMessageHandler::isContainsItem(std::string_view item,
                                                      const std::vector<std::string>& array) {
  return std::find(array.begin(), array.end(), item) != array.end();
}

namespace {

// The order value of an option of the table; 0 for a keyword it does not know.
double ppdOptionOrder(const CQOLYPTPPDOptionManager& options, const std::string& keyword) {
  std::shared_ptr<CQOLYPTPPDOption> option = options.ppdOptionForKeyword(keyword);
  return option ? option->order() : 0.0;
}

}  // namespace

// Gives the sign of the comparison: orders 10 and 20 give -1, 20 and 10 give 1. An unknown keyword
// counts as 0, so against order 10 it gives -1 and sorts first. Without a handler, system, data
// manager or option table, every pair ties.
std::int32_t SortItemsByPPDOptionOrder(const std::string& a, const std::string& b,
                                       CQOLYPTDataManagerMessageHandler* handler) {
  if (handler == nullptr || handler->system() == nullptr) return 0;
  // This reference keeps the manager alive while its option table is used through a bare pointer.
  std::shared_ptr<CQOLYPTDataManager> dataManager = handler->system()->dataManager();
  if (!dataManager) return 0;
  const CQOLYPTPPDOptionManager* options = dataManager->ppdOptionManager();
  if (options == nullptr) return 0;
  double orderA = ppdOptionOrder(*options, a);
  double orderB = ppdOptionOrder(*options, b);
  if (orderA < orderB) return -1;
  if (orderA > orderB) return 1;
  return 0;  // equal, or either not a number
}

std::int32_t SortItemsByPPDOptionReverseOrder(const std::string& a, const std::string& b,
                                              CQOLYPTDataManagerMessageHandler* handler) {
  // Ties stay ties, and orders 10 and 20 give 1 here.
  return -SortItemsByPPDOptionOrder(a, b, handler);
}
