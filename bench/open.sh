#!/usr/bin/env bash
# Opening a tour of a 16000 x 8000 JPEG panorama with 100 hotspots and 100 zones to the
# validated editor (offscreen), beside choosing the same picture on the picture page and
# validating it, each in its own process: time and peak memory.
# Usage: bench/open.sh BUILD_DIR   (needs time)
set -euo pipefail
build="${1:?usage: bench/open.sh BUILD_DIR}"
. "$(dirname "$0")/common.bash"
build_drivers "$build" picture_bench open_bench
W=16000 H=8000
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
src="$work/pano.jpg"
"$build/bin/picture_bench" gen "$src" $W $H

# A program folder of its own: the editor writes its working pictures there.
prog="$work/prog/"
mkdir -p "$prog"
find "$build/bin" -mindepth 1 -maxdepth 1 \( -type d -o \( -type f ! -perm -u+x \) \) -exec cp -r {} "$prog" \;

# Runs the driver, prints "seconds peak_kb".
run() {
  /usr/bin/time -f "%M" -o "$work/time" "$build/bin/open_bench" "$prog" "$@" >"$work/out" 2>"$work/err" \
    || { cat "$work/err" >&2; return 1; }
  echo "$(awk '$1 == "seconds" { print $2 }' "$work/out") $(cat "$work/time")"
}

read -r t_choose m_choose < <(run choose "$src" "$work/choice")
run prepare "$src" "$work/tour" >/dev/null
read -r t_open m_open < <(run open "$work/tour/bench.pano" "$work/tour")
echo "opening a tour ($W x $H panorama, 100 hotspots, 100 zones) to the validated editor"
echo "  open ${t_open}s ${m_open}KB | choosing the picture ${t_choose}s ${m_choose}KB"
echo "  time open/choice = $(ratio "$t_open" "$t_choose")  (target <= 1.2)"
echo "  peak open/choice = $(ratio "$m_open" "$m_choose")  (target <= 1.0)"
