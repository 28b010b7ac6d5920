// yuld-inspect: what the data manager makes of a printer queue, for a person or a script.
// A client of the library's public interface only, as the driver's components are.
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

constexpr int kExitDone = 0;
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;
constexpr int kWrapColumn = 100;

struct Arguments {
  std::string queue;
  std::string client = "dialog";
  std::string language;
  std::string ppd;
  bool json = false;
  std::string command = "list";
  std::vector<std::string> settings;
};

// Bad usage, an unknown option or choice: exit 2, with the nearest names.
struct UsageError {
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
    if (line.size() + item.size() > kWrapColumn && line.size() > indent.size() + label.size() + 1) {
      std::fprintf(out, "%s\n", line.c_str());
      line = std::string(indent.size() + label.size() + 1, ' ');
    }
    line += item;
  }
  std::fprintf(out, "%s\n", line.c_str());
}

class Inspector {
 public:
  explicit Inspector(Arguments arguments) : arguments_(std::move(arguments)) {}

  int run() {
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
    for (const std::string& line : failureLines_) std::fprintf(stderr, "  %s\n", line.c_str());
    return exitCode;
  }

  Client client() const {
    if (arguments_.client == "opener") return Client::Opener;
    if (arguments_.client == "converter") return Client::Converter;
    return Client::Dialog;
  }

  int traceLevel() const {
    if (arguments_.command == "why") return 3;
    if (arguments_.command == "set" || arguments_.command == "apply") return 2;
    return 1;
  }

  // Loads the library, takes its trace and opens the PPD record.
  void prepare() {
    if (!arguments_.language.empty()) setenv("LANGUAGE", arguments_.language.c_str(), 1);
    if (std::string error = loadLibrary(); !error.empty()) {
      throw Failure{errorOf("library", "cannot load the library: " + error)};
    }
    log_.install(traceLevel());
    if (std::string error = ppd_.open(arguments_.queue, arguments_.ppd); !error.empty()) {
      // The set-ups of a check go on without a record that libcups cannot read (the library
      // tells what fails), never past a file that cannot be opened or is no regular file.
      if (arguments_.command != "check" || ppd_.fileRefused()) {
        throw Failure{errorOf("ppd", error)};
      }
      std::fflush(stdout);
      if (!arguments_.json) std::fprintf(stderr, "yuld-inspect: %s\n", error.c_str());
    }
  }

  // A failing message: the level-1 lines it left tell why.
  [[noreturn]] void fail(const std::string& what, int32_t status) {
    failureLines_ = linesSince(0);
    json error = errorOf("library", what + " answered " + std::to_string(status));
    error["status"] = status;
    error["trace"] = failureLines_;
    throw Failure{error};
  }

  std::vector<std::string> linesSince(std::size_t mark) const {
    return {log_.lines.begin() + static_cast<std::ptrdiff_t>(std::min(mark, log_.lines.size())),
            log_.lines.end()};
  }

  void startConversation() {
    const int32_t status =
        conversation_.start(client(), arguments_.queue, ppd_.record(),
                            client() == Client::Converter ? arguments_.language : std::string());
    if (status != 0) fail("the " + arguments_.client + "'s start", status);
  }

