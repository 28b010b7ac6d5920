/*
 * Reaches a printer connection library through function pointers looked up by name in its bundle,
 * and turns its C results into values and strings for the callers. A load fills the bundle and the
 * five pointers together, and an unload empties them together; a null pointer is how a call knows
 * that its function cannot be used. Text goes in through cString, and objects that the library
 * creates are adopted at once, so they are released on every way out. The printer address and the
 * port name take two steps from a queue name: first the connection address, then an extension call
 * with a selector and a parameter block. A new wrapper has nothing loaded, so
 * loadZLKSupportFramework must succeed before the other calls can do more than refuse.
 */
#include "platform/ZLKSupportFramework.h"

#include <optional>

#include "os/PMGuard.h"
#include "os/Paths.h"
#include "os/Text.h"
#include "os/Trace.h"
#include "platform/CFBundle.h"

namespace {

// The text as the library takes it: UTF-8 without NUL; none when it cannot be passed.
std::optional<std::string> cString(std::string_view text) {
  // A C function reads only up to the first NUL: without this test "abc", NUL, "def" would reach
  // the library as the queue "abc", which may be a different queue.
  if (text.find('\0') != std::string_view::npos || !yuld::isValidUTF8(text)) {
    return std::nullopt;
  }
  return std::string(text);
}

// The cast is unchecked: Function must be the type that ZLKSupportLibrary.h declares for this very
// name, or the later call is undefined behaviour. A null pointer stays null through the cast,
// which is what the tests at the head of each call look for.
template <class Function>
Function lookUp(CQOLYPTCFBundle& bundle, const char* name) {
  return reinterpret_cast<Function>(bundle.functionPointerForName(name));
}

// Takes over an object that the library created; it is released with the value.
yuld::Value adopt(YDMObjectRef created) { return yuld::Value::adopting(created); }

}  // namespace

std::string CQOLYPTZLKSupportFramework::zLKSupportFrameworkPath() {
  return yuld::rootedPath(kZLKSupportFrameworkPath);
}

// Gives an initialized wrapper without loading the library; the caller loads it as a separate step
// and must expect null here when the initialization fails.
std::unique_ptr<CQOLYPTZLKSupportFramework> CQOLYPTZLKSupportFramework::create() {
  auto wrapper = std::make_unique<CQOLYPTZLKSupportFramework>();
  if (wrapper->initializeClass() != kNoErr) return nullptr;
  return wrapper;
}

CQOLYPTZLKSupportFramework::~CQOLYPTZLKSupportFramework() { cleanUpClass(); }

// Sets the state that every call reads as "not loaded": no bundle and five null pointers.
Status CQOLYPTZLKSupportFramework::initializeClass() {
  mZLKSupportFrameworkBundleP.reset();
  forgetFunctions();
  return kNoErr;
}

Status CQOLYPTZLKSupportFramework::cleanUpClass() {
  // The status is dropped on purpose of the flow: a wrapper that never loaded, or has unloaded
  // already, answers kParamErr here, and that is no failure of the clean-up.
  unloadZLKSupportFramework();
  mZLKSupportFrameworkBundleP.reset();
  return kNoErr;
}

// Must name every function pointer of the class. One left out would keep pointing into the
// library's code after the unload, and the null test in its call would let the call through.
void CQOLYPTZLKSupportFramework::forgetFunctions() {
  mCreateZLKAddressFromQName = nullptr;
  mCreateZLKInfoFromQName = nullptr;
  mChangePPD = nullptr;
  mUTPreferenceDataBase = nullptr;
  mExtension = nullptr;
}

Status CQOLYPTZLKSupportFramework::loadZLKSupportFramework() {
  return yuld::guardStatus([&] {
    std::shared_ptr<CQOLYPTCFBundle> bundle =
        CQOLYPTCFBundle::bundleWithPath(zLKSupportFrameworkPath());
    // Both refusals come before any member changes, so a failed reload leaves the earlier bundle
    // and its functions in use.
    if (!bundle) {
      return YULD_REFUSE("no connection library at %s", zLKSupportFrameworkPath().c_str());
    }
    // A load of this wrapper's own, even when another holder loaded the code already.
    if (!bundle->load()) {
      return YULD_REFUSE("cannot load the connection library at %s",
                         zLKSupportFrameworkPath().c_str());
    }
    // A name that the bundle does not have leaves its pointer null and the load still succeeds;
    // only the call that needs the function refuses later.
    mCreateZLKAddressFromQName = lookUp<ZLKSupportCreateZLKAddressFromQNameFunction>(
        *bundle, "ZLKSupportCreateZLKAddressFromQName");
    mCreateZLKInfoFromQName = lookUp<ZLKSupportCreateZLKInfoFromQNameFunction>(
        *bundle, "ZLKSupportCreateZLKInfoFromQName");
    mChangePPD = lookUp<ZLKSupportChangePPDFunction>(*bundle, "ZLKSupportChangePPD");
    mUTPreferenceDataBase =
        lookUp<ZLKSupportUTPreferenceDataBaseFunction>(*bundle, "ZLKSupportUTPreferenceDataBase");
    mExtension = lookUp<ZLKSupportExtensionFunction>(*bundle, "ZLKSupportExtension");
    // Only now that no function of the old bundle is held may its load go.
    mZLKSupportFrameworkBundleP = std::move(bundle);
    return kNoErr;
  });
}

