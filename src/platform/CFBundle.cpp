/*
 * Ties one shared bundle to at most one load of its code. The lookups by path, by identifier and
 * of the main bundle pass through createWithCFBundle, which attaches the result to a fresh
 * wrapper. Symbol lookups go straight to the bundle and do not call load() first.
 */
#include "platform/CFBundle.h"

std::shared_ptr<CQOLYPTCFBundle> CQOLYPTCFBundle::create() {
  auto wrapper = std::make_shared<CQOLYPTCFBundle>();
  if (wrapper->initializeClass() != kNoErr) return nullptr;
  return wrapper;
}

std::shared_ptr<CQOLYPTCFBundle> CQOLYPTCFBundle::createWithCFBundle(
    std::shared_ptr<yuld::Bundle> bundle) {
  auto wrapper = create();
  if (!wrapper || wrapper->attachCFBundle(std::move(bundle)) != kNoErr) return nullptr;
  return wrapper;
}

std::shared_ptr<CQOLYPTCFBundle> CQOLYPTCFBundle::createWithPath(const std::string& path) {
  return createWithCFBundle(yuld::Bundle::withPath(path));
}

std::shared_ptr<CQOLYPTCFBundle> CQOLYPTCFBundle::createWithIdentifier(
    std::string_view identifier) {
  return createWithCFBundle(yuld::Bundle::withIdentifier(identifier));
}

CQOLYPTCFBundle::~CQOLYPTCFBundle() { cleanUpClass(); }

Status CQOLYPTCFBundle::initializeClass() {
  mCodeLoad.reset();
  mCFBundleRef.reset();
  return kNoErr;
}

Status CQOLYPTCFBundle::cleanUpClass() {
  // The load goes back before the reference is dropped, so the bundle is still held while its code
  // is released.
  mCodeLoad.reset();
  mCFBundleRef.reset();
  return kNoErr;
}

std::shared_ptr<CQOLYPTCFBundle> CQOLYPTCFBundle::mainBundle() {
  return createWithCFBundle(yuld::Bundle::main());
}

std::shared_ptr<CQOLYPTCFBundle> CQOLYPTCFBundle::bundleWithPath(const std::string& path) {
  return createWithPath(path);
}

std::shared_ptr<CQOLYPTCFBundle> CQOLYPTCFBundle::bundleWithIdentifier(
    std::string_view identifier) {
  return createWithIdentifier(identifier);
}

bool CQOLYPTCFBundle::isLoaded() const { return mCFBundleRef && mCFBundleRef->isLoaded(); }

bool CQOLYPTCFBundle::load() {
  if (!mCFBundleRef) return false;
  // A load already held is kept, so two load() calls are undone by one unload(); after a failed
  // try the next call tries again.
  if (!mCodeLoad) mCodeLoad = mCFBundleRef->load();
  return static_cast<bool>(mCodeLoad);
}

void CQOLYPTCFBundle::unload() { mCodeLoad.reset(); }

void* CQOLYPTCFBundle::functionPointerForName(const std::string& name) const {
  return mCFBundleRef ? mCFBundleRef->functionPointer(name) : nullptr;
}

void* CQOLYPTCFBundle::dataPointerForName(const std::string& name) const {
  return mCFBundleRef ? mCFBundleRef->dataPointer(name) : nullptr;
}

std::shared_ptr<yuld::Bundle> CQOLYPTCFBundle::nsBundle() const {
  return mCFBundleRef ? yuld::Bundle::withPath(mCFBundleRef->path()) : nullptr;
}

// Attaching the bundle already held also gives back its load; the by-value argument keeps that
// bundle alive across the reset.
Status CQOLYPTCFBundle::attachCFBundle(std::shared_ptr<yuld::Bundle> bundle) {
  mCodeLoad.reset();
  mCFBundleRef.reset();
  mCFBundleRef = std::move(bundle);
  return kNoErr;
}
