#include "interface/DataManagerContext.h"

#include <YULDDataManager/YULDDataManager.h>

#include "interface/CallScope.h"
#include "interface/ConverterSystem.h"
#include "interface/OpenerSystem.h"
#include "interface/PDESystem.h"

namespace {

YDMMessageDataHeader* headerOf(void* data) { return static_cast<YDMMessageDataHeader*>(data); }

template <class System>
std::shared_ptr<CQOLYPTDataManagerSystem> makeSystem() {
  return CQOLYPTDataManagerSystem::create<System>();
}

}  // namespace

Status GetDataManagerClass(std::uint32_t message, CQOLYPTSystemFactory& factory) {
  switch (message) {
    case kYDMMessagePDEInitialize:
      factory = &makeSystem<CQOLYPTPDESystem>;
      return kNoErr;
    case kYDMMessageOpenerInitialize:
      factory = &makeSystem<CQOLYPTOpenerSystem>;
      return kNoErr;
    case kYDMMessageConverterInitialize:
    case kYDMMessageConverterInitialize2:
      factory = &makeSystem<CQOLYPTConverterSystem>;
      return kNoErr;
    default:
      return kParamErr;
  }
}

Status CreateDataManagerContext(std::uint32_t message, void* data) {
  CQOLYPTSystemFactory factory = nullptr;
  if (Status status = GetDataManagerClass(message, factory); status != kNoErr) return status;
  YDMMessageDataHeader* header = headerOf(data);
  if (header->systemHandle != nullptr) return kNoErr;
  std::shared_ptr<CQOLYPTDataManagerSystem> system = factory();
  if (!system) return kParamErr;
  auto handle = std::make_unique<CQOLYPTSystemHandle>(CQOLYPTSystemHandle{std::move(system)});
  header->systemHandle = handle.release();  // the block owns it from here on
  return kNoErr;
}

Status SendMessageToDataManagerCore(std::uint32_t message, void* data, void* param) {
  std::shared_ptr<CQOLYPTDataManagerSystem> system = systemOfBlock(data);
  if (!system) return kNoErr;
  return system->onDataManagerMessage(message, data, param);
}

Status DisposeDataManagerContext(void* data) {
  YDMMessageDataHeader* header = headerOf(data);
  std::unique_ptr<CQOLYPTSystemHandle> handle(
      static_cast<CQOLYPTSystemHandle*>(header->systemHandle));
  header->systemHandle = nullptr;
  // The call's scope keeps the system until the call ends, as the handler does.
  if (handle) yuld::CallScope::keep(std::move(handle->system));
  return kNoErr;
}

std::shared_ptr<CQOLYPTDataManagerSystem> systemOfBlock(const void* data) {
  const auto* header = static_cast<const YDMMessageDataHeader*>(data);
  const auto* handle = static_cast<const CQOLYPTSystemHandle*>(header->systemHandle);
  return handle != nullptr ? handle->system : nullptr;
}
