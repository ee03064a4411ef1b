#!/usr/bin/env bash
# The FTP client beside curl, in one run, both uploading to Debian's pyftpdlib on
# 127.0.0.1: a tour (a 30 MB panorama, 50 pictures of 200 KB, the page, in the automatic
# upload's folders) over one connection, and one 500 MB file. curl sends the same files
# with "curl -T" per file on one reused connection. Prints our time and throughput as
# ratios of curl's, and our peak memory for the large file. Each side runs once as a
# warm-up, then ROUNDS times alternating with the other; the medians are compared.
# Usage: bench/ftp.sh BUILD_DIR   (needs curl, python3-pyftpdlib, time)
set -euo pipefail
build="${1:?usage: bench/ftp.sh BUILD_DIR}"
here="$(cd "$(dirname "$0")" && pwd)"
driver="$build/bin/bench_ftp_upload"
[ -x "$driver" ] || cmake --build "$build" --target bench_ftp_upload -j 4 >/dev/null
ROUNDS=${ROUNDS:-5}

work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT

w="$work/tour"
mkdir -p "$w/images" "$w/panorama" "$work/root"
head -c $((300 * 1024)) /dev/urandom >"$w/ptviewer31.jar"
echo '<html><body>tour</body></html>' >"$w/salle.htm"
for f in wait.jpg control.gif compass.gif; do head -c 4096 /dev/urandom >"$w/images/$f"; done
head -c $((30 * 1024 * 1024)) /dev/urandom >"$w/panorama/pano.jpg"
list="$work/list.txt"
printf '%s\r\n' "$w/ptviewer31.jar" "$w/salle.htm" "$w/images/wait.jpg" "$w/images/control.gif" \
  "$w/images/compass.gif" "$w/panorama/pano.jpg" >"$list"
for i in $(seq 1 50); do
  head -c $((200 * 1024)) /dev/urandom >"$w/panorama/pic$i.jpg"
  printf '%s\r\n' "$w/panorama/pic$i.jpg" >>"$list"
done
head -c $((500 * 1024 * 1024)) /dev/zero >"$work/big.bin"

# One passive port per file of a round, so that no transfer waits for a port to free.
KAL_PASSIVE_PORTS=200 /usr/bin/python3 "$here/../publish/tests/core/ftp_peers/pyftpd_server.py" "$work/root" bench pw >"$work/port" &
pid=$!
for _ in $(seq 1 100); do [ -s "$work/port" ] && break; sleep 0.1; done
port="$(head -n1 "$work/port")"
url="ftp://bench:pw@127.0.0.1:$port"

# curl: one invocation, one connection, one -T per file into the same folders.
curl_tour() {
  args=(-s --ftp-create-dirs --ftp-pasv -T "$w/ptviewer31.jar" "$url/c/" -T "$w/salle.htm" "$url/c/")
  for f in wait.jpg control.gif compass.gif; do args+=(-T "$w/images/$f" "$url/c/images/"); done
  args+=(-T "$w/panorama/pano.jpg" "$url/c/panorama/")
  for i in $(seq 1 50); do args+=(-T "$w/panorama/pic$i.jpg" "$url/c/panorama/"); done
  curl "${args[@]}"
}
now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
timed() { local t0 t1; t0=$(now); "$@"; t1=$(now); echo "$t1 - $t0" | bc -l; }

ours_tour_run() { "$driver" "$port" bench pw tour "$list"; }
curl_tour_run() { timed curl_tour; }
# Each big upload starts with the last one's file gone, so that no run pays for writing
# back another's pages.
ours_big_run() {
  rm -f "$work/root/big.bin" "$work/root/curl_big.bin"
  /usr/bin/time -f "%M" -o "$work/rss" "$driver" "$port" bench pw file "$work/big.bin"
}
curl_big_run() {
  rm -f "$work/root/big.bin" "$work/root/curl_big.bin"
  timed curl -s --ftp-pasv -T "$work/big.bin" "$url/curl_big.bin"
}

# Prints the medians of ours and of curl: after a warm-up of each, ROUNDS runs alternating,
# who goes first alternating too.
compare() {
  local ours=$1 peer=$2 i o=() p=()
  "$ours" >/dev/null; "$peer" >/dev/null
  for i in $(seq 1 "$ROUNDS"); do
    if (( i % 2 )); then o+=("$("$ours")"); p+=("$("$peer")"); else p+=("$("$peer")"); o+=("$("$ours")"); fi
  done
  echo "$(printf '%s\n' "${o[@]}" | median) $(printf '%s\n' "${p[@]}" | median)"
}

read -r ot ct < <(compare ours_tour_run curl_tour_run)
cmp -s "$w/panorama/pano.jpg" "$work/root/panorama/pano.jpg" || { echo "tour upload differs" >&2; exit 1; }
read -r ob cb < <(compare ours_big_run curl_big_run)
rss_kb=$(cat "$work/rss")

printf 'tour upload: ours %.3f s, curl %.3f s, time ratio ours/curl %.2f (goal <= 1.1)\n' "$ot" "$ct" "$(echo "$ot / $ct" | bc -l)"
printf '500 MB file: ours %.1f MB/s, curl %.1f MB/s, throughput ratio ours/curl %.2f (goal >= 0.9); our peak memory %d MB\n' \
  "$(echo "500 / $ob" | bc -l)" "$(echo "500 / $cb" | bc -l)" "$(echo "$cb / $ob" | bc -l)" "$((rss_kb / 1024))"
