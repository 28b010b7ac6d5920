// A paper of the print manager: its size, margins, identifier and name.
#pragma once

#include <string>

#include "os/PMRect.h"
#include "platform/PMObject.h"

class CQOLYPTPMPaper : public CQOLYPTPMObject {
 public:
  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPMPaper> create();
  Status initializeClass() override;
  Status cleanUpClass() override;

  // PMObjectMethod
  // In points.
  Status width(double& width) const;
  Status height(double& height) const;
  // Top, left, bottom, right, in points.
  Status margins(PMRect& margins) const;
  Status paperID(std::string& paperID) const;
  Status paperName(std::string& paperName) const;
  yuld::pm::Paper* pmPaper() const { return yuld::pm::toPaper(pmObject()); }
};
