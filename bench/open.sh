#!/usr/bin/env bash
# Opening a tour of a 16000 x 8000 JPEG panorama with 100 hotspots and 100 zones to the
# validated editor (offscreen), beside choosing the same picture on the picture page and
# validating it, each in its own process: time and peak memory, each side several times in
# turn and the medians compared (below 1 is better); then what the editor holds after a
# cycle of opening a tour whose picture is its own full-size copy, both sheets and a new tour.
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

# Runs the driver; appends "seconds 0 peak_kb" (its own clock and high-water mark) to NAME.runs.
run() {
  local name=$1
  shift
  "$build/bin/open_bench" "$prog" "$@" >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; return 1; }
  awk '$1 == "seconds" { s = $2 } $1 == "peak_kb" { k = $2 } END { print s, 0, k }' "$work/out" >>"$work/$name.runs"
}

run choose_warm choose "$src" "$work/choice"
run prepare_tour prepare "$src" "$work/tour"
rm -f "$work/choose.runs" "$work/open.runs"
run open_warm open "$work/tour/bench.pano" "$work/tour"
for ((i = 0; i < RUNS; i++)); do
  run choose choose "$src" "$work/choice"
  run open open "$work/tour/bench.pano" "$work/tour"
done
# A tour whose picture is its own full-size copy in "panorama", through a whole cycle:
# open, both sheets opened and closed, "Nouveau tour"; what the editor holds then.
mkdir -p "$work/own/panorama"
cp "$src" "$work/own/panorama/pano.jpg"
run prepare_own prepare "$work/own/panorama/pano.jpg" "$work/own"
"$build/bin/open_bench" "$prog" cycle "$work/own/bench.pano" "$work/own" >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
rss_cycle=$(awk '$1 == "rss_kb" { print $2 }' "$work/out")
heap_cycle=$(awk '$1 == "heap_kb" { print $2 }' "$work/out")
decoded_kb=$(( W * H * 3 / 1024 ))

t_open=$(median open 1) t_choose=$(median choose 1) m_open=$(median open 3) m_choose=$(median choose 3)
echo "opening a tour ($W x $H panorama, 100 hotspots, 100 zones) to the validated editor, $RUNS runs per side, median; load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  time open / choice = $(ratio "$t_open" "$t_choose")  (ours $(secs "$t_open"), choosing the picture $(secs "$t_choose"); goal <= 1.2)"
echo "  peak open / choice = $(ratio "$m_open" "$m_choose")  ($(mib "$m_open") against $(mib "$m_choose"); goal <= 1.0)"
echo "  after open, sheets and a new tour (own full-size copy): heap in use / decoded picture = $(ratio "$heap_cycle" "$decoded_kb")  ($(mib "$heap_cycle") against $(mib "$decoded_kb"); goal << 1); resident $(mib "$rss_cycle"), libraries included"
