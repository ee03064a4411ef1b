#!/usr/bin/env bash
# The picture editor's transformation of a 16000 x 8000 JPEG (a noise texture made by vips,
# quality 85, 4:2:0; smoothing, 50 %, contrast 20, brightness 10, quality 85: open,
# transform, save) beside ImageMagick in its fast mode: the JPEG shrunk on load to the
# target size (-define jpeg:size=), then the same resize, brightness-contrast and quality
# 85 with 4:2:0 (pixel cache kept in memory): outputs of the same size and quality. Without
# and with restart markers, all cores and both sides on one CPU (taskset -c 0), with CPU
# time and peak memory. Ratios are our median / the peer's (below 1 is better).
# Usage: bench/picture_edit.sh BUILD_DIR   (needs imagemagick libvips-tools time; BENCH_RUNS overrides)
set -euo pipefail
. "$(dirname "$0")/common.bash"
build="${1:?usage: bench/picture_edit.sh BUILD_DIR}"
build_drivers "$build" picture_edit_bench
for tool in /usr/bin/convert /usr/bin/time vips taskset; do
  command -v "$tool" >/dev/null || { echo "picture editor: $tool missing (scripts/install-deps.sh --bench)" >&2; exit 1; }
done
W=16000 H=8000 TW=8000 TH=4000
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
decoded_kb=$((W * H * 3 / 1024))
write_magick_policy "$work/magick"

echo "picture editor ($W x $H -> $TW x $TH: smoothing, 50 %, contrast 20, brightness 10, quality 85), $RUNS runs per side, median; load $(cut -d' ' -f1-3 /proc/loadavg)"
for restart in 0 $(((W + 15) / 16)); do
  src="$work/pano.jpg"
  make_noise_jpeg "$src" $W $H "$restart"
  kind=$([ "$restart" -gt 0 ] && echo "restart markers" || echo "no restart markers")
  ours=("$build/bin/picture_edit_bench" "$src" "$work/ours.jpg" 50 20 10 85 smooth)
  # The real ImageMagick, not a wrapper that may stand before it on PATH.
  imagemagick=(env MAGICK_CONFIGURE_PATH="$work/magick" /usr/bin/convert -define "jpeg:size=${TW}x${TH}" "$src"
    -resize "${TW}x${TH}!" -brightness-contrast 10x20 -sampling-factor 2x2 -quality 85 "$work/im.jpg")
  alternate ours imagemagick
  one_cpu ours
  one_cpu imagemagick
  alternate one_ours one_imagemagick
  got=$(vipsheader -f width "$work/ours.jpg")x$(vipsheader -f height "$work/ours.jpg")
  peer=$(vipsheader -f width "$work/im.jpg")x$(vipsheader -f height "$work/im.jpg")
  [ "$got" = "$peer" ] || { echo "picture editor: ours $got, ImageMagick $peer" >&2; exit 1; }
  echo "$kind, both $got at quality 85"
  compare_line "ours / ImageMagick, all cores" ours imagemagick 1.0 - -
  compare_line "ours / ImageMagick, one CPU" one_ours one_imagemagick - - -
  echo "  peak ours / one decoded copy      $(ratio "$(median ours 3)" "$decoded_kb")  (goal <= 2)"
done
