#!/usr/bin/env bash
# What the demo tells a person: its usage before any build, the build's one notice and its
# jobs, refused options and choices, a change with the options that followed it, what
# yuld-inspect tells of the same queue, two runs at once, and the clean-up when a signal
# stops it. Arguments: scripts/demo, and a demo client and a yuld-inspect built in this tree,
# which the conversations run (so that no case builds); without the tool (a build that leaves
# it out) the demo runs without its part.
set -uo pipefail
demo=$1
client=$2
inspect=${3:-}
[ -x /usr/sbin/cupsd ] || { echo "skipped: no /usr/sbin/cupsd"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/yuld-demo-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $name: $*"
  sed 's/^/  | /' "$work/$name.out"
  failures=$((failures + 1))
}

# Runs the demo as case $name (stdout and stderr together in $work/$name.out) and checks its
# exit status.
run() {
  local expected=$1
  shift
  "$demo" "$@" >"$work/$name.out" 2>&1
  local status=$?
  [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
}
expect() { grep -qF -- "$1" "$work/$name.out" || fail "no line with: $1"; }
# The client's conversation: the output before the first run of the tool and its blank line.
client_part() { sed '/^\$ yuld-inspect /,$d' "$work/$name.out" | sed '${/^$/d}'; }
no_tool() { grep -q '^\$ yuld-inspect ' "$work/$name.out" && fail "the tool ran"; }

# Usage comes before anything is built: the build folder is never made.
for arguments in "--help:0" "-h:0" "one:2" "a b c:2"; do
  name="usage ${arguments%:*}"
  # shellcheck disable=SC2086
  YULD_DEMO_PROGRAM= YULD_DEMO_BUILD_DIR=$work/never run "${arguments##*:}" ${arguments%:*}
  expect "usage: scripts/demo [OPTION CHOICE]"
  [ ! -e "$work/never" ] || fail "it started a build"
  rm -rf "$work/never"
done

# The build, through a stand-in for cmake that records its arguments and fails the build: one
# notice, and the jobs of CMAKE_BUILD_PARALLEL_LEVEL (all cores by default). Two at once
# build one after the other.
mkdir -p "$work/bin"
cat >"$work/bin/cmake" <<'STAND_IN'
#!/bin/sh
[ "$1" = --build ] || exit 0
echo "start $*" >>"$STAND_IN_LOG"
sleep 1
echo "end" >>"$STAND_IN_LOG"
exit 1
STAND_IN
chmod +x "$work/bin/cmake"
for jobs in 3 ""; do
  name="build jobs ${jobs:-default}"
  export STAND_IN_LOG=$work/$name.log
  PATH=$work/bin:$PATH CMAKE_BUILD_PARALLEL_LEVEL=$jobs YULD_DEMO_PROGRAM= \
    YULD_DEMO_BUILD_DIR=$work/build run 1
  [ "$(grep -c 'building the library and the demo client' "$work/$name.out")" -eq 1 ] ||
    fail "not one build notice"
  expect "demo: the build failed"
  grep -q -- "-j${jobs:-$(nproc)} " "$STAND_IN_LOG" || fail "build jobs: $(cat "$STAND_IN_LOG")"
done
name="two builds at once"
export STAND_IN_LOG=$work/$name.log
for run in 1 2; do
  PATH=$work/bin:$PATH YULD_DEMO_PROGRAM= YULD_DEMO_BUILD_DIR=$work/build \
    "$demo" >/dev/null 2>&1 &
done
wait
: >"$work/$name.out"
[ "$(sed 's/ .*//' "$STAND_IN_LOG" | tr '\n' ' ')" = "start end start end " ] ||
  { cat "$STAND_IN_LOG" >"$work/$name.out"; fail "the builds overlapped"; }

export YULD_DEMO_PROGRAM=$client YULD_DEMO_INSPECT=$inspect

name="an option the printer lacks"
run 2 YULD_PageSze YULD_7_9
expect "demo: the printer has no option YULD_PageSze; the closest: YULD_PageSize"
name="the vendor prefix left out"
run 2 Medi 5
expect "the closest: YULD_Medi"
name="the internal keyword"
run 2 PageSize YULD_7_9
expect "demo: PageSize is the PPD's keyword; the library's messages name it YULD_PageSize"
no_tool

# A choice of the option that its range does not enable now, and one it does not have.
name="a choice not enabled now"
run 1 YULD_PSrc 2
expect "demo: Paper Source [YULD_PSrc] refused 2: it is not enabled now"
expect "enabled now: 8 (Roll Paper)"
name="an option that follows another"
run 1 YULD_PageRegion YULD_13_8
expect "demo: Media Size [YULD_PageRegion] follows YULD_PageSize: it takes that option's value (YULD_31_8); set YULD_PageSize instead"
grep -q "enabled now" "$work/$name.out" && fail "choices listed as enabled"
name="a choice the option lacks"
run 1 YULD_Medi 99
expect "demo: Media Type [YULD_Medi] has no choice 99"
expect "enabled now: 1 (Plain Paper), 2 (Coated Paper)"
no_tool

# The default change: page size to A1 on the borderless roll. The page region, which only
# follows the page size, is shown as following, without choices of its own, once in the list
# and once among what followed. Then the tool, where it is built: its listing, the same set, a
# why, the paper.
name="a value set"
run 0
expect "17 options"
expect "set 1, 4 followed:"
[ "$(client_part | tail -n 1)" = "Conversation ended" ] || fail "not ended"
[ "$(client_part | grep -c '\[YULD_PageRegion\]')" -eq 2 ] || fail "page region not twice"
[ "$(client_part | grep -c '\[YULD_PageRegion\] follows YULD_PageSize$')" -eq 2 ] ||
  fail "page region not as following"
client_part | grep -A2 '\[YULD_PageRegion\]' | grep -q 'enabled' &&
  fail "page region with choices"
client_part | grep -A1 '\[YULD_PageSize\]$' | grep -q 'value: YULD_31_8 -> YULD_7_9' ||
  fail "no page size change"
if [ -z "$inspect" ]; then
  no_tool
  expect "Conversation ended"
else
  [ "$(grep '^\$ yuld-inspect ' "$work/$name.out" | tr '\n' '|')" = \
    '$ yuld-inspect DemoRJ2400 list|$ yuld-inspect DemoRJ2400 set YULD_PageSize=YULD_7_9|$ yuld-inspect DemoRJ2400 why YULD_PSrc=2|$ yuld-inspect DemoRJ2400 paper|' ] ||
    fail "not the tool's four commands"
  expect "  Paper Source [YULD_PSrc]: 8 (Roll Paper)"
  expect "set YULD_PageSize=YULD_7_9: 5 changed"
  expect "  Paper Source [YULD_PSrc]: 8 -> 9 (Roll Paper (Borderless))"
  expect "YULD_PSrc=2 (Manual Feed) is disabled now"
  expect "Paper YULD_31_8 (ARCH D (Roll Paper))"
  expect "Scaling factor: 1"
fi

# Two conversations at once, each with a scheduler of its own.
name="two at once"
: >"$work/$name.out"
for run in 1 2; do
  ("$demo" YULD_Medi 5 >"$work/$name.$run" 2>&1; echo "status $?" >>"$work/$name.$run") &
done
wait
for run in 1 2; do
  grep -q "set 1, 0 followed" "$work/$name.$run" &&
    { [ -z "$inspect" ] || grep -q "^set YULD_Medi=5: 1 changed$" "$work/$name.$run"; } &&
    grep -q "^status 0$" "$work/$name.$run" ||
    { cat "$work/$name.$run" >"$work/$name.out"; fail "run $run"; }
done

# A signal stops the demo while its client runs: the scheduler stops and the run's folder is
# removed, also when a second signal comes during that clean-up (the stand-in client signals
# the demo once more as the clean-up stops it). No SIGINT: a command started with & ignores it.
cat >"$work/waiting-client" <<'CLIENT'
#!/usr/bin/env bash
trap '[ -z "$AGAIN" ] || kill -"$AGAIN" "$PPID"; exit 143' TERM
: >"$READY"
while :; do sleep 0.01; done
CLIENT
chmod +x "$work/waiting-client"
for signals in TERM HUP TERM:TERM TERM:HUP; do
  name="stopped by $signals"
  tmp=$work/tmp-${signals/:/-}
  mkdir "$tmp"
  ready=$work/ready-${signals/:/-}
  again=
  [[ $signals != *:* ]] || again=${signals#*:}
  READY=$ready AGAIN=$again TMPDIR=$tmp YULD_DEMO_PROGRAM=$work/waiting-client \
    "$demo" >"$work/$name.out" 2>&1 &
  demo_pid=$!
  for _ in $(seq 600); do [ -e "$ready" ] && break; sleep 0.05; done
  [ -e "$ready" ] || fail "the client did not start"
  kill -"${signals%%:*}" "$demo_pid"
  wait "$demo_pid"
  status=$?
  [ "$status" -eq 130 ] || fail "exit status $status, expected 130"
  [ -z "$(ls -A "$tmp")" ] || fail "left $(ls -A "$tmp")"
  pgrep -f "cupsd -f -c $tmp/" >/dev/null && fail "the scheduler still runs"
done

[ "$failures" -eq 0 ] && echo "all demo cases passed"
exit $((failures > 0))
