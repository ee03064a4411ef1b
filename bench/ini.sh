#!/usr/bin/env bash
# Loading an INI file of one section with 50000 keys and reading each key back: ours beside
# Python's configparser (also case-insensitive, in file order), one run each.
# Goal: at most 1.0 x the time of configparser.
# Usage: bench/ini.sh BUILD_DIR
set -euo pipefail
build="${1:?usage: bench/ini.sh BUILD_DIR}"
driver="$build/bin/ini_bench"
[ -x "$driver" ] || cmake --build "$build" --target ini_bench -j 4 >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
keys=50000
awk -v n=$keys 'BEGIN { print "[Form1]"; for (i = 0; i < n; i++) printf "Edit%d_Text=value %d\r\n", i, i }' > "$work/big.ini"

seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N); awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'; }
t_ours=$(seconds "$driver" "$work/big.ini")
t_py=$(seconds /usr/bin/python3 -c '
import configparser, sys
c = configparser.ConfigParser(interpolation=None)
c.read(sys.argv[1])
s = c.sections()[0]
print(sum(1 for k in c[s] if c.get(s, k) is not None))' "$work/big.ini")
echo "INI file of $keys keys in one section, load and read every key"
echo "  ours ${t_ours}s | configparser ${t_py}s"
echo "  time ours/configparser = $(awk -v a="$t_ours" -v b="$t_py" 'BEGIN { printf "%.2f", a / b }')  (target <= 1.0)"
