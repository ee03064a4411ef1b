#!/usr/bin/env bash
# The zoom page rebuilt with 100 zones whose detail pictures are 1000 x 1000 JPEGs
# (offscreen), beside djpeg decoding the same 100 files at the scale ours decodes them at
# (1/8: each zone is shown 30 x 30), each side RUNS times in turn after a warm-up, medians:
# time until the page is painted, and peak memory against the same page with 250 x 250
# pictures (the zones' view size is the same, so the memory should be too) and against the
# decoded files.
# Usage: bench/zoom.sh BUILD_DIR   (needs libjpeg-turbo-progs time)
set -euo pipefail
. "$(dirname "$0")/common.bash"
build="${1:?usage: bench/zoom.sh BUILD_DIR}"
build_drivers "$build" zoom_bench
ZONES=100 SIDE=1000 SMALL=250
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/large" "$work/small" "$work/none"
make_noise_jpeg "$work/large.jpg" $SIDE $SIDE
make_noise_jpeg "$work/small.jpg" $SMALL $SMALL
for ((k = 0; k < ZONES; k++)); do
  cp "$work/large.jpg" "$work/large/z$k.jpg"
  cp "$work/small.jpg" "$work/small/z$k.jpg"
done

run() {  # folder zones -> "ready_s peak_kb"
  /usr/bin/time -f "%M" -o "$work/time" "$build/bin/zoom_bench" "$1" "$2" >"$work/out" 2>"$work/err" \
    || { cat "$work/err" >&2; exit 1; }
  echo "$(awk '$1 == "ready_s" { print $2 }' "$work/out") $(cat "$work/time")"
}
run "$work/large" $ZONES >/dev/null
for ((k = 0; k < ZONES; k++)); do djpeg -scale 1/8 -outfile /dev/null "$work/large/z$k.jpg"; done
: >"$work/ours.t"; : >"$work/djpeg.t"
for ((i = 0; i < RUNS; i++)); do
  read -r t m_large < <(run "$work/large" $ZONES)
  echo "$t" >>"$work/ours.t"
  start=$(date +%s%N)
  for ((k = 0; k < ZONES; k++)); do djpeg -scale 1/8 -outfile /dev/null "$work/large/z$k.jpg"; done
  awk -v s="$start" -v e="$(date +%s%N)" 'BEGIN { printf "%.3f\n", (e - s) / 1e9 }' >>"$work/djpeg.t"
done
med() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
t_large=$(med "$work/ours.t") t_dj=$(med "$work/djpeg.t")
read -r t_small m_small < <(run "$work/small" $ZONES)
read -r _ m_none < <(run "$work/none" 0)
decoded_kb=$(( ZONES * SIDE * SIDE * 3 / 1024 ))
zones_kb=$(( m_large - m_none ))

echo "zoom page ($ZONES zones, detail pictures $SIDE x $SIDE), $RUNS runs per side, median"
echo "  ours: ready ${t_large}s, peak ${m_large}KB (${SMALL} x ${SMALL} pictures: ${m_small}KB, no zones: ${m_none}KB) | djpeg -scale 1/8 of the $ZONES files ${t_dj}s"
echo "  ready/djpeg at 1/8          = $(ratio "$t_large" "$t_dj")  (ready target <= 0.5 s)"
echo "  peak large/small pictures   = $(ratio "$m_large" "$m_small")  (target ~ 1: memory follows the view size)"
echo "  zones' memory/decoded files = $(ratio "$zones_kb" "$decoded_kb")  (target << 1)"
