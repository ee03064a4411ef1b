#!/usr/bin/env bash
# Picture work, ours beside the tools a user would otherwise use, at three sizes, on noise
# textures made by vips (quality 85, 4:2:0), once without and once with restart markers
# (one interval a row of MCUs):
#   choosing a panorama (decode, resample to the view's percentage, encode at 85) against
#   vipsthumbnail and ImageMagick (shrink-on-load, pixel cache kept in memory, 4:2:0 like
#   ours), with the PSNR of each result against a full-resolution Lanczos reference
#   (computed in floating point);
#   the tiled file of 5 x 10 tiles at 85 against `vips dzsave` with one level, the same
#   grid and no overlap.
#   the whole picture decoded on every core against one djpeg decode (its CPU time).
# Every comparison prints wall time, CPU time (user + system) and peak memory, all cores
# and with both sides allowed one CPU (taskset -c 0). Ratios are our median / the peer's
# (below 1 is better).
# Usage: bench/picture.sh BUILD_DIR   (BENCH_SIZES="8000x4000 ..." and BENCH_RUNS override)
set -euo pipefail
build="${1:?usage: bench/picture.sh BUILD_DIR}"
here="$(cd "$(dirname "$0")" && pwd)"
driver="$(cd "$build" && pwd)/bin/picture_bench"
[ -x "$driver" ] || cmake --build "$build" --target picture_bench -j 4 >/dev/null
for tool in vipsthumbnail vips djpeg /usr/bin/convert /usr/bin/time taskset; do
  command -v "$tool" >/dev/null || { echo "picture: $tool missing (scripts/install-deps.sh --bench)" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$here/common.bash"
VIEW=1274
SIZES=${BENCH_SIZES:-"8000x4000 16000x8000 30000x15000"}

write_magick_policy "$work/im"
# The real ImageMagick, not a wrapper that may stand before it on PATH.
convert=/usr/bin/convert

echo "picture benchmarks, $RUNS runs per side, median; $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for size in $SIZES; do
  W=${size%x*} H=${size#*x}
  plain="$work/pano.jpg" restart="$work/pano_rst.jpg"
  make_noise_jpeg "$plain" "$W" "$H"
  make_noise_jpeg "$restart" "$W" "$H" $(((W + 15) / 16))
  # The editor's size: Round(view / width * 100) per cent of each side (no halves here).
  read -r OW OH < <(awk -v v=$VIEW -v w="$W" -v h="$H" 'BEGIN { p = int(v * 100 / w + 0.5); printf "%d %d\n", int(w * p / 100 + 0.5), int(h * p / 100 + 0.5) }')
  # The reference in floating point, rounded once at the end: vips resizes 8-bit pictures
  # with fixed-point weights that darken them (by 0.7 levels on average at 16000 pixels, 1.4
  # at 30000), so that a result with the picture's own brightness would score lower.
  vips cast "$plain" "$work/full.v" float
  vips resize "$work/full.v" "$work/ref.v" "$(awk -v a="$OW" -v b="$W" 'BEGIN { print a / b }')" --kernel lanczos3 --gap 0
  rm -f "$work/full.v"
  vips round "$work/ref.v" "$work/ref_r.v" rint
  vips cast "$work/ref_r.v" "$work/ref.ppm" uchar
  ref_avg=$(vips avg "$work/ref.v") pic_avg=$(vips avg "$plain")
  rm -f "$work/ref.v" "$work/ref_r.v"

  for src in "$plain" "$restart"; do
    kind=$([ "$src" = "$plain" ] && echo "no restart markers" || echo "restart markers")
    # The whole picture decoded on every core (as the sheet reads it) against one decode.
    ours_decode=("$driver" decode "$src")
    djpeg=(djpeg -outfile /dev/null "$src")
    alternate ours_decode djpeg
    echo "decoding the whole picture, $W x $H ($kind)"
    compare_line "ours / djpeg, all cores" ours_decode djpeg - - 1.3

    ours=("$driver" choose "$src" "$work/ours.jpg" $VIEW)
    vipsthumbnail=(vipsthumbnail "$src" --size "${OW}x${OH}" -o "$work/vips.jpg[Q=85]")
    imagemagick=(env MAGICK_CONFIGURE_PATH="$work/im" "$convert" -define "jpeg:size=${OW}x${OH}" "$src"
      -resize "${OW}x${OH}!" -sampling-factor 2x2 -quality 85 "$work/im.jpg")
    alternate ours vipsthumbnail imagemagick
    echo "choosing a panorama, $W x $H ($kind) -> $OW x $OH at quality 85"
    compare_line "ours / vipsthumbnail, all cores" ours vipsthumbnail 0.6 1.0 1.3
    compare_line "ours / ImageMagick, all cores" ours imagemagick - - -
    if [ "$src" = "$plain" ]; then
      p_ours=$("$driver" psnr "$work/ours.jpg" "$work/ref.ppm")
      p_vips=$("$driver" psnr "$work/vips.jpg" "$work/ref.ppm")
      p_im=$("$driver" psnr "$work/im.jpg" "$work/ref.ppm")
      printf "  %-34s ours %.3f dB, vipsthumbnail %.3f dB, ImageMagick %.3f dB  (ours - vipsthumbnail %+.3f, goal >= 0); files %d, %d, %d bytes; mean level of the reference %.3f, of the picture %.3f\n" \
        "PSNR against Lanczos at full size" "$p_ours" "$p_vips" "$p_im" "$(awk -v a="$p_ours" -v b="$p_vips" 'BEGIN { print a - b }')" \
        "$(stat -c %s "$work/ours.jpg")" "$(stat -c %s "$work/vips.jpg")" "$(stat -c %s "$work/im.jpg")" "$ref_avg" "$pic_avg"
      one_cpu ours
      one_cpu vipsthumbnail
      alternate one_ours one_vipsthumbnail
      compare_line "ours / vipsthumbnail, one CPU" one_ours one_vipsthumbnail 1.0 - -
    fi

    ours_ptv=("$driver" ptv "$src" "$work/pano.ptv" 5 10)
    vips_dzsave=(vips dzsave "$src" "$work/dz" --depth one --tile-size $((W / 10)) --overlap 0 --suffix ".jpg[Q=85]")
    rm -rf "$work/dz" "$work/dz_files"
    alternate ours_ptv vips_dzsave
    echo "tiled file, $W x $H ($kind) in 5 x 10 tiles of $((W / 10)) x $((H / 5)) at quality 85"
    compare_line "ours / vips dzsave, all cores" ours_ptv vips_dzsave $([ "$src" = "$restart" ] && echo 0.6 || echo -) - 1.2
    if [ "$src" = "$plain" ]; then
      one_cpu ours_ptv
      one_cpu vips_dzsave
      alternate one_ours_ptv one_vips_dzsave
      compare_line "ours / vips dzsave, one CPU" one_ours_ptv one_vips_dzsave 1.0 - -
    fi
    rm -rf "$work"/*.ptv "$work/dz" "$work/dz_files" "$work"/ours.jpg "$work"/vips.jpg "$work"/im.jpg
  done
  rm -f "$work"/*.jpg "$work"/*.ppm
done
