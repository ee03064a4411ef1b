#!/usr/bin/env bash
# The full-resolution hotspot sheet opened on a 16000 x 8000 JPEG panorama with 100
# hotspots (offscreen), beside djpeg decoding the same file to a null output, in one run:
# time to the first painted frame, peak memory, and what moving one marker repaints.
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

/usr/bin/time -f "%e %M" -o "$work/time.ours" "$build/bin/sheet_bench" "$src" $HOTSPOTS $VIEW >"$work/out" 2>"$work/err" \
  || { cat "$work/err" >&2; exit 1; }
read -r t_proc m_ours <"$work/time.ours"
t_first=$(awk '$1 == "first_frame_s" { print $2 }' "$work/out")
read -r repaint touched < <(awk '$1 == "repaint_px" { print $2, $4 }' "$work/out")
/usr/bin/time -f "%e %M" -o "$work/time.dj" djpeg -outfile /dev/null "$src"
read -r t_dj m_dj <"$work/time.dj"

echo "full-resolution sheet ($W x $H, $HOTSPOTS hotspots)"
echo "  ours: first frame ${t_first}s (process ${t_proc}s) ${m_ours}KB | djpeg ${t_dj}s ${m_dj}KB"
echo "  time first frame/djpeg   = $(ratio "$t_first" "$t_dj")  (target <= 1.3)"
echo "  peak ours/decoded copy   = $(ratio "$m_ours" "$decoded_kb")  (target <= 1.5)"
echo "  moving a marker repaints ${repaint} px of the picture for ${touched} px touched ($(ratio "$repaint" "$touched"), target <= 1)"
