// Message blocks as a client fills them in.
#pragma once

#include <cstring>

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
