#!/usr/bin/env bash
# Widening a partial panorama covering 120 degrees to 360 with white margins, quality 86:
# tavimor beside `vips embed` and ImageMagick's -extent (pixel cache kept in memory), at
# three sizes, each side run several times in turn after a warm-up, medians compared.
# Goals: time <= 0.5 x vips embed; peak memory flat (the same at every size).
# Ratios are our median / the peer's (below 1 is better).
# Usage: bench/widener.sh BUILD_FOLDER   (BENCH_SIZES="20000x6000 ..." and BENCH_RUNS override)
set -euo pipefail

build=${1:?usage: $0 BUILD_FOLDER}
here="$(cd "$(dirname "$0")" && pwd)"
bin=$(cd "$build" && pwd)/bin
tavimor=$bin/tavimor
[ -x "$tavimor" ] || { echo "widener: $tavimor not built" >&2; exit 1; }
[ -x "$bin/picture_bench" ] || cmake --build "$build" --target picture_bench -j 4 >/dev/null
for tool in vips vipsheader /usr/bin/convert /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "widener: $tool missing (scripts/install-deps.sh --bench)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/common.bash"
SIZES=${BENCH_SIZES:-"8000x4000 16000x8000 20000x6000"}
cd "$work"

write_magick_policy "$work/im"
mkdir -m 700 run

echo "widener benchmarks, $RUNS runs per side, median; $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
peaks=()
for size in $SIZES; do
  W=${size%x*} H=${size#*x} FW=$((${size%x*} * 3))
  "$bin/picture_bench" gen pano.jpg "$W" "$H"
  tavimor_run=(env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/run" "$tavimor" "$work/pano.jpg" 120)
  vips_embed=(vips embed pano.jpg "vips.jpg[Q=86]" "$W" 0 "$FW" "$H" --extend white)
  imagemagick=(env MAGICK_CONFIGURE_PATH="$work/im" /usr/bin/convert pano.jpg -background white
    -gravity center -extent "${FW}x${H}" -sampling-factor 2x2 -quality 86 im.jpg)
  alternate tavimor_run vips_embed imagemagick
  got=$(vipsheader -f width 360_pano.jpg)x$(vipsheader -f height 360_pano.jpg)
  [ "$got" = "${FW}x${H}" ] || { echo "widener: result is $got, not ${FW}x${H}" >&2; exit 1; }
  echo "widening $W x $H at 120 degrees -> $FW x $H, quality 86"
  compare_line "tavimor / vips embed" tavimor_run vips_embed 0.5 -
  compare_line "tavimor / ImageMagick" tavimor_run imagemagick - -
  peaks+=("$(median tavimor_run 3)")
  rm -f ./*.jpg
done
printf "tavimor's peak at each size: %s\n" "$(for p in "${peaks[@]}"; do mib "$p"; printf "; "; done)"
