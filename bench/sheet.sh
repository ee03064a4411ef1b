#!/usr/bin/env bash
# The full-resolution hotspot sheet opened on a 16000 x 8000 JPEG panorama with 100
# hotspots (offscreen), beside djpeg decoding the same file to a null output:
# time to the first painted frame, peak memory, and what moving one marker repaints; then
# the memory held after each sheet (hotspots, zoom zones) closes, beside its peak while open.
# Ratios are our median / the peer's (below 1 is better).
# Usage: bench/sheet.sh BUILD_DIR   (needs libjpeg-turbo-progs time)
set -euo pipefail
. "$(dirname "$0")/common.bash"
build="${1:?usage: bench/sheet.sh BUILD_DIR}"
build_drivers "$build" picture_bench sheet_bench
W=16000 H=8000 VIEW=1274 HOTSPOTS=100
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
src="$work/pano.jpg"
"$build/bin/picture_bench" gen "$src" $W $H

decoded_kb=$(( W * H * 3 / 1024 ))

# Each side in turn after a warm-up; the sheet's own clock gives its first frame.
: >"$work/first.runs"
ours=("$build/bin/sheet_bench" "$src" $HOTSPOTS $VIEW)
djpeg=(djpeg -outfile /dev/null "$src")
"${ours[@]}" >/dev/null 2>&1 || true
"${djpeg[@]}" >/dev/null 2>&1 || true
rm -f "$work/ours.runs" "$work/djpeg.runs"
for ((i = 0; i < RUNS; i++)); do
  /usr/bin/time -f "%U %S %M" -o "$work/time.txt" "${ours[@]}" >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  awk '$1 == "first_frame_s" { f = $2 } END { getline t < "'"$work/time.txt"'"; split(t, v, " "); printf "%s %.2f %d\n", f, v[1] + v[2], v[3] }' \
    "$work/out" >>"$work/ours.runs"
  run_once djpeg "${djpeg[@]}"
done
read -r repaint touched < <(awk '$1 == "repaint_px" { print $2, $4 }' "$work/out")
t_first=$(median ours 1) t_dj=$(median djpeg 1) m_ours=$(median ours 3)

echo "full-resolution sheet ($W x $H, $HOTSPOTS hotspots), $RUNS runs per side, median; load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  first frame / djpeg      = $(ratio "$t_first" "$t_dj")  (ours $(secs "$t_first"), djpeg $(secs "$t_dj"); goal <= 1.3)"
echo "  peak ours / decoded copy = $(ratio "$m_ours" "$decoded_kb")  ($(mib "$m_ours"); goal <= 1.5)"
echo "  moving a marker repaints ${repaint} px of the picture for ${touched} px touched ($(ratio "$repaint" "$touched"), goal <= 1)"
# What the editor keeps of each sheet once it is closed (the last run's figures).
while read -r _ name _ before _ peak _ closed; do
  echo "  $name sheet: before $(mib "$before"), peak while open $(mib "$peak"), after it closes $(mib "$closed") (decoded picture $(mib "$decoded_kb"); goal: none of it kept)"
done < <(awk '$1 == "sheet_memory"' "$work/out")
