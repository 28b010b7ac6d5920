// yuld-inspect as a maker runs it: installed with the library into a prefix of the test's
// own, on queues of the private scheduler whose driver files lie in a root of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../bench/EngineDriver.h"
#include "engine/SampleDriverRoot.h"
#include "os/TemporaryFolder.h"
#include "platform/CUPSScheduler.h"

namespace {

using nlohmann::json;
using yuld::testing::CUPSScheduler;

// exitCode stays at -1 when no pipe could be opened or the command did not end by an exit of its
// own, so a comparison with 0, 1 or 2 fails in those cases too.
struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  // With exceptions switched off, text that is no JSON gives a discarded value instead of a throw.
  // The caller has to test is_discarded() before reading keys.
  json document() const { return json::parse(out, nullptr, false); }
};

// Within single quotes the shell takes every character literally except the quote itself, which is
// written as close, escaped quote, reopen: it's becomes 'it'\''s'. Other bytes pass unchanged, and
// the test with names that are no UTF-8 depends on that.
std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

// The choices of a list of {"choice", "caption"}.
std::vector<std::string> choicesOf(const json& list) {
  // The order of the list is kept, so the tests that compare the result check the order of the
  // choices as well as their presence. A null list gives an empty vector, which lets a missing
  // option show up as a failed comparison.
  std::vector<std::string> choices;
  for (const json& item : list) choices.push_back(item["choice"]);
  return choices;
}

class InspectTool : public ::testing::Test {
 protected:
  // The install runs once for the whole suite because all tests only read the prefix. Its result
  // is kept in installed_ rather than asserted here, and SetUp turns it into a failure of each
  // test.
  static void SetUpTestSuite() {
    prefix_ = new yuld::testing::TemporaryFolder;
    const std::string command = std::string(YULD_CMAKE_COMMAND) + " --install " +
                                quoted(YULD_BINARY_DIR) + " --prefix " + quoted(prefix_->path()) +
                                " >/dev/null";
    // std::system gives 0 only when the shell ran and the command ended with status 0. Standard
    // output is dropped, while cmake's error output still reaches the test log.
    installed_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    delete prefix_;
    prefix_ = nullptr;
  }

  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test tries to start a
    // tool that was not installed or to add a queue to a scheduler that did not come up.
    ASSERT_TRUE(installed_) << "cmake --install failed";
    ASSERT_TRUE(CUPSScheduler::shared().error().empty()) << CUPSScheduler::shared().error();
  }

  // prefix_ is set between SetUpTestSuite and TearDownTestSuite only, so this must not be called
  // from a static initialiser.
  static std::string tool() { return prefix_->path() + "/bin/yuld-inspect"; }

  // A queue of the sample driver, or of the PPD text given.
  std::string addQueue(const std::string& name, const std::string& ppdText = "") {
    // An empty ppdText means the sample driver's own PPD, used where it lies. A text is written to
    // the test's root as the queue name plus .ppd, a path that the --ppd check test builds again
    // for itself. The scheduler is shared by the tests, so each test takes queue names of its own.
    std::string ppd = yuld::testing::kSampleDriverPPD;
    if (!ppdText.empty()) {
      ppd = root_.path() + "/" + name + ".ppd";
      // EXPECT is used here and below because the ASSERT macros return without a value, which a
      // function returning a string does not allow. A failure is recorded and the test goes on.
      EXPECT_TRUE(yuld::bench::writeFile(ppd, ppdText));
    }
    const std::string error =
        CUPSScheduler::shared().addQueue(name, ppd, yuld::bench::kSampleQueueOptions);
    EXPECT_EQ(error, "");
    return name;
  }

  // A run that hangs is cut after half a minute (exit status 124).
  ToolRun run(const std::vector<std::string>& arguments) {
    // The tool's path and each argument are quoted one by one, so spaces, quotes and odd bytes
    // reach the tool as single arguments through popen's shell.
    std::string command = "timeout 30 " + quoted(tool());
    for (const std::string& argument : arguments) command += " " + quoted(argument);
    // popen hands back one stream only, so standard error goes to a file. The redirection
    // truncates it at each run, which is why its text is read into the result before the next run
    // starts.
    const std::string errors = work_ / "stderr";
    command += " 2>" + quoted(errors);
    ToolRun result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    // The output is read to its end before pclose. Waiting first could block for good once the
    // tool had filled the pipe and nobody emptied it.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      result.out.append(buffer, got);
    }
    // pclose gives a wait status, not an exit code. The shell hands on the status of timeout,
    // which is the tool's own exit code or 124 for a run that was cut; an end without an exit
    // becomes -1.
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = yuld::bench::fileText(errors);
    return result;
  }

  // The JSON answer of a run, checked for the keys every command has.
  json document(const std::vector<std::string>& arguments, int exitCode) {
    // --json is put before the caller's arguments, so a caller can pass the same list to run() and
    // to document() and compare the two forms of the answer.
    std::vector<std::string> withJSON = {"--json"};
    withJSON.insert(withJSON.end(), arguments.begin(), arguments.end());
    const ToolRun answer = run(withJSON);
    EXPECT_EQ(answer.exitCode, exitCode) << answer.out << answer.err;
    json parsed = answer.document();
    EXPECT_FALSE(parsed.is_discarded()) << answer.out;
    // An empty object stands in for output that could not be parsed. The failure is already
    // recorded, and the caller gets a value of the kind it expects.
    if (parsed.is_discarded()) return json::object();
    // contains() is true for a key whose value is null as well, so this checks that the keys are
    // there, not that they carry something.
    for (const char* key : {"tool", "version", "queue", "client", "language", "ppd", "command",
                            "exitCode", "error"}) {
      EXPECT_TRUE(parsed.contains(key)) << key;
    }
    EXPECT_EQ(parsed["tool"], "yuld-inspect");
    // The exit code is checked twice: as the status of the process above, and here as the number
    // the document itself reports. A script reading only the JSON must come to the same result.
    EXPECT_EQ(parsed["exitCode"], exitCode);
    return parsed;
  }

  // The option of a list answer.
  static json option(const json& list, const std::string& keyword) {
    // Null is the answer both for a document without groups and for a keyword that no group has.
    // Tests use is_null() on it to show that an option is not listed.
    if (!list.contains("groups")) return json();
    for (const json& group : list["groups"]) {
      for (const json& entry : group["options"]) {
        if (entry["keyword"] == keyword) return entry;
      }
    }
    return json();
  }

  // A pointer, so that the folder is made in SetUpTestSuite and removed in TearDownTestSuite
  // instead of living until the static objects of the program are destroyed.
  static yuld::testing::TemporaryFolder* prefix_;
  static bool installed_;
  yuld::testing::SampleDriverRoot root_;
  // This must stay below root_: members are initialised in the order of their declaration, and the
  // value is taken from root_.path(). The tool sees the variable because a child process inherits
  // the environment of the test. On destruction the variable goes first and the folder after it.
  yuld::testing::ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
  yuld::testing::TemporaryFolder work_;
};

yuld::testing::TemporaryFolder* InspectTool::prefix_ = nullptr;
bool InspectTool::installed_ = false;

TEST_F(InspectTool, InstalledWithItsManPageAndAnswersUsage) {
  EXPECT_TRUE(std::filesystem::exists(prefix_->path() + "/share/man/man1/yuld-inspect.1"));
  ToolRun version = run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "yuld-inspect " YULD_VERSION_TEXT "\n");
  ToolRun help = run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--client"), std::string::npos) << help.out;
  // No queue named Queue is ever added. Exit status 2 therefore also shows that bad arguments are
  // found before the queue is looked up, since a queue that is not there gives 1. The cases are no
  // arguments, a misspelt command, option and client kind, and --ppd given together with the
  // Opener.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{},
        {"Queue", "sett"},
        {"--jsn", "Queue"},
        {"--client", "openr", "Queue"},
        {"--client", "opener", "--ppd", "/dev/null", "Queue"}}) {
    ToolRun answer = run(bad);
    EXPECT_EQ(answer.exitCode, 2) << answer.out << answer.err;
  }
  EXPECT_NE(run({"--client", "openr", "Queue"}).err.find("the nearest: opener"), std::string::npos);
}

