#!/usr/bin/env bash
# Widening a 20000 x 6000 JPEG covering 120 degrees to 60000 x 6000 with white margins,
# quality 86: tavimor beside vips embed and ImageMagick's -extent, one run each.
# Goals: at most 1.0 x the time of vips, 0.5 x the time of ImageMagick, 64 MB peak memory.
# Usage: bench/widener.sh BUILD_FOLDER
set -euo pipefail
. "$(dirname "$0")/lib/common.sh"

build=${1:?usage: $0 BUILD_FOLDER}
tavimor=$(cd "$build" && pwd)/bin/tavimor
[ -x "$tavimor" ] || { echo "widener: $tavimor not built" >&2; exit 1; }
for tool in vips vipsheader convert /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "widener: $tool missing (scripts/install-deps.sh --bench)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A picture with structure and some noise, so that neither side codes flat blocks only.
vips sines s1.v 20000 6000 --hfreq 37 --vfreq 5
vips linear s1.v r.v 100 128 --uchar
vips gaussnoise n.v 20000 6000 --mean 128 --sigma 8
vips cast n.v g.v uchar
vips sines s2.v 20000 6000 --hfreq 3 --vfreq 17
vips linear s2.v b.v 90 120 --uchar
vips bandjoin "r.v g.v b.v" rgb.v
vips copy rgb.v "pano.jpg[Q=90]" --interpretation srgb
rm -f ./*.v

magick_policy im

mkdir -m 700 run
# Prints "seconds peak_kB" of one command.
measure() {
  /usr/bin/time -o t.txt -f "%e %M" "$@" >/dev/null
  cat t.txt
}

read -r ours_s ours_kb < <(measure env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/run" "$tavimor" "$work/pano.jpg" 120)
read -r vips_s vips_kb < <(measure vips embed pano.jpg "vips.jpg[Q=86]" 20000 0 60000 6000 --extend white)
read -r im_s im_kb < <(measure env MAGICK_CONFIGURE_PATH="$work/im" convert pano.jpg -background white \
  -gravity center -extent 60000x6000 -quality 86 im.jpg)

size=$(vipsheader -f width 360_pano.jpg)x$(vipsheader -f height 360_pano.jpg)
[ "$size" = 60000x6000 ] || { echo "widener: result is $size, not 60000x6000" >&2; exit 1; }

awk -v o="$ours_s" -v ok="$ours_kb" -v v="$vips_s" -v vk="$vips_kb" -v m="$im_s" -v mk="$im_kb" 'BEGIN {
  printf "widener 20000x6000 at 120 degrees -> 60000x6000, quality 86\n"
  printf "  tavimor      %7.2f s  %7.1f MB\n", o, ok / 1024
  printf "  vips embed   %7.2f s  %7.1f MB   ratio %.2f (goal <= 1.0)\n", v, vk / 1024, o / v
  printf "  ImageMagick  %7.2f s  %7.1f MB   ratio %.2f (goal <= 0.5)\n", m, mk / 1024, o / m
  printf "  peak memory  %7.1f MB (goal <= 64)\n", ok / 1024
  ok_all = (o <= v) && (o <= 0.5 * m) && (ok / 1024 <= 64)
  printf "  %s\n", ok_all ? "goals met" : "GOALS MISSED"
  exit ok_all ? 0 : 1
}'
