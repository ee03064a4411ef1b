#!/usr/bin/env bash
# The picture editor's transformation of a 16000 x 8000 JPEG (a noise texture made by vips,
# quality 85, 4:2:0; 50 %, contrast 20, brightness 10, quality 85: open, transform, save)
# beside ImageMagick doing the same resize, brightness-contrast and quality 85 with 4:2:0
# (pixel cache kept in memory), outputs of the same size, in two settings:
#   smoothing off: ImageMagick in its fast mode, the JPEG shrunk on load to the target size
#     (-define jpeg:size=), as ours decodes the opened file again at the scale that covers
#     the target; the PSNR of each (without contrast and brightness, whose formulas differ)
#     against a full-resolution Lanczos reference computed in floating point;
#   smoothing on: ImageMagick decoding the whole picture, since our smoothing runs over
#     every pixel at full size before the resize (the editor's rule), so that both sides
#     decode the whole picture.
# Without and with restart markers, all cores and both sides on one CPU (taskset -c 0), with
# CPU time and peak memory. Ratios are our median / the peer's (below 1 is better).
# Usage: bench/picture_edit.sh BUILD_DIR   (needs imagemagick libvips-tools time; BENCH_RUNS overrides)
set -euo pipefail
. "$(dirname "$0")/common.bash"
build="${1:?usage: bench/picture_edit.sh BUILD_DIR}"
build_drivers "$build" picture_edit_bench picture_bench
for tool in /usr/bin/convert /usr/bin/time vips taskset; do
  command -v "$tool" >/dev/null || { echo "picture editor: $tool missing (scripts/install-deps.sh --bench)" >&2; exit 1; }
done
W=16000 H=8000 TW=8000 TH=4000
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
decoded_kb=$((W * H * 3 / 1024))
write_magick_policy "$work/magick"
# The real ImageMagick, not a wrapper that may stand before it on PATH.
magick=(env MAGICK_CONFIGURE_PATH="$work/magick" /usr/bin/convert)

same_size() {
  local got peer
  got=$(vipsheader -f width "$1")x$(vipsheader -f height "$1")
  peer=$(vipsheader -f width "$2")x$(vipsheader -f height "$2")
  [ "$got" = "$peer" ] || { echo "picture editor: ours $got, ImageMagick $peer" >&2; exit 1; }
  echo "$got"
}

echo "picture editor ($W x $H -> $TW x $TH: 50 %, contrast 20, brightness 10, quality 85), $RUNS runs per side, median; load $(cut -d' ' -f1-3 /proc/loadavg)"
for restart in 0 $(((W + 15) / 16)); do
  src="$work/pano.jpg"
  make_noise_jpeg "$src" $W $H "$restart"
  kind=$([ "$restart" -gt 0 ] && echo "restart markers" || echo "no restart markers")
  for smoothing in off on; do
    if [ $smoothing = off ]; then
      ours=("$build/bin/picture_edit_bench" "$src" "$work/ours.jpg" 50 20 10 85)
      imagemagick=("${magick[@]}" -define "jpeg:size=${TW}x${TH}" "$src" -resize "${TW}x${TH}!" -brightness-contrast 10x20
        -sampling-factor 2x2 -quality 85 "$work/im.jpg")
      peer="ImageMagick -define jpeg:size"
    else
      ours=("$build/bin/picture_edit_bench" "$src" "$work/ours.jpg" 50 20 10 85 smooth)
      imagemagick=("${magick[@]}" "$src" -resize "${TW}x${TH}!" -brightness-contrast 10x20 -sampling-factor 2x2 -quality 85
        "$work/im.jpg")
      peer="ImageMagick, whole picture"
    fi
    alternate ours imagemagick
    one_cpu ours
    one_cpu imagemagick
    alternate one_ours one_imagemagick
    size=$(same_size "$work/ours.jpg" "$work/im.jpg")
    echo "smoothing $smoothing, $kind, against $peer: both $size at quality 85"
    compare_line "ours / ImageMagick, all cores" ours imagemagick $([ $smoothing = off ] && echo 1.0 || echo -) - -
    compare_line "ours / ImageMagick, one CPU" one_ours one_imagemagick - - -
    echo "  peak ours / one decoded copy      $(ratio "$(median ours 3)" "$decoded_kb")  (goal <= 2)"
  done
  if [ "$restart" -eq 0 ]; then
    vips cast "$src" "$work/full.v" float
    vips resize "$work/full.v" "$work/ref.v" 0.5 --kernel lanczos3 --gap 0
    rm -f "$work/full.v"
    vips round "$work/ref.v" "$work/ref_r.v" rint
    vips cast "$work/ref_r.v" "$work/ref.ppm" uchar
    rm -f "$work/ref.v" "$work/ref_r.v"
    "$build/bin/picture_edit_bench" "$src" "$work/ours.jpg" 50 0 0 85 2>/dev/null
    "${magick[@]}" -define "jpeg:size=${TW}x${TH}" "$src" -resize "${TW}x${TH}!" -sampling-factor 2x2 -quality 85 "$work/im.jpg"
    same_size "$work/ours.jpg" "$work/im.jpg" >/dev/null
    p_ours=$("$build/bin/picture_bench" psnr "$work/ours.jpg" "$work/ref.ppm")
    p_im=$("$build/bin/picture_bench" psnr "$work/im.jpg" "$work/ref.ppm")
    printf "  %-34s ours %.3f dB, ImageMagick -define jpeg:size %.3f dB (smoothing off, no contrast or brightness); files %d, %d bytes\n" \
      "PSNR against Lanczos at full size" "$p_ours" "$p_im" "$(stat -c %s "$work/ours.jpg")" "$(stat -c %s "$work/im.jpg")"
    rm -f "$work/ref.ppm"
  fi
done