TEST_F(InspectTool, ListsTheOptionsByGroupWithValuesAndChoices) {
  const std::string queue = addQueue("InspectList");
  // With a queue alone the tool lists, and the client kind is the dialog. Later tests use this
  // short form for the same answer as the list command.
  const ToolRun text = run({queue});
  EXPECT_EQ(text.exitCode, 0) << text.err;
  // The expected pieces run over line breaks on purpose: a match then proves that the enabled and
  // disabled lines stand directly below their own option, and that the plug-in's heading is
  // followed by its option.
  for (const char* line :
       {"Queue InspectList (TALVO RJ-2400), client dialog\n", "\nPaper [YULDPaper]\n",
        "  Paper Source [YULD_PSrc]: 8 (Roll Paper)\n    enabled: 8 (Roll Paper)\n"
        "    disabled: 7 (Automatic), 9 (Roll Paper (Borderless)), 2 (Manual Feed)\n",
        "\nOptions of the machine plug-in\n  Automatic Cutting [YULD_ACut]: 1 (Yes)\n"}) {
    EXPECT_NE(text.out.find(line), std::string::npos) << line << "\nin\n" << text.out;
  }

  const json list = document({queue, "list"}, 0);
  EXPECT_EQ(list["command"], "list");
  // The order of the groups counts too. The last one has an empty name, which the JSON keeps as an
  // empty string instead of leaving the group out.
  std::vector<std::string> groups;
  for (const json& group : list["groups"]) groups.push_back(group["name"]);
  EXPECT_EQ(groups, (std::vector<std::string>{"General", "YULDPaper", "YULDQuality", ""}));
  const json source = option(list, "YULD_PSrc");
  EXPECT_EQ(source["caption"], "Paper Source");
  EXPECT_EQ(source["value"], "8");
  EXPECT_EQ(source["valueCaption"], "Roll Paper");
  // The whole array is compared, so a second enabled choice would fail the test. With the three
  // disabled ones below, every choice of the option is accounted for: 8 on one side, 7, 9 and 2 on
  // the other.
  EXPECT_EQ(source["enabled"], json::parse(R"([{"choice": "8", "caption": "Roll Paper"}])"));
  EXPECT_EQ(choicesOf(source["disabled"]), (std::vector<std::string>{"7", "9", "2"}));
  EXPECT_EQ(option(list, "YULD_PageSize")["value"], "YULD_31_8");
  EXPECT_TRUE(option(list, "PageSize").is_null());  // the exported form only

  // Another client kind starts from the queue's defaults with its own ranges.
  const json opener = document({"--client", "opener", queue}, 0);
  EXPECT_EQ(opener["client"], "opener");
  // The dialog had only 8 enabled on the same queue. Here all four choices are, in the order 7, 8,
  // 9, 2, so the range comes from the client kind and not from the queue alone.
  EXPECT_EQ(choicesOf(option(opener, "YULD_PSrc")["enabled"]),
            (std::vector<std::string>{"7", "8", "9", "2"}));
}

TEST_F(InspectTool, SetShowsWhatFollowedAndWhyAValueWasRefused) {
  const std::string queue = addQueue("InspectSet");
  // The sets are made in turn on one state. The page size goes first and takes the paper source
  // from 8 to 9 with it, so the second set is judged against 9 and its refusal says that the
  // option stays 9. One refusal is enough for exit status 1, although the first set went through.
  const ToolRun text = run({queue, "set", "YULD_PageSize=YULD_7_9", "YULD_PSrc=2"});
  EXPECT_EQ(text.exitCode, 1) << text.err;
  EXPECT_NE(text.out.find("set YULD_PageSize=YULD_7_9: 5 changed\n"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("  Paper Source [YULD_PSrc]: 8 -> 9 (Roll Paper (Borderless))\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("set YULD_PSrc=2: refused\n  refused YULD_PSrc=2, YULD_PSrc stays 9\n"
                          "    trace: yuld:2 refused YULD_PSrc=2 enabled 9\n"
                          "    enabled now: 9 (Roll Paper (Borderless))\n"),
            std::string::npos)
      << text.out;

  // Nothing set by the run above is kept: this run starts from the queue's defaults, so the same
  // refused value now leaves the paper source at 8 and not at 9.
  const json sets = document({queue, "set", "YULD_PSrc=2", "YULD_Medi=2"}, 1);
  ASSERT_EQ(sets["sets"].size(), 2u);
  const json& refused = sets["sets"][0];
  EXPECT_EQ(refused["result"], "refused");
  // A refusal is no failed library call, so status is 0 here. Whoever reads the document has to
  // look at result to see whether a value was taken.
  EXPECT_EQ(refused["status"], 0);
  EXPECT_TRUE(refused["changed"].empty());
  ASSERT_EQ(refused["refused"].size(), 1u);
  EXPECT_EQ(refused["refused"][0]["option"], "YULD_PSrc");
  // value is what the option holds after the refusal, not the value asked for. The choices enabled
  // at that moment are listed next to it.
  EXPECT_EQ(refused["refused"][0]["value"], "8");
  EXPECT_EQ(choicesOf(refused["refused"][0]["enabled"]), std::vector<std::string>{"8"});
  // The next set goes on after a refusal.
  const json& set = sets["sets"][1];
  EXPECT_EQ(set["result"], "set");
  EXPECT_EQ(set["values"], json::parse(R"([{"option": "YULD_Medi", "choice": "2"}])"));
  // A whole-array comparison: setting the media type changed that option and no other. The old
  // value 1 is the queue's default, as the refused set before it changed nothing.
  EXPECT_EQ(set["changed"], json::parse(R"([{"option": "YULD_Medi", "caption": "Media Type",
      "old": "1", "new": "2", "newCaption": "Coated Paper"}])"));
}

TEST_F(InspectTool, ApplySetsEveryValueInOneBulkSet) {
  const std::string queue = addQueue("InspectApply");
  // apply gives one entry in sets however many values are passed, where set gives one entry for
  // each value. The two values are counted inside that single entry.
  const json applied = document({queue, "apply", "YULD_PageSize=YULD_7_9", "YULD_Medi=5"}, 0);
  ASSERT_EQ(applied["sets"].size(), 1u);
  const json& step = applied["sets"][0];
  EXPECT_EQ(step["result"], "set");
  EXPECT_EQ(step["values"].size(), 2u);
  // The changes are gathered by option so that their order does not matter. An option that is
  // absent from the answer gives a pair of empty strings, which fails the comparison. The paper
  // source was not asked for, yet goes from 8 to 9 because it follows from the new page size.
  std::map<std::string, std::pair<std::string, std::string>> changes;
  for (const json& change : step["changed"])
    changes[change["option"]] = {change["old"], change["new"]};
  EXPECT_EQ(changes["YULD_PSrc"], std::make_pair(std::string("8"), std::string("9")));
  EXPECT_EQ(changes["YULD_Medi"], std::make_pair(std::string("1"), std::string("5")));
  EXPECT_EQ(changes["YULD_PageSize"],
            std::make_pair(std::string("YULD_31_8"), std::string("YULD_7_9")));

  // One refused value makes the result of the whole step refused and the exit status 1. The
  // refused list still names only the paper source, not the media type passed with it.
  const json refused = document({queue, "apply", "YULD_PSrc=2", "YULD_Medi=5"}, 1);
  EXPECT_EQ(refused["sets"][0]["result"], "refused");
  ASSERT_EQ(refused["sets"][0]["refused"].size(), 1u);
  EXPECT_EQ(refused["sets"][0]["refused"][0]["option"], "YULD_PSrc");
  const ToolRun text = run({queue, "apply", "YULD_PSrc=2"});
  EXPECT_EQ(text.exitCode, 1);
  EXPECT_NE(text.out.find("apply YULD_PSrc=2: refused\n"), std::string::npos) << text.out;
}

