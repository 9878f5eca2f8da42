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
