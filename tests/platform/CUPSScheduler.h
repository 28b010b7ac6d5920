// A private CUPS scheduler for the tests that need printer queues: its own configuration,
// spool and state folders in a temporary folder, listening only on a domain socket in that
// folder, so that no other scheduler on the machine can take its place or meet its clients.
// libcups addresses it by the socket's path (a server name that starts with "/").
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace yuld::testing {

class CUPSScheduler {
 public:
  // The process's scheduler, started on the first call and stopped when the process ends
  // (make that call on the main thread: see below); libcups finds it through CUPS_SERVER
  // (and CUPS_SERVERROOT for its configuration folder). Check `error()` before use.
  static CUPSScheduler& shared();

  // A scheduler of the caller's own, stopped with the object. Nothing of the process points
  // at it: a client names `server()` (cupsSetServer on its thread, httpConnect2, lpadmin -h).
  // It also ends with the thread that started it, so that a test that dies leaves none
  // running: start it on a thread that outlives it.
  CUPSScheduler();
  ~CUPSScheduler();
  CUPSScheduler(const CUPSScheduler&) = delete;
  CUPSScheduler& operator=(const CUPSScheduler&) = delete;

  // Empty when the scheduler runs; else why it does not.
  const std::string& error() const { return error_; }
  // The path of its domain socket, as libcups takes a server name.
  const std::string& server() const { return socket_; }
  const std::string& serverRoot() const { return root_; }
  pid_t pid() const { return pid_; }

  // Adds (or replaces) an enabled queue on the device, with a PPD unless `ppd` is empty,
  // and options given as "name=value". Empty on success, else lpadmin's failure.
  std::string addQueue(const std::string& name, const std::string& ppd,
                       const std::vector<std::string>& options = {},
                       const std::string& device = "file:/dev/null");

 private:
  struct ProcessWide {};
  explicit CUPSScheduler(ProcessWide);
  void start();
  // Writes the configuration and starts the scheduler; empty on success, else why not, with
  // the scheduler ended.
  std::string launch(const char* daemon);
  // Ends the scheduler, killing it when it does not end on request.
  void terminate();
  void stop();

  std::string root_;
  std::string socket_;
  pid_t pid_ = -1;
  std::string error_;
};

// Tests that need queues: each test fails at once when the scheduler cannot run.
class CUPSSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  CUPSScheduler& scheduler() { return CUPSScheduler::shared(); }
  // A fixture PPD of tests/fixtures/cups.
  static std::string fixturePPD(const std::string& name);
  // Adds a queue and fails the test when that does not work.
  void addQueue(const std::string& name, const std::string& ppd,
                const std::vector<std::string>& options = {},
                const std::string& device = "file:/dev/null");
};

}  // namespace yuld::testing
