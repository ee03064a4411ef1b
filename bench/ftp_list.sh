#!/usr/bin/env bash
# The FTP window's listing of a folder of 100 000 files (offscreen, shown, until its rows
# are in the list and painted) beside the same listing through the core alone, in one run:
# both make one "SIZE" a name, as the remote list does, against a small fast server
# (bench/ftp_names_server.py) so that the clients' own costs show. curl's listing of the
# same folder (one LIST, names and sizes in one transfer) stands beside them as the tool a
# user would otherwise reach for. Whole processes, medians of alternating runs; then the
# memory each row adds, from the same listing of 10 000 files.
# Usage: bench/ftp_list.sh BUILD_DIR   (needs curl, python3, time)
set -euo pipefail
. "$(dirname "$0")/common.bash"
build="${1:?usage: bench/ftp_list.sh BUILD_DIR}"
here="$(cd "$(dirname "$0")" && pwd)"
build_drivers "$build" bench_ftp_list
BIG=100000 SMALL=10000
work="$(mktemp -d)"
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Files of twenty extensions and a few sizes, as a host's folder of pictures and pages.
/usr/bin/python3 - "$work" $BIG $SMALL <<'PY'
import os, sys
work, big, small = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
exts = ["jpg", "JPG", "htm", "html", "gif", "png", "wav", "au", "jar", "ptv", "txt", "css",
        "js", "pano", "panom", "xml", "pdf", "zip", "mp3", "ini"]
for name, count in (("big", big), ("small", small)):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    for i in range(count):
        with open(os.path.join(folder, "photo_%06d.%s" % (i, exts[i % len(exts)])), "wb") as f:
            f.write(b"x" * (i % 3000))
PY

serve() {  # folder: its server writes its port into $work/<folder>.port
  /usr/bin/python3 "$here/ftp_names_server.py" "$work/$1" >"$work/$1.port" &
  pids+=($!)
  for _ in $(seq 1 100); do [ -s "$work/$1.port" ] && break; sleep 0.1; done
}
serve big
serve small
port_big=$(head -n1 "$work/big.port")
port_small=$(head -n1 "$work/small.port")

window=("$build/bin/bench_ftp_list" window "$port_big")
core=("$build/bin/bench_ftp_list" core "$port_big")
curl_list=(curl -s -o /dev/null "ftp://u:p@127.0.0.1:$port_big/")
window_small=("$build/bin/bench_ftp_list" window "$port_small")
core_small=("$build/bin/bench_ftp_list" core "$port_small")
for cmd in window core; do
  rows=$("$build/bin/bench_ftp_list" "$cmd" "$port_big" 2>/dev/null | awk '$1 == "rows" { print $2 }')
  [ "$rows" = "$BIG" ] || { echo "the $cmd listing gave ${rows:-no} rows, not $BIG" >&2; exit 1; }
done
alternate window core curl_list window_small core_small

per_row() {  # bytes each row adds: (peak of BIG - peak of SMALL) / (BIG - SMALL)
  awk -v a="$(median "$1" 3)" -v b="$(median "$2" 3)" -v n=$((BIG - SMALL)) 'BEGIN { printf "%.0f", (a - b) * 1024 / n }'
}
echo "FTP listing of $BIG files, one SIZE a name, $RUNS runs per side, median; load $(cut -d' ' -f1-3 /proc/loadavg)"
compare_line "window / core" window core 1.3 4
compare_line "window / curl LIST" window curl_list "-" "-"
echo "  each row adds: window $(per_row window window_small) bytes, core $(per_row core core_small) bytes (goal <= 2048 in the window)"
