// Message 3808: the paper the job really comes out on and its zoom: the output paper that
// the paper-size engine keeps, at 100 percent with page expansion off, else with the zoom of
// the expansion purpose (the roll width, a size percentage or a chosen output paper, whose
// name goes out as well).
#pragma once

#include <optional>
#include <string>

#include "messages/ResultMessageHandler.h"
#include "os/PMRect.h"

class CQOLYPTGetOutputPaperSizeInfo : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override {
    return sizeof(YDMGetOutputPaperSizeInfoBlock);
  }

  // GetOutputPaperSizeInfoMethod: each gives the output paper's rectangles and the zoom of
  // its purpose; a zoom whose divisor is 0 answers -50 with the outs untouched.
  Status expandingPageRollPaperSize(PMRect& paperRect, PMRect& pageRect, double& zoom) const;
  Status expandingPageRatioExpandedPaperSize(PMRect& paperRect, PMRect& pageRect,
                                             double& zoom) const;
  Status expandingPageOutputPaperSize(PMRect& paperRect, PMRect& pageRect,
                                      std::optional<std::string>& name, double& zoom) const;

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override {
    return {&block<YDMGetOutputPaperSizeInfoBlock>()->outputPaperName};
  }
};
