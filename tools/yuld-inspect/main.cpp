// yuld-inspect: what the data manager makes of a printer queue, for a person or a script.
// A client of the library's public interface only, as the driver's components are.
#include <strings.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Conversation.h"
#include "Names.h"
#include "PPDRecord.h"
#include "TraceLines.h"

namespace inspect {
namespace {

using nlohmann::json;

// These are the process's exit statuses, which kDescription states for scripts; a change here
// needs one there.
constexpr int kExitDone = 0;
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;
constexpr int kWrapColumn = 100;
// Why a PPD option is not among the client kind's options.
constexpr const char* kLeftOutReason = "left to the print system";

// Filled by parse and then handed to the Inspector. The initial values stand for whatever the
// command line leaves out, so a queue name alone lists its options as the dialog sees them.
struct Arguments {
  std::string queue;
  std::string client = "dialog";
  std::string language;
  std::string ppd;
  bool json = false;
  std::string command = "list";
  std::vector<std::string> settings;
  bool strict = false;  // check: a warning fails it
};

// Bad usage, an unknown option or choice: exit 2, with the nearest names.
struct UsageError {
  // Like Failure, this is no std::exception: the catch in main would not take it, so it must be
  // thrown inside runCommand's reach, where run catches it.
  json error;
};
// The library failed or the queue cannot be read: exit 1.
struct Failure {
  json error;
};

// The "error" of the document: what kind, a message for a person, the nearest names.
json errorOf(const std::string& kind, const std::string& message,
             const std::vector<std::string>& nearest = {}) {
  return {{"kind", kind}, {"message", message}, {"nearest", nearest}};
}

std::string number(double value) {
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same value,
  // whatever the locale: 100.0 gives "100" and 0.5 gives "0.5".
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : "?";
}

json rectangle(const YDMRect& rect) {
  return {{"top", rect.top}, {"left", rect.left}, {"bottom", rect.bottom}, {"right", rect.right}};
}

std::string rectangleText(const json& rect) {
  return number(rect["top"]) + " " + number(rect["left"]) + " " + number(rect["bottom"]) + " " +
         number(rect["right"]);
}

// "choice (caption)", or the choice alone when its caption is itself.
std::string choiceText(const std::string& choice, const std::string& caption) {
  // An empty choice is shown as two quotes so that the reader sees there is one. The caption is
  // still compared with the raw choice, not with the quotes.
  const std::string shown = choice.empty() ? "\"\"" : choice;
  return caption == choice ? shown : shown + " (" + caption + ")";
}

std::string choiceText(const json& choice) {
  return choiceText(choice["choice"].get<std::string>(), choice["caption"].get<std::string>());
}

// A labelled list of choices, wrapped.
void printChoices(std::FILE* out, const std::string& indent, const std::string& label,
                  const json& choices) {
  std::string line = indent + label + ":";
  if (choices.empty()) line += " (none)";
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const std::string item = " " + choiceText(choices[i]) + (i + 1 < choices.size() ? "," : "");
    // Breaks before an item that would pass the wrap column, but only once the line holds an item,
    // so a very long choice still prints on a line of its own. The first item starts at indent,
    // label and colon, 4 + 7 + 1 = 12 for "enabled", and the following lines are indented by as
    // much.
    if (line.size() + item.size() > kWrapColumn && line.size() > indent.size() + label.size() + 1) {
      std::fprintf(out, "%s\n", line.c_str());
      line = std::string(indent.size() + label.size() + 1, ' ');
    }
    line += item;
  }
  std::fprintf(out, "%s\n", line.c_str());
}

// Runs one command on one queue. run() lays out the document, runCommand() prepares and picks the
// command, and each command adds its part to the document and prints it as text unless JSON is
// wanted. Errors travel as UsageError or Failure up to run(), which makes them the document's
// error and the exit code. The trace in log_ grows during the whole run: a function that needs the
// lines of one action notes the log's size before it and reads from there.
class Inspector {
 public:
  explicit Inspector(Arguments arguments) : arguments_(std::move(arguments)) {}

  int run() {
    // The common fields are set before the command runs, so a document written after an error has
    // them too. A language or PPD that was not given is null, not an empty string.
    document_ = {{"tool", "yuld-inspect"},
                 {"version", YULD_INSPECT_VERSION},
                 {"queue", arguments_.queue},
                 {"client", arguments_.client},
                 {"language", arguments_.language.empty() ? json() : json(arguments_.language)},
                 {"ppd", arguments_.ppd.empty() ? json() : json(arguments_.ppd)},
                 {"command", arguments_.command},
                 {"exitCode", kExitDone},
                 {"error", nullptr}};
    int exitCode = kExitDone;
    try {
      exitCode = runCommand();
    } catch (const UsageError& error) {
      exitCode = finishWithError(kExitUsage, error.error);
    } catch (const Failure& failure) {
      exitCode = finishWithError(kExitRefused, failure.error);
    }
    // Only now is the code known: it replaces the kExitDone set at the start, for commands that
    // succeed as well as for those that fail.
    document_["exitCode"] = exitCode;
    // Names from the command line or the PPD may hold bytes that are no UTF-8: replaced, so
    // that the document is still written.
    if (arguments_.json) {
      std::printf("%s\n",
                  document_.dump(2, ' ', false, json::error_handler_t::replace).c_str());
    }
    return exitCode;
  }

 private:
  int finishWithError(int exitCode, const json& error) {
    document_["error"] = error;
    // With --json the error is told in the document alone, which run() still prints. As text,
    // stdout is flushed first so that the message follows what was already printed when both
    // streams go to one place.
    if (arguments_.json) return exitCode;
    std::fflush(stdout);
    std::fprintf(stderr, "yuld-inspect: %s\n", error["message"].get<std::string>().c_str());
    if (error.contains("nearest") && !error["nearest"].empty()) {
      std::string names;
      for (const json& name : error["nearest"]) {
        names += (names.empty() ? " " : ", ") + name.get<std::string>();
      }
      std::fprintf(stderr, "  the nearest:%s\n", names.c_str());
    }
    // Only fail() fills these, so errors of usage, loading or opening print no trace lines.
    for (const std::string& line : failureLines_) std::fprintf(stderr, "  %s\n", line.c_str());
    return exitCode;
  }

  Client client() const {
    // parse has let only the three known names through, so whatever is left here is the dialog.
    if (arguments_.client == "opener") return Client::Opener;
    if (arguments_.client == "converter") return Client::Converter;
    return Client::Dialog;
  }

