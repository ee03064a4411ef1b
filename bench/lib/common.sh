# Helpers shared by the benchmark scripts; source it.

# ImageMagick's default policy refuses large pictures; writes a policy that allows them into
# the folder given (MAGICK_CONFIGURE_PATH names it for a run).
magick_policy() {
  mkdir -p "$1"
  cat > "$1/policy.xml" <<'POLICY'
<policymap>
  <policy domain="resource" name="width" value="100KP"/>
  <policy domain="resource" name="height" value="100KP"/>
  <policy domain="resource" name="area" value="2GP"/>
  <policy domain="resource" name="memory" value="8GiB"/>
  <policy domain="resource" name="map" value="8GiB"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
POLICY
}

# Runs a command, prints "seconds peak_kb"; uses the caller's folder $work.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; return 1; }
  cat "$work/time"
}

# a / b with two decimals ("n/a" when b is 0).
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "n/a"; else printf "%.2f", a / b }'; }
