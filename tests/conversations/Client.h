// A client of the shared library, as the driver's components are: the library loaded at
// run time and its functions looked up by name. It stays loaded until the process ends.
#pragma once

#include <YULDDataManager/YULDDataManager.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

struct LoadedLibrary {
  void* library = nullptr;
  decltype(&SendMessageToCoreDataManagerT) send = nullptr;
  decltype(&YDMStringCreate) stringCreate = nullptr;
  decltype(&YDMNumberCreate) numberCreate = nullptr;
  decltype(&YDMRelease) release = nullptr;

  LoadedLibrary() {
    library = dlopen(YULD_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return;
    send = reinterpret_cast<decltype(send)>(dlsym(library, "SendMessageToCoreDataManagerT"));
    stringCreate = reinterpret_cast<decltype(stringCreate)>(dlsym(library, "YDMStringCreate"));
    numberCreate = reinterpret_cast<decltype(numberCreate)>(dlsym(library, "YDMNumberCreate"));
    release = reinterpret_cast<decltype(release)>(dlsym(library, "YDMRelease"));
  }
  bool ready() const { return send && stringCreate && numberCreate && release; }
};

// A zeroed block of the message's struct with its size filled in.
template <class Block>
Block newBlock() {
  Block block;
  std::memset(&block, 0, sizeof block);
  block.header.structureSize = sizeof block;
  return block;
}

// A block of another struct that carries the conversation's handle.
template <class Block, class Other>
Block blockOf(const Other& other) {
  Block block = newBlock<Block>();
  block.header.systemHandle = other.header.systemHandle;
  return block;
}
