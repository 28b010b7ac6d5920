/*
 * Turns the library's trace lines back into structures, with one function for each event. Each
 * drops the level prefix through event() and then either splits the rest at spaces and checks the
 * fixed words by position, or matches a regular expression where a name or reason may hold spaces.
 * A line of another form gives none, so a caller can try one function after another on the same
 * line. disablingRules builds on two of them and reads a whole log in order.
 */
#include "TraceLines.h"

#include <charconv>
#include <regex>

namespace inspect {

namespace {

// The line without its "yuld:<level> " prefix.
std::string_view event(std::string_view line) {
  if (line.substr(0, 5) == "yuld:") {
    const std::size_t space = line.find(' ');
    // A prefix with no space after it leaves an empty event, which no reader accepts.
    line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

constexpr std::string_view kCutMark = " [cut]";

std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> result;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    // Several spaces in a row give no empty words, so positions in the result stay reliable.
    if (end > at) result.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return result;
}

// The words of a line's event; of a cut line without the mark and the word it may have cut.
std::vector<std::string_view> words(std::string_view text, bool* cut = nullptr) {
  const bool isCut = text.ends_with(kCutMark);
  if (cut != nullptr) *cut = isCut;
  if (!isCut) return wordsOf(text);
  std::vector<std::string_view> kept = wordsOf(text.substr(0, text.size() - kCutMark.size()));
  // "refused K=C enabled A B Let [cut]" keeps A and B; "Let" may be half a word.
  if (!kept.empty()) kept.pop_back();
  return kept;
}

// An empty choice is written as "".
std::string choiceOf(std::string_view word) {
  return word == "\"\"" ? std::string() : std::string(word);
}

std::optional<Pair> pairOf(std::string_view word) {
  const std::size_t equals = word.find('=');
  // The first "=" divides, so a choice may hold another. "K=" and K="" both give an empty choice,
  // and "=x" gives none.
  if (equals == 0 || equals == std::string_view::npos) return std::nullopt;
  return Pair{std::string(word.substr(0, equals)), choiceOf(word.substr(equals + 1))};
}

std::optional<int> numberOf(const std::ssub_match& text) {
  int value = 0;
  const std::string digits = text.str();
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text has to be a number that fits an int; an overflow gives none.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> rangeLine(std::string_view line) {
  const std::vector<std::string_view> parts = words(event(line));
  if (parts.size() != 2 || parts[0] != "range") return std::nullopt;
  return std::string(parts[1]);
}

std::optional<DisabledLine> disabledLine(std::string_view line) {
  bool cut = false;
  const std::vector<std::string_view> parts = words(event(line), &cut);
  if (parts.size() < 4 || parts[0] != "disabled" || parts[2] != "by") return std::nullopt;
  std::optional<Pair> disabled = pairOf(parts[1]);
  if (!disabled) return std::nullopt;
  DisabledLine result{*disabled, std::string(parts[3]), {}, {}, cut};
  std::size_t at = 4;
  // In "disabled A=1 by R from S when B=2" this moves from word 4 to word 6, the "when".
  if (at + 1 < parts.size() && parts[at] == "from") {
    result.source = parts[at + 1];
    at += 2;
  }
  if (at < parts.size()) {
    if (parts[at] != "when") return std::nullopt;
    // A cut may leave "when" without a pair; the list then stays empty and the line is still
    // accepted.
    for (++at; at < parts.size(); ++at) {
      std::optional<Pair> pair = pairOf(parts[at]);
      if (!pair) return std::nullopt;
      result.when.push_back(*pair);
    }
  }
  return result;
}

std::optional<RefusedLine> refusedLine(std::string_view line) {
  bool cut = false;
  const std::vector<std::string_view> parts = words(event(line), &cut);
  // Three words are enough: nothing after "enabled" means that no choice is enabled.
  if (parts.size() < 3 || parts[0] != "refused" || parts[2] != "enabled") return std::nullopt;
  std::optional<Pair> refused = pairOf(parts[1]);
  if (!refused) return std::nullopt;
  RefusedLine result{*refused, {}, cut};
  for (std::size_t at = 3; at < parts.size(); ++at) result.enabled.push_back(choiceOf(parts[at]));
  return result;
}

std::optional<UndoneLine> undoneLine(std::string_view line) {
  const std::vector<std::string_view> parts = words(event(line));
  // A cut line has lost its last word, so a cut in the leader's pair fails the count and gives
  // none.
  if (parts.size() != 4 || parts[0] != "undone" || parts[2] != "follows") return std::nullopt;
  std::optional<Pair> undone = pairOf(parts[1]);
  std::optional<Pair> leader = pairOf(parts[3]);
  if (!undone || !leader) return std::nullopt;
  return UndoneLine{*undone, *leader};
}

std::optional<SetupStepLine> setupStepLine(std::string_view line) {
  // Static, so the expression is built once, at the first call. The step's name ends at the first
  // comma. The cause is optional, and a group that did not match reads as an empty string.
  static const std::regex form(
      "set-up step ([0-9]+) of ([0-9]+), ([^,]+), failed \\((-?[0-9]+)\\)"
      "(: (.*))?");
  const std::string text(event(line));
  std::smatch match;
  if (!std::regex_match(text, match, form)) return std::nullopt;
  const std::optional<int> step = numberOf(match[1]);
  const std::optional<int> of = numberOf(match[2]);
  const std::optional<int> status = numberOf(match[4]);
  if (!step || !of || !status) return std::nullopt;
  return SetupStepLine{*step, *of, match[3], *status, match[6]};
}

std::optional<VendorLine> vendorLine(std::string_view line) {
  // The specifier is matched greedily, so the last " refused: " of the line divides it from the
  // reason. "vendor line *N s refused: r" gives N, s and r.
  static const std::regex form("vendor line \\*([^ ]+)( (.*))? refused: (.*)");
  const std::string text(event(line));
  std::smatch match;
  if (!std::regex_match(text, match, form)) return std::nullopt;
  return VendorLine{match[1], match[3], match[4]};
}

std::optional<RepairLine> repairLine(std::string_view line) {
  const std::vector<std::string_view> parts = words(event(line));
  // An empty value is written as "" and so still counts as a word, which keeps the form at seven
  // words.
  if (parts.size() != 7 || parts[0] != "repair" || parts[3] != "->" || parts[5] != "by") {
    return std::nullopt;
  }
  return RepairLine{std::string(parts[1]), choiceOf(parts[2]), choiceOf(parts[4]),
                    std::string(parts[6])};
}

std::optional<int> traceLevel(std::string_view line) {
  if (line.substr(0, 5) != "yuld:") return std::nullopt;
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  int level = 0;
  // The digits start after the five characters of "yuld:" and must reach the space: "yuld:2 x"
  // gives 2, "yuld:2a x" none.
  auto [end, error] = std::from_chars(line.data() + 5, line.data() + space, level);
  if (error != std::errc() || end != line.data() + space) return std::nullopt;
  return level;
}

std::vector<DisabledLine> disablingRules(const std::vector<std::string>& lines, const Pair& pair) {
  std::vector<DisabledLine> rules;
  for (const std::string& line : lines) {
    // The lines must be in the order they were traced, and the pair must use the engine's keyword,
    // as the lines do.
    if (std::optional<std::string> keyword = rangeLine(line); keyword && *keyword == pair.option) {
      rules.clear();  // a later rebuild of the range replaces what an earlier one found
    } else if (std::optional<DisabledLine> disabled = disabledLine(line);
               disabled && disabled->disabled == pair) {
      rules.push_back(std::move(*disabled));
    }
  }
  return rules;
}

}  // namespace inspect
