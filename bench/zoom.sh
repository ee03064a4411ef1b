#!/usr/bin/env bash
# The zoom page rebuilt with 100 zones whose detail pictures are 1000 x 1000 JPEGs
# (offscreen), beside djpeg decoding the same 100 files, in one run: time until the page
# is painted, and peak memory against the same page with 250 x 250 pictures (the zones'
# view size is the same, so the memory should be too) and against the decoded files.
# Usage: bench/zoom.sh BUILD_DIR   (needs libjpeg-turbo-progs time)
set -euo pipefail
. "$(dirname "$0")/common.bash"
build="${1:?usage: bench/zoom.sh BUILD_DIR}"
build_drivers "$build" picture_bench zoom_bench
ZONES=100 SIDE=1000 SMALL=250
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/large" "$work/small" "$work/none"
"$build/bin/picture_bench" gen "$work/large.jpg" $SIDE $SIDE
"$build/bin/picture_bench" gen "$work/small.jpg" $SMALL $SMALL
for ((k = 0; k < ZONES; k++)); do
  cp "$work/large.jpg" "$work/large/z$k.jpg"
  cp "$work/small.jpg" "$work/small/z$k.jpg"
done

run() {  # folder zones -> "ready_s peak_kb"
  /usr/bin/time -f "%M" -o "$work/time" "$build/bin/zoom_bench" "$1" "$2" >"$work/out" 2>"$work/err" \
    || { cat "$work/err" >&2; exit 1; }
  echo "$(awk '$1 == "ready_s" { print $2 }' "$work/out") $(cat "$work/time")"
}
read -r t_large m_large < <(run "$work/large" $ZONES)
read -r t_small m_small < <(run "$work/small" $ZONES)
read -r _ m_none < <(run "$work/none" 0)
start=$(date +%s.%N)
for ((k = 0; k < ZONES; k++)); do djpeg -outfile /dev/null "$work/large/z$k.jpg"; done
t_dj=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.3f", e - s }')
decoded_kb=$(( ZONES * SIDE * SIDE * 3 / 1024 ))
zones_kb=$(( m_large - m_none ))

echo "zoom page ($ZONES zones, detail pictures $SIDE x $SIDE)"
echo "  ours: ready ${t_large}s, peak ${m_large}KB (${SMALL} x ${SMALL} pictures: ${m_small}KB, no zones: ${m_none}KB) | djpeg of the $ZONES files ${t_dj}s"
echo "  ready/djpeg                 = $(ratio "$t_large" "$t_dj")  (ready target <= 0.5 s)"
echo "  peak large/small pictures   = $(ratio "$m_large" "$m_small")  (target ~ 1: memory follows the view size)"
echo "  zones' memory/decoded files = $(ratio "$zones_kb" "$decoded_kb")  (target << 1)"
