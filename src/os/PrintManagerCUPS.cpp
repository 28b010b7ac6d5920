// Printers of the print manager: the scheduler's queues, their attributes and PPDs.
#include <cups/cups.h>
#include <cups/ppd.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "os/File.h"
#include "os/PMGuard.h"
#include "os/PrintManager.h"
#include "os/PrintManagerObjects.h"
#include "os/Trace.h"

namespace yuld::pm {
namespace {

struct IPPDeleter {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IPPMessage = std::unique_ptr<ipp_t, IPPDeleter>;

std::string stringOf(ipp_attribute_t* attribute) {
  switch (ippGetValueTag(attribute)) {
    case IPP_TAG_INTEGER:
    case IPP_TAG_ENUM:
      return std::to_string(ippGetInteger(attribute, 0));
    case IPP_TAG_BOOLEAN:
      return ippGetBoolean(attribute, 0) ? "true" : "false";
    case IPP_TAG_TEXT:
    case IPP_TAG_NAME:
    case IPP_TAG_KEYWORD:
    case IPP_TAG_URI:
    case IPP_TAG_MIMETYPE:
    case IPP_TAG_STRING: {
      const char* text = ippGetString(attribute, 0, nullptr);
      return text == nullptr ? std::string() : std::string(text);
    }
    default: {
      char text[2048];
      ippAttributeString(attribute, text, sizeof text);
      return text;
    }
  }
}

struct URIParts {
  std::string scheme;
  std::string host;
  std::string resource;
};

std::optional<URIParts> partsOf(const std::string& uri) {
  char scheme[32], user[256], host[256], resource[1024];
  int port = 0;
  if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user, sizeof user,
                      host, sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
    return std::nullopt;
  }
  return URIParts{scheme, host, resource};
}

std::string hostOf(const std::string& uri) {
  std::optional<URIParts> parts = partsOf(uri);
  return parts ? parts->host : std::string();
}

// An IPv4 or IPv6 address as it compares: a v4-mapped IPv6 address as the IPv4 one.
struct HostAddress {
  int family = AF_UNSPEC;
  std::array<unsigned char, 16> bytes{};
  bool operator==(const HostAddress&) const = default;
};

std::optional<HostAddress> hostAddressOf(const sockaddr* address) {
  if (address == nullptr) return std::nullopt;
  HostAddress out;
  if (address->sa_family == AF_INET) {
    out.family = AF_INET;
    std::memcpy(out.bytes.data(), &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, 4);
    return out;
  }
  if (address->sa_family != AF_INET6) return std::nullopt;
  const in6_addr& address6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
  if (IN6_IS_ADDR_V4MAPPED(&address6)) {
    out.family = AF_INET;
    std::memcpy(out.bytes.data(), address6.s6_addr + 12, 4);
  } else {
    out.family = AF_INET6;
    std::memcpy(out.bytes.data(), address6.s6_addr, 16);
  }
  return out;
}

bool isLoopback(const HostAddress& address) {
  if (address.family == AF_INET) return address.bytes[0] == 127;
  constexpr std::array<unsigned char, 16> kIPv6Loopback{0, 0, 0, 0, 0, 0, 0, 0,
                                                        0, 0, 0, 0, 0, 0, 0, 1};
  return address.bytes == kIPv6Loopback;
}

// The addresses of this computer's network interfaces.
std::vector<HostAddress> ownAddresses() {
  std::vector<HostAddress> addresses;
  ifaddrs* interfaces = nullptr;
  if (::getifaddrs(&interfaces) != 0) return addresses;
  for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
    if (auto address = hostAddressOf(entry->ifa_addr)) addresses.push_back(*address);
  }
  ::freeifaddrs(interfaces);
  return addresses;
}

// Names that always mean this computer, and its own host name; a final dot changes nothing.
bool isNameOfThisHost(std::string_view host) {
  if (host.ends_with('.')) host.remove_suffix(1);
  const std::string name(host);
  constexpr std::string_view kLocalhostDomain = ".localhost";
  if (strcasecmp(name.c_str(), "localhost") == 0 ||
      strcasecmp(name.c_str(), "localhost.localdomain") == 0 ||
      (name.size() > kLocalhostDomain.size() &&
       strcasecmp(name.c_str() + name.size() - kLocalhostDomain.size(), kLocalhostDomain.data()) ==
           0)) {
    return true;
  }
  char own[256] = "";
  return ::gethostname(own, sizeof own - 1) == 0 && strcasecmp(name.c_str(), own) == 0;
}

// This computer, by one of its names or by an address (given, or resolved from the name)
// that is a loopback address or one of its own.
bool isThisHost(const std::string& host) {
  if (isNameOfThisHost(host)) return true;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return false;
  std::vector<HostAddress> resolved;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    if (auto address = hostAddressOf(entry->ai_addr)) resolved.push_back(*address);
  }
  ::freeaddrinfo(found);
  if (std::any_of(resolved.begin(), resolved.end(), isLoopback)) return true;
  if (resolved.empty()) return false;
  const std::vector<HostAddress> own = ownAddresses();
  return std::any_of(resolved.begin(), resolved.end(), [&](const HostAddress& address) {
    return std::find(own.begin(), own.end(), address) != own.end();
  });
}

