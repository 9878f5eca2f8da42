# Sourced by the bench scripts: the output of a command run the given number of times, one run after
# another.
repeated() {
  local runs=$1 run
  shift
  for ((run = 0; run < runs; ++run)); do
    "$@"
  done
}
