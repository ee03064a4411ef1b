#!/usr/bin/env bash
# The local web server beside nginx where a preview spends its time, keep-alive off on both
# sides (every request on a new connection, as the server closes each one):
#   small: a page, its pictures and a 31-byte file, many times over;
#   large: the 50 MB panorama;
# each at 16 and at 256 clients. For each, both servers start afresh, each side runs once
# as a warm-up, then RUNS times alternating with its peer (who goes first alternates too);
# the medians are compared. Prints our time / nginx's for the same work (below 1 is
# better), requests per second and throughput ours/nginx's (above 1 is better), and the
# peak resident memory and the CPU time of each whole server (nginx: its master and workers
# together); the CPU time ratio holds when a loaded machine makes the wall times unsteady.
# Usage: bench/server.sh BUILD_DIR   (needs nginx-light)
set -euo pipefail
build="${1:?usage: bench/server.sh BUILD_DIR}"
server="$build/bin/bench_server"
load="$build/bin/bench_server_load"
cmake --build "$build" --target bench_server bench_server_load -j 4 >/dev/null
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"
RUNS=${RUNS:-5}   # ONLY=small or ONLY=large runs one half
MIN_SECONDS=${MIN_SECONDS:-5}  # every measured run lasts at least this long

work="$(mktemp -d)"
pids=()
stop_servers() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  pids=()
}
trap 'stop_servers; rm -rf "$work"' EXIT

# A tour's working folder: the page, 24 pictures (hotspots, plan, buttons), a 31-byte file
# and the panorama.
www="$work/www"
mkdir -p "$www/panorama" "$www/images"
head -c $((50 * 1000 * 1000)) /dev/urandom >"$www/panorama/pano.jpg"
head -c $((6 * 1024)) /dev/urandom | base64 >"$www/salle.htm"
small=(/salle.htm /small.txt)
for i in $(seq 1 24); do
  head -c $(( (4 + i * 3) * 1024 )) /dev/urandom >"$www/images/pic$i.jpg"
  small+=("/images/pic$i.jpg")