  int traceLevel() const {
    // The level must cover the lines the command reads afterwards: "why" needs the range and
    // disabled lines, "set" and "apply" the refused and undone ones. The member's name hides
    // inspect::traceLevel within the class, so that one has to be called with its namespace.
    if (arguments_.command == "why") return 3;
    // A check reads the repairs of the first values, which are level 2.
    if (arguments_.command == "set" || arguments_.command == "apply" ||
        arguments_.command == "check") {
      return 2;
    }
    return 1;
  }

  // Loads the library, takes its trace and opens the PPD record.
  void prepare() {
    // Set before the library is loaded, so that the variable is in place for anything that looks
    // at it during loading or later.
    if (!arguments_.language.empty()) setenv("LANGUAGE", arguments_.language.c_str(), 1);
    if (std::string error = loadLibrary(); !error.empty()) {
      throw Failure{errorOf("library", "cannot load the library: " + error)};
    }
    // Installed before the first message, since the lines of the set-up are needed later, by "why"
    // for the rules and by fail() for the cause.
    log_.install(traceLevel());
    // Every client kind asks the scheduler for the queue: without one nothing sets up.
    if (std::string unreachable = unreachableScheduler(); !unreachable.empty()) {
      throw Failure{errorOf("scheduler", unreachable)};
    }
    if (std::string error = ppd_.open(arguments_.queue, arguments_.ppd); !error.empty()) {
      // The set-ups of a check go on without a record that libcups cannot read (the library
      // tells what fails), never past a file that cannot be opened or is no regular file.
      if (arguments_.command != "check" || ppd_.fileRefused()) {
        // In a check that goes on instead, ppd_ has no record and no groups: a null record is
        // passed to the dialog's start. A queue without any PPD takes that way too, since open()
        // then refused no file.
        throw Failure{errorOf("ppd", error)};
      }
      std::fflush(stdout);
      if (!arguments_.json) std::fprintf(stderr, "yuld-inspect: %s\n", error.c_str());
    }
  }

  // A failing message: the level-1 lines it left tell why.
  [[noreturn]] void fail(const std::string& what, int32_t status) {
    // Takes the whole log, not only the last message's lines, as the cause may have been traced
    // earlier. The lines go into the document and, for text output, into failureLines_, which
    // finishWithError prints under the message.
    failureLines_ = linesSince(0);
    json error = errorOf("library", what + " answered " + std::to_string(status));
    error["status"] = status;
    error["trace"] = failureLines_;
    throw Failure{error};
  }

  std::vector<std::string> linesSince(std::size_t mark) const {
    // A mark beyond the end gives an empty list, not an invalid range.
    return {log_.lines.begin() + static_cast<std::ptrdiff_t>(std::min(mark, log_.lines.size())),
            log_.lines.end()};
  }

  void startConversation() {
    // Only the Converter is given the language code as an argument. For the other kinds the code
    // is empty, and the language is just in the LANGUAGE variable that prepare() set.
    const int32_t status =
        conversation_.start(client(), arguments_.queue, ppd_.record(),
                            client() == Client::Converter ? arguments_.language : std::string());
    if (status != 0) fail("the " + arguments_.client + "'s start", status);
  }

  Values currentValues() {
    Values values;
    // Asks the library afresh each time, so a caller that sends a set must call again to see its
    // effect. The keys matter as much as the values: shownGroups and leftOutKeywords decide by
    // them which options the client kind has.
    if (int32_t status = conversation_.values(values); status != 0) fail("every value", status);
    return values;
  }

  // The options a dialog shows: those of the PPD's groups, then the machine plug-in's
  // ("YULD_" keywords that no group holds); the value store's other entries are the
  // engine's own.
  std::vector<Group> shownGroups(const Values& values) const {
    std::vector<Group> shown;
    std::set<std::string> inGroups;
    for (const Group& group : ppd_.groups()) {
      Group kept{group.name, group.caption, {}};
      for (const std::string& keyword : group.keywords) {
        // Remembered so that an exported keyword such as YULD_PageSize, which a PPD group holds,
        // does not show a second time among the plug-in's options below.
        inGroups.insert(keyword);
        if (values.contains(keyword)) kept.keywords.push_back(keyword);
      }
      // A group whose options are all left out is dropped, so no heading prints without options.
      if (!kept.keywords.empty()) shown.push_back(std::move(kept));
    }
    // The empty name tells this group from those of the PPD: list() prints no name in brackets for
    // it.
    Group plugin{"", "Options of the machine plug-in", {}};
    for (const auto& [keyword, value] : values) {
      if (keyword.starts_with("YULD_") && !inGroups.contains(keyword)) {
        plugin.keywords.push_back(keyword);
      }
    }
    if (!plugin.keywords.empty()) shown.push_back(std::move(plugin));
    return shown;
  }

  // The PPD's options that the client kind leaves to the print system: the library holds
  // no value and no range for them, and applies no constraint that names them.
  std::vector<std::string> leftOutKeywords(const Values& values) const {
    std::vector<std::string> leftOut;
    for (const Group& group : ppd_.groups()) {
      for (const std::string& keyword : group.keywords) {
        if (!values.contains(keyword)) leftOut.push_back(keyword);
      }
    }
    return leftOut;
  }

  bool isLeftOut(const std::string& keyword, const Values& values) const {
    // A keyword that neither the library nor the PPD knows is not "left out". unknownOption relies
    // on this to tell an option of the print system from a wrong name.
    if (values.contains(keyword)) return false;
    for (const Group& group : ppd_.groups()) {
      if (std::find(group.keywords.begin(), group.keywords.end(), keyword) !=
          group.keywords.end()) {
        return true;
      }
    }
    return false;
  }

  std::vector<std::string> shownKeywords(const Values& values) const {
    // Flattens the groups in the order they are shown, which is also the order in which
    // nearestNames returns equally near names.
    std::vector<std::string> keywords;
    for (const Group& group : shownGroups(values)) {
      keywords.insert(keywords.end(), group.keywords.begin(), group.keywords.end());
    }
    return keywords;
  }

  json choices(const std::string& keyword, const std::vector<std::string>& names) {
    // Made an array from the start, so that no choices come out as [] and not as null.
    json list = json::array();
    for (const std::string& name : names) {
      list.push_back({{"choice", name}, {"caption", conversation_.caption(keyword, &name)}});
    }
    return list;
  }

