#!/usr/bin/env bash
# Runs the README's walkthrough "Bring up a model" as written: the block after its marker
# line, from the repository's folder, with the yuld-inspect of this build on the PATH.
# Arguments: the repository's folder and the folder of the built yuld-inspect.
set -uo pipefail
source_dir=$1
tool_dir=$2
[ -x /usr/sbin/cupsd ] && [ -x /usr/sbin/lpadmin ] || { echo "skipped: no cupsd or lpadmin"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/yuld-walkthrough-XXXXXX")
block=$work/walkthrough.sh
awk '/^<!-- walkthrough:/ { marked = 1; next }
     marked && /^```/ { if (inside) exit; inside = 1; next }
     inside { print }' "$source_dir/README.md" >"$block"
[ -s "$block" ] || { echo "FAIL: no walkthrough block in README.md"; rm -rf "$work"; exit 1; }

# Its own process group, so that whatever it started ends with it, also when it fails.
(cd "$source_dir" && PATH=$tool_dir:$PATH exec setsid bash -euo pipefail "$block") \
  >"$work/out" 2>&1 &
runner=$!
wait "$runner"
status=$?
kill -- "-$runner" 2>/dev/null || true

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ "$status" -eq 0 ] || fail "the walkthrough ended with $status"
for line in "Queue MyModel (TALVO RJ-2400), client dialog" "  dialog: set up" "  opener: set up" \
            "  converter: set up" "  Paper Source [YULD_PSrc]: 8 (Roll Paper)" \
            "YULD_PSrc=2 (Manual Feed) is disabled now by:"; do
  grep -qxF -- "$line" "$work/out" || fail "no line: $line"
done
if [ "$failures" -ne 0 ]; then
  sed 's/^/  | /' "$work/out"
  rm -rf "$work"
  exit 1
fi
rm -rf "$work"
echo "the walkthrough ran as written"
