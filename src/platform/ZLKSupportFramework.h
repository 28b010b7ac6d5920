// The maker's connection library, loaded at run time from its bundle: its five functions
// by name, called with our strings and objects, their results handed out as our copies.
// Each wrapper holds a load of its own on the library's code, so destroying one wrapper
// never unloads code that another still calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "os/Status.h"
#include "os/Value.h"
#include "platform/ZLKSupportLibrary.h"

class CQOLYPTCFBundle;

class CQOLYPTZLKSupportFramework {
 public:
  // Where the library's bundle is installed, under the root folder.
  static constexpr std::string_view kZLKSupportFrameworkPath =
      "/Library/Printers/TALVO/ZLKSupport/ZLKSupport.framework";
  static std::string zLKSupportFrameworkPath();

  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTZLKSupportFramework> create();
  CQOLYPTZLKSupportFramework() = default;
  CQOLYPTZLKSupportFramework(const CQOLYPTZLKSupportFramework&) = delete;
  CQOLYPTZLKSupportFramework& operator=(const CQOLYPTZLKSupportFramework&) = delete;
  ~CQOLYPTZLKSupportFramework();
  Status initializeClass();
  Status cleanUpClass();

  // ZLKSupportMethod
  // -50 when the bundle is missing or its code cannot be loaded; missing functions are no
  // failure. Loading again replaces the bundle and the functions.
  Status loadZLKSupportFramework();
  // -50 without a bundle; else gives the load back and empties the functions.
  Status unloadZLKSupportFramework();
  // Each call below answers -50 without calling when its function is missing, and when the
  // queue name or a name cannot be passed as a C string (not UTF-8, or holding a NUL).
  Status zLKAddressFromQName(std::string_view queueName, yuld::Value& address) const;
  // The information object the library made, handed out itself.
  Status zLKInfoFromQName(std::string_view queueName, std::int32_t key, const char* param,
                          yuld::Value& info) const;
  Status changePPD(std::int32_t number, std::string_view queueName, std::string_view name,
                   std::int32_t param) const;
  // Any out-parameter may be null.
  Status utPreferenceDataBase(const yuld::Value& object, std::int32_t* index,
                              std::string* printerURI, bool* isNewFileID) const;
  Status extension(std::int32_t selector, void* param) const;
  Status printerAddressFromQName(std::string_view queueName, const yuld::Value& qTWAttribute,
                                 yuld::Value& printerAddress) const;
  Status portNameFromQName(std::string_view queueName, std::string& portName) const;
  // Selector 2: a copy of the printer address bytes (a data value).
  Status printerAddressFromZLKAddress(const yuld::Value& address, const yuld::Value& qTWAttribute,
                                      yuld::Value& printerAddress) const;
  // Selector 3: a copy of the port name.
  Status portNameFromZLKAddress(const yuld::Value& address, std::string& portName) const;

 private:
  void forgetFunctions();

  std::shared_ptr<CQOLYPTCFBundle> mZLKSupportFrameworkBundleP;
  ZLKSupportCreateZLKAddressFromQNameFunction mCreateZLKAddressFromQName = nullptr;
  ZLKSupportCreateZLKInfoFromQNameFunction mCreateZLKInfoFromQName = nullptr;
  ZLKSupportChangePPDFunction mChangePPD = nullptr;
  ZLKSupportUTPreferenceDataBaseFunction mUTPreferenceDataBase = nullptr;
  ZLKSupportExtensionFunction mExtension = nullptr;
};
