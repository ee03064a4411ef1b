#!/usr/bin/env bash
# Loading an INI file of one section with 50000 keys and reading each key back: ours beside
# Python's configparser (also case-insensitive, in file order), whole process against whole
# process, each side RUNS times in turn after a warm-up, medians compared.
# Goal: at most 1.0 x the time of configparser.
# Usage: bench/ini.sh BUILD_DIR   (BENCH_RUNS overrides the runs, at least 5)
set -euo pipefail
build="${1:?usage: bench/ini.sh BUILD_DIR}"
driver="$build/bin/ini_bench"
[ -x "$driver" ] || cmake --build "$build" --target ini_bench -j 4 >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/common.bash"
RUNS=$((RUNS < 5 ? 5 : RUNS))
keys=50000
awk -v n=$keys 'BEGIN { print "[Form1]"; for (i = 0; i < n; i++) printf "Edit%d_Text=value %d\r\n", i, i }' > "$work/big.ini"
cat >"$work/read.py" <<'PY'
import configparser, sys
c = configparser.ConfigParser(interpolation=None)
c.read(sys.argv[1])
s = c.sections()[0]
print(sum(1 for k in c[s] if c.get(s, k) is not None))
PY
ours=("$driver" "$work/big.ini")
configparser=(/usr/bin/python3 "$work/read.py" "$work/big.ini")
alternate ours configparser
echo "INI file of $keys keys in one section, load and read every key, $RUNS runs per side, median"
compare_line "ours / configparser" ours configparser 1.0 - -
