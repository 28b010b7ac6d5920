// A private CUPS scheduler for the tests that need printer queues: its own configuration,
// spool and state folders in a temporary folder, listening on 127.0.0.1 on a free port.
// Started on first use in a test process and stopped when the process ends; libcups finds
// it through CUPS_SERVER (and CUPS_SERVERROOT for its configuration folder).
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace yuld::testing {

class CUPSScheduler {
 public:
  // The process's scheduler, started on the first call. Check `error()` before use.
  static CUPSScheduler& shared();

  // Empty when the scheduler runs; else why it does not.
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  const std::string& serverRoot() const { return root_; }

  // Adds (or replaces) an enabled queue on the device, with a PPD unless `ppd` is empty,
  // and options given as "name=value". Empty on success, else lpadmin's failure.
  std::string addQueue(const std::string& name, const std::string& ppd,
                       const std::vector<std::string>& options = {},
                       const std::string& device = "file:/dev/null");

  ~CUPSScheduler();

 private:
  CUPSScheduler();
  void start();
  // Writes the configuration for port_ and starts the scheduler; empty on success, else
  // why not, with the scheduler ended and portTaken telling whether another program held
  // the port.
  std::string launch(const char* daemon, bool& portTaken);
  // Ends the scheduler, killing it when it does not end on request.
  void terminate();
  void stop();

  std::string root_;
  int port_ = 0;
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