Status CQOLYPTZLKSupportFramework::unloadZLKSupportFramework() {
  if (!mZLKSupportFrameworkBundleP) return kParamErr;
  // The pointers go before the code they point into, so none is left dangling once the load is
  // given back.
  forgetFunctions();
  // The exchange empties the member first, while the temporary pointer keeps the bundle alive
  // until unload has returned. A second unload then finds no bundle and answers kParamErr.
  std::exchange(mZLKSupportFrameworkBundleP, nullptr)->unload();
  return kNoErr;
}

Status CQOLYPTZLKSupportFramework::zLKAddressFromQName(std::string_view queueName,
                                                       yuld::Value& address) const {
  // Tested before anything is converted, so a missing function is reported as such even when the
  // queue name is bad as well.
  if (mCreateZLKAddressFromQName == nullptr) {
    return YULD_REFUSE("the connection library gives no queue address function");
  }
  return yuld::guardStatus([&] {
    std::optional<std::string> name = cString(queueName);
    if (!name) {
      return YULD_REFUSE("queue name %.*s holds a NUL", static_cast<int>(queueName.size()),
                         queueName.data());
    }
    // Owned from here on: the library's object is released when this value goes, also on the
    // refusal below.
    yuld::Value created = adopt(mCreateZLKAddressFromQName(name->c_str()));
    const yuld::Bytes* bytes = created.asData();
    if (bytes == nullptr) {
      return YULD_REFUSE("the connection library gives no address for queue %s", name->c_str());
    }
    // The caller gets a copy of the bytes, made while the library's object is still held. Only
    // this line writes address, so a refused call leaves it as it was.
    address = yuld::Value::data(*bytes);
    return kNoErr;
  });
}

Status CQOLYPTZLKSupportFramework::zLKInfoFromQName(std::string_view queueName, std::int32_t key,
                                                    const char* param, yuld::Value& info) const {
  if (mCreateZLKInfoFromQName == nullptr) {
    return YULD_REFUSE("the connection library gives no queue information function");
  }
  return yuld::guardStatus([&] {
    std::optional<std::string> name = cString(queueName);
    if (!name) {
      return YULD_REFUSE("queue name %.*s holds a NUL", static_cast<int>(queueName.size()),
                         queueName.data());
    }
    // key and param go to the library unchanged and unchecked; only the queue name is tested here.
    yuld::Value created = adopt(mCreateZLKInfoFromQName(name->c_str(), key, param));
    if (created.isNone()) {
      return YULD_REFUSE("the connection library gives no information %d for queue %s", key,
                         name->c_str());
    }
    // Unlike the address, the object is moved out rather than copied, since its kind is not fixed:
    // the caller becomes its owner.
    info = std::move(created);
    return kNoErr;
  });
}

Status CQOLYPTZLKSupportFramework::changePPD(std::int32_t number, std::string_view queueName,
                                             std::string_view name, std::int32_t param) const {
  if (mChangePPD == nullptr) {
    return YULD_REFUSE("the connection library gives no PPD change function");
  }
  return yuld::guardStatus([&] {
    std::optional<std::string> queue = cString(queueName);
    std::optional<std::string> text = cString(name);
    // Both texts must pass before the library is called, so a bad PPD name cannot lead to a change
    // with half of the arguments.
    if (!queue || !text) return YULD_REFUSE("queue name or PPD name holds a NUL");
    // The library's own status is handed back as it is, so a failure here need not be kParamErr.
    return mChangePPD(number, queue->c_str(), text->c_str(), param);
  });
}

