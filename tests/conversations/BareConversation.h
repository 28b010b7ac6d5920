// A conversation whose queue has no PPD, so that no data manager can be built.
#pragma once

#include <string>

#include "SampleConversation.h"

class BareConversation : public yuld::testing::SampleConversation {
 protected:
  std::string queueName() const override { return "PaperMessageBare"; }
  bool withoutPPD() const override { return true; }
};
