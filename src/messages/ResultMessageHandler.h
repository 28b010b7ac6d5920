// The frame of a message that hands out result objects: the base's checks, the message's
// own work inside the failure boundary, and a release form that gives back every result
// field of the block.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "interface/DataManagerMessageHandler.h"
#include "os/Value.h"

class CQOLYPTResultMessageHandler : public CQOLYPTDataManagerMessageHandler {
 public:
  // EventHandlerMethod
  Status onOperation() final;
  Status onReleaseDataOperation() final;

 protected:
  // Reads the block, asks the engine and stores the results with handOutResults.
  virtual Status answerMessage() = 0;
  // The addresses of the block's result fields, in release order.
  virtual std::vector<void*> resultFields() const = 0;
  // Stores each result in its field, in order, and NULL in every result field it is not
  // given, then sets the result flag; the first store that fails ends it with its code,
  // the fields as the client sent them and the flag clear.
  Status handOutResults(std::initializer_list<std::pair<void*, yuld::Value>> results);
};
