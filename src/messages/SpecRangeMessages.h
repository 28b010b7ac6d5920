// Messages 3502, 3503 and 3504.
// Messages that list choices of one option without changing any value: its device
// choices, the choices that stay enabled under a page size, and those that go with a media.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/ResultMessageHandler.h"

class CQOLYPTDataManager;
class CQOLYPTPPDConditionValueAttribute;

// Message 3503: the option's device choices.
class CQOLYPTGetDeviceAllDataRange : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetDeviceAllDataRangeBlock); }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;
};

// Message 3504: the choices the option keeps when "PageSize" has the given choice.
class CQOLYPTGetPageSizeSpecRange : public CQOLYPTResultMessageHandler {
 public:
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetPageSizeSpecRangeBlock); }
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;
  Status pageSizeSpecRange(const std::string& key, const std::optional<std::string>& pageSizeChoice,
                           std::vector<std::string>& pageSizeSpecRange);
};

// Message 3502: the choices of the option that go with a media, found from the option's
// conditional values, from a main option's over a group of connected medias, or from the
// constraints; narrowed to the current ink set's choices where the printer has ink sets.
class CQOLYPTGetMediaSpecRange : public CQOLYPTResultMessageHandler {
 public:
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetMediaSpecRangeBlock); }
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;

  Status mediaSpecRange(const std::string& key, const std::optional<std::string>& mediaChoice,
                        std::vector<std::string>& mediaSpecRange);
  Status conditionValueMediaSpecRange(const std::string& key,
                                      const std::optional<std::string>& mediaChoice,
                                      std::vector<std::string>& mediaSpecRange);
  static Status conditionValueMediaSpecRange(const CQOLYPTPPDConditionValueAttribute& attribute,
                                             const std::optional<std::string>& mediaChoice,
                                             std::vector<std::string>& mediaSpecRange);
  Status connectiveValueMediaSpecRange(const std::string& key,
                                       const std::optional<std::string>& mediaChoice,
                                       std::vector<std::string>& mediaSpecRange);
  Status connectiveMedias(const std::string& connectiveKey,
                          const std::optional<std::string>& mediaChoice,
                          std::vector<std::string>& connectiveMedias);
  static Status connectiveMedias(const CQOLYPTPPDConditionValueAttribute& attribute,
                                 const std::optional<std::string>& mediaChoice,
                                 std::vector<std::string>& connectiveMedias);
  Status inkSetSpecRange(const std::string& key, const std::string& inkSetChoice,
                         std::vector<std::string>& inkSetSpecRange);
  // The elements of the first range, in its order, that the second holds.
  static Status margeRanges(const std::vector<std::string>& range1,
                            const std::vector<std::string>& range2,
                            std::vector<std::string>& margedRange);

 private:
  // The option's conditional value attribute: the PPD's, else the machine plug-in's.
  std::shared_ptr<CQOLYPTPPDConditionValueAttribute> conditionValueAttribute(
      const std::string& key);
};