  // The choices enabled now. An option that follows another takes that one's value after
  // every set: its own value alone is enabled.
  std::vector<std::string> enabledChoices(const std::string& keyword) {
    if (leaderOf(keyword)) {
      if (std::optional<std::string> value = conversation_.value(keyword)) return {*value};
      return {};
    }
    // An option without a range gives an empty list here, the same as one with nothing enabled.
    return conversation_.range(keyword, false).value_or(std::vector<std::string>());
  }

  json optionEntry(const std::string& keyword, const std::string& value) {
    const std::optional<std::string> leader = leaderOf(keyword);
    const std::vector<std::string> enabled = enabledChoices(keyword);
    // The disabled choices are those available at all less those enabled now, in the range's
    // order: A, B, C available and A, C enabled leave B. For an option that follows another only
    // its own value counts as enabled, so every other choice lands here.
    std::vector<std::string> disabled;
    for (const std::string& choice :
         conversation_.range(keyword, true).value_or(std::vector<std::string>())) {
      if (std::find(enabled.begin(), enabled.end(), choice) == enabled.end()) {
        disabled.push_back(choice);
      }
    }
    return {{"keyword", keyword},
            {"caption", conversation_.caption(keyword)},
            {"value", value},
            {"valueCaption", conversation_.caption(keyword, &value)},
            {"enabled", choices(keyword, enabled)},
            {"disabled", choices(keyword, disabled)},
            {"follows", leader ? json(*leader) : json()}};
  }

  // OPTION=CHOICE of the user, checked against the printer's options and their choices.
  Pair resolve(const std::string& setting, const Values& values) {
    // The first "=" divides: "A=b=c" is option A with choice "b=c". "A=" is accepted here with an
    // empty choice, and whether the option has such a choice is decided by its range below.
    const std::size_t equals = setting.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw UsageError{errorOf("usage", "not OPTION=CHOICE: " + setting)};
    }
    Pair pair{setting.substr(0, equals), setting.substr(equals + 1)};
    const std::vector<std::string> shown = shownKeywords(values);
    // The comparison is exact, case included. A keyword typed in the wrong case fails here, but
    // nearestNames ignores case and so offers the right spelling.
    if (std::find(shown.begin(), shown.end(), pair.option) == shown.end()) {
      throw UsageError{unknownOption(pair.option, values, shown)};
    }
    // An option without a range cannot be checked, so any choice passes and the library's answer
    // decides.
    const std::optional<std::vector<std::string>> all = conversation_.range(pair.option, true);
    if (all && std::find(all->begin(), all->end(), pair.choice) == all->end()) {
      json error = errorOf("unknown-choice", pair.option + " has no choice " + pair.choice,
                           nearestNames(pair.choice, *all));
      error["option"] = pair.option;
      error["choice"] = pair.choice;
      throw UsageError{error};
    }
    return pair;
  }

  // An option the library's messages do not take: the PPD's own keyword of an exported one,
  // an option left to the print system, or none of the printer's.
  json unknownOption(const std::string& option, const Values& values,
                     const std::vector<std::string>& shown) const {
    std::string message = "the printer has no option " + option;
    // The plain message and its nearest names are replaced in two cases. "PageSize" is known under
    // its exported name when YULD_PageSize is shown, which is then the one name offered. A
    // left-out option was typed correctly, so no other name is offered for it.
    std::vector<std::string> nearest = nearestNames(option, shown);
    const std::string exported = exportedKeyword(option);
    if (exported != option && std::find(shown.begin(), shown.end(), exported) != shown.end()) {
      message = option + " is the PPD's keyword; the library's messages name it " + exported;
      nearest = {exported};
    } else if (isLeftOut(option, values)) {
      message = option + " is " + kLeftOutReason + ": the " + arguments_.client +
                "'s data manager holds no value of it";
      nearest = {};
    }
    json error = errorOf("unknown-option", message, nearest);
    error["option"] = option;
    return error;
  }

  std::vector<Pair> resolveAll(const Values& values) {
    // The command-line parser lets these commands through without a setting, so the empty list is
    // refused here.
    if (arguments_.settings.empty()) throw UsageError{errorOf("usage", "no OPTION=CHOICE")};
    std::vector<Pair> pairs;
    // Every setting is checked before any is sent: in "set A=1 B=2 C=wrong" the third throws while
    // the printer's values are still untouched.
    for (const std::string& setting : arguments_.settings) {
      pairs.push_back(resolve(setting, values));
    }
    return pairs;
  }

  int runCommand() {
    // The order matters. A check starts a conversation for each client kind and so leaves before
    // this one starts. "list" and "paper" take no settings and must return before resolveAll,
    // which refuses an empty list. What remains after "why" is "set" or "apply", which differ only
    // in the last argument.
    prepare();
    if (arguments_.command == "check") return check();
    startConversation();
    const Values values = currentValues();
    if (arguments_.command == "list") return list(values);
    if (arguments_.command == "paper") return paper();
    const std::vector<Pair> pairs = resolveAll(values);
    if (arguments_.command == "why") {
      if (pairs.size() != 1) throw UsageError{errorOf("usage", "why takes one OPTION=CHOICE")};
      return why(pairs.front(), values);
    }
    return sets(pairs, values, arguments_.command == "apply");
  }

  // ---- list ----

  int list(const Values& values) {
    // The document's part is built first and the text is printed from it, so both forms of output
    // show the same data.
    json groups = json::array();
    for (const Group& group : shownGroups(values)) {
      json options = json::array();
      for (const std::string& keyword : group.keywords) {
        // at() finds each keyword, since shownGroups keeps only those that these same values hold.
        options.push_back(optionEntry(keyword, values.at(keyword)));
      }
      groups.push_back({{"name", group.name}, {"caption", group.caption}, {"options", options}});
    }
    document_["groups"] = groups;
    json leftOut = json::array();
    for (const std::string& keyword : leftOutKeywords(values)) {
      leftOut.push_back({{"keyword", keyword},
                         {"caption", ppd_.optionText(keyword)},
                         {"reason", kLeftOutReason}});
    }
    document_["leftOut"] = leftOut;
    if (arguments_.json) return kExitDone;
    printHeading();
    for (const json& group : groups) {
      const std::string name = group["name"];
      // The bracketed name is a temporary string; it lives until the printf call is over, so its
      // c_str() may be passed like this but not kept.
      std::printf("\n%s%s\n", group["caption"].get<std::string>().c_str(),
                  name.empty() ? "" : (" [" + name + "]").c_str());
      for (const json& option : group["options"]) printOption(option);
    }
    if (!leftOut.empty()) {
      std::printf("\nOptions of the PPD that the %s leaves out\n", arguments_.client.c_str());
      for (const json& option : leftOut) {
        std::printf("  %s [%s]: %s\n", option["caption"].get<std::string>().c_str(),
                    option["keyword"].get<std::string>().c_str(),
                    option["reason"].get<std::string>().c_str());
      }
    }
    return kExitDone;
  }

