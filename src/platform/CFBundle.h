// Holds one bundle (found by path, by identifier, as the main bundle, or handed in),
// loads and unloads its code and looks up its symbols by name. Whether the code is
// loaded belongs to the bundle, so two wrappers of one bundle see the same state; but each
// wrapper holds at most one load of its own, and unloading gives back only that one (the
// code stays while another wrapper's load holds it). Without a bundle every operation
// answers false or none.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "os/Bundle.h"
#include "os/Status.h"

class CQOLYPTCFBundle {
 public:
  // InitializeCleanupMethod
  // initWithPath:; a path that holds no bundle gives a wrapper without one.
  static std::shared_ptr<CQOLYPTCFBundle> createWithPath(const std::string& path);
  // initWithIdentifier:; an unknown identifier gives a wrapper without a bundle.
  static std::shared_ptr<CQOLYPTCFBundle> createWithIdentifier(std::string_view identifier);
  // initWithCFBundle:; none gives a wrapper without a bundle.
  static std::shared_ptr<CQOLYPTCFBundle> createWithCFBundle(std::shared_ptr<yuld::Bundle> bundle);
  // init: a wrapper without a bundle.
  static std::shared_ptr<CQOLYPTCFBundle> create();
  CQOLYPTCFBundle() = default;
  CQOLYPTCFBundle(const CQOLYPTCFBundle&) = delete;
  CQOLYPTCFBundle& operator=(const CQOLYPTCFBundle&) = delete;
  ~CQOLYPTCFBundle();
  Status initializeClass();
  Status cleanUpClass();

  // The wrappers of the process's main bundle, of a path and of an identifier.
  static std::shared_ptr<CQOLYPTCFBundle> mainBundle();
  static std::shared_ptr<CQOLYPTCFBundle> bundleWithPath(const std::string& path);
  static std::shared_ptr<CQOLYPTCFBundle> bundleWithIdentifier(std::string_view identifier);

  // Bundle operations
  bool isLoaded() const;
  // True when this wrapper holds a load, taken now or before.
  bool load();
  // Gives this wrapper's load back; nothing when it holds none.
  void unload();
  void* functionPointerForName(const std::string& name) const;
  void* dataPointerForName(const std::string& name) const;

  // AccessorMethod
  // The bundle of the held bundle's folder, or none.
  std::shared_ptr<yuld::Bundle> nsBundle() const;
  // The held bundle, lent; null when none.
  yuld::Bundle* cfBundleRef() const { return mCFBundleRef.get(); }
  // Holds bundle in place of the one held so far (none leaves the wrapper without one);
  // the load of the old bundle is given back.
  Status attachCFBundle(std::shared_ptr<yuld::Bundle> bundle);

 private:
  std::shared_ptr<yuld::Bundle> mCFBundleRef;
  yuld::Bundle::Load mCodeLoad;  // this wrapper's load of mCFBundleRef's code, if any
};
