# Sourced by the scripts of tools/: runs a command with its output kept out of sight; on failure shows
# the end of it on standard error. VANTOR_JOBS caps the jobs of builds and test runs (several checkouts
# building side by side share the cores); by default every core.
jobs="${VANTOR_JOBS:-$(nproc)}"
quietly() {
  local log status=0
  log=$(mktemp)
  "$@" >"$log" 2>&1 || status=$?
  ((status == 0)) || tail -n 60 "$log" >&2
  rm -f "$log"
  return "$status"
}

# Runs a command as a named phase of a run: with VANTOR_PHASES naming a file, its wall seconds are added
# to that file as a line "seconds name" (tools/test-phases reads them).
phase() {
  local name="$1" start status=0
  shift
  start=$(date +%s.%N)
  "$@" || status=$?
  [ -z "${VANTOR_PHASES:-}" ] ||
    awk -v start="$start" -v end="$(date +%s.%N)" -v name="$name" 'BEGIN { printf "%.1f %s\n", end - start, name }' \
      >>"$VANTOR_PHASES"
  return "$status"
}
