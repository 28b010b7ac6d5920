/*
 * Reads size, margins, identifier and name from the paper held by the base class. It creates no
 * paper itself: a reference has to be attached first, as the page format's pmPaper() does.
 */
#include "platform/PMPaper.h"

std::unique_ptr<CQOLYPTPMPaper> CQOLYPTPMPaper::create() { return createWrapper<CQOLYPTPMPaper>(); }

Status CQOLYPTPMPaper::initializeClass() { return CQOLYPTPMObject::initializeClass(); }

Status CQOLYPTPMPaper::cleanUpClass() { return CQOLYPTPMObject::cleanUpClass(); }

Status CQOLYPTPMPaper::width(double& width) const {
  return yuld::pm::paperGetWidth(pmPaper(), &width);
}

Status CQOLYPTPMPaper::height(double& height) const {
  return yuld::pm::paperGetHeight(pmPaper(), &height);
}

Status CQOLYPTPMPaper::margins(PMRect& margins) const {
  return yuld::pm::paperGetMargins(pmPaper(), &margins);
}

Status CQOLYPTPMPaper::paperID(std::string& paperID) const {
  // Starts as null, so an answer of success without a string is refused by copyLentString(). The
  // copy spares the caller from depending on the paper's lifetime.
  const std::string* lent = nullptr;
  Status status = yuld::pm::paperGetID(pmPaper(), &lent);
  return copyLentString(status, lent, paperID);
}

Status CQOLYPTPMPaper::paperName(std::string& paperName) const {
  const std::string* lent = nullptr;
  Status status = yuld::pm::paperGetName(pmPaper(), &lent);
  return copyLentString(status, lent, paperName);
}