  void printHeading() const {
    std::printf("Queue %s (%s), client %s%s\n", arguments_.queue.c_str(), ppd_.nickname().c_str(),
                arguments_.client.c_str(),
                arguments_.ppd.empty() ? "" : (", PPD " + arguments_.ppd).c_str());
  }

  void printOption(const json& option) const {
    const bool follows = !option["follows"].is_null();
    std::printf("  %s [%s]: %s%s\n", option["caption"].get<std::string>().c_str(),
                option["keyword"].get<std::string>().c_str(),
                choiceText(option["value"], option["valueCaption"]).c_str(),
                follows ? (", follows " + option["follows"].get<std::string>()).c_str() : "");
    // It takes its leader's value: it has no choices of its own to show.
    if (follows) return;
    // The enabled list prints even when it is empty, as "(none)"; the disabled one prints only
    // when it has entries.
    printChoices(stdout, "    ", "enabled", option["enabled"]);
    if (!option["disabled"].empty()) printChoices(stdout, "    ", "disabled", option["disabled"]);
  }

  // ---- set and apply ----

  // One set (or one bulk set of every pair): what followed, or why a value did not take.
  json setStep(const std::vector<Pair>& pairs, const Values& before, bool bulk) {
    // Taken before the set is sent, so that the lines after it are those of this set and of the
    // questions that follow it.
    const std::size_t mark = log_.lines.size();
    int32_t status = 0;
    if (bulk) {
      Values settings;
      // For an option given twice, the map keeps the later choice.
      for (const Pair& pair : pairs) settings[pair.option] = pair.choice;
      status = conversation_.setAll(settings);
    } else {
      status = conversation_.set(pairs.front().option, pairs.front().choice);
    }
    json step = {{"bulk", bulk},    {"values", json::array()},  {"status", status},
                 {"result", "set"}, {"changed", json::array()}, {"refused", json::array()}};
    for (const Pair& pair : pairs) {
      step["values"].push_back({{"option", pair.option}, {"choice", pair.choice}});
    }
    // A failed message ends the step, not the run: nothing is thrown, so sets() goes on with the
    // next pair. Changes are not asked for, and the trace is recorded in their place.
    if (status != 0) {
      step["result"] = "failed";
      step["trace"] = linesSince(mark);
      return step;
    }
    std::vector<std::string> changed;
    // The answer is about the last set, so it has to be asked before another one is sent.
    if (int32_t answer = conversation_.changedOptions(changed); answer != 0) {
      fail("the changed options", answer);
    }
    const Values after = currentValues();
    for (const std::string& keyword : changed) {
      // An option that had no value before gets a null "old", printed as "(none)"; one that has no
      // value any more gets an empty "new".
      const auto old = before.find(keyword);
      const auto now = after.find(keyword);
      const std::string value = now != after.end() ? now->second : "";
      step["changed"].push_back({{"option", keyword},
                                 {"caption", conversation_.caption(keyword)},
                                 {"old", old != before.end() ? json(old->second) : json()},
                                 {"new", value},
                                 {"newCaption", conversation_.caption(keyword, &value)}});
    }
    for (const Pair& pair : pairs) {
      // Status 0 does not say that a value took, so the value read back is compared with the one
      // asked for. In a bulk set one pair that did not take makes the whole step "refused", while
      // the changes of the others stay listed.
      const auto now = after.find(pair.option);
      if (now != after.end() && now->second == pair.choice) continue;
      step["result"] = "refused";
      step["refused"].push_back(refusal(pair, now != after.end() ? now->second : "", mark));
    }
    return step;
  }

  // Why the range refused a choice: the engine's own line when it traced one, else the
  // choices it enables now. A cut line's list is not whole: the range is asked instead. The
  // value of an option that follows another is undone: the engine's line says so.
  json refusal(const Pair& pair, const std::string& now, std::size_t mark) {
    // The trace names options in the engine's form: a refused YULD_PageSize=A4 is looked for as
    // PageSize=A4.
    const Pair traced{engineKeyword(pair.option), pair.choice};
    const std::optional<std::string> leader = leaderOf(pair.option);
    json entry = {{"option", pair.option},
                  {"choice", pair.choice},
                  {"value", now},
                  {"trace", nullptr},
                  {"follows", leader ? json(*leader) : json()}};
    std::optional<std::vector<std::string>> enabled;
    // Reads all lines without stopping, so the last one that fits the pair is the one reported.
    for (const std::string& line : linesSince(mark)) {
      if (std::optional<RefusedLine> refused = refusedLine(line);
          refused && refused->refused == traced) {
        entry["trace"] = line;
        enabled = refused->cut ? std::nullopt : std::optional(refused->enabled);
      } else if (std::optional<UndoneLine> undone = undoneLine(line);
                 leader && undone && undone->undone == traced) {
        entry["trace"] = line;
      }
    }
    // Reached without a refused line, or when the last one was cut. For an option that follows
    // another this gives just its current value.
    if (!enabled) enabled = enabledChoices(pair.option);
    entry["enabled"] = choices(pair.option, *enabled);
    return entry;
  }

  int sets(const std::vector<Pair>& pairs, Values values, bool bulk) {
    json steps = json::array();
    if (bulk) {
      steps.push_back(setStep(pairs, values, true));
    } else {
      // Each set starts from what the one before left, so the values are read again after every
      // step. With "A=1 B=2" the second step's old values already include what A=1 changed. That
      // is why the parameter is a copy.
      for (const Pair& pair : pairs) {
        steps.push_back(setStep({pair}, values, false));
        values = currentValues();
      }
    }
    document_["sets"] = steps;
    bool allSet = true;
    // A single refused or failed step makes the exit code 1, even when the others took.
    for (const json& step : steps) allSet = allSet && step["result"] == "set";
    if (!arguments_.json) {
      for (const json& step : steps) printStep(step);
    }
    return allSet ? kExitDone : kExitRefused;
  }

