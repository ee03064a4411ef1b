#!/usr/bin/env bash
# The picture editor's transformation of a 16000 x 8000 JPEG (smoothing, 50 %, contrast 20,
# brightness 10, quality 85: open, transform, save) beside ImageMagick's resize,
# brightness-contrast and quality 85 on the same file (pixel cache kept in memory, 4:2:0
# like ours). Ratios are our median / the peer's (below 1 is better).
# Usage: bench/picture_edit.sh BUILD_DIR   (needs imagemagick time; BENCH_RUNS overrides)
set -euo pipefail
. "$(dirname "$0")/common.bash"
build="${1:?usage: bench/picture_edit.sh BUILD_DIR}"
build_drivers "$build" picture_bench picture_edit_bench
for tool in /usr/bin/convert /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "picture editor: $tool missing (scripts/install-deps.sh --bench)" >&2; exit 1; }
done
W=16000 H=8000
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
src="$work/pano.jpg"
"$build/bin/picture_bench" gen "$src" $W $H
decoded_kb=$((W * H * 3 / 1024))
write_magick_policy "$work/magick"

ours=("$build/bin/picture_edit_bench" "$src" "$work/ours.jpg" 50 20 10 85 smooth)
# The real ImageMagick, not a wrapper that may stand before it on PATH.
imagemagick=(env MAGICK_CONFIGURE_PATH="$work/magick" /usr/bin/convert "$src" -resize 50% -brightness-contrast 10x20
  -sampling-factor 2x2 -quality 85 "$work/im.jpg")
alternate ours imagemagick
echo "picture editor ($W x $H: smoothing, 50 %, contrast 20, brightness 10, quality 85), $RUNS runs per side, median; load $(cut -d' ' -f1-3 /proc/loadavg)"
compare_line "ours / ImageMagick" ours imagemagick 0.5 -
echo "  peak ours / one decoded copy      $(ratio "$(median ours 3)" "$decoded_kb")  (goal <= 2)"