// The scheduler marks no queue remote by itself any more: a queue whose device is a printer
// or a class that another computer shares (over IPP or HTTP) is one.
bool isQueueOfAnotherHost(const std::string& deviceURI) {
  std::optional<URIParts> parts = partsOf(deviceURI);
  if (!parts) return false;
  const std::string& scheme = parts->scheme;
  bool shared = scheme == "ipp" || scheme == "ipps" || scheme == "http" || scheme == "https";
  bool queue =
      parts->resource.starts_with("/printers/") || parts->resource.starts_with("/classes/");
  // Last, as it may resolve the host's name.
  return shared && queue && !parts->host.empty() && !isThisHost(parts->host);
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

std::optional<Bytes> parseHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    std::uint8_t byte = 0;
    auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
    if (error != std::errc() || end != text.data() + i + 2) return std::nullopt;
    bytes.push_back(byte);
  }
  return bytes;
}

// The template value of a default option text, none when it does not read as the type.
Value templateValueOf(TemplateValueType type, const std::string& text) {
  switch (type) {
    case TemplateValueType::kSInt32:
      if (auto integer = parseInt32(text)) return Value::int32(*integer);
      return {};
    case TemplateValueType::kData:
      if (auto bytes = parseHex(text)) return Value::data(std::move(*bytes));
      return {};
    case TemplateValueType::kString:
      return Value::string(text);
    default:
      return {};
  }
}

std::atomic<std::uint64_t> attributeRequests{0};
std::atomic<std::uint64_t> ppdRequests{0};

std::optional<QueueInfo> askQueue(const std::string& queue,
                                  const std::vector<std::string>& defaultOptions) {
  if (queue.empty() || queue.find('\0') != std::string::npos) return std::nullopt;
  char uri[HTTP_MAX_URI];
  if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                       "/printers/%s", queue.c_str()) < HTTP_URI_STATUS_OK) {
    return std::nullopt;
  }
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  // Only what is read below: "all" would bring every supported-value list of the queue's
  // PPD, which costs more than the rest of the set-up on a large PPD.
  std::vector<std::string> requested{"printer-name",           "printer-info",
                                     "printer-make-and-model", "device-uri",
                                     "printer-uri-supported",  "printer-type"};
  for (const std::string& option : defaultOptions) requested.push_back(option + "-default");
  std::vector<const char*> requestedNames;
  for (const std::string& name : requested) requestedNames.push_back(name.c_str());
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(requestedNames.size()), nullptr, requestedNames.data());
  ++attributeRequests;
  IPPMessage response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
  if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    return std::nullopt;
  }

  QueueInfo info;
  info.name = queue;
  constexpr std::string_view kDefaultSuffix = "-default";
  for (ipp_attribute_t* attribute = ippFirstAttribute(response.get()); attribute != nullptr;
       attribute = ippNextAttribute(response.get())) {
    const char* rawName = ippGetName(attribute);
    if (rawName == nullptr || ippGetGroupTag(attribute) != IPP_TAG_PRINTER) continue;
    std::string_view attributeName(rawName);
    if (attributeName == "printer-name") {
      info.name = stringOf(attribute);
    } else if (attributeName == "printer-info") {
      info.info = stringOf(attribute);
    } else if (attributeName == "printer-make-and-model") {
      info.makeAndModel = stringOf(attribute);
    } else if (attributeName == "device-uri") {
      info.deviceURI = stringOf(attribute);
    } else if (attributeName == "printer-uri-supported") {
      info.printerURI = stringOf(attribute);
    } else if (attributeName == "printer-type") {
      info.isRemote = (ippGetInteger(attribute, 0) & CUPS_PRINTER_REMOTE) != 0;
    } else if (attributeName.size() > kDefaultSuffix.size() &&
               attributeName.ends_with(kDefaultSuffix)) {
      attributeName.remove_suffix(kDefaultSuffix.size());
      info.defaults[std::string(attributeName)] = stringOf(attribute);
    }
  }
  info.isRemote = info.isRemote || isQueueOfAnotherHost(info.deviceURI);
  return info;
}

