#!/usr/bin/env bash
# The picture editor's transformation of a 16000 x 8000 JPEG (smoothing, 50 %, contrast 20,
# brightness 10, quality 85: open, transform, save) beside ImageMagick's resize,
# brightness-contrast and quality 85 on the same file, in one run.
# Usage: bench/picture_edit.sh BUILD_DIR   (needs imagemagick time)
set -euo pipefail
. "$(dirname "$0")/common.bash"
build="${1:?usage: bench/picture_edit.sh BUILD_DIR}"
build_drivers "$build" picture_bench picture_edit_bench
W=16000 H=8000
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
src="$work/pano.jpg"
"$build/bin/picture_bench" gen "$src" $W $H

decoded_kb=$(( W * H * 3 / 1024 ))

write_magick_policy "$work/magick"
export MAGICK_CONFIGURE_PATH="$work/magick"

read -r t_ours m_ours < <(measure "$build/bin/picture_edit_bench" "$src" "$work/ours.jpg" 50 20 10 85 smooth)
read -r t_im m_im < <(measure convert "$src" -resize 50% -brightness-contrast 10x20 -quality 85 "$work/im.jpg")
echo "picture editor ($W x $H: smoothing, 50 %, contrast 20, brightness 10, quality 85)"
echo "  ours ${t_ours}s ${m_ours}KB | convert ${t_im}s ${m_im}KB"
echo "  time ours/convert      = $(ratio "$t_ours" "$t_im")  (target <= 0.5)"
echo "  peak ours/decoded copy = $(ratio "$m_ours" "$decoded_kb")  (target <= 2)"
