// The library's trace lines that the tool reads, as its log function receives them
// ("yuld:<level> <event> ..."): why a choice is disabled, why a set was refused and which
// set-up step failed, which vendor line was refused and which value was repaired. Keywords are in
// the engine's form ("PageSize").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inspect {

struct Pair {
  std::string option;
  std::string choice;
  bool operator==(const Pair&) const = default;
};

// A line longer than the library's limit is cut and ends with " [cut]"; its last word may be
// cut too, so it is left out, and `cut` says that the list is not whole.

// "disabled K=C by RULE [from SOURCE] [when K1=C1 K2=C2 ...]"
struct DisabledLine {
  Pair disabled;
  std::string rule;
  std::string source;  // empty when the line names none
  std::vector<Pair> when;
  bool cut = false;
};

// "refused K=C enabled C1 C2 ..."
struct RefusedLine {
  Pair refused;
  std::vector<std::string> enabled;
  bool cut = false;
};

// "undone K=C follows L=V": the value of an option that follows another, overwritten.
struct UndoneLine {
  Pair undone;
  Pair leader;
};

// "set-up step N of M, NAME, failed (STATUS)[: CAUSE]"
struct SetupStepLine {
  int step = 0;
  int of = 0;
  std::string name;
  int status = 0;
  std::string cause;
};

// "vendor line *NAME[ SPECIFIER] refused: REASON": a vendor attribute line the library
// could not read.
struct VendorLine {
  std::string keyword;  // the attribute name, without its "*"
  std::string specifier;
  std::string reason;
};

// "repair K OLD -> NEW by RULE": a value the engine put right.
struct RepairLine {
  std::string option;
  std::string from;
  std::string to;
  std::string rule;
};

// The level of a line with its "yuld:<level> " prefix; none without one.
std::optional<int> traceLevel(std::string_view line);

// Each reads one line, with or without its "yuld:<level> " prefix; none for another event
// or a line that does not keep to the event's form.
std::optional<std::string> rangeLine(std::string_view line);  // "range K": the keyword
std::optional<DisabledLine> disabledLine(std::string_view line);
std::optional<RefusedLine> refusedLine(std::string_view line);
std::optional<UndoneLine> undoneLine(std::string_view line);
std::optional<SetupStepLine> setupStepLine(std::string_view line);
std::optional<VendorLine> vendorLine(std::string_view line);
std::optional<RepairLine> repairLine(std::string_view line);

// The rules that disabled the choice in the last rebuild of its option's range among the
// lines; empty when no rebuild of that option disabled it.
std::vector<DisabledLine> disablingRules(const std::vector<std::string>& lines, const Pair& pair);

}  // namespace inspect