  void printStep(const json& step) const {
    std::string what = step["bulk"] ? "apply" : "set";
    for (const json& value : step["values"]) {
      what += " " + value["option"].get<std::string>() + "=" + value["choice"].get<std::string>();
    }
    if (step["result"] == "failed") {
      std::printf("%s: failed (%d)\n", what.c_str(), step["status"].get<int>());
      for (const json& line : step["trace"]) std::printf("  %s\n", line.get<std::string>().c_str());
      return;
    }
    // The word "refused" stands alone only when nothing changed. A set that was refused but still
    // changed other options prints their number, and the refused pairs follow below.
    if (step["changed"].empty() && step["result"] == "refused") {
      std::printf("%s: refused\n", what.c_str());
    } else {
      std::printf("%s: %zu changed\n", what.c_str(), step["changed"].size());
    }
    for (const json& change : step["changed"]) {
      const std::string old = change["old"].is_null() ? "(none)" : change["old"].get<std::string>();
      std::printf("  %s [%s]: %s -> %s\n", change["caption"].get<std::string>().c_str(),
                  change["option"].get<std::string>().c_str(), old.c_str(),
                  choiceText(change["new"], change["newCaption"]).c_str());
    }
    for (const json& refused : step["refused"]) {
      const std::string option = refused["option"];
      if (refused["follows"].is_null()) {
        std::printf("  refused %s=%s, %s stays %s\n", option.c_str(),
                    refused["choice"].get<std::string>().c_str(), option.c_str(),
                    refused["value"].get<std::string>().c_str());
      } else {
        const std::string leader = refused["follows"];
        std::printf("  refused %s=%s: %s follows %s and takes its value (%s); set %s instead\n",
                    option.c_str(), refused["choice"].get<std::string>().c_str(), option.c_str(),
                    leader.c_str(), refused["value"].get<std::string>().c_str(), leader.c_str());
      }
      if (!refused["trace"].is_null()) {
        std::printf("    trace: %s\n", refused["trace"].get<std::string>().c_str());
      }
      // For an option that follows another, the list would hold only the value that the line above
      // has already given.
      if (refused["follows"].is_null()) {
        printChoices(stdout, "    ", "enabled now", refused["enabled"]);
      }
    }
  }

  // ---- why ----

  int why(const Pair& pair, const Values& values) {
    const std::optional<std::string> leader = leaderOf(pair.option);
    // The range is asked before the log is read further down, so any lines the question leaves are
    // there for disablingRules.
    const std::vector<std::string> enabled = enabledChoices(pair.option);
    const bool isEnabled = std::find(enabled.begin(), enabled.end(), pair.choice) != enabled.end();
    json rules = json::array();
    // This rule is made here from leaderOf and not read from the trace. Its one condition carries
    // the leader's present value, which ruleText turns into the advice to set the leader.
    if (!isEnabled && leader) {
      const auto leaderValue = values.find(*leader);
      rules.push_back(
          {{"rule", "follows"},
           {"source", nullptr},
           {"when", json::array({{{"option", *leader},
                                  {"choice", leaderValue != values.end() ? leaderValue->second
                                                                         : std::string()}}})}});
    } else if (!isEnabled) {
      // Searches the whole log from the set-up on. No set is sent in this command, so the last
      // rebuild found there is the one in force.
      for (const DisabledLine& line :
           disablingRules(log_.lines, {engineKeyword(pair.option), pair.choice})) {
        json when = json::array();
        for (const Pair& condition : line.when) {
          // Conditions go back to the exported form, so that the user can give them to "set" as
          // they are printed.
          when.push_back(
              {{"option", exportedKeyword(condition.option)}, {"choice", condition.choice}});
        }
        json rule = {{"rule", line.rule},
                     {"source", line.source.empty() ? json() : json(line.source)},
                     {"when", when}};
        // The key is there only for a cut line; ruleText tests for its presence, not for its
        // value.
        if (line.cut) rule["cut"] = true;
        // A narrowing that runs again without a rebuild writes its lines again.
        if (std::find(rules.begin(), rules.end(), rule) == rules.end()) rules.push_back(rule);
      }
    }
    // Worked out for an enabled choice too: a constraint that libcups alone applies is of interest
    // just when the library enables the choice.
    const json notes = constraintNotes(pair, values);
    document_["why"] = {{"option", pair.option},
                        {"choice", pair.choice},
                        {"caption", conversation_.caption(pair.option, &pair.choice)},
                        {"enabled", isEnabled},
                        {"rules", rules}};
    if (!notes.empty()) document_["why"]["constraintNotes"] = notes;
    if (arguments_.json) return kExitDone;
    const std::string what =
        pair.option + "=" + choiceText(pair.choice, document_["why"]["caption"]);
    if (isEnabled) {
      std::printf("%s is enabled now\n", what.c_str());
    } else if (rules.empty()) {
      std::printf("%s is disabled now; the library's trace names no rule for it\n", what.c_str());
    } else {
      std::printf("%s is disabled now by:\n", what.c_str());
      for (const json& rule : rules) std::printf("%s\n", ruleText(pair, rule).c_str());
    }
    if (!notes.empty()) {
      std::printf("The PPD's constraints on it that libcups and the library read apart:\n");
      for (const json& note : notes) {
        std::printf("  %s\n    %s\n", note["line"].get<std::string>().c_str(),
                    note["text"].get<std::string>().c_str());
      }
    }
    return kExitDone;
  }

  static std::string ruleText(const Pair& pair, const json& rule) {
    const json& when = rule["when"];
    // Only the "follows" rule made in why() has the leader as its first condition, hence the test
    // for an empty list before when[0].
    if (rule["rule"] == "follows" && !when.empty()) {
      const std::string leader = when[0]["option"];
      return "  follows " + leader + " (now " + when[0]["choice"].get<std::string>() +
             "): " + pair.option + " takes its value; set " + leader + " instead";
    }
    // A rule R with source S and two conditions reads "R from S when A=1 B=2"; the source and the
    // conditions are left out when the line had none.
    std::string text = "  " + rule["rule"].get<std::string>();
    if (!rule["source"].is_null()) text += " from " + rule["source"].get<std::string>();
    if (!when.empty()) text += " when";
    for (const json& condition : when) {
      text += " " + condition["option"].get<std::string>() + "=" +
              condition["choice"].get<std::string>();
    }
    if (rule.contains("cut")) text += " ... (the library's line was cut)";
    return text;
  }

