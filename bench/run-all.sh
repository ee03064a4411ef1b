#!/usr/bin/env bash
# Runs every benchmark script of bench/ against a build folder: bench/run-all.sh BUILD_DIR
set -uo pipefail
build="${1:?usage: bench/run-all.sh BUILD_DIR}"
here="$(cd "$(dirname "$0")" && pwd)"
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $(date -u '+%Y-%m-%d %H:%M UTC')"
status=0
for script in "$here"/*.sh; do
  [ "$(basename "$script")" = "run-all.sh" ] && continue
  echo "== $(basename "$script")"
  bash "$script" "$build" || status=1
done
exit $status