// Unknown names stop the run before anything is set, with the nearest names.
TEST_F(InspectTool, UnknownOptionsAndChoicesAreBadUsage) {
  const std::string queue = addQueue("InspectUnknown");
  struct Case {
    std::vector<std::string> arguments;
    const char* kind;
    std::vector<std::string> nearest;
  };
  // The first case puts a valid value before the misspelt one, so an answer without sets shows
  // that all arguments are checked before the first is applied. PageSize is the PPD's own spelling
  // and is unknown as well. For an unknown choice the nearest names are the option's choices. An
  // argument without an equals sign, or a missing one, is a usage error with no names to offer.
  const Case cases[] = {
      {{queue, "set", "YULD_Medi=2", "YULD_PageSze=YULD_7_9"}, "unknown-option", {"YULD_PageSize"}},
      {{queue, "set", "PageSize=YULD_7_9"}, "unknown-option", {"YULD_PageSize"}},
      {{queue, "apply", "YULD_Medi=4"}, "unknown-choice", {"1", "2", "3", "5", "6"}},
      {{queue, "why", "YULD_PSrc=3"}, "unknown-choice", {"7", "8", "9", "2"}},
      {{queue, "set", "YULD_Medi"}, "usage", {}},
      {{queue, "why"}, "usage", {}},
  };
  for (const Case& c : cases) {
    const json answer = document(c.arguments, 2);
    EXPECT_EQ(answer["error"]["kind"], c.kind) << c.arguments.back();
    // The vector is turned into a JSON array for the comparison. For the usage cases this asks for
    // an empty array, so a null or missing value would not pass.
    EXPECT_EQ(answer["error"]["nearest"], c.nearest) << c.arguments.back();
    EXPECT_FALSE(answer.contains("sets"));
  }
  const ToolRun text = run({queue, "set", "YULD_Medi=2", "YULD_PageSze=YULD_7_9"});
  EXPECT_EQ(text.exitCode, 2);
  // Without --json the message goes to standard error alone, and a script that reads standard
  // output gets nothing it could take for a result.
  EXPECT_EQ(text.out, "");
  EXPECT_EQ(text.err,
            "yuld-inspect: the printer has no option YULD_PageSze\n  the nearest: YULD_PageSize\n");
}

TEST_F(InspectTool, WhyTellsWhetherAChoiceIsEnabled) {
  const std::string queue = addQueue("InspectWhy");
  // The exit status is 0 for an enabled and for a disabled choice alike: it says that the question
  // was answered. The answer itself is in enabled, and rules is an empty array when nothing keeps
  // the choice out.
  const json enabled = document({queue, "why", "YULD_PSrc=8"}, 0);
  EXPECT_EQ(enabled["why"], json::parse(R"({"option": "YULD_PSrc", "choice": "8",
      "caption": "Roll Paper", "enabled": true, "rules": []})"));
  const json disabled = document({queue, "why", "YULD_PSrc=2"}, 0);
  EXPECT_EQ(disabled["why"]["enabled"], false);
  EXPECT_EQ(disabled["why"]["caption"], "Manual Feed");
  EXPECT_TRUE(disabled["why"]["rules"].is_array());
  EXPECT_EQ(run({queue, "why", "YULD_PSrc=8"}).out, "YULD_PSrc=8 (Roll Paper) is enabled now\n");
  // rfind with position 0 can match only at the very start, so a result of 0 means that the text
  // begins with these words. What follows them, the list of rules, is left open here and checked
  // in the next test.
  EXPECT_EQ(
      run({queue, "why", "YULD_PSrc=2"}).out.rfind("YULD_PSrc=2 (Manual Feed) is disabled now", 0),
      0u);
}

TEST_F(InspectTool, WhyAndSetReadTheRulesFromTheLibrarysTrace) {
  const std::string queue = addQueue("InspectWhyRules");
  // Every rule that keeps the choice out: the paper's source, and the PPD's constraint that
  // the paper's source passes over.
  EXPECT_EQ(document({queue, "why", "YULD_PSrc=2"}, 0)["why"]["rules"], json::parse(R"([
      {"rule": "paper-source", "source": null,
       "when": [{"option": "YULD_PageSize", "choice": "YULD_31_8"}]},
      {"rule": "ui-constraint", "source": "ppd",
       "when": [{"option": "YULD_FdSo", "choice": "1"}]}])"));
  // The condition named under when is always the other option's present choice, not the one asked
  // about: FdSo=3 is kept out because the paper source stands at 8, its default.
  EXPECT_EQ(document({queue, "why", "YULD_FdSo=3"}, 0)["why"]["rules"], json::parse(R"([
      {"rule": "ui-constraint", "source": "ppd",
       "when": [{"option": "YULD_PSrc", "choice": "8"}]}])"));
  EXPECT_EQ(run({queue, "why", "YULD_FdSo=3"}).out,
            "YULD_FdSo=3 (Manual Feed (Top)) is disabled now by:\n"
            "  ui-constraint from ppd when YULD_PSrc=8\n");
  const json refused = document({queue, "set", "YULD_PSrc=2"}, 1);
  // The trace is the library's line word for word, so a maker can find it again in the library's
  // own trace. It ends with the choices enabled at the time, here only 8.
  EXPECT_EQ(refused["sets"][0]["refused"][0]["trace"], "yuld:2 refused YULD_PSrc=2 enabled 8");
}