std::atomic<std::uint64_t> unchangedPPDs{0};

// The PPD bytes of the last queues fetched, with the time to ask the scheduler whether they
// still hold, so that a later conversation on an unchanged queue is not sent the file again.
struct KeptPPD {
  Value bytes;  // nobody writes a queue's PPD data
  time_t unchangedSince = 0;
};

class KeptPPDs {
 public:
  std::optional<KeptPPD> find(const std::string& key) {
    std::lock_guard lock(mutex_);
    for (const auto& [kept, ppd] : entries_) {
      if (kept == key) return ppd;
    }
    return std::nullopt;
  }
  void keep(const std::string& key, KeptPPD ppd) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const auto& entry) { return entry.first == key; });
    entries_.emplace(entries_.begin(), key, std::move(ppd));
    if (entries_.size() > kKept) entries_.pop_back();
  }

 private:
  static constexpr std::size_t kKept = 8;
  std::mutex mutex_;
  std::vector<std::pair<std::string, KeptPPD>> entries_;  // the latest first
};

KeptPPDs& keptPPDs() {
  static auto* kept = new KeptPPDs;  // lives as long as the process
  return *kept;
}

// Every PPD fetch of the process goes through here, so that it is counted.
http_status_t getQueuePPD(const std::string& name, time_t* modified, char* path,
                          std::size_t size) {
  ++ppdRequests;
  return cupsGetPPD3(CUPS_HTTP_DEFAULT, name.c_str(), modified, path, size);
}

bool askQueuePPD(const std::string& name, Value& ppd) {
  // The same queue name on another scheduler is another queue.
  const std::string key =
      std::string(cupsServer()) + '\n' + std::to_string(ippPort()) + '\n' + name;
  const std::optional<KeptPPD> kept = keptPPDs().find(key);
  char path[1024] = "";
  time_t modified = kept ? kept->unchangedSince : 0;
  const time_t asked = ::time(nullptr);
  const http_status_t status = getQueuePPD(name, &modified, path, sizeof path);
  std::string bytes;
  const bool read = status == HTTP_STATUS_OK && readFile(path, bytes) == kNoErr;
  if (path[0] != '\0') unlink(path);  // the copy (or link) is ours, whatever the answer
  if (status == HTTP_STATUS_NOT_MODIFIED && kept) {
    ++unchangedPPDs;
    ppd = kept->bytes;
    return true;
  }
  if (!read) return false;
  ppd = Value::data(Bytes(bytes.begin(), bytes.end()));
  // File times and the scheduler's answer count whole seconds: a change made in the second
  // of the answer, or of the fetch, would keep them. Asked with a time two seconds before
  // the fetch, any later change is newer.
  keptPPDs().keep(key, {ppd, std::min(modified, asked - 2)});
  return true;
}

// A conversation's answers by queue name. Failures are not kept: the next reader asks again.
struct QueueAnswers {
  std::optional<QueueInfo> info;
  std::set<std::string> askedOptions;
  std::optional<Value> ppd;
};

thread_local QueueMemo* currentMemo = nullptr;

}  // namespace

class QueueMemo {
 public:
  std::vector<std::string> expectedOptions;
  std::mutex mutex;
  std::map<std::string, QueueAnswers, std::less<>> queues;
};

std::shared_ptr<QueueMemo> createQueueMemo(std::vector<std::string> expectedOptions) {
  auto memo = std::make_shared<QueueMemo>();
  memo->expectedOptions = std::move(expectedOptions);
  return memo;
}

QueueMemoScope::QueueMemoScope(QueueMemo* memo) : previous_(currentMemo) {
  if (memo != nullptr) currentMemo = memo;
}

QueueMemoScope::~QueueMemoScope() { currentMemo = previous_; }

SchedulerRequestCounts schedulerRequestCounts() {
  return {attributeRequests.load(), ppdRequests.load(), unchangedPPDs.load()};
}

std::optional<QueueInfo> queryQueue(std::string_view name,
                                    const std::vector<std::string>& defaultOptions) {
  std::string queue(name);
  QueueMemo* memo = currentMemo;
  if (memo == nullptr) return askQueue(queue, defaultOptions);
  std::lock_guard lock(memo->mutex);
  QueueAnswers& answers = memo->queues[queue];
  const bool hasAll =
      std::all_of(defaultOptions.begin(), defaultOptions.end(),
                  [&](const std::string& option) { return answers.askedOptions.contains(option); });
  if (answers.info && hasAll) return answers.info;
  // Asked once more for every option either reader wants, so that the first stays answered.
  std::set<std::string> options = answers.askedOptions;
  options.insert(defaultOptions.begin(), defaultOptions.end());
  options.insert(memo->expectedOptions.begin(), memo->expectedOptions.end());
  std::optional<QueueInfo> info =
      askQueue(queue, std::vector<std::string>(options.begin(), options.end()));
  if (info) {
    answers.info = info;
    answers.askedOptions = std::move(options);
  }
  return info;
}