Status CQOLYPTZLKSupportFramework::utPreferenceDataBase(const yuld::Value& object,
                                                        std::int32_t* index,
                                                        std::string* printerURI,
                                                        bool* isNewFileID) const {
  if (mUTPreferenceDataBase == nullptr) {
    return YULD_REFUSE("the connection library gives no preference database function");
  }
  return yuld::guardStatus([&] {
    // Start as null so that the adoption below has a defined pointer even when the library fails
    // without setting them.
    YDMObjectRef indexObject = nullptr;
    YDMObjectRef uriObject = nullptr;
    std::uint8_t isNewFile = 0;
    Status status = mUTPreferenceDataBase(object.ref(), &indexObject, &uriObject, &isNewFile);
    // Adopted before the status is looked at: objects that a failing call has placed all the same
    // are released too.
    yuld::Value indexValue = adopt(indexObject);
    yuld::Value uriValue = adopt(uriObject);
    if (status != kNoErr) return status;
    const std::string* uri = uriValue.asString();
    // A URI of the wrong kind matters only to a caller who asked for it. The test stands before
    // the first write, so this refusal leaves all three outputs untouched, and it is what makes
    // reading *uri below valid.
    if (printerURI != nullptr && uri == nullptr) {
      return YULD_REFUSE("the connection library's printer URI is no string");
    }
    // An index that is no number is not refused but read as 0, so a caller cannot tell it from a
    // true index of 0.
    if (index != nullptr) {
      const yuld::Number* number = indexValue.asNumber();
      *index = number == nullptr ? 0 : static_cast<std::int32_t>(number->integerValue());
    }
    if (printerURI != nullptr) *printerURI = *uri;
    if (isNewFileID != nullptr) *isNewFileID = isNewFile != 0;
    return kNoErr;
  });
}

// Hands param over untyped: it must point to the block that belongs to the selector, for example
// ZLKSupportPortNameBlock for selector 3. The call has no guardStatus of its own; the two block
// callers below run it inside theirs.
Status CQOLYPTZLKSupportFramework::extension(std::int32_t selector, void* param) const {
  if (mExtension == nullptr) {
    return YULD_REFUSE("the connection library gives no extension function");
  }
  return mExtension(selector, param);
}

// Chains the two lookups; when the queue has no address, that status is returned and
// printerAddress stays unchanged.
Status CQOLYPTZLKSupportFramework::printerAddressFromQName(std::string_view queueName,
                                                           const yuld::Value& qTWAttribute,
                                                           yuld::Value& printerAddress) const {
  yuld::Value address;
  Status status = zLKAddressFromQName(queueName, address);
  if (status != kNoErr) return status;
  return printerAddressFromZLKAddress(address, qTWAttribute, printerAddress);
}

Status CQOLYPTZLKSupportFramework::portNameFromQName(std::string_view queueName,
                                                     std::string& portName) const {
  yuld::Value address;
  Status status = zLKAddressFromQName(queueName, address);
  if (status != kNoErr) return status;
  return portNameFromZLKAddress(address, portName);
}

Status CQOLYPTZLKSupportFramework::printerAddressFromZLKAddress(const yuld::Value& address,
                                                                const yuld::Value& qTWAttribute,
                                                                yuld::Value& printerAddress) const {
  return yuld::guardStatus([&] {
    // The block only borrows the two input references, and the values behind them outlive the
    // call. The output starts as null, so adopting it is well defined even when the extension
    // function is missing and nothing was called.
    ZLKSupportPrinterAddressBlock block{address.ref(), qTWAttribute.ref(), nullptr};
    Status status = extension(kZLKSupportSelectorPrinterAddress, &block);
    yuld::Value created = adopt(block.printerAddress);
    if (status != kNoErr) return status;
    const yuld::Bytes* bytes = created.asData();
    if (bytes == nullptr) return YULD_REFUSE("the connection library's printer address is no data");
    // Reached only with success and a data object, so a failure never replaces the caller's
    // earlier address.
    printerAddress = yuld::Value::data(*bytes);
    return kNoErr;
  });
}

Status CQOLYPTZLKSupportFramework::portNameFromZLKAddress(const yuld::Value& address,
                                                          std::string& portName) const {
  return yuld::guardStatus([&] {
    // Same pattern as the printer address: null output, adoption before the status test, then a
    // copy, here of a string.
    ZLKSupportPortNameBlock block{address.ref(), nullptr};
    Status status = extension(kZLKSupportSelectorPortName, &block);
    yuld::Value created = adopt(block.portName);
    if (status != kNoErr) return status;
    const std::string* name = created.asString();
    if (name == nullptr) return YULD_REFUSE("the connection library's port name is no string");
    portName = *name;
    return kNoErr;
  });
}
