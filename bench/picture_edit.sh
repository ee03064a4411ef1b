#!/usr/bin/env bash
# The picture editor's transformation of a 16000 x 8000 JPEG (smoothing, 50 %, contrast 20,
# brightness 10, quality 85: open, transform, save) beside ImageMagick's resize,
# brightness-contrast and quality 85 on the same file, in one run.
# Usage: bench/picture_edit.sh BUILD_DIR   (needs imagemagick time)
set -euo pipefail
build="${1:?usage: bench/picture_edit.sh BUILD_DIR}"
for t in picture_bench picture_edit_bench; do
  [ -x "$build/bin/$t" ] || cmake --build "$build" --target $t -j 4 >/dev/null
done
W=16000 H=8000
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
src="$work/pano.jpg"
"$build/bin/picture_bench" gen "$src" $W $H

# Runs a command, prints "seconds peak_kb".
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; return 1; }
  cat "$work/time"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "n/a"; else printf "%.2f", a / b }'; }
decoded_kb=$(( W * H * 3 / 1024 ))

# Debian's ImageMagick policy refuses a picture of this size (area 128 MP, memory 256 MiB):
# its limits are raised for this run only.
mkdir -p "$work/magick"
cat > "$work/magick/policy.xml" <<'XML'
<policymap>
  <policy domain="resource" name="memory" value="4GiB"/>
  <policy domain="resource" name="map" value="8GiB"/>
  <policy domain="resource" name="width" value="64KP"/>
  <policy domain="resource" name="height" value="64KP"/>
  <policy domain="resource" name="area" value="1GP"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
XML
export MAGICK_CONFIGURE_PATH="$work/magick"

read -r t_ours m_ours < <(measure "$build/bin/picture_edit_bench" "$src" "$work/ours.jpg" 50 20 10 85 smooth)
read -r t_im m_im < <(measure convert "$src" -resize 50% -brightness-contrast 10x20 -quality 85 "$work/im.jpg")
echo "picture editor ($W x $H: smoothing, 50 %, contrast 20, brightness 10, quality 85)"
echo "  ours ${t_ours}s ${m_ours}KB | convert ${t_im}s ${m_im}KB"
echo "  time ours/convert      = $(ratio "$t_ours" "$t_im")  (target <= 0.5)"
echo "  peak ours/decoded copy = $(ratio "$m_ours" "$decoded_kb")  (target <= 2)"