  // libcups's reading of a constraint's choice against a choice: an empty one stands for any
  // choice but None, Off and False; case does not count.
  static bool isOffChoice(const std::string& choice) {
    return strcasecmp(choice.c_str(), "None") == 0 || strcasecmp(choice.c_str(), "Off") == 0 ||
           strcasecmp(choice.c_str(), "False") == 0;
  }
  static bool libcupsMatches(const std::string& choice, const std::string& constraintChoice) {
    // Against an empty constraint choice "A4" matches and "none" does not; against "A4" only "A4"
    // in any case matches, so "a4" does too.
    return constraintChoice.empty() ? !isOffChoice(choice)
                                    : strcasecmp(choice.c_str(), constraintChoice.c_str()) == 0;
  }

  // The value libcups sees: the library's, or the PPD's default of an option left to the
  // print system.
  std::optional<std::string> libcupsValue(const std::string& exported, const Values& values) const {
    // The library's value comes first. An option that neither the library nor the PPD's groups
    // hold has none, and a constraint on it then counts as not holding.
    if (auto value = values.find(exported); value != values.end()) return value->second;
    return isLeftOut(exported, values) ? ppd_.defaultChoice(exported) : std::nullopt;
  }

  bool hasReverseLine(const PPDConstraint& constraint) const {
    // Looks for a line with the same two pairs the other way round: "*B b *A a" for "*A a *B b".
    // Keywords must be equal, choices may differ in case. The constraint passed in must have two
    // pairs, as each UIConstraints line of the PPDRecord has.
    for (const PPDConstraint& other : ppd_.constraints()) {
      if (!other.isCupsUIConstraints && other.pairs.size() == 2 &&
          other.pairs[0].first == constraint.pairs[1].first &&
          other.pairs[1].first == constraint.pairs[0].first &&
          strcasecmp(other.pairs[0].second.c_str(), constraint.pairs[1].second.c_str()) == 0 &&
          strcasecmp(other.pairs[1].second.c_str(), constraint.pairs[0].second.c_str()) == 0) {
        return true;
      }
    }
    return false;
  }

  // The PPD's constraint lines that name the choice and that libcups applies now while the
  // library does not (an option of theirs left to the print system, the first option of a
  // UIConstraints line without its reverse, a cupsUIConstraints line), or that the library
  // applies where libcups does not (an empty second choice, against None, Off or False).
  json constraintNotes(const Pair& pair, const Values& values) const {
    json notes = json::array();
    // The constraints keep the PPD's keywords, so the option is compared in the engine's form and
    // the others are exported before their values are looked up.
    const std::string option = engineKeyword(pair.option);
    const auto note = [&](const PPDConstraint& constraint, const char* kind,
                          const std::string& text) {
      notes.push_back({{"line", constraint.line}, {"kind", kind}, {"text", text}});
    };
    for (const PPDConstraint& constraint : ppd_.constraints()) {
      const auto& pairs = constraint.pairs;
      // With "*UIConstraints: *A a *Duplex", a question about Duplex=None and A now at a, the
      // library's side applies and libcups's does not. This is handled first because
      // libcupsMatches says no for None against the empty choice, so the search below would pass
      // over the pair.
      if (!constraint.isCupsUIConstraints && pairs.size() == 2 && pairs[1].first == option &&
          pairs[1].second.empty() && isOffChoice(pair.choice)) {
        const auto value = values.find(exportedKeyword(pairs[0].first));
        if (value != values.end() && libcupsMatches(value->second, pairs[0].second)) {
          note(constraint, "empty-choice",
               "the line names no choice of " + pair.option +
                   ": the library disables every choice of it, libcups keeps None, Off and False");
        }
        continue;
      }
      std::optional<std::size_t> named;
      for (std::size_t i = 0; i < pairs.size() && !named; ++i) {
        // The first pair that names the choice is taken; its position decides below whether the
        // line works in one direction only.
        if (pairs[i].first == option && libcupsMatches(pair.choice, pairs[i].second)) named = i;
      }
      if (!named) continue;
      bool othersHold = true;
      std::string leftOut;
      for (std::size_t i = 0; i < pairs.size() && othersHold; ++i) {
        if (i == *named) continue;
        const std::string keyword = exportedKeyword(pairs[i].first);
        const std::optional<std::string> value = libcupsValue(keyword, values);
        // One pair that does not hold ends the loop, as the line then conflicts with nothing now.
        // A pair that holds only through the PPD's default is remembered in leftOut.
        othersHold = value && libcupsMatches(*value, pairs[i].second);
        if (othersHold && !values.contains(keyword)) leftOut = keyword;
      }
      if (!othersHold) continue;
      // The order of the cases counts. A left-out option explains the difference for either kind
      // of line, so it is tested first. What falls through all three is a UIConstraints line that
      // names the choice as its second option, or as its first with a reverse line: both sides
      // read that alike, and no note is made.
      if (!leftOut.empty()) {
        note(constraint, "left-out",
             leftOut + " is " + kLeftOutReason +
                 ": the library holds no value of it, libcups reads its default " +
                 ppd_.defaultChoice(leftOut).value_or(""));
      } else if (constraint.isCupsUIConstraints) {
        note(constraint, "cupsUIConstraints", "the library reads no cupsUIConstraints lines");
      } else if (*named == 0 && !hasReverseLine(constraint)) {
        note(constraint, "one-direction",
             "the library applies a UIConstraints line to its second option alone, " +
                 exportedKeyword(pairs[1].first));
      }
    }
    return notes;
  }

  // ---- check ----

  // The client kinds that a check sets up on the PPD it names. The Opener and the Converter
  // read the queue's own PPD: with --ppd FILE they are checked only when FILE is that PPD;
  // otherwise each is named as not checked, with why.
  std::vector<std::pair<Client, const char*>> checkedKinds() {
    std::vector<std::pair<Client, const char*>> kinds = {{Client::Dialog, "dialog"}};
    // Without --ppd each kind reads the queue's PPD anyway, so the scheduler is asked for a copy
    // to compare only when a file was named.
    const bool onFile =
        arguments_.ppd.empty() || PPDRecord::isQueuesPPD(arguments_.queue, arguments_.ppd);
    json notChecked = json::array();
    for (const auto& [kind, name] :
         {std::pair{Client::Opener, "opener"}, std::pair{Client::Converter, "converter"}}) {
      if (onFile) {
        kinds.emplace_back(kind, name);
      } else {
        notChecked.push_back(
            {{"client", name},
             {"reason", "it reads the queue's own PPD, which is not " + arguments_.ppd +
                            " (lpadmin -p QUEUE -P " + arguments_.ppd + " makes a queue of it)"}});
      }
    }
    // The key exists only when a kind was passed over; printNotChecked goes by its presence.
    if (!notChecked.empty()) document_["notChecked"] = notChecked;
    return kinds;
  }

