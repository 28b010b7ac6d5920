// The connective media entries of the driver's common information, in file order.
// The settings engine makes one in its set-up; it is not changed afterwards, so engines
// made as copies share it.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "os/Status.h"
#include "os/Value.h"
#include "paper/ConnectiveMediaSpecInfo.h"

class CQOLYPTConnectiveMediaSpecInfoManager {
 public:
  using Infos = std::vector<std::shared_ptr<CQOLYPTConnectiveMediaSpecInfo>>;

  // InitializeCleanupMethod
  // Holds no infos until set up.
  CQOLYPTConnectiveMediaSpecInfoManager() = default;
  virtual ~CQOLYPTConnectiveMediaSpecInfoManager() { cleanUpClass(); }
  CQOLYPTConnectiveMediaSpecInfoManager(const CQOLYPTConnectiveMediaSpecInfoManager&) = delete;
  CQOLYPTConnectiveMediaSpecInfoManager& operator=(const CQOLYPTConnectiveMediaSpecInfoManager&) =
      delete;
  static std::shared_ptr<CQOLYPTConnectiveMediaSpecInfoManager> create();
  virtual Status initializeClass() { return cleanUpClass(); }
  Status cleanUpClass();

  // ConnectiveMediaSpecInfoManagerMethod
  // One info per dictionary of the list, in order; an element of another kind names no
  // option and is skipped. None gives no infos; a list that is not an array fails. On
  // failure the infos held before stay.
  Status setupConnectiveMediaSpecInfo(const yuld::Value& connectiveMediaSpecInfos);

  // AccessorMethod: lent, the manager keeps them.
  // None before set-up.
  const Infos* connectiveMediaSpecInfos() const {
    return mConnectiveMediaSpecInfosP ? &*mConnectiveMediaSpecInfosP : nullptr;
  }
  // The first info of that option key; none when no info has it.
  const CQOLYPTConnectiveMediaSpecInfo* connectiveMediaSpecInfo(std::string_view optionKey) const;

 private:
  std::optional<Infos> mConnectiveMediaSpecInfosP;
};