// The options of the PPD that the dialog leaves to the print system are named, and why
// names the PPD's constraints that libcups applies while the library does not: one that
// names an option left out, one read in one direction only, a cupsUIConstraints line. A
// constraint's choice that differs from the option's in case alone names it, as in libcups.
TEST_F(InspectTool, ListAndWhySayWhatTheLibraryLeavesOut) {
  // Each appended constraint is aimed at a media type of its own: 2 meets an option that is left
  // out, 5 a resolution, 3 a cupsUIConstraints line, 6 a choice written true where the option has
  // True, and 1 a constraint without a choice. The leading line break keeps the first added
  // keyword from joining the last line of the sample.
  const std::string text =
      yuld::bench::fileText(yuld::testing::kSampleDriverPPD) +
      "\n*OpenUI *Duplex/Two-Sided: PickOne\n*DefaultDuplex: DuplexNoTumble\n"
      "*Duplex None/Off: \"\"\n*Duplex DuplexNoTumble/Long Edge: \"\"\n"
      "*CloseUI: *Duplex\n"
      "*OpenUI *YULD_Jog/Jog: PickOne\n*DefaultYULD_Jog: True\n"
      "*YULD_Jog True/On: \"\"\n*YULD_Jog False/Off: \"\"\n*CloseUI: *YULD_Jog\n"
      "*UIConstraints: *Duplex DuplexNoTumble *YULD_Medi 2\n"
      "*UIConstraints: *YULD_Medi 5 *Resolution 600dpi\n"
      "*UIConstraints: *YULD_Jog true *YULD_Medi 6\n"
      "*OpenUI *YULD_Fin/Finisher: PickOne\n*DefaultYULD_Fin: Staple\n"
      "*YULD_Fin None/None: \"\"\n*YULD_Fin Staple/Staple: \"\"\n*CloseUI: *YULD_Fin\n"
      "*UIConstraints: *YULD_Medi 1 *YULD_Fin\n"
      "*cupsUIConstraints medi: \"*YULD_Medi 3 *Resolution 600dpi\"\n";
  const std::string queue = addQueue("InspectLeftOut", text);
  const json list = document({queue}, 0);
  // The exact comparison also shows that the two other added options, YULD_Jog and YULD_Fin, are
  // not left out: Duplex is the only entry.
  EXPECT_EQ(list["leftOut"], json::parse(R"([{"keyword": "Duplex", "caption": "Two-Sided",
      "reason": "left to the print system"}])"));
  EXPECT_TRUE(option(list, "Duplex").is_null());
  EXPECT_NE(run({queue}).out.find("\nOptions of the PPD that the dialog leaves out\n"
                                  "  Two-Sided [Duplex]: left to the print system\n"),
            std::string::npos);

  struct Case {
    const char* choice;
    bool enabled;
    const char* kind;  // of the note, none for no note
    const char* line;
  };
  // For 2, 5 and 3 the library enables the choice although the PPD has a constraint on it, and the
  // note quotes the line that explains the difference. For 6 the library applies the constraint
  // itself, so the choice is disabled by a rule and there is nothing to add in a note.
  const Case cases[] = {
      {"2", true, "left-out", "*UIConstraints: *Duplex DuplexNoTumble *YULD_Medi 2"},
      {"5", true, "one-direction", "*UIConstraints: *YULD_Medi 5 *Resolution 600dpi"},
      {"3", true, "cupsUIConstraints",
       "*cupsUIConstraints medi: \"*YULD_Medi 3 *Resolution 600dpi\""},
      {"6", false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    const json why = document({queue, "why", std::string("YULD_Medi=") + c.choice}, 0)["why"];
    EXPECT_EQ(why["enabled"], c.enabled);
    if (c.kind == nullptr) {
      // Without a note the key is absent altogether, not an empty array.
      EXPECT_FALSE(why.contains("constraintNotes")) << why;
      continue;
    }
    ASSERT_EQ(why["constraintNotes"].size(), 1u) << why;
    EXPECT_EQ(why["constraintNotes"][0]["kind"], c.kind);
    EXPECT_EQ(why["constraintNotes"][0]["line"], c.line);
  }
  // The constraint names YULD_Fin without a choice, and the media type stands at 1, so None is
  // disabled along with the rest. Unlike the cases above, the note here goes with a disabled
  // choice.
  const json empty = document({queue, "why", "YULD_Fin=None"}, 0)["why"];
  EXPECT_EQ(empty["enabled"], false);
  ASSERT_EQ(empty["constraintNotes"].size(), 1u) << empty;
  EXPECT_EQ(empty["constraintNotes"][0]["kind"], "empty-choice");
  EXPECT_EQ(empty["constraintNotes"][0]["line"], "*UIConstraints: *YULD_Medi 1 *YULD_Fin");
  // The constraint says true while the option's choice is True. The rule is found all the same and
  // reports the option's spelling, which can be passed back to the tool.
  EXPECT_EQ(document({queue, "why", "YULD_Medi=6"}, 0)["why"]["rules"], json::parse(R"([
      {"rule": "ui-constraint", "source": "ppd",
       "when": [{"option": "YULD_Jog", "choice": "True"}]}])"));
  EXPECT_NE(run({queue, "why", "YULD_Medi=2"})
                .out.find("  *UIConstraints: *Duplex DuplexNoTumble *YULD_Medi 2\n"
                          "    Duplex is left to the print system: the library holds no value "
                          "of it, libcups reads its default DuplexNoTumble\n"),
            std::string::npos);
  // An option that is left out counts as bad usage with status 2, like an unknown one, but the
  // message tells that the PPD does have it and why it cannot be set.
  const json leftOut = document({queue, "set", "Duplex=None"}, 2);
  EXPECT_EQ(leftOut["error"]["message"],
            "Duplex is left to the print system: the dialog's data manager holds no value of it");
}

// The page region follows the page size: it is shown so, with its value alone, and a set of
// it is refused with the engine's line that undid it.
TEST_F(InspectTool, AnOptionThatFollowsAnotherIsShownAsFollowing) {
  const std::string queue = addQueue("InspectFollows");
  const json list = document({queue}, 0);
  const json region = option(list, "YULD_PageRegion");
  EXPECT_EQ(region["follows"], "YULD_PageSize");
  EXPECT_EQ(choicesOf(region["enabled"]), std::vector<std::string>{"YULD_31_8"});
  // An option that stands on its own gives null here, so a reader can tell the two sorts apart by
  // this key.
  EXPECT_TRUE(option(list, "YULD_PageSize")["follows"].is_null());
  const std::string listed = run({queue}).out;
  // The search starts inside the option's line, at its keyword and value, so that the caption
  // before it does not matter. The assertion has to come before substr, which throws for a start
  // position of npos.
  const std::size_t at = listed.find("[YULD_PageRegion]: YULD_31_8");
  ASSERT_NE(at, std::string::npos) << listed;
  // From the keyword up to the next line break, so the words about following must stand on this
  // very line. The check after it looks at the start of the next line, where an ordinary option
  // would have its enabled choices.
  const std::string line = listed.substr(at, listed.find('\n', at) - at);
  EXPECT_TRUE(line.ends_with(", follows YULD_PageSize")) << line;
  EXPECT_FALSE(listed.substr(listed.find('\n', at) + 1).starts_with("    enabled")) << listed;

  // The refusal is of another sort than that of a disabled choice: the trace says undone, not
  // refused. Listing enabled choices would be no help, as only a new page size moves the region,
  // and so their absence is checked below.
  const ToolRun set = run({queue, "set", "YULD_PageRegion=YULD_13_8"});
  EXPECT_EQ(set.exitCode, 1);
  EXPECT_NE(set.out.find("  refused YULD_PageRegion=YULD_13_8: YULD_PageRegion follows "
                         "YULD_PageSize and takes its value (YULD_31_8); set YULD_PageSize "
                         "instead\n    trace: yuld:2 undone PageRegion=YULD_13_8 follows "
                         "PageSize=YULD_31_8\n"),
            std::string::npos)
      << set.out;
  EXPECT_EQ(set.out.find("enabled now"), std::string::npos) << set.out;
  const json why = document({queue, "why", "YULD_PageRegion=YULD_13_8"}, 0)["why"];
  EXPECT_EQ(why["enabled"], false);
  // The dependence is given in the form of a rule, with the page size's present choice as its
  // condition, so a reader of the JSON needs no special case for it.
  EXPECT_EQ(why["rules"], json::parse(R"([{"rule": "follows", "source": null,
      "when": [{"option": "YULD_PageSize", "choice": "YULD_31_8"}]}])"));
}

// Every narrowing names its rule: the dialog keeps the size code at its value, the Opener
// enables the size codes of the page sizes on the current paper source.
TEST_F(InspectTool, WhyNamesTheNarrowingsOfTheDialogAndTheOpener) {
  const std::string queue = addQueue("InspectNarrowing");
  const json dialog = document({queue, "why", "YULD_Size=4"}, 0)["why"];
  EXPECT_EQ(dialog["enabled"], false);
  // The text comparison works because dump() writes no spaces and this JSON type keeps its keys
  // sorted, which puts source right after rule. A new key that sorts between the two would break
  // it.
  EXPECT_NE(dialog["rules"].dump().find(R"("rule":"fixed-value","source":null)"), std::string::npos)
      << dialog;
  const json opener = document({"--client", "opener", queue}, 0);
  const json sizes = option(opener, "YULD_Size");
  ASSERT_FALSE(sizes["disabled"].empty()) << sizes;
  // The size is taken from the tool's own list instead of being written here, so the test holds
  // whichever sizes the sample driver disables on its default source. The assertion above makes
  // sure that there is a first entry to read.
  const std::string disabled = sizes["disabled"][0]["choice"];
  const json why =
      document({"--client", "opener", queue, "why", "YULD_Size=" + disabled}, 0)["why"];
  json expected = json::parse(R"([{"rule": "paper-rule:source-sizes", "source": null,
      "when": [{"option": "YULD_PSrc"}]}])");
  // The condition is filled in from the same answer: the paper source's present value is what
  // keeps the size out. The rest of the expected rule is fixed.
  expected[0]["when"][0]["choice"] = option(opener, "YULD_PSrc")["value"];
  EXPECT_EQ(why["rules"], expected) << why;
}

