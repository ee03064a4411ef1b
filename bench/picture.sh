#!/usr/bin/env bash
# Picture work on a 16000 x 8000 JPEG panorama, ours beside the usual tools, in one run:
#   choosing the picture (decode, resample to 1274 wide, encode at 85) against vipsthumbnail
#   and ImageMagick; the tiled file at 5 x 10 with a preview against djpeg + cjpeg.
# Usage: bench/picture.sh BUILD_DIR   (needs libvips-tools imagemagick libjpeg-turbo-progs time)
set -euo pipefail
. "$(dirname "$0")/lib/common.sh"
build="${1:?usage: bench/picture.sh BUILD_DIR}"
driver="$build/bin/picture_bench"
[ -x "$driver" ] || cmake --build "$build" --target picture_bench -j 6 >/dev/null
W=16000 H=8000 VIEW=1274
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
src="$work/pano.jpg"
"$driver" gen "$src" $W $H

decoded_kb=$(( W * H * 3 / 1024 ))

read -r t_ours m_ours < <(measure "$driver" choose "$src" "$work/ours.jpg" $VIEW)
read -r t_vips m_vips < <(measure vipsthumbnail "$src" --size ${VIEW}x -o "$work/vips.jpg[Q=85]")
read -r t_im m_im < <(measure convert "$src" -resize ${VIEW}x -quality 85 "$work/im.jpg")
echo "choosing the picture ($W x $H -> $VIEW wide, quality 85)"
echo "  ours ${t_ours}s ${m_ours}KB | vipsthumbnail ${t_vips}s ${m_vips}KB | convert ${t_im}s ${m_im}KB"
echo "  time ours/vipsthumbnail = $(ratio "$t_ours" "$t_vips")  (target <= 1.0)"
echo "  time convert/ours       = $(ratio "$t_im" "$t_ours")  (target >= 4)"
echo "  peak ours/decoded copy  = $(ratio "$m_ours" "$decoded_kb")  (target <= 0.25)"

read -r t_ptv m_ptv < <(measure "$driver" ptv "$src" "$work/pano.ptv" 5 10 preview)
read -r t_dj m_dj < <(measure sh -c "djpeg -ppm '$src' > '$work/raw.ppm'")
read -r t_cj m_cj < <(measure sh -c "cjpeg -quality 85 '$work/raw.ppm' > '$work/cj.jpg'")
t_ref=$(awk -v a="$t_dj" -v b="$t_cj" 'BEGIN { print a + b }')
echo "tiled file (5 x 10 tiles with a preview)"
echo "  ours ${t_ptv}s ${m_ptv}KB | djpeg ${t_dj}s + cjpeg ${t_cj}s"
echo "  time ours/(djpeg+cjpeg) = $(ratio "$t_ptv" "$t_ref")  (target <= 0.7)"
echo "  peak ours/decoded copy  = $(ratio "$m_ptv" "$decoded_kb")  (target <= 1.3)"
