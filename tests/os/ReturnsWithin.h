// For tests of what used to hang: runs a call on a thread of its own and waits for it a
// while. A call that does not return by then is reported and ends the test program at once,
// since the thread it hangs cannot be taken back.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

namespace yuld::testing {

template <class Call>
void returnsWithin(std::chrono::seconds time, Call call) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> returned = done->get_future();
  std::thread([call = std::move(call), done]() mutable {
    call();
    done->set_value();
  }).detach();
  if (returned.wait_for(time) != std::future_status::ready) {
    ADD_FAILURE() << "the call did not return within " << time.count() << " s";
    std::fflush(nullptr);
    std::_Exit(1);
  }
}

}  // namespace yuld::testing