// A refused line that the trace cut is not whole: the choices enabled now come from the range.
TEST_F(InspectTool, ACutTraceLineIsNeverTakenForTheEnabledChoices) {
  std::string text = yuld::bench::fileText(yuld::testing::kSampleDriverPPD) +
                     "\n*OpenUI *YULD_Many/Many: PickOne\n*DefaultYULD_Many: many_choice_00\n";
  std::vector<std::string> names;
  // Of the 80 choices 79 stay enabled. Their names have 14 characters each, so a refusal that
  // lists them needs 79 times 14, or 1106 characters, before any separators. That is what makes
  // the trace line long enough to be cut.
  for (int i = 0; i < 80; ++i) {
    // The number is padded to two digits, 7 giving many_choice_07, so that all names have the same
    // length.
    names.push_back("many_choice_" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    text += "*YULD_Many " + names.back() + ": \"\"\n";
  }
  // The sample's default resolution is 600dpi, so this constraint disables many_choice_79 from the
  // start, while the default many_choice_00 stays allowed.
  text += "*CloseUI: *YULD_Many\n*UIConstraints: *Resolution 600dpi *YULD_Many many_choice_79\n";
  const std::string queue = addQueue("InspectCut", text);
  const json set = document({queue, "set", "YULD_Many=many_choice_79"}, 1);
  const json& refused = set["sets"][0]["refused"][0];
  ASSERT_TRUE(refused["trace"].is_string()) << refused;
  // This shows that the line really was cut. Without it the comparison below could pass on a
  // complete line and would prove nothing about the case.
  EXPECT_TRUE(refused["trace"].get<std::string>().ends_with(" [cut]")) << refused["trace"];
  // The refused choice is the last one. What remains is many_choice_00 to many_choice_78, in the
  // order of the PPD, and the answer must list all of them and no half name from the cut line.
  names.pop_back();
  EXPECT_EQ(choicesOf(refused["enabled"]), names);
}

// The tool's own messages: the PPD's keyword of an exported option, a scheduler that cannot
// be reached.
TEST_F(InspectTool, TheToolsOwnMessagesNameTheCause) {
  const std::string queue = addQueue("InspectMessages");
  const json pageSize = document({queue, "set", "PageSize=YULD_7_9"}, 2);
  EXPECT_EQ(pageSize["error"]["message"],
            "PageSize is the PPD's keyword; the library's messages name it YULD_PageSize");
  // Nothing listens on this path, and libcups takes a CUPS_SERVER that begins with a slash for a
  // local socket. The queue has to be added before the variable is changed.
  const std::string socket = work_.path() + "/no-scheduler.sock";
  yuld::testing::ScopedEnvironment server{"CUPS_SERVER", socket.c_str()};
  const ToolRun unreachable = run({queue});
  EXPECT_EQ(unreachable.exitCode, 1);
  EXPECT_EQ(unreachable.err.rfind(
                "yuld-inspect: cannot reach the CUPS scheduler (CUPS_SERVER=" + socket + ")\n", 0),
            0u)
      << unreachable.err;
}

// --ppd FILE: every client kind the check names sets up on FILE. On a queue made from FILE
// alone all three do; on another queue the Opener and the Converter, which read the queue's
// own PPD, are named as not checked.
TEST_F(InspectTool, ACheckOnAPPDFileNamesOnlyTheKindsSetUpOnIt) {
  const std::string text = yuld::bench::fileText(yuld::testing::kSampleDriverPPD);
  const std::string queue = addQueue("InspectFromFile", text);
  // The same path that addQueue wrote, so FILE is exactly the text the queue was made from.
  const std::string file = root_.path() + "/" + queue + ".ppd";
  const json same = document({"--ppd", file, queue, "check"}, 0);
  EXPECT_EQ(same["check"].size(), 3u);
  EXPECT_FALSE(same.contains("notChecked"));

  // The file differs from the queue's PPD by a comment line alone and offers the same options, and
  // still it counts as another file.
  const std::string other = root_.path() + "/other.ppd";
  ASSERT_TRUE(yuld::bench::writeFile(other, text + "\n*% another file\n"));
  // The kinds that could not be checked are listed apart and do not fail the check: the exit
  // status stays 0 as long as the dialog, the one kind checked, sets up.
  const json apart = document({"--ppd", other, queue, "check"}, 0);
  ASSERT_EQ(apart["check"].size(), 1u);
  EXPECT_EQ(apart["check"][0]["client"], "dialog");
  ASSERT_EQ(apart["notChecked"].size(), 2u);
  EXPECT_EQ(apart["notChecked"][0]["client"], "opener");
  const ToolRun textRun = run({"--ppd", other, queue, "check"});
  EXPECT_NE(textRun.out.find(", client dialog, PPD " + other +
                             "\n  dialog: set up\n"
                             "  opener: not checked: it reads the queue's own PPD"),
            std::string::npos)
      << textRun.out;
}

TEST_F(InspectTool, PaperGivesTheRectanglesInPointsAndTheScaling) {
  const std::string queue = addQueue("InspectPaper");
  // The origin is the top left corner of the imageable area, so the paper begins at -8.5. Its
  // height is 2583.5 + 8.5 = 2592 points, or 36 inches, and its width 1719.5 + 8.5 = 1728 points,
  // or 24 inches, which is ARCH D. With 8.5 points taken off each side, 2575 by 1711 remain.
  const json paper = document({queue, "paper"}, 0);
  EXPECT_EQ(paper["paper"]["pageSize"], "YULD_31_8");
  EXPECT_EQ(paper["paper"]["caption"], "ARCH D (Roll Paper)");
  EXPECT_EQ(paper["paper"]["paperRect"],
            json::parse(R"({"top": -8.5, "left": -8.5, "bottom": 2583.5, "right": 1719.5})"));
  EXPECT_EQ(paper["paper"]["pageRect"],
            json::parse(R"({"top": 0.0, "left": 0.0, "bottom": 2575.0, "right": 1711.0})"));
  EXPECT_EQ(paper["paper"]["output"]["plain"], true);
  EXPECT_EQ(paper["paper"]["output"]["zoom"], 100.0);
  EXPECT_EQ(paper["paper"]["scalingFactor"], 1.0);
  // The text gives each rectangle as top, left, bottom and right, the order of the JSON keys
  // above, and writes whole numbers without a decimal point.
  const ToolRun text = run({queue, "paper"});
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_NE(text.out.find("Paper YULD_31_8 (ARCH D (Roll Paper))\n"
                          "  paper rectangle:     -8.5 -8.5 2583.5 1719.5\n"
                          "  imageable rectangle: 0 0 2575 1711\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("Scaling factor: 1\n"), std::string::npos) << text.out;
}

TEST_F(InspectTool, CheckSetsUpEveryClientKindAndNamesAFailingStep) {
  const std::string queue = addQueue("InspectCheck");
  const json passed = document({queue, "check"}, 0);
  ASSERT_EQ(passed["check"].size(), 3u);
  for (const json& kind : passed["check"]) {
    EXPECT_EQ(kind["ok"], true) << kind["client"];
    EXPECT_TRUE(kind["failures"].empty());
  }

  // Taken away only after a check that passed on the same queue. The failure below can then come
  // from nothing but the missing file, and it shows that each run reads the driver's files anew.
  root_.remove(yuld::testing::kSampleMachineResources + "PrinterInfo.xml");
  const json failed = document({queue, "check"}, 1);
  std::vector<std::string> clients;
  for (const json& kind : failed["check"]) {
    clients.push_back(kind["client"]);
    EXPECT_EQ(kind["ok"], false);
    EXPECT_EQ(kind["status"], -50);
    // Each kind reports exactly one failing step with its cause, and all three are still tried
    // after the first has failed. The list of clients below fixes their order.
    ASSERT_EQ(kind["failures"].size(), 1u) << kind;
    EXPECT_EQ(kind["failures"][0]["name"], "setupPrinterInfo");
    EXPECT_EQ(kind["failures"][0]["status"], -50);
    EXPECT_NE(kind["failures"][0]["cause"].get<std::string>().find("PrinterInfo.xml"),
              std::string::npos);
  }
  EXPECT_EQ(clients, (std::vector<std::string>{"dialog", "opener", "converter"}));
  // Another command stops at the first message that fails, with the library's lines.
  const json list = document({queue}, 1);
  // The kind library sets a failed set-up apart from the kinds usage and ppd. The library's status
  // -50 is handed on in the error, while the process itself ends with 1.
  EXPECT_EQ(list["error"]["kind"], "library");
  EXPECT_EQ(list["error"]["status"], -50);
  EXPECT_NE(list["error"]["trace"].dump().find("setupPrinterInfo, failed (-50)"), std::string::npos)
      << list["error"];
  const ToolRun text = run({queue, "check"});
  EXPECT_EQ(text.exitCode, 1);
  EXPECT_NE(text.out.find("  opener: failed (-50)\n    set-up step "), std::string::npos)
      << text.out;
  // The message has to name the folder under the test's own root, which shows that YULD_ROOT
  // reached the tool and that the place searched is given in full.
  EXPECT_NE(text.out.find(", setupPrinterInfo, failed (-50): cannot find PrinterInfo.xml in " +
                          root_.path()),
            std::string::npos)
      << text.out;
}

namespace {

// The PPD text with each line that starts with `start` replaced by `replacement` (a line of
// its own; empty takes the line away).
std::string withLine(std::string text, const std::string& start, const std::string& replacement) {
  // From the line break before each line, which stays.
  for (std::size_t at = text.find("\n" + start); at != std::string::npos;
       at = text.find("\n" + start, at + (replacement.empty() ? 0 : 1))) {
    // For the text a, Key x, b on three lines, at is 1 and end is 7, so six characters from
    // position 2 go: Key x and its line break. After a removal the search starts at the same
    // break, since the next line may match as well. After a replacement it starts one further on,
    // because the new line often begins with start itself and would be found for ever.
    const std::size_t end = text.find('\n', at + 1);
    text.replace(at + 1, end - at, replacement.empty() ? "" : replacement + "\n");
  }
  return text;
}

// The PPD text without the block from `open` up to its `close` line.
std::string withoutBlock(std::string text, const std::string& open, const std::string& close) {
  // If the opening text is not found, the later searches also give npos and the text comes back
  // unchanged. Otherwise everything goes from the opening text through the line break of the
  // closing line.
  const std::size_t from = text.find(open);
  const std::size_t to = text.find('\n', text.find(close, from));
  if (from != std::string::npos && to != std::string::npos) text.erase(from, to + 1 - from);
  return text;
}

// The PPD text without page sizes: no PageSize or PageRegion option, no paper dimensions,
// imageable areas or custom size.
std::string withoutPageSizes(std::string text) {
  text = withoutBlock(text, "*OpenUI *PageSize", "*CloseUI: *PageSize");
  text = withoutBlock(text, "*OpenUI *PageRegion", "*CloseUI: *PageRegion");
  // The texts are matched at the start of a line, so *PaperDimension does not take
  // *DefaultPaperDimension with it and both have to be listed. Each one removes the lines of every
  // page size at once.
  for (const char* start : {"*PaperDimension", "*DefaultPaperDimension", "*ImageableArea",
                            "*DefaultImageableArea", "*CustomPageSize", "*ParamCustomPageSize"}) {
    text = withLine(text, start, "");
  }
  return text;
}

}  // namespace

// Every kind of cause that ends a set-up, as a driver maker meets it: the failing step names
// what is missing and where it was looked for, in the trace and in check's JSON.
TEST_F(InspectTool, CheckNamesTheCauseOfEveryKindOfSetupFailure) {
  // The texts of all cases are built from this one unchanged copy, so one case's edits never show
  // up in another.
  const std::string samplePPD = yuld::bench::fileText(yuld::testing::kSampleDriverPPD);
  const std::string machine = "/Library/Printers/TALVO/Dravenline2/Machine";
  const std::string resources = root_.path() + "/" + yuld::testing::kSampleMachineResources;
  struct Case {
    const char* kind;
    std::string ppd;                // the queue's PPD text
    std::function<void()> prepare;  // what the case takes away or spoils
    const char* rootVariable;       // YULD_ROOT for the run; null keeps the test's
    const char* step;
    std::string cause;
  };
  // The lambda keeps its own copies of the path and the text. It runs later, in the loop, when the
  // temporaries it was made from are gone.
  const auto spoil = [](const std::string& path, const std::string& text) {
    return [path, text] { ASSERT_TRUE(yuld::bench::writeFile(path, text)); };
  };
  // The whole table is built before the first case runs, so the plug-in file that the key case
  // edits is read while it is still complete. An empty YULD_ROOT is expected to count as not set:
  // the message then gives the folder without the test's root in front.
  const std::vector<Case> cases = {
      {"PPD line missing", withLine(samplePPD, "*YULDDriverBasePath:", ""), nullptr, nullptr,
       "setupPaperSourceManager", "the PPD has no *YULDDriverBasePath"},
      {"PPD line missing", withLine(samplePPD, "*YULDMachineBundleName:", ""), nullptr, nullptr,
       "setupPaperSourceManager", "the PPD has no *YULDMachineBundleName"},
      {"PPD option missing", withoutPageSizes(samplePPD), nullptr, nullptr,
       "setupPaperSizeDataManager", "the PPD has no PageSize option"},
      {"folder missing",
       withLine(samplePPD,
                "*YULDDriverBasePath:", "*YULDDriverBasePath: \"/Library/Printers/TALVO/Nowhere\""),
       nullptr, nullptr, "setupMachinePluginType",
       "no folder " + root_.path() + "/Library/Printers/TALVO/Nowhere/Machine"},
      {"bundle missing",
       withLine(samplePPD, "*YULDMachineBundleName:", "*YULDMachineBundleName: \"RJ-9999.bundle\""),
       nullptr, nullptr, "setupMachinePluginType",
       "no RJ-9999.bundle in " + root_.path() + machine},
      {"root missing", samplePPD, nullptr, "", "setupMachinePluginType",
       "YULD_ROOT is not set; no folder " + machine},
      {"file missing", samplePPD,
       [&] { root_.remove(yuld::testing::kSampleMachineResources + "PDEData.dat"); }, nullptr,
       "setupMachinePluginType",
       "cannot find PDEData.dat in " + root_.path() + machine + "/RJ-2400.bundle"},
      {"file malformed", samplePPD, spoil(resources + "PrinterInfo.xml", "<plist><dict><key>cut"),
       nullptr, "setupPrinterInfo", resources + "PrinterInfo.xml is not a property list"},
      {"file malformed", samplePPD, spoil(resources + "PDEData.dat", "*OpenUI *YULD_RoWd: \"cut"),
       nullptr, "setupMachinePluginType",
       resources + "PDEData.dat is not a machine plug-in text: line 1: a quoted value that is "
                   "never closed"},
      {"key missing", samplePPD,
       spoil(resources + "PDEData.dat", withLine(yuld::bench::fileText(resources + "PDEData.dat"),
                                                 "*YULDNQVADSDefaultPaperSource", "")),
       nullptr, "setupPaperSizeDataManager",
       "the machine plug-in file (PDEData.dat) has no *YULDNQVADSDefaultPaperSource"},
      {"PPD line missing", withLine(samplePPD, "*YULDCommandModuleName:", ""), nullptr, nullptr,
       "setupCommandData", "the PPD has no *YULDCommandModuleName"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + ": " + c.cause);
    // The index gives each case a queue of its own, InspectCause0 onwards, so no case meets the
    // PPD of an earlier one.
    const std::string queue = addQueue("InspectCause" + std::to_string(index++), c.ppd);
    // The files are spoilt after the queue has been added and just before the check, so only the
    // tool's run meets them.
    if (c.prepare) c.prepare();
    // Held in an optional so that just the one case with a value changes YULD_ROOT, and only for
    // the length of its run. reset() ends the change before the results are read and the driver's
    // files are put back.
    std::optional<yuld::testing::ScopedEnvironment> rootVariable;
    if (c.rootVariable != nullptr) rootVariable.emplace("YULD_ROOT", c.rootVariable);
    const json check = document({queue, "check"}, 1);
    rootVariable.reset();
    for (const json& kind : check["check"]) {
      // Every kind must stop at the same step with the same cause, so the expected text is held
      // against each of them.
      ASSERT_EQ(kind["failures"].size(), 1u) << kind;
      EXPECT_EQ(kind["failures"][0]["name"].get<std::string>(), c.step) << kind;
      EXPECT_NE(kind["failures"][0]["cause"].get<std::string>().find(c.cause), std::string::npos)
          << kind;
      // The trace is searched as dumped text for the step's name followed by its failure, so the
      // same step is named in the library's lines as in the failures list.
      EXPECT_NE(kind["trace"].dump().find(c.step + std::string(", failed (-50): ")),
                std::string::npos)
          << kind;
    }
    // The next case starts from the whole driver again.
    std::filesystem::remove_all(root_.path() + "/Library");
    // Only the Library folder was removed, and the PPD files that addQueue wrote beside it stay.
    // Overwriting is allowed because anything the sample folder holds outside Library is still
    // there, and the copy would otherwise stop at it.
    std::filesystem::copy(yuld::testing::kSampleDriverFolder, root_.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }
}

// The warnings of a check of one kind.
std::vector<json> warningsOf(const json& check, const std::string& kind) {
  // A document without warnings is recorded as a failure, and the default empty array then lets
  // the loop run over nothing instead of throwing.
  std::vector<json> found;
  EXPECT_TRUE(check.contains("warnings")) << check;
  for (const json& warning : check.value("warnings", json::array())) {
    if (warning["kind"] == kind) found.push_back(warning);
  }
  return found;
}

// Vendor lines the library cannot use are named with their keyword, specifier and reason:
// warnings that leave the check passed, unless it is strict.
TEST_F(InspectTool, CheckWarnsOfEachVendorLineItCannotUse) {
  const std::string samplePPD = yuld::bench::fileText(yuld::testing::kSampleDriverPPD);
  // Each added line is unusable in a way of its own. The first three lack the separators their
  // keyword needs, and the last has a quoted value that is not closed.
  const std::string queue = addQueue(
      "InspectVendorLines", samplePPD +
                                "*YULDUIConstraint: \"no pipe here\"\n"
                                "*YULDLinkValue: \"garbage\"\n"
                                "*YULDConstrainedValue: \"no parts at all\"\n"
                                "*YULDExtendItemInfo YULD_Medi,2: \"*YULD_PSrc 8|Caption|\n");
  const json check = document({queue, "check"}, 0);
  for (const json& kind : check["check"]) EXPECT_EQ(kind["ok"], true) << kind;
  const std::vector<json> lines = warningsOf(check, "vendor-line");
  std::vector<std::string> keywords;
  for (const json& line : lines) {
    keywords.push_back(line["keyword"]);
    EXPECT_FALSE(line["reason"].get<std::string>().empty()) << line;
    // A line is reported once with the client kinds that met it, not once for each kind. That is
    // why the keyword list below has four entries and not twelve.
    EXPECT_EQ(line["clients"].size(), 3u) << line;
  }
  EXPECT_EQ(keywords, (std::vector<std::string>{"YULDUIConstraint", "YULDLinkValue",
                                                "YULDConstrainedValue", "YULDExtendItemInfo"}))
      << check["warnings"];
  ASSERT_FALSE(lines.empty());
  // The specifier is what stands between the keyword and the colon: nothing for the first line,
  // YULD_Medi,2 for the last.
  EXPECT_EQ(lines[0]["specifier"], "");
  EXPECT_NE(
      lines[0]["reason"].get<std::string>().find("0 \"|\" where 1 are needed in \"no pipe here\""),
      std::string::npos)
      << lines[0];
  EXPECT_EQ(lines.back()["specifier"], "YULD_Medi,2");
  // --strict changes the exit status from 0 to 1 and nothing else: the number of warnings is the
  // same as in the plain check.
  EXPECT_EQ(document({queue, "check", "--strict"}, 1)["warnings"].size(), check["warnings"].size());
  const ToolRun text = run({queue, "check"});
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_NE(text.out.find("  warning: *YULDLinkValue refused: 0 \"|\" where 2 are needed in "
                          "\"garbage\"; no YULDLinkValue line of this source is used (dialog, "
                          "opener, converter)\n"),
            std::string::npos)
      << text.out;

  // A constraint on an option the printer lacks is named, and the line alone is ignored.
  const std::string lacking = addQueue(
      "InspectLackingOption", samplePPD + "*YULDUIConstraint: \"*YULD_PSrc 8|NoSuchOption On\"\n");
  const json lackingCheck = document({lacking, "check"}, 0);
  const std::vector<json> unusable = warningsOf(lackingCheck, "vendor-line");
  // Exactly one warning: the sample's own constraints stay in use, and only the added line is
  // named.
  ASSERT_EQ(unusable.size(), 1u) << lackingCheck["warnings"];
  EXPECT_NE(unusable[0]["reason"].get<std::string>().find("it constrains NoSuchOption"),
            std::string::npos)
      << unusable[0];
  // The sample driver's own lines are all read.
  EXPECT_TRUE(document({addQueue("InspectAllRead"), "check", "--strict"}, 0)["warnings"].empty());
}

// A default that is no choice, or that its constraints disable, is repaired by the set-up:
// check names each with the rule that forced it.
TEST_F(InspectTool, CheckWarnsOfEachDefaultTheSetupRepaired) {
  std::string ppd = yuld::bench::fileText(yuld::testing::kSampleDriverPPD);
  // 999 is no choice of the media type at all, while 3 is a choice of YULD_FdSo that the default
  // paper source 8 disables. The two ways in which a default can be unusable are thus covered by
  // one queue.
  ppd = withLine(ppd, "*DefaultYULD_Medi:", "*DefaultYULD_Medi: 999");
  ppd = withLine(ppd, "*DefaultYULD_FdSo:", "*DefaultYULD_FdSo: 3");
  const std::string queue = addQueue("InspectRepairs", ppd);
  const json check = document({queue, "check"}, 0);
  std::map<std::string, json> repairs;
  // Kept by option, as the order of the repairs is not part of what is tested.
  for (const json& repair : warningsOf(check, "repair")) repairs[repair["option"]] = repair;
  ASSERT_TRUE(repairs.contains("YULD_Medi")) << check["warnings"];
  EXPECT_EQ(repairs["YULD_Medi"]["from"], "999");
  // The choices are 1, 2, 3, 5 and 6, so the first enabled one is 1. For YULD_FdSo below, only a
  // move away from 3 and some named rule are asked for.
  EXPECT_EQ(repairs["YULD_Medi"]["to"], "1");
  EXPECT_EQ(repairs["YULD_Medi"]["rule"], "first-enabled");
  ASSERT_TRUE(repairs.contains("YULD_FdSo")) << check["warnings"];
  EXPECT_EQ(repairs["YULD_FdSo"]["from"], "3");
  EXPECT_NE(repairs["YULD_FdSo"]["to"], "3");
  EXPECT_FALSE(repairs["YULD_FdSo"]["rule"].get<std::string>().empty());
  EXPECT_EQ(document({queue, "check", "--strict"}, 1)["exitCode"], 1);
  const ToolRun text = run({queue, "check"});
  EXPECT_NE(text.out.find("  warning: default YULD_Medi 999 repaired to 1 by first-enabled ("),
            std::string::npos)
      << text.out;
}

// A queue the scheduler does not have: no kind sets up, and the library's lines say why; the
// other commands stop at the missing PPD.
TEST_F(InspectTool, AQueueThatIsNotThere) {
  // check goes on without a PPD and reports each kind with its trace, where list and paper end
  // with a single error. All of them exit with 1 and not 2, since the arguments themselves were
  // well formed.
  const json check = document({"InspectNoSuchQueue", "check"}, 1);
  ASSERT_EQ(check["check"].size(), 3u);
  for (const json& kind : check["check"]) {
    EXPECT_EQ(kind["ok"], false) << kind["client"];
    EXPECT_FALSE(kind["trace"].empty()) << kind["client"];
  }
  const json list = document({"InspectNoSuchQueue"}, 1);
  EXPECT_EQ(list["error"]["kind"], "ppd");
  EXPECT_FALSE(list.contains("groups"));
  const ToolRun text = run({"InspectNoSuchQueue", "paper"});
  EXPECT_EQ(text.exitCode, 1);
  EXPECT_EQ(text.err.rfind("yuld-inspect: no PPD for queue InspectNoSuchQueue", 0), 0u) << text.err;
}

// A PPD written by others, given the sample driver's vendor lines.
TEST_F(InspectTool, APPDOfAnotherMakerWithTheSampleDriversData) {
  const std::string real = std::string(YULD_REAL_PPDS_DIR) + "/Lanier/PS/Lanier-LD232c_PS.ppd";
  const std::string text = yuld::bench::withVendorLines(yuld::bench::fileText(real));
  // This guard matters because addQueue takes an empty text to mean the sample driver's PPD.
  // Without it the test could go on against the wrong printer.
  ASSERT_FALSE(text.empty());
  const std::string queue = addQueue("InspectLanier", text);
  const json list = document({queue}, 0);
  // InputSlot is listed under the name the PPD gives it, without a YULD prefix, while the page
  // size goes by the library's name YULD_PageSize.
  const json slot = option(list, "InputSlot");
  ASSERT_FALSE(slot.is_null()) << list.dump();
  EXPECT_FALSE(slot["enabled"].empty());
  EXPECT_FALSE(option(list, "YULD_PageSize").is_null());

  // Both sets must go through for exit status 0: one on an option of this printer's own, one on
  // the page size.
  const json set = document({queue, "set", "Option1=2Cassette", "YULD_PageSize=Legal"}, 0);
  ASSERT_EQ(set["sets"].size(), 2u);
  EXPECT_EQ(set["sets"][0]["result"], "set");
  EXPECT_EQ(set["sets"][1]["result"], "set");
  const json unknown = document({queue, "set", "InputSlt=2Tray"}, 2);
  EXPECT_EQ(unknown["error"]["nearest"], std::vector<std::string>{"InputSlot"});
  EXPECT_EQ(document({queue, "check"}, 0)["check"].size(), 3u);
}

// The dialog started on a PPD file of the user's with the queue's printer ID.
TEST_F(InspectTool, ADialogOnAPPDFileOfItsOwn) {
  const std::string queue = addQueue("InspectOnPPD");
  std::string text = yuld::bench::fileText(yuld::testing::kSampleDriverPPD);
  const std::string line = "*DefaultResolution: 600dpi";
  // If the sample had no such line, find would give npos and replace would throw, so the test
  // cannot go on with an unchanged text and pass by accident.
  text.replace(text.find(line), line.size(), "*DefaultResolution: 1200dpi");
  const std::string ppd = root_.path() + "/own.ppd";
  ASSERT_TRUE(yuld::bench::writeFile(ppd, text));
  const json onPPD = document({"--ppd", ppd, queue}, 0);
  EXPECT_EQ(onPPD["ppd"], ppd);
  EXPECT_EQ(option(onPPD, "Resolution")["value"], "1200dpi");
  // The file serves that one run only: asked without --ppd, the queue still answers with the
  // 600dpi of its own PPD.
  EXPECT_EQ(option(document({queue}, 0), "Resolution")["value"], "600dpi");
}

// Captions in the user's language where the driver's have one.
TEST_F(InspectTool, CaptionsInTheLanguageAsked) {
  const std::string text = yuld::bench::fileText(yuld::testing::kSampleDriverPPD) +
                           "\n*cupsLanguages: \"de\"\n"
                           "*de.Translation YULD_Medi/Medientyp: \"\"\n"
                           "*de.YULD_Medi 2/Gestrichenes Papier: \"\"\n";
  const std::string queue = addQueue("InspectGerman", text);
  const json german = document({"--language", "de", queue}, 0);
  EXPECT_EQ(german["language"], "de");
  EXPECT_EQ(option(german, "YULD_Medi")["caption"], "Medientyp");
  // Index 1 is choice 2, the second of the media types, which is the only one given a German
  // caption here.
  EXPECT_EQ(option(german, "YULD_Medi")["enabled"][1]["caption"], "Gestrichenes Papier");
  EXPECT_EQ(option(document({queue}, 0), "YULD_Medi")["caption"], "Media Type");
}

// Names that are no UTF-8 end the run as they do without --json, and the document is still
// written, with each such byte replaced.
TEST_F(InspectTool, NamesThatAreNoUTF8StillGiveTheDocument) {
  const std::string queue = addQueue("InspectBytes");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* kind;
  };
  // The literal is split after \xff because a hex escape takes in every hex digit that follows,
  // and the e and d of edi are such digits. \xc3 begins a two-byte sequence that never ends, \x80
  // can only continue one, and \xff and \xfe occur nowhere in UTF-8.
  const Case cases[] = {
      {{queue, "set", "YULD_M\xff" "edi=2"}, 2, "unknown-option"},
      {{queue, "why", "YULD_Medi=\xc3"}, 2, "unknown-choice"},
      {{queue, "apply", "YULD_Medi=2\x80"}, 2, "unknown-choice"},
      {{"InspectNo\xfeQueue"}, 1, "ppd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    // The plain run comes first to show that the exit status is the same with and without --json.
    EXPECT_EQ(run(c.arguments).exitCode, c.exitCode);
    const json answer = document(c.arguments, c.exitCode);
    ASSERT_TRUE(answer.contains("error"));
    EXPECT_EQ(answer["error"]["kind"], c.kind);
    // These three bytes are the UTF-8 form of U+FFFD, the replacement character, so the test asks
    // for the bad byte to be replaced and not dropped.
    EXPECT_NE(answer["error"]["message"].get<std::string>().find("\xef\xbf\xbd"),
              std::string::npos)
        << answer["error"]["message"];
  }
}

// A --ppd that is no regular file is refused, by every command, without waiting on it.
TEST_F(InspectTool, APPDFileGivenMustBeARegularFile) {
  const std::string queue = addQueue("InspectOddPPD");
  // Opening a pipe without a writer for reading normally blocks. A tool that tried it would be cut
  // by the timeout with status 124 instead of the 1 expected below.
  const std::string fifo = work_ / "fifo.ppd";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = work_ / "folder.ppd";
  std::filesystem::create_directory(folder);
  struct Case {
    std::string file;
    std::string error;
  };
  // A file that is missing has a message of its own with the system's reason, so it is not
  // mistaken for one of the wrong type.
  const std::string missing = work_ / "missing.ppd";
  const Case cases[] = {
      {fifo, "the PPD " + fifo + " is not a regular file"},
      {folder, "the PPD " + folder + " is not a regular file"},
      {"/dev/null", "the PPD /dev/null is not a regular file"},
      {missing, "cannot open the PPD " + missing + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    // check would otherwise report on each client kind. The missing check key shows that the file
    // is refused before a kind is set up.
    for (const char* command : {"list", "check"}) {
      SCOPED_TRACE(c.file + " " + command);
      const ToolRun text = run({"--ppd", c.file, queue, command});
      EXPECT_EQ(text.exitCode, 1) << text.out << text.err;
      EXPECT_EQ(text.err.rfind("yuld-inspect: " + c.error + "\n", 0), 0u) << text.err;
      const json answer = document({"--ppd", c.file, queue, command}, 1);
      ASSERT_TRUE(answer.contains("error"));
      EXPECT_EQ(answer["error"]["kind"], "ppd");
      EXPECT_FALSE(answer.contains("check"));
    }
  }
}

}  // namespace
