#include "interface/OpenerInitialize.h"

#include "interface/DataManagerSystem.h"

// The import of the application's print settings and page format builds on this.
Status CQOLYPTOpenerInitialize::onOperation() {
  if (Status status = CQOLYPTInitialize::onOperation(); status != kNoErr) return status;
  return system()->setClientInfo(kClientInfoOpener);
}
