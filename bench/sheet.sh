#!/usr/bin/env bash
# The full-resolution hotspot sheet opened on a 16000 x 8000 JPEG panorama (a noise
# texture made by vips, quality 85, 4:2:0) with 100 hotspots (offscreen), beside djpeg
# decoding the same file to a null output: the whole process until the first painted frame
# against the whole djpeg process, without and with restart markers, all cores and both
# sides on one CPU (taskset -c 0), with CPU time and peak memory; then what moving one
# marker repaints, and the memory held after each sheet (hotspots, zoom zones) closes,
# beside its peak while open. Ratios are our median / the peer's (below 1 is better).
# Usage: bench/sheet.sh BUILD_DIR   (needs libjpeg-turbo-progs libvips-tools time)
set -euo pipefail
. "$(dirname "$0")/common.bash"
build="${1:?usage: bench/sheet.sh BUILD_DIR}"
build_drivers "$build" sheet_bench
W=16000 H=8000 VIEW=1274 HOTSPOTS=100
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
decoded_kb=$(( W * H * 3 / 1024 ))

echo "full-resolution sheet ($W x $H, $HOTSPOTS hotspots), $RUNS runs per side, median; load $(cut -d' ' -f1-3 /proc/loadavg)"
for restart in 0 $(((W + 15) / 16)); do
  src="$work/pano.jpg"
  make_noise_jpeg "$src" $W $H "$restart"
  kind=$([ "$restart" -gt 0 ] && echo "restart markers" || echo "no restart markers")
  ours=("$build/bin/sheet_bench" "$src" $HOTSPOTS $VIEW first)
  djpeg=(djpeg -outfile /dev/null "$src")
  alternate ours djpeg
  one_cpu ours
  one_cpu djpeg
  alternate one_ours one_djpeg
  echo "first frame, whole process ($kind)"
  compare_line "ours / djpeg, all cores" ours djpeg 1.3 - -
  compare_line "ours / djpeg, one CPU" one_ours one_djpeg - - -
  echo "  peak ours / decoded copy          $(ratio "$(median ours 3)" "$decoded_kb")  ($(mib "$(median ours 3)"); goal <= 1.5)"
done
"$build/bin/sheet_bench" "$src" $HOTSPOTS $VIEW >"$work/out"
read -r repaint touched < <(awk '$1 == "repaint_px" { print $2, $4 }' "$work/out")
echo "  moving a marker repaints ${repaint} px of the picture for ${touched} px touched ($(ratio "$repaint" "$touched"), goal <= 1)"
# What the editor keeps of each sheet once it is closed (the last run's figures).
while read -r _ name _ before _ peak _ closed; do
  echo "  $name sheet: before $(mib "$before"), peak while open $(mib "$peak"), after it closes $(mib "$closed") (decoded picture $(mib "$decoded_kb"); goal: none of it kept)"
done < <(awk '$1 == "sheet_memory"' "$work/out")