  void printNotChecked() const {
    if (!document_.contains("notChecked")) return;
    for (const json& kind : document_["notChecked"]) {
      std::printf("  %s: not checked: %s\n", kind["client"].get<std::string>().c_str(),
                  kind["reason"].get<std::string>().c_str());
    }
  }

  // A warning of check: a vendor line the library could not read, or a default it repaired.
  // One per distinct line, with the client kinds that met it.
  static void addWarning(json& warnings, json warning, const std::string& client) {
    for (json& known : warnings) {
      // The message is what makes two warnings the same. A repair met by the dialog and again by
      // the opener stays one entry, with both names in "clients", and a client that meets it twice
      // is named once.
      if (known["message"] == warning["message"]) {
        if (std::find(known["clients"].begin(), known["clients"].end(), client) ==
            known["clients"].end()) {
          known["clients"].push_back(client);
        }
        return;
      }
    }
    warning["clients"] = json::array({client});
    warnings.push_back(std::move(warning));
  }

  static void addWarnings(json& warnings, const std::vector<std::string>& lines,
                          const std::string& client) {
    for (const std::string& line : lines) {
      // A line can be only one of the two events. A repair whose old and new values are equal
      // changed nothing, so it gives no warning.
      if (std::optional<VendorLine> vendor = vendorLine(line)) {
        addWarning(warnings,
                   {{"kind", "vendor-line"},
                    {"keyword", vendor->keyword},
                    {"specifier", vendor->specifier},
                    {"reason", vendor->reason},
                    {"message", "*" + vendor->keyword +
                                    (vendor->specifier.empty() ? "" : " " + vendor->specifier) +
                                    " refused: " + vendor->reason}},
                   client);
      } else if (std::optional<RepairLine> repair = repairLine(line);
                 repair && repair->from != repair->to) {
        addWarning(
            warnings,
            {{"kind", "repair"},
             {"option", repair->option},
             {"from", repair->from},
             {"to", repair->to},
             {"rule", repair->rule},
             {"message", "default " + repair->option + " " +
                             (repair->from.empty() ? "\"\"" : repair->from) + " repaired to " +
                             (repair->to.empty() ? "\"\"" : repair->to) + " by " + repair->rule}},
            client);
      }
    }
  }

  int check() {
    json kinds = json::array();
    json warnings = json::array();
    bool allSetUp = true;
    for (const auto& [kind, name] : checkedKinds()) {
      // Each kind has a conversation and a mark of its own, so that its failures and warnings are
      // not mixed with those of the kind before.
      const std::size_t mark = log_.lines.size();
      Conversation conversation;
      int32_t status = conversation.start(kind, arguments_.queue, ppd_.record(),
                                          kind == Client::Converter ? arguments_.language : "");
      // The data manager is set up by the first message that needs it.
      Values values;
      if (status == 0) status = conversation.values(values);
      // Ended before the lines are taken, so that whatever the ending traces counts for this kind
      // and not for the next. It is called after a failed start as well, and its answer does not
      // change the status.
      conversation.end();
      const std::vector<std::string> lines = linesSince(mark);
      json failures = json::array();
      for (const std::string& line : lines) {
        // Failing steps are collected whatever the status is; the text output shows them only for
        // a kind that failed.
        if (std::optional<SetupStepLine> step = setupStepLine(line)) {
          failures.push_back({{"step", step->step},
                              {"of", step->of},
                              {"name", step->name},
                              {"status", step->status},
                              {"cause", step->cause}});
        }
      }
      allSetUp = allSetUp && status == 0;
      std::vector<std::string> failed;
      for (const std::string& line : lines) {
        // A line without a level prefix counts as level 1 and is kept. The repairs at level 2 are
        // left out here, as they are reported as warnings.
        if (inspect::traceLevel(line).value_or(1) <= 1) failed.push_back(line);
      }
      addWarnings(warnings, lines, name);
      // Without a failing step (a start refused, say), the level-1 lines tell why.
      kinds.push_back({{"client", name},
                       {"ok", status == 0},
                       {"status", status},
                       {"failures", failures},
                       {"trace", status == 0 ? json::array() : json(failed)}});
    }
    document_["check"] = kinds;
    document_["warnings"] = warnings;
    if (!arguments_.json) {
      printHeading();
      for (const json& kind : kinds) {
        const std::string name = kind["client"];
        if (kind["ok"]) {
          std::printf("  %s: set up\n", name.c_str());
          continue;
        }
        std::printf("  %s: failed (%d)\n", name.c_str(), kind["status"].get<int>());
        // The raw trace is printed only when no failing step was recognised; otherwise the steps
        // below tell the cause in fewer lines.
        if (kind["failures"].empty()) {
          for (const json& line : kind["trace"]) {
            std::printf("    %s\n", line.get<std::string>().c_str());
          }
        }
        for (const json& failure : kind["failures"]) {
          const std::string cause = failure["cause"];
          std::printf("    set-up step %d of %d, %s, failed (%d)%s%s\n", failure["step"].get<int>(),
                      failure["of"].get<int>(), failure["name"].get<std::string>().c_str(),
                      failure["status"].get<int>(), cause.empty() ? "" : ": ", cause.c_str());
        }
      }
      printNotChecked();
      for (const json& warning : warnings) {
        std::string clients;
        for (const json& client : warning["clients"]) {
          clients += (clients.empty() ? "" : ", ") + client.get<std::string>();
        }
        std::printf("  warning: %s (%s)\n", warning["message"].get<std::string>().c_str(),
                    clients.c_str());
      }
    }
    // A kind that did not set up fails the check whatever the options are. Warnings alone fail it
    // only with --strict.
    if (!allSetUp) return kExitRefused;
    return arguments_.strict && !warnings.empty() ? kExitRefused : kExitDone;
  }

  // ---- paper ----