done
printf '%031d' 0 >"$www/small.txt"
chmod -R a+rX "$work"   # nginx workers run as nobody
cat "$www"/panorama/* "$www"/images/* >/dev/null   # into the page cache

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

wait_port() {
  for _ in $(seq 1 100); do
    curl -s -o /dev/null "http://127.0.0.1:$1/small.txt" && return 0
    sleep 0.1
  done
  echo "server on port $1 did not come up" >&2; return 1
}

# Peak resident memory in KiB of a process and its children.
peak_kb() {
  local total=0 p
  for p in "$1" $(ps -o pid= --ppid "$1"); do
    total=$(( total + $(awk '/^VmHWM:/ { print $2 }' "/proc/$p/status" 2>/dev/null || echo 0) ))
  done
  echo "$total"
}

# CPU time in clock ticks of a process and its children, user and system.
cpu_ticks() {
  local total=0 p
  for p in "$1" $(ps -o pid= --ppid "$1"); do
    total=$(( total + $(sed 's/.*) //' "/proc/$p/stat" 2>/dev/null | awk '{ print $12 + $13 }' || echo 0) ))
  done
  echo "$total"
}

start_ours() {
  "$server" "$www" 0 >"$work/ours.out" &
  pids+=($!); our_pid=$!
  for _ in $(seq 1 100); do grep -q ready "$work/ours.out" 2>/dev/null && break; sleep 0.1; done
  our_port="$(head -n1 "$work/ours.out")"
  wait_port "$our_port"
}

start_nginx() {
  ng_port="$(free_port)"
  rm -rf "$work/nginx"; mkdir -p "$work/nginx"
  cat >"$work/nginx/nginx.conf" <<CONF
worker_processes auto;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  keepalive_timeout 0;
  default_type text/html;
  types { }
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$ng_port backlog=4096;
    root $www;
  }
}
CONF
  "$nginx_bin" -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/error.log" &
  pids+=($!); ng_pid=$!
  wait_port "$ng_port"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "n/a"; else printf "%.2f", a / b }'; }

# One measured run: prints "seconds requests bytes".
run_load() {
  local port=$1 clients=$2 rounds=$3; shift 3
  read -r req bytes secs _ < <("$load" "$port" "$clients" "$rounds" "$@")
  echo "$secs $req $bytes"
}

# scenario NAME CLIENTS ROUNDS GOAL PATH...   (GOAL: of req/s and throughput ours/nginx)
scenario() {
  local name=$1 clients=$2 rounds=$3 goal=$4; shift 4
  [[ -z "${ONLY:-}" || "$ONLY" == "$name" ]] || return 0
  start_ours
  start_nginx
  # A warm-up of each side, which also tells how many rounds make every run last at least
  # MIN_SECONDS on the faster side.
  local w_o w_n
  read -r w_o _ < <(run_load "$our_port" "$clients" "$rounds" "$@")
  read -r w_n _ < <(run_load "$ng_port" "$clients" "$rounds" "$@")
  rounds=$(awk -v r="$rounds" -v a="$w_o" -v b="$w_n" -v m="$MIN_SECONDS" \
    'BEGIN { t = a < b ? a : b; if (t <= 0) t = 0.001; n = r * m / t; n = (n == int(n)) ? n : int(n) + 1; print n < r ? r : n }')
  : >"$work/ours.t"; : >"$work/nginx.t"
  local i req bytes c_o c_n
  c_o=$(cpu_ticks "$our_pid"); c_n=$(cpu_ticks "$ng_pid")
  for i in $(seq 1 "$RUNS"); do
    if (( i % 2 )); then
      run_load "$our_port" "$clients" "$rounds" "$@" >>"$work/ours.t"
      run_load "$ng_port" "$clients" "$rounds" "$@" >>"$work/nginx.t"
    else
      run_load "$ng_port" "$clients" "$rounds" "$@" >>"$work/nginx.t"
      run_load "$our_port" "$clients" "$rounds" "$@" >>"$work/ours.t"
    fi
  done
  read -r _ req bytes <"$work/ours.t"
  local t_o t_n m_o m_n
  t_o=$(cut -d' ' -f1 "$work/ours.t" | median)
  t_n=$(cut -d' ' -f1 "$work/nginx.t" | median)
  m_o=$(peak_kb "$our_pid"); m_n=$(peak_kb "$ng_pid")
  c_o=$(( $(cpu_ticks "$our_pid") - c_o )); c_n=$(( $(cpu_ticks "$ng_pid") - c_n ))
  stop_servers
  printf '%-6s %3d clients, %6d requests of %s MB in all (median of %d)\n' "$name" "$clients" "$req" \
    "$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }')" "$RUNS"
  printf '  ours  %.3fs  %8.0f req/s  %8.1f MB/s  peak %6d KiB\n' "$t_o" \
    "$(awk -v r="$req" -v t="$t_o" 'BEGIN { print r / t }')" "$(awk -v b="$bytes" -v t="$t_o" 'BEGIN { print b / t / 1e6 }')" "$m_o"
  printf '  nginx %.3fs  %8.0f req/s  %8.1f MB/s  peak %6d KiB\n' "$t_n" \
    "$(awk -v r="$req" -v t="$t_n" 'BEGIN { print r / t }')" "$(awk -v b="$bytes" -v t="$t_n" 'BEGIN { print b / t / 1e6 }')" "$m_n"
  echo "  time ours/nginx = $(ratio "$t_o" "$t_n") (below 1 is better);" \
       "req/s and throughput ours/nginx = $(ratio "$t_n" "$t_o") (goal >= $goal);" \
       "peak memory ours/nginx = $(ratio "$m_o" "$m_n");" \
       "CPU time ours/nginx = $(ratio "$c_o" "$c_n")"
}

echo "web server against nginx, keep-alive off on both sides, load: $(cut -d' ' -f1-3 /proc/loadavg)"
# Each run lasts MIN_SECONDS or more: shorter ones measure the scheduler more than the server.
scenario small 16 200 0.80 "${small[@]}"
scenario small 256 16 0.80 "${small[@]}"
scenario large 16 12 0.95 /panorama/pano.jpg
scenario large 256 3 0.95 /panorama/pano.jpg
