# Sourced by the bench scripts: the output of a command run the given number of times, one run after
# another.
repeated() {
  local runs=$1 run
  shift
  for ((run = 0; run < runs; ++run)); do
    "$@"
  done
}

# The fastest of the given number of runs on standard input, one line each with its time in the field
# before the last: that line, then the time.
fastest() {
  awk 'NF { time = $(NF - 1) + 0; if (best == "" || time < best) { best = time; line = $0 } }
    END { print line; printf "best of %d: %.6f s\n", '"$1"', best }'
}
