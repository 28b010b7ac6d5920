// The base of every message handler. A handler is made for one message, checks its
// data block, runs the message (onOperation) or gives back the results that the same
// message placed in the block before (onReleaseDataOperation), and dies with the call.
//
// A handler class overrides dataStructureSize() with sizeof its block struct and
// onOperation() with its work, running the parent's onOperation() first; a class whose
// release form gives results back overrides onReleaseDataOperation() likewise and
// releases each result field with releaseCFObject(). Results go into the block with
// createCFObject(); after the last one, setResultFlag().
#pragma once

#include <YULDDataManager/YULDDataManager.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataManagerKeywordConverter.h"
#include "interface/ObjectLifecycle.h"
#include "os/Status.h"
#include "os/Value.h"

class CQOLYPTBoolean;
class CQOLYPTDataManagerSystem;

class CQOLYPTDataManagerMessageHandler : public CQOLYPTDataManagerKeywordConverter {
 public:
  // InitializeCleanupMethod
  // initWithSystem:data:param: a handler of class Handler for one message, or null.
  template <class Handler>
  static std::shared_ptr<Handler> create(std::shared_ptr<CQOLYPTDataManagerSystem> system,
                                         void* data, void* param) {
    std::shared_ptr<Handler> handler = yuld::createObject<Handler>();
    if (handler) handler->attach(std::move(system), data, param);
    return handler;
  }
  virtual ~CQOLYPTDataManagerMessageHandler() = default;
  // Every field none.
  virtual Status initializeClass();
  // Drops the system reference.
  virtual Status cleanUpClass();

  // EventHandlerMethod
  // The base clears resultFlag and checks the block size.
  virtual Status onOperation() { return onPreOperation(); }
  // The base checks the block size.
  virtual Status onReleaseDataOperation() { return onPreReleaseDataOperation(); }

  // EventHandlerInternalMethod
  Status onPreOperation();
  Status onPreReleaseDataOperation();

  // DataManagerMessageHandlerMethod
  bool isValidStructureSize() const;
  // sizeof the message's block; the header alone in the base.
  virtual std::uint32_t dataStructureSize() const;

  // AccessorMethod
  CQOLYPTDataManagerSystem* system() const { return mSystemP.get(); }

  // CFObjectHandler
  // field is the address of a result field of the block (packed, so maybe unaligned).
  // Stores into the field a new object for the client, who owns its one reference: a new
  // container holding the same elements, a new equal scalar, a number of the same type,
  // or a shared boolean constant. None stores NULL.
  Status createCFObject(void* field, const yuld::Value& object);
  // A boxed boolean goes out as the shared true or false constant.
  Status createCFObject(void* field, const CQOLYPTBoolean* object);
  // Releases the result in the field, if any, and clears the field, so that a repeated
  // release form finds nothing to release.
  Status releaseCFObject(void* field);

  // UtilityMethod
  static bool isContainsItem(const yuld::Value& item, const yuld::Array& array);
  static bool isContainsItem(std::string_view item, const std::vector<std::string>& array);
  // The keyword conversions of the converter: exportDataKeyword, dataManagerKeyword,
  // exportDataKeywrods, dataManagerKeywrords, exportPrintingData, dataManagerPrintingData.

 protected:
  // The message's block, seen as its struct.
  template <class Block>
  Block* block() const {
    return static_cast<Block*>(mDataP);
  }
  YDMMessageDataHeader* header() const { return static_cast<YDMMessageDataHeader*>(mDataP); }
  // Marks the block as holding this message's results; after the last one is stored.
  void setResultFlag() { header()->resultFlag = 1; }
  // The text of a string the client passed in a field: none for NULL, -50 for an object
  // of another kind.
  static Status stringFromField(YDMObjectRef field, std::optional<std::string>& text);
  // -50 for a field the message cannot do without, traced with the field's name.
  static Status refuseNullField(const char* field);
  // The system as the handler holds it, for objects that keep it.
  const std::shared_ptr<CQOLYPTDataManagerSystem>& sharedSystem() const { return mSystemP; }

 private:
  void attach(std::shared_ptr<CQOLYPTDataManagerSystem> system, void* data, void* param);

  void* mDataP = nullptr;
  void* mParamP = nullptr;  // kept for the handler, never read
  std::shared_ptr<CQOLYPTDataManagerSystem> mSystemP;
};

// Comparators that order option keywords (engine form) by their PPD order value,
// ascending and descending; keywords the option table does not know count as 0.
std::int32_t SortItemsByPPDOptionOrder(const std::string& a, const std::string& b,
                                       CQOLYPTDataManagerMessageHandler* handler);
std::int32_t SortItemsByPPDOptionReverseOrder(const std::string& a, const std::string& b,
                                              CQOLYPTDataManagerMessageHandler* handler);