bool fetchQueuePPD(const std::string& name, Value& ppd) {
  QueueMemo* memo = currentMemo;
  std::unique_lock<std::mutex> lock;
  QueueAnswers* answers = nullptr;
  if (memo != nullptr) {
    lock = std::unique_lock(memo->mutex);
    answers = &memo->queues[name];
    if (answers->ppd) {
      ppd = *answers->ppd;  // shared: nobody writes a queue's PPD data
      return true;
    }
  }
  if (!askQueuePPD(name, ppd)) return false;
  if (answers != nullptr) answers->ppd = ppd;
  return true;
}

std::optional<std::string> fetchQueuePPDFile(const std::string& name) {
  // An empty buffer asks CUPS for a new temporary file.
  char path[1024] = "";
  time_t modified = 0;
  if (getQueuePPD(name, &modified, path, sizeof path) != HTTP_STATUS_OK || path[0] == '\0') {
    return std::nullopt;
  }
  return std::string(path);
}

Printer* printerCreateFromPrinterID(std::string_view printerID) {
  try {
    std::optional<QueueInfo> queue = queryQueue(printerID);
    if (!queue) return nullptr;
    auto printer = std::make_unique<Printer>();
    printer->queue = std::move(*queue);
    return printer.release();  // the caller's count
  } catch (...) {
    YULD_CAUGHT("printerCreateFromPrinterID");
    return nullptr;
  }
}

Status printerGetMakeAndModelName(Printer* object, const std::string** name) {
  Printer* printer = printerOf(object);
  if (printer == nullptr) return kStatusInvalidObject;
  if (name == nullptr) return refuseNullPointer(__func__);
  *name = &printer->queue.makeAndModel;
  return kNoErr;
}

Status printerCopyHostName(Printer* object, Value* hostName) {
  Printer* printer = printerOf(object);
  if (printer == nullptr) return kStatusInvalidObject;
  if (hostName == nullptr) return refuseNullPointer(__func__);
  return guardStatus([&] {
    const QueueInfo& queue = printer->queue;
    *hostName = Value::string(hostOf(queue.isRemote ? queue.deviceURI : queue.printerURI));
    return kNoErr;
  });
}

const std::string* printerGetName(Printer* object) {
  Printer* printer = printerOf(object);
  if (printer == nullptr) return nullptr;
  return printer->queue.info.empty() ? &printer->queue.name : &printer->queue.info;
}

const std::string* printerGetID(Printer* object) {
  Printer* printer = printerOf(object);
  return printer == nullptr ? nullptr : &printer->queue.name;
}

Status printerIsRemote(Printer* object, bool* isRemote) {
  Printer* printer = printerOf(object);
  if (printer == nullptr) return kStatusInvalidObject;
  if (isRemote == nullptr) return refuseNullPointer(__func__);
  *isRemote = printer->queue.isRemote;
  return kNoErr;
}

Status templateCreateFromQueue(std::string_view printerID,
                               const std::vector<QueueTemplateEntry>& entries,
                               std::string_view ppdKey, Template** jobTemplate) {
  if (jobTemplate == nullptr) return refuseNullPointer(__func__);
  return guardStatus([&] {
    std::vector<std::string> options;
    options.reserve(entries.size());
    for (const QueueTemplateEntry& entry : entries) options.push_back(entry.queueOption);
    std::optional<QueueInfo> queue = queryQueue(printerID, options);
    if (!queue) return kStatusNoSuchPrinter;
    Template* built = nullptr;
    if (Status status = templateCreate(&built); status != kNoErr) return status;
    std::unique_ptr<Template> owned(built);  // given up when the template is complete
    for (const QueueTemplateEntry& entry : entries) {
      auto found = queue->defaults.find(entry.queueOption);
      if (found == queue->defaults.end()) continue;
      Value value = templateValueOf(entry.type, found->second);
      if (value) templateSetDefault(built, entry.key, entry.type, value);
    }
    Value ppd;
    if (!ppdKey.empty() && fetchQueuePPD(queue->name, ppd)) {
      templateSetDefault(built, ppdKey, TemplateValueType::kData, std::move(ppd));
    }
    *jobTemplate = owned.release();
    return kNoErr;
  });
}

}  // namespace yuld::pm
