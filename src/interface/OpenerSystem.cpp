/*
 * Lets the Opener conversations of a process share data managers through one stock, so that a
 * later conversation for a stocked printer gets a clone instead of a build from the print queue.
 * initializeClass counts the system in, drops a stock that may be out of date and makes sure there
 * is one; obtainDataManager draws on it and fills it; cleanUpClass counts the system out and frees
 * it with the last one. The shared state has no lock of its own and relies on calls that do not
 * overlap.
 */
#include "interface/OpenerSystem.h"

#include <cstdint>
#include <optional>

#include "engine/DataManager.h"
#include "interface/DataManagerStocker.h"
#include "interface/OpenerInitialize.h"
#include "os/File.h"
#include "os/Paths.h"
#include "os/Trace.h"

namespace {

// Shared by every Opener system of the process and by nothing else. Systems are made and
// go only inside exported calls, which run one at a time (see the entry point).
struct OpenerProcessState {
  // Null before the first Opener system, after the last one, and whenever a new stock could not be
  // made.
  std::shared_ptr<CQOLYPTDataManagerStocker> dataManagerStocker;
  // The dates seen at the last comparison that found a difference; empty if the file could not be
  // read then.
  std::optional<double> printerListCreateDate;
  std::optional<double> printerListModificationDate;
  // Counts the systems whose base initializeClass succeeded, including those that failed after it
  // and are not yet cleaned up.
  std::int64_t dataManagerContextCount = 0;
};

OpenerProcessState& processState() {
  // Made on the first call and kept until the process ends; only its contents are released in
  // between.
  static OpenerProcessState state;
  return state;
}

// A missing date equals nothing, not even another missing one.
bool isSameDate(const std::optional<double>& a, const std::optional<double>& b) {
  return a && b && *a == *b;
}

}  // namespace

// InitializeCleanupMethod

Status CQOLYPTOpenerSystem::initializeClass() {
  if (Status status = CQOLYPTDataManagerSystem::initializeClass(); status != kNoErr) return status;
  OpenerProcessState& state = processState();
  // Counted before anything below can fail. createObject runs cleanUpClass on a half-made system
  // too, and mIsCountedP tells it whether there is a count to take back.
  ++state.dataManagerContextCount;
  mIsCountedP = true;

  std::optional<double> createDate;
  std::optional<double> modificationDate;
  yuld::FileInfo info;
  // If the file cannot be read, both dates stay empty and the comparison below finds a difference.
  if (yuld::fileInfo(yuld::printersConfPath(), info) == kNoErr) {
    createDate = info.creationDate;
    modificationDate = info.modificationDate;
  }
  // Queues may have been added, changed or removed: stocked data managers may be stale.
  // Those that live Opener systems hold stay theirs.
  if (!isSameDate(createDate, state.printerListCreateDate) ||
      !isSameDate(modificationDate, state.printerListModificationDate)) {
    state.printerListCreateDate = createDate;
    state.printerListModificationDate = modificationDate;
    state.dataManagerStocker.reset();
  }
  // Reached with no stock by the first system or after the reset above. If making one fails, the
  // pointer stays null and the next system tries again, although the dates are already stored.
  if (!state.dataManagerStocker) {
    state.dataManagerStocker = CQOLYPTDataManagerStocker::create();
    if (!state.dataManagerStocker) {
      return YULD_REFUSE("refused: the Opener's stock of data managers could not be made");
    }
  }
  return kNoErr;
}

Status CQOLYPTOpenerSystem::cleanUpClass() {
  // Guards the count against a system whose base start failed and against a second clean-up. With
  // two live systems the first to go takes the count from 2 to 1 and the stock stays; the second
  // takes it to 0.
  if (mIsCountedP) {
    mIsCountedP = false;
    OpenerProcessState& state = processState();
    if (--state.dataManagerContextCount == 0) {
      state.dataManagerStocker.reset();
      state.printerListCreateDate.reset();
      state.printerListModificationDate.reset();
    }
  }
  // The base is cleaned up last, in the reverse order of initializeClass.
  return CQOLYPTDataManagerSystem::cleanUpClass();
}

// EventHandlerMethod

Status CQOLYPTOpenerSystem::onDataManagerMessage(std::uint32_t message, void* data, void* param) {
  // The number is compared without the release bit, which is passed on as a flag. Other messages
  // go to the base with the bit still in place.
  if (messageNumber(message) == kYDMMessageOpenerInitialize) {
    return onDataManagerOpenerInitialize(data, param, isReleaseMessage(message));
  }
  return CQOLYPTDataManagerSystem::onDataManagerMessage(message, data, param);
}

Status CQOLYPTOpenerSystem::onDataManagerOpenerInitialize(void* data, void* param,
                                                          bool isReleaseData) {
  return runMessageHandler<CQOLYPTOpenerInitialize>(data, param, isReleaseData);
}

// AccessorMethod

Status CQOLYPTOpenerSystem::obtainDataManager(std::shared_ptr<CQOLYPTDataManager>& dataManager) {
  // dataManager is assigned only on the paths that answer kNoErr; after a failure the caller's
  // pointer is as it was.
  try {
    if (const std::shared_ptr<CQOLYPTDataManager>& held = heldDataManager()) {
      dataManager = held;
      return kNoErr;
    }
    // A copy, so the stock stays alive until the end of this call whatever happens to the process
    // state during the build.
    const std::shared_ptr<CQOLYPTDataManagerStocker> stocker = processState().dataManagerStocker;
    const std::optional<std::string>& printer = printerID();
    if (stocker && printer) {
      if (std::shared_ptr<CQOLYPTDataManager> stocked =
              stocker->dataManagerForPrinterID(*printer)) {
        // A clone that fails is not made up for by a whole set-up.
        std::shared_ptr<CQOLYPTDataManager> clone = CQOLYPTDataManager::create();
        if (!clone) {
          return YULD_REFUSE("refused: the clone of the stocked data manager could not be made");
        }
        // The clone is filled with this system's own information, not that of the system the
        // stocked one was built for.
        if (Status status = clone->setDataManager(stocked, dataManagerSystemInfo());
            status != kNoErr) {
          return status;
        }
        // Installed only after it has been filled, so a clone that failed is never held and
        // returned by a later call.
        setDataManager(clone);
        dataManager = std::move(clone);
        return kNoErr;
      }
    }
    std::shared_ptr<CQOLYPTDataManager> built;
    if (Status status = CQOLYPTDataManagerSystem::obtainDataManager(built); status != kNoErr) {
      return status;
    }
    // Must come before the move below, which leaves built empty. Without a printer ID there is no
    // key to stock it under, and the data manager serves this conversation alone.
    if (stocker && printer) stocker->stockDataManager(*printer, built);
    dataManager = std::move(built);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTOpenerSystem::obtainDataManager");
    return kParamErr;
  }
}

std::shared_ptr<CQOLYPTDataManagerStocker> CQOLYPTOpenerSystem::dataManagerStocker() {
  return processState().dataManagerStocker;
}
