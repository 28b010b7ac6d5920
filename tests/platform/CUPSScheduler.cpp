#include "platform/CUPSScheduler.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace yuld::testing {
namespace {

constexpr const char* kLpadmin = "/usr/sbin/lpadmin";

// Whether something accepts connections on the domain socket: the scheduler listens.
bool acceptsConnections(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool accepted = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return accepted;
}

// The folder under which the scheduler's own folder is made: the temporary folder, unless
// its path leaves no room for the socket's name in a socket address.
std::filesystem::path temporaryBase() {
  std::filesystem::path base = std::filesystem::temp_directory_path();
  const std::size_t needed = (base / "yuld-cupsd-XXXXXX/cups.sock").string().size() + 1;
  if (needed > sizeof(sockaddr_un{}.sun_path)) base = "/tmp";
  return base;
}

// Starts a program without a shell, its output going to `log`; its process ID, or -1.
pid_t spawn(const std::vector<std::string>& arguments, const std::string& log, bool dieWithParent) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid == 0) {
    if (dieWithParent) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(127);  // the parent ended before the request
    }
    // Nothing it starts may wait for input (CI has none; a terminal would block).
    int in = ::open("/dev/null", O_RDONLY);
    if (in >= 0) ::dup2(in, STDIN_FILENO);
    int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

// Waits at most `seconds` for the child to end: true once it has, with its status; false
// while it still runs or when it cannot be waited for.
bool waitFor(pid_t pid, int seconds, int& status) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) return true;
    if (ended < 0 || std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Ends a child that outlived its time, so that no test waits on it.
void killNow(pid_t pid) {
  int status = 0;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
}

// Runs a program to its end; its exit status, or -1 (also when it did not end within a
// minute: it is killed then, and the test fails instead of waiting).
int run(const std::vector<std::string>& arguments, const std::string& log) {
  pid_t pid = spawn(arguments, log, true);
  if (pid < 0) return -1;
  int status = 0;
  if (!waitFor(pid, 60, status)) {
    killNow(pid);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string tail(const std::string& path) {
  std::ifstream file(path);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

std::string groupName(gid_t gid) {
  const group* entry = ::getgrgid(gid);
  return entry != nullptr ? entry->gr_name : std::to_string(gid);
}

}  // namespace

CUPSScheduler& CUPSScheduler::shared() {
  static CUPSScheduler scheduler{ProcessWide{}};
  return scheduler;
}

CUPSScheduler::CUPSScheduler() { start(); }

CUPSScheduler::CUPSScheduler(ProcessWide) {
  start();
  if (!error_.empty()) return;
  // libcups reads these on first use; the tests never reach the machine's scheduler.
  ::setenv("CUPS_SERVER", socket_.c_str(), 1);
  ::setenv("CUPS_SERVERROOT", root_.c_str(), 1);
  cupsSetServer(socket_.c_str());
}

CUPSScheduler::~CUPSScheduler() { stop(); }

void CUPSScheduler::start() {
  const char* daemon = "/usr/sbin/cupsd";
  if (::access(daemon, X_OK) != 0) {
    error_ = "no CUPS scheduler at /usr/sbin/cupsd (install cups-daemon)";
    return;
  }
  if (::access(kLpadmin, X_OK) != 0) {
    error_ = "no lpadmin at /usr/sbin/lpadmin (install cups-client)";
    return;
  }
  std::string pattern = (temporaryBase() / "yuld-cupsd-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    error_ = "no temporary folder for the scheduler";
    return;
  }
  root_ = pattern;
  socket_ = root_ + "/cups.sock";
  ::chmod(root_.c_str(), 0755);
  for (const char* folder : {"spool", "spool/tmp", "cache", "log", "state", "ppd"}) {
    std::filesystem::create_directories(root_ + "/" + folder);
  }
  error_ = launch(daemon);
}

std::string CUPSScheduler::launch(const char* daemon) {
  {
    std::ofstream conf(root_ + "/cupsd.conf");
    conf << "Listen " << socket_ << "\n"
         << "LogLevel warn\nBrowsing No\nDefaultAuthType None\nWebInterface No\n"
         << "MaxLogSize 0\n"
         << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
         << "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
         << "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
         << "  </Limit>\n</Policy>\n";
    std::ofstream files(root_ + "/cups-files.conf");
    // The scheduler refuses to run its helpers as root.
    if (::geteuid() == 0) {
      files << "User lp\nGroup lp\nSystemGroup root\n";
    } else {
      files << "SystemGroup " << groupName(::getegid()) << "\n";
    }
    files << "ServerRoot " << root_ << "\n"
          << "RequestRoot " << root_ << "/spool\n"
          << "TempDir " << root_ << "/spool/tmp\n"
          << "CacheDir " << root_ << "/cache\n"
          << "StateDir " << root_ << "/state\n"
          << "ErrorLog " << root_ << "/log/error_log\n"
          << "AccessLog " << root_ << "/log/access_log\n"
          << "PageLog " << root_ << "/log/page_log\n"
          << "FileDevice Yes\nSandboxing Relaxed\n";
  }

  std::string log = root_ + "/log/cupsd.out";
  std::string errorLog = root_ + "/log/error_log";
  pid_ = spawn({daemon, "-f", "-c", root_ + "/cupsd.conf", "-s", root_ + "/cups-files.conf"}, log,
               true);
  if (pid_ < 0) return "the scheduler could not be started";
  // Generous: a loaded machine starts it slowly, and a failure is told, not waited out.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!acceptsConnections(socket_)) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return "the scheduler ended at start: " + tail(log) + tail(errorLog);
    }
    if (std::chrono::steady_clock::now() > deadline) {
      std::string why = tail(errorLog);
      terminate();
      return "the scheduler did not listen on " + socket_ + ": " + why;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

void CUPSScheduler::terminate() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // A scheduler that does not end on request is killed, so that none is left behind.
  int status = 0;
  if (!waitFor(pid_, 10, status)) killNow(pid_);
  pid_ = -1;
}

void CUPSScheduler::stop() {
  terminate();
  if (!root_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
}

std::string CUPSScheduler::addQueue(const std::string& name, const std::string& ppd,
                                    const std::vector<std::string>& options,
                                    const std::string& device) {
  if (!error_.empty()) return error_;
  std::vector<std::string> arguments = {kLpadmin, "-h", socket_, "-p", name, "-E", "-v", device};
  if (!ppd.empty()) {
    arguments.push_back("-P");
    arguments.push_back(ppd);
  }
  for (const std::string& option : options) {
    arguments.push_back("-o");
    arguments.push_back(option);
  }
  std::string log = root_ + "/log/lpadmin.out";
  std::filesystem::remove(log);
  if (run(arguments, log) != 0) return "lpadmin failed for " + name + ": " + tail(log);
  return {};
}

void CUPSSchedulerTest::SetUp() {
  const std::string& error = scheduler().error();
  ASSERT_TRUE(error.empty()) << "private CUPS scheduler: " << error;
}

std::string CUPSSchedulerTest::fixturePPD(const std::string& name) {
  return std::string(YULD_FIXTURES_DIR) + "/cups/" + name;
}

void CUPSSchedulerTest::addQueue(const std::string& name, const std::string& ppd,
                                 const std::vector<std::string>& options,
                                 const std::string& device) {
  std::string error =
      scheduler().addQueue(name, ppd.empty() ? ppd : fixturePPD(ppd), options, device);
  ASSERT_TRUE(error.empty()) << error;
}

}  // namespace yuld::testing