  int paper() {
    Paper paper;
    if (int32_t status = conversation_.paper(paper); status != 0) fail("the paper", status);
    // Without a page size an empty string stands in, both in the document and as the choice whose
    // caption is asked for.
    const std::string pageSize = paper.pageSize.value_or("");
    document_["paper"] = {{"pageSize", pageSize},
                          {"caption", conversation_.caption("YULD_PageSize", &pageSize)},
                          {"paperRect", rectangle(paper.paperRect)},
                          {"pageRect", rectangle(paper.pageRect)},
                          {"output",
                           {{"plain", paper.plainOutput},
                            {"zoom", paper.zoom},
                            {"name", paper.outputPaperName ? json(*paper.outputPaperName) : json()},
                            {"paperRect", rectangle(paper.outputPaperRect)},
                            {"pageRect", rectangle(paper.outputPageRect)}}},
                          {"scalingFactor", paper.scalingFactor}};
    if (arguments_.json) return kExitDone;
    // These are references into document_, so nothing may replace its "paper" entry while the
    // lines below print.
    const json& shown = document_["paper"];
    const json& output = shown["output"];
    std::printf("Paper %s\n", choiceText(pageSize, shown["caption"]).c_str());
    std::printf("  paper rectangle:     %s\n", rectangleText(shown["paperRect"]).c_str());
    std::printf("  imageable rectangle: %s\n", rectangleText(shown["pageRect"]).c_str());
    std::printf("  (points: top left bottom right)\n");
    // With plain output there is no separate output paper, so the name is not looked at; without
    // it, a missing name is printed as "(no name)".
    if (output["plain"]) {
      std::printf("Output paper: the paper itself, zoom %s%%\n", number(output["zoom"]).c_str());
    } else {
      std::printf(
          "Output paper: %s, zoom %s%%\n",
          output["name"].is_null() ? "(no name)" : output["name"].get<std::string>().c_str(),
          number(output["zoom"]).c_str());
    }
    std::printf("  paper rectangle:     %s\n", rectangleText(output["paperRect"]).c_str());
    std::printf("  imageable rectangle: %s\n", rectangleText(output["pageRect"]).c_str());
    std::printf("Scaling factor: %s\n", number(shown["scalingFactor"]).c_str());
    return kExitDone;
  }

  // Members are destroyed from the last to the first, so the conversation goes while the PPD
  // record it was started with and the log are still there. Keep conversation_ declared after
  // both.
  Arguments arguments_;
  PPDRecord ppd_;
  TraceLog log_;
  Conversation conversation_;
  json document_;
  std::vector<std::string> failureLines_;
};

constexpr const char* kDescription =
    "Shows what the printer driver's data manager makes of a CUPS queue: its options, what\n"
    "follows a change, why a choice is disabled, whether every client kind sets up, and the\n"
    "paper. Exit status: 0 done; 1 a refused set, a failed check or a failure; 2 bad usage, or\n"
    "an unknown option or choice (with the nearest names).";

// Parses the command line; an exit code when the run ends here.
std::optional<int> parse(int argc, char** argv, Arguments& arguments) {
  CLI::App app(kDescription, "yuld-inspect");
  app.set_version_flag("--version", "yuld-inspect " YULD_INSPECT_VERSION);
  app.add_option("--client", arguments.client,
                 "The client kind to be: dialog (the default), opener or converter");
  app.add_option("--language", arguments.language,
                 "The user's language (\"de\", \"ja\"), for the driver's captions");
  app.add_flag("--json", arguments.json, "Write one JSON document (see the man page)");
  app.add_option("--ppd", arguments.ppd,
                 "Start the print dialog on this PPD file, with the queue's printer ID");
  app.add_option("queue", arguments.queue, "The CUPS queue")->required();
  // At most one subcommand is accepted; with none, the command keeps its initial value "list".
  app.require_subcommand(0, 1);
  // Lets the options above also stand after the subcommand, as in "QUEUE list --json". CLI11
  // passes this setting on when a subcommand is created, so it has to come before the first
  // command below.
  app.fallthrough();
  std::vector<std::pair<CLI::App*, std::string>> commands;
  const auto command = [&](const char* name, const char* help, const char* settings) {
    CLI::App* sub = app.add_subcommand(name, help);
    // A null settings text means that the command takes no settings. The others share one vector,
    // which works because only one subcommand can be given.
    if (settings != nullptr) sub->add_option("settings", arguments.settings, settings);
    commands.emplace_back(sub, name);
  };
  command("list", "The options by group with their values and choices (the default)", nullptr);
  command("set", "Set each value in turn, as a print dialog does", "OPTION=CHOICE ...");
  command("apply", "Set the values in one bulk set, as an Opener imports settings",
          "OPTION=CHOICE ...");
  command("why", "The rules that keep a choice disabled now", "OPTION=CHOICE");
  command("check",
          "Set up each client kind; name each failing step, and warn of each vendor line "
          "not read and each default repaired",
          nullptr);
  // back() is "check" only at this place: a command added between the two would get the flag
  // instead.
  commands.back().first->add_flag("--strict", arguments.strict,
                                  "Fail the check (exit 1) when it warns");
  command("paper", "The paper, its rectangles, the output paper and the scaling factor", nullptr);
  // The help and version requests are ParseErrors in CLI11 too, so their handlers have to stand
  // before the general one, or they would end with the usage code.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    // Called only to print the message; the library's own code for the error is dropped in favour
    // of the one that kDescription promises.
    app.exit(error);
    return kExitUsage;
  }
  for (const auto& [sub, name] : commands) {
    if (sub->parsed()) arguments.command = name;
  }
  const std::vector<std::string> clients = {"dialog", "opener", "converter"};
  // Inspector::client() relies on this check, since it takes any other name for the dialog. The
  // document does not exist yet, so this refusal and the next go to stderr even with --json.
  if (std::find(clients.begin(), clients.end(), arguments.client) == clients.end()) {
    std::string nearest;
    for (const std::string& name : nearestNames(arguments.client, clients)) {
      nearest += (nearest.empty() ? " " : ", ") + name;
    }
    std::fprintf(stderr, "yuld-inspect: no client kind %s\n  the nearest:%s\n",
                 arguments.client.c_str(), nearest.c_str());
    return kExitUsage;
  }
  if (!arguments.ppd.empty() && arguments.client != "dialog") {
    std::fprintf(stderr, "yuld-inspect: --ppd starts a print dialog: it takes --client dialog\n");
    return kExitUsage;
  }
  return std::nullopt;
}

}  // namespace
}  // namespace inspect

int main(int argc, char** argv) {
  inspect::Arguments arguments;
  // A value here means that parse has already printed what there was to say, be it the help, the
  // version or a usage error.
  if (std::optional<int> exitCode = inspect::parse(argc, argv, arguments)) return *exitCode;
  try {
    return inspect::Inspector(std::move(arguments)).run();
  } catch (const std::exception& error) {
    // Takes what run() does not handle itself, such as an exception of the JSON library. No
    // document is written then, only this line.
    std::fprintf(stderr, "yuld-inspect: %s\n", error.what());
    return 1;
  }
}
