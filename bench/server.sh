#!/usr/bin/env bash
# The local web server beside nginx, in one run: the same working folder (a 30 MB
# panorama, a jar, 50 pictures of 200 KB) served on 127.0.0.1 to 16 concurrent clients,
# one connection per request (keep-alive off on both). Prints our throughput as a ratio
# of nginx's.
# Usage: bench/server.sh BUILD_DIR   (needs nginx-light)
set -euo pipefail
build="${1:?usage: bench/server.sh BUILD_DIR}"
server="$build/bin/bench_server"
load="$build/bin/bench_server_load"
[ -x "$server" ] && [ -x "$load" ] || cmake --build "$build" --target bench_server bench_server_load -j 6 >/dev/null
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"
CLIENTS=16 ROUNDS=${ROUNDS:-20}

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

www="$work/www"
mkdir -p "$www/panorama" "$www/images"
head -c $((30 * 1024 * 1024)) /dev/urandom >"$www/panorama/pano.jpg"
head -c $((300 * 1024)) /dev/urandom >"$www/ptviewer31.jar"
for i in $(seq 1 50); do head -c $((200 * 1024)) /dev/urandom >"$www/panorama/pic$i.jpg"; done
echo '<html><body>tour</body></html>' >"$www/salle.htm"
chmod -R a+rX "$work"   # nginx workers run as nobody
paths=(/salle.htm /ptviewer31.jar /panorama/pano.jpg)
for i in $(seq 1 50); do paths+=("/panorama/pic$i.jpg"); done

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# Waits (bounded) until a port answers.
wait_port() {
  for _ in $(seq 1 100); do
    curl -s -o /dev/null "http://127.0.0.1:$1/salle.htm" && return 0
    sleep 0.1
  done
  echo "server on port $1 did not come up" >&2; return 1
}

# ours
"$server" "$www" 0 >"$work/ours.out" &
pids+=($!)
for _ in $(seq 1 100); do grep -q ready "$work/ours.out" 2>/dev/null && break; sleep 0.1; done
our_port="$(head -n1 "$work/ours.out")"
wait_port "$our_port"

# nginx
ng_port="$(free_port)"
mkdir -p "$work/nginx"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes auto;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 1024; }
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
    listen 127.0.0.1:$ng_port;
    root $www;
  }
}
CONF
"$nginx_bin" -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/error.log" &
pids+=($!)
wait_port "$ng_port"

# Warm the page cache, then measure each once.
cat "$www"/panorama/* "$www"/*.jar >/dev/null
read -r req_o bytes_o secs_o mbs_o < <("$load" "$our_port" $CLIENTS "$ROUNDS" "${paths[@]}")
read -r req_n bytes_n secs_n mbs_n < <("$load" "$ng_port" $CLIENTS "$ROUNDS" "${paths[@]}")

echo "web server: $CLIENTS clients x $ROUNDS rounds of ${#paths[@]} files (30 MB panorama, jar, 50 x 200 KB), keep-alive off"
echo "  ours  $req_o requests, $bytes_o bytes in ${secs_o}s = ${mbs_o} MB/s"
echo "  nginx $req_n requests, $bytes_n bytes in ${secs_n}s = ${mbs_n} MB/s"
echo "  throughput ours/nginx = $(awk -v a="$mbs_o" -v b="$mbs_n" 'BEGIN { printf "%.2f", a / b }')  (target >= 0.8)"
