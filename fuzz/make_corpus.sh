#!/usr/bin/env bash
# Writes the seed corpora of fuzz/corpus/ (run once; the results are committed).
# Needs python3, cjpeg and jpegtran (libjpeg-turbo-progs) and ImageMagick's convert:
# the --bench tools of scripts/install-deps.sh.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
c="$here/corpus"
rm -rf "$c"
mkdir -p "$c"/{http_request,ini_file,text_lines,picture_jpeg,picture_gif,ptv_layout}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$c" "$work" <<'PY'
import os, struct, sys
c, work = sys.argv[1], sys.argv[2]
def put(folder, name, data):
    with open(os.path.join(c, folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))

h = "http_request"
put(h, "get_index", "GET / HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n")
put(h, "head_escaped", "HEAD /sub/deeper/c%20d.txt?x=1 HTTP/1.1\r\nHost: localhost\r\nCookie: IDHTTPSESSIONID=0123\r\n\r\n")
put(h, "post_absolute", "POST http://127.0.0.1:8080/a.txt HTTP/1.1\r\nHost: [::1]:8080\r\nContent-Length: 3\r\n\r\nabc")
put(h, "climb", "GET /sub/..%2f..%2Fsecret.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
put(h, "links", "GET /up/secret.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
put(h, "backslash_utf8", "GET /sub\\b.htm HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n")
put(h, "foreign_host", "GET /%C3%A9t%C3%A9.jpg HTTP/1.1\r\nHost: example.com\r\n\r\n")

i = "ini_file"
put(i, "form", "[Form1]\r\nEdit4_Text=/home/a b/c=d\r\nCheckBox8_Checked=True\r\nEdit7_Text=600\r\n\r\n[Other]\r\nk= x \r\n")
put(i, "numbers", "[n]\nmin=-9223372036854775808\nhex=$1F\nbad=$-5\nwide=4294967297\nf=1.5E-7\nb=yes\n")
put(i, "cases", "; comment\nbefore=section\n[A]\nk=1\nK=2\n[a]\nk=3\n [ B ] \n=empty key\nno equals\n[x=y]\n")
put(i, "encodings", b"\xef\xbb\xbf[Fen\xc3\xaatre]\r\nnom=\xc3\xa9t\xc3\xa9 \x80\r\n[cp]\rv=\xe9\x9f\r")

t = "text_lines"
put(t, "endings", "a\r\nb\nc\rd\r\n\r\n\n")
put(t, "cp1252", bytes(range(1, 256)) + b"\r\n")
put(t, "utf16", "L\x00i\x00\xac\x20\x00\xd8\x00\xdc\x3d\xd8\r\x00")
put(t, "tour", "[panoramas]\r\nnombre de panoramas=1\r\nEntr\xe9e \x80\r\n")

# The tiled file: mode 0 (arithmetic), then width, height, settings, sizes; mode 1 (written),
# then width, height, settings and pixels.
p = "ptv_layout"
def arith(w, h, rows, cols, q, q2, size, flags, blocks):
    return bytes([0]) + struct.pack(">II", w, h) + bytes([rows, cols, q, q2, size, flags]) + b"".join(struct.pack(">IB", n, s) for n, s in blocks)
put(p, "grid_2x3", arith(8000, 4000, 2, 3, 85, 50, 50, 0, [(50000, 0)] * 6))
put(p, "preview_5x10", arith(65537, 32769, 5, 10, 100, 1, 1, 1, [(1 << 31, 0)] + [(123456, 3)] * 50))
put(p, "past_4gib", arith(100000, 50000, 1, 2, 85, 50, 50, 0, [(0xFFFFFFFF, 0), (0xFFFFFFFF, 0)]))
put(p, "refused", arith(3, 1, 2, 11, 0, 50, 0, 1, []))
def written(w, h, rows, cols, flags):
    return bytes([1, w - 1, h - 1, rows - 1, cols - 1, 85, 50, 49, flags]) + bytes((x * 7) % 256 for x in range(w * h * 3))
put(p, "written_2x3", written(24, 12, 2, 3, 0))
put(p, "written_preview_grey", written(31, 17, 3, 4, 3))

# Pictures as PPM/PGM for cjpeg and convert.
def ppm(name, w, h, grey=False):
    data = bytes(((x * 255 // max(w - 1, 1)) if ch == 0 else (y * 255 // max(h - 1, 1)) if ch == 1 else ((x + y) * 16) % 256)
                 for y in range(h) for x in range(w) for ch in ([0] if grey else [0, 1, 2]))
    with open(os.path.join(work, name), "wb") as f:
        f.write((b"P5" if grey else b"P6") + b"\n%d %d\n255\n" % (w, h) + data)
ppm("rgb.ppm", 16, 8)
ppm("odd.ppm", 13, 7)
ppm("grey.pgm", 9, 9, grey=True)
PY

j="$c/picture_jpeg"
cjpeg -quality 75 "$work/rgb.ppm" > "$j/baseline.jpg"
cjpeg -quality 90 -sample 1x1 "$work/odd.ppm" > "$j/odd_444.jpg"
cjpeg -grayscale "$work/grey.pgm" > "$j/grey.jpg"
cjpeg -restart 1 -optimize "$work/rgb.ppm" > "$j/restart_optimized.jpg"
cjpeg -arithmetic "$work/odd.ppm" > "$j/arithmetic.jpg"
jpegtran -progressive "$j/baseline.jpg" > "$j/progressive.jpg"
head -c 300 "$j/progressive.jpg" > "$j/truncated.jpg"

g="$c/picture_gif"
convert "$work/rgb.ppm" -colors 16 "$g/palette.gif"
convert "$work/odd.ppm" -colors 4 -interlace GIF "$g/interlaced.gif"
convert -size 5x3 xc:red -transparent red "$g/transparent.gif"
convert -delay 10 -size 4x4 xc:blue xc:yellow -loop 0 "$g/animated.gif"
cp "$here/../data/compass/compass1.gif" "$g/compass.gif"
