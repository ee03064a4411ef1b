# Shared by the benchmark scripts (sourced, not run): each side runs several times in
# turn with its peers after a warm-up, and the medians are compared.
# Needs $work (a scratch folder). BENCH_RUNS sets the runs per side (default 5).
RUNS=${BENCH_RUNS:-5}

# One run of a command: appends "wall_s cpu_s peak_kb" to $work/NAME.runs.
run_once() {
  local name=$1
  shift
  local t0 t1
  t0=$(date +%s%N)
  /usr/bin/time -f "%U %S %M" -o "$work/time.txt" "$@" >/dev/null 2>"$work/err.txt" || {
    echo "$name failed: $*" >&2
    cat "$work/err.txt" >&2
    return 1
  }
  t1=$(date +%s%N)
  awk -v w=$(((t1 - t0) / 1000)) '{ printf "%.6f %.2f %d\n", w / 1e6, $1 + $2, $3 }' "$work/time.txt" >>"$work/$name.runs"
}

# alternate NAME...: each NAME is an array holding a command. One warm-up run of each
# (page cache, first-run costs), then RUNS rounds running each in turn.
alternate() {
  local name i
  for name in "$@"; do
    rm -f "$work/$name.runs"
    local -n warm=$name
    "${warm[@]}" >/dev/null 2>&1 || true
  done
  for ((i = 0; i < RUNS; i++)); do
    for name in "$@"; do
      local -n cmd=$name
      run_once "$name" "${cmd[@]}" || return 1
    done
  done
}

# median NAME FIELD: the median of field 1 (wall seconds), 2 (CPU seconds) or 3 (peak kB).
median() {
  awk -v f="$2" '{ print $f }' "$work/$1.runs" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "n/a"; else printf "%.2f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.0f MiB", k / 1024 }'; }
secs() { awk -v s="$1" 'BEGIN { printf "%.3f s", s }'; }

# compare_line LABEL OURS PEER GOAL_TIME GOAL_PEAK [GOAL_CPU]: ours beside the peer, as our /
# peer's (below 1 is better) for the wall time, the CPU time (user + system) and the peak
# memory, with the goals ("-": none).
compare_line() {
  local label=$1 ours=$2 peer=$3 goal_t=$4 goal_m=$5 goal_c=${6:--}
  local to tp co cp mo mp
  to=$(median "$ours" 1) tp=$(median "$peer" 1) co=$(median "$ours" 2) cp=$(median "$peer" 2)
  mo=$(median "$ours" 3) mp=$(median "$peer" 3)
  printf "  %-34s wall %s (ours %s, %s %s)  CPU %s (%s, %s)  peak %s (%s, %s)  goals wall <= %s, CPU <= %s, peak <= %s\n" \
    "$label" "$(ratio "$to" "$tp")" "$(secs "$to")" "$peer" "$(secs "$tp")" \
    "$(ratio "$co" "$cp")" "$(secs "$co")" "$(secs "$cp")" \
    "$(ratio "$mo" "$mp")" "$(mib "$mo")" "$(mib "$mp")" "$goal_t" "$goal_c" "$goal_m"
}

# make_noise_jpeg OUT WIDTH HEIGHT [RESTART_MCUS]: a test picture made by another tool (vips):
# a noise texture in colour, slightly smoothed so that it weighs like a photograph, baseline
# JPEG at quality 85 with its colour subsampled 4:2:0, with restart markers every
# RESTART_MCUS MCUs when given. Uses $work for its scratch files.
make_noise_jpeg() {
  local out=$1 w=$2 h=$3 restart=${4:-0} s
  for s in 1 2 3; do vips gaussnoise "$work/noise$s.v" "$w" "$h" --sigma 40 --seed "$s"; done
  vips bandjoin "$work/noise1.v $work/noise2.v $work/noise3.v" "$work/noise.v"
  rm -f "$work/noise1.v" "$work/noise2.v" "$work/noise3.v"
  vips gaussblur "$work/noise.v" "$work/blur.v" 0.8
  rm -f "$work/noise.v"
  vips cast "$work/blur.v" "$work/noise8.v" uchar
  rm -f "$work/blur.v"
  if [ "$restart" -gt 0 ]; then
    vips jpegsave "$work/noise8.v" "$out" --Q 85 --subsample-mode on --restart-interval "$restart"
  else
    vips jpegsave "$work/noise8.v" "$out" --Q 85 --subsample-mode on
  fi
  rm -f "$work/noise8.v"
}

# one_cpu NAME: a second command array ONE_NAME holding NAME's command under `taskset -c 0`.
one_cpu() {
  local -n from=$1
  declare -g -a "one_$1"
  local -n to="one_$1"
  to=(taskset -c 0 "${from[@]}")
}

# ImageMagick as its users run it for large pictures: Debian's policy caps their size and
# sends large pixel caches to disk; this policy (MAGICK_CONFIGURE_PATH=DIR) keeps them in
# memory. Writes DIR/policy.xml.
write_magick_policy() {
  mkdir -p "$1"
  cat >"$1/policy.xml" <<'POLICY'
<policymap>
  <policy domain="resource" name="width" value="100KP"/>
  <policy domain="resource" name="height" value="100KP"/>
  <policy domain="resource" name="area" value="4GP"/>
  <policy domain="resource" name="memory" value="16GiB"/>
  <policy domain="resource" name="map" value="16GiB"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
POLICY
}

# Runs a command once, prints "seconds peak_kb"; uses the caller's folder $work.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; return 1; }
  cat "$work/time"
}

# Builds the benchmark drivers that are not built yet: build_drivers BUILD_DIR TARGET...
build_drivers() {
  local build="$1" t
  shift
  for t in "$@"; do
    [ -x "$build/bin/$t" ] || cmake --build "$build" --target "$t" -j 4 >/dev/null
  done
}