  Values currentValues() {
    Values values;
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
        inGroups.insert(keyword);
        if (values.contains(keyword)) kept.keywords.push_back(keyword);
      }
      if (!kept.keywords.empty()) shown.push_back(std::move(kept));
    }
    Group plugin{"", "Options of the machine plug-in", {}};
    for (const auto& [keyword, value] : values) {
      if (keyword.starts_with("YULD_") && !inGroups.contains(keyword)) {
        plugin.keywords.push_back(keyword);
      }
    }
    if (!plugin.keywords.empty()) shown.push_back(std::move(plugin));
    return shown;
  }

  std::vector<std::string> shownKeywords(const Values& values) const {
    std::vector<std::string> keywords;
    for (const Group& group : shownGroups(values)) {
      keywords.insert(keywords.end(), group.keywords.begin(), group.keywords.end());
    }
    return keywords;
  }

  json choices(const std::string& keyword, const std::vector<std::string>& names) {
    json list = json::array();
    for (const std::string& name : names) {
      list.push_back({{"choice", name}, {"caption", conversation_.caption(keyword, &name)}});
    }
    return list;
  }

  json optionEntry(const std::string& keyword, const std::string& value) {
    const std::vector<std::string> enabled =
        conversation_.range(keyword, false).value_or(std::vector<std::string>());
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
            {"disabled", choices(keyword, disabled)}};
  }

  // OPTION=CHOICE of the user, checked against the printer's options and their choices.
  Pair resolve(const std::string& setting, const Values& values) {
    const std::size_t equals = setting.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw UsageError{errorOf("usage", "not OPTION=CHOICE: " + setting)};
    }
    Pair pair{setting.substr(0, equals), setting.substr(equals + 1)};
    const std::vector<std::string> shown = shownKeywords(values);
    if (std::find(shown.begin(), shown.end(), pair.option) == shown.end()) {
      json error = errorOf("unknown-option", "the printer has no option " + pair.option,
                           nearestNames(pair.option, shown));
      error["option"] = pair.option;
      throw UsageError{error};
    }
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

  std::vector<Pair> resolveAll(const Values& values) {
    if (arguments_.settings.empty()) throw UsageError{errorOf("usage", "no OPTION=CHOICE")};
    std::vector<Pair> pairs;
    for (const std::string& setting : arguments_.settings) {
      pairs.push_back(resolve(setting, values));
    }
    return pairs;
  }

  int runCommand() {
    prepare();
    if (arguments_.command == "check") return check();
    startConversation();
    const Values values = currentValues();
    if (arguments_.command == "list") return list(values);
    if (arguments_.command == "paper") return paper();
    const std::vector<Pair> pairs = resolveAll(values);
    if (arguments_.command == "why") {
      if (pairs.size() != 1) throw UsageError{errorOf("usage", "why takes one OPTION=CHOICE")};
      return why(pairs.front());
    }
    return sets(pairs, values, arguments_.command == "apply");
  }

  // ---- list ----

  int list(const Values& values) {
    json groups = json::array();
    for (const Group& group : shownGroups(values)) {
      json options = json::array();
      for (const std::string& keyword : group.keywords) {
        options.push_back(optionEntry(keyword, values.at(keyword)));
      }
      groups.push_back({{"name", group.name}, {"caption", group.caption}, {"options", options}});
    }
    document_["groups"] = groups;
    if (arguments_.json) return kExitDone;
    printHeading();
    for (const json& group : groups) {
      const std::string name = group["name"];
      std::printf("\n%s%s\n", group["caption"].get<std::string>().c_str(),
                  name.empty() ? "" : (" [" + name + "]").c_str());
      for (const json& option : group["options"]) printOption(option);
    }
    return kExitDone;
  }

  void printHeading() const {
    std::printf("Queue %s (%s), client %s\n", arguments_.queue.c_str(), ppd_.nickname().c_str(),
                arguments_.client.c_str());
  }

  void printOption(const json& option) const {
    std::printf("  %s [%s]: %s\n", option["caption"].get<std::string>().c_str(),
                option["keyword"].get<std::string>().c_str(),
                choiceText(option["value"], option["valueCaption"]).c_str());
    printChoices(stdout, "    ", "enabled", option["enabled"]);
    if (!option["disabled"].empty()) printChoices(stdout, "    ", "disabled", option["disabled"]);
  }

  // ---- set and apply ----

  // One set (or one bulk set of every pair): what followed, or why a value did not take.
  json setStep(const std::vector<Pair>& pairs, const Values& before, bool bulk) {
    const std::size_t mark = log_.lines.size();
    int32_t status = 0;
    if (bulk) {
      Values settings;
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
    if (status != 0) {
      step["result"] = "failed";
      step["trace"] = linesSince(mark);
      return step;
    }
    std::vector<std::string> changed;
    if (int32_t answer = conversation_.changedOptions(changed); answer != 0) {
      fail("the changed options", answer);
    }
    const Values after = currentValues();
    for (const std::string& keyword : changed) {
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
      const auto now = after.find(pair.option);
      if (now != after.end() && now->second == pair.choice) continue;
      step["result"] = "refused";
      step["refused"].push_back(refusal(pair, now != after.end() ? now->second : "", mark));
    }
    return step;
  }

  // Why the range refused a choice: the engine's own line when it traced one, else the
  // choices it enables now.
  json refusal(const Pair& pair, const std::string& now, std::size_t mark) {
    const Pair traced{engineKeyword(pair.option), pair.choice};
    json entry = {
        {"option", pair.option}, {"choice", pair.choice}, {"value", now}, {"trace", nullptr}};
    std::optional<std::vector<std::string>> enabled;
    for (const std::string& line : linesSince(mark)) {
      if (std::optional<RefusedLine> refused = refusedLine(line);
          refused && refused->refused == traced) {
        entry["trace"] = line;
        enabled = refused->enabled;
      }
    }
    if (!enabled)
      enabled = conversation_.range(pair.option, false).value_or(std::vector<std::string>());
    entry["enabled"] = choices(pair.option, *enabled);
    return entry;
  }

  int sets(const std::vector<Pair>& pairs, Values values, bool bulk) {
    json steps = json::array();
    if (bulk) {
      steps.push_back(setStep(pairs, values, true));
    } else {
      for (const Pair& pair : pairs) {
        steps.push_back(setStep({pair}, values, false));
        values = currentValues();
      }
    }
    document_["sets"] = steps;
    bool allSet = true;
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
      std::printf("  refused %s=%s, %s stays %s\n", refused["option"].get<std::string>().c_str(),
                  refused["choice"].get<std::string>().c_str(),
                  refused["option"].get<std::string>().c_str(),
                  refused["value"].get<std::string>().c_str());
      if (!refused["trace"].is_null()) {
        std::printf("    trace: %s\n", refused["trace"].get<std::string>().c_str());
      }
      printChoices(stdout, "    ", "enabled now", refused["enabled"]);
    }
  }

  // ---- why ----

  int why(const Pair& pair) {
    const std::vector<std::string> enabled =
        conversation_.range(pair.option, false).value_or(std::vector<std::string>());
    const bool isEnabled = std::find(enabled.begin(), enabled.end(), pair.choice) != enabled.end();
    json rules = json::array();
    if (!isEnabled) {
      for (const DisabledLine& line :
           disablingRules(log_.lines, {engineKeyword(pair.option), pair.choice})) {
        json when = json::array();
        for (const Pair& condition : line.when) {
          when.push_back(
              {{"option", exportedKeyword(condition.option)}, {"choice", condition.choice}});
        }
        rules.push_back({{"rule", line.rule},
                         {"source", line.source.empty() ? json() : json(line.source)},
                         {"when", when}});
      }
    }
    document_["why"] = {{"option", pair.option},
                        {"choice", pair.choice},
                        {"caption", conversation_.caption(pair.option, &pair.choice)},
                        {"enabled", isEnabled},
                        {"rules", rules}};
    if (arguments_.json) return kExitDone;
    const std::string what =
        pair.option + "=" + choiceText(pair.choice, document_["why"]["caption"]);
    if (isEnabled) {
      std::printf("%s is enabled now\n", what.c_str());
    } else if (rules.empty()) {
      std::printf("%s is disabled now; the library's trace names no rule for it\n", what.c_str());
    } else {
      std::printf("%s is disabled now by:\n", what.c_str());
      for (const json& rule : rules) {
        std::string text = "  " + rule["rule"].get<std::string>();
        if (!rule["source"].is_null()) text += " from " + rule["source"].get<std::string>();
        if (!rule["when"].empty()) text += " when";
        for (const json& condition : rule["when"]) {
          text += " " + condition["option"].get<std::string>() + "=" +
                  condition["choice"].get<std::string>();
        }
        std::printf("%s\n", text.c_str());
      }
    }
    return kExitDone;
  }

  // ---- check ----

  int check() {
    json kinds = json::array();
    bool allSetUp = true;
    for (const auto& [kind, name] :
         {std::pair{Client::Dialog, "dialog"}, std::pair{Client::Opener, "opener"},
          std::pair{Client::Converter, "converter"}}) {
      const std::size_t mark = log_.lines.size();
      Conversation conversation;
      int32_t status = conversation.start(kind, arguments_.queue, ppd_.record(),
                                          kind == Client::Converter ? arguments_.language : "");
      // The data manager is set up by the first message that needs it.
      Values values;
      if (status == 0) status = conversation.values(values);
      conversation.end();
      json failures = json::array();
      for (const std::string& line : linesSince(mark)) {
        if (std::optional<SetupStepLine> step = setupStepLine(line)) {
          failures.push_back({{"step", step->step},
                              {"of", step->of},
                              {"name", step->name},
                              {"status", step->status},
                              {"cause", step->cause}});
        }
      }
      allSetUp = allSetUp && status == 0;
      // Without a failing step (a start refused, say), the level-1 lines tell why.
      kinds.push_back({{"client", name},
                       {"ok", status == 0},
                       {"status", status},
                       {"failures", failures},
                       {"trace", status == 0 ? json::array() : json(linesSince(mark))}});
    }
    document_["check"] = kinds;
    if (!arguments_.json) {
      printHeading();
      for (const json& kind : kinds) {
        const std::string name = kind["client"];
        if (kind["ok"]) {
          std::printf("  %s: set up\n", name.c_str());
          continue;
        }
        std::printf("  %s: failed (%d)\n", name.c_str(), kind["status"].get<int>());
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
    }
    return allSetUp ? kExitDone : kExitRefused;
  }

  // ---- paper ----

  int paper() {
    Paper paper;
    if (int32_t status = conversation_.paper(paper); status != 0) fail("the paper", status);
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
    const json& shown = document_["paper"];
    const json& output = shown["output"];
    std::printf("Paper %s\n", choiceText(pageSize, shown["caption"]).c_str());
    std::printf("  paper rectangle:     %s\n", rectangleText(shown["paperRect"]).c_str());
    std::printf("  imageable rectangle: %s\n", rectangleText(shown["pageRect"]).c_str());
    std::printf("  (points: top left bottom right)\n");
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
  app.require_subcommand(0, 1);
  app.fallthrough();
  std::vector<std::pair<CLI::App*, std::string>> commands;
  const auto command = [&](const char* name, const char* help, const char* settings) {
    CLI::App* sub = app.add_subcommand(name, help);
    if (settings != nullptr) sub->add_option("settings", arguments.settings, settings);
    commands.emplace_back(sub, name);
  };
  command("list", "The options by group with their values and choices (the default)", nullptr);
  command("set", "Set each value in turn, as a print dialog does", "OPTION=CHOICE ...");
  command("apply", "Set the values in one bulk set, as an Opener imports settings",
          "OPTION=CHOICE ...");
  command("why", "The rules that keep a choice disabled now", "OPTION=CHOICE");
  command("check", "Set up each client kind; name each failing step", nullptr);
  command("paper", "The paper, its rectangles, the output paper and the scaling factor", nullptr);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    app.exit(error);
    return kExitUsage;
  }
  for (const auto& [sub, name] : commands) {
    if (sub->parsed()) arguments.command = name;
  }
  const std::vector<std::string> clients = {"dialog", "opener", "converter"};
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
  if (std::optional<int> exitCode = inspect::parse(argc, argv, arguments)) return *exitCode;
  try {
    return inspect::Inspector(std::move(arguments)).run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "yuld-inspect: %s\n", error.what());
    return 1;
  }
}
