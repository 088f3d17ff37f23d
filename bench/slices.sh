#!/usr/bin/env bash
# Runs line-at-a-time programs on one large generated file twice: once whole,
# and once in slices, one process a slice on all CPUs, with the outputs joined
# in order afterwards. Prints both wall-clock times and checks that the joined
# outputs equal the whole run's, byte for byte.
#
#   bench/slices.sh                         8,000,000 lines, quadnorm and quadtwins
#   bench/slices.sh --lines N --jobs J --programs "quadnorm quadsieve"
#
# The slices are cut with `split -n l/J`, at line ends. quadtwins compares each
# line with the next, so its slices are cut only between groups of lines of
# equal width and height (awk), and its file is sorted canonical code.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

lines=8000000
jobs=$(nproc)
programs="quadnorm quadtwins"
while [ $# -gt 0 ]; do
  case "$1" in
    --lines) lines=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    --programs) programs=$2; shift ;;
    *) echo "usage: bench/slices.sh [--lines N] [--jobs J] [--programs LIST]" >&2
       exit 2 ;;
  esac
  shift
done

source "$root/bench/build.sh"

data="$build/slices/data-$lines"
if [ ! -f "$data/complete" ] || [ "$bin/quad_bench_generate" -nt "$data/complete" ]; then
  rm -rf "$data"
  mkdir -p "$data"
  (
    cd "$data"
    "$bin/quad_bench_generate" bouwkamp "$lines" >bouwkamp.txt
    "$bin/quad_bench_generate" tablecode "$lines" >tablecode.txt
    "$bin/quadnorm" bouwkamp.txt >/dev/null
    LC_ALL=C sort -S 25% qnorm-bouwkamp.txt >sorted.txt
    rm qnorm-bouwkamp.txt
    touch complete
  )
fi

input_of() {
  case "$1" in
    quadbracket) echo tablecode.txt ;;
    quadtwins) echo sorted.txt ;;
    *) echo bouwkamp.txt ;;
  esac
}

# The files program $1 writes for input $2, in the current folder.
outputs_of() {
  case "$1" in
    quadbracket) echo "$2.qgroup" ;;
    quadnorm) echo "qnorm-$2" ;;
    quadorbit) echo "qorbit-$2" ;;
    quadsieve) echo "$2-cmp.txt $2-smp.txt" ;;
    quadtwins) echo "$2.ism" ;;
    quadmeet) echo "$2.qmeet" ;;
    quadrim) echo "$2.enb" ;;
    *) echo "bench/slices.sh: $1 is not run in slices" >&2; exit 2 ;;
  esac
}

seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
now() { date +%s.%N; }

printf '%-12s %10s %6s %10s %10s %8s\n' program lines jobs "whole s" "sliced s" speed-up
for p in $programs; do
  input=$(input_of "$p")
  work="$build/slices/$p"
  rm -rf "$work"
  mkdir -p "$work/whole" "$work/sliced"
  ln "$data/$input" "$work/whole/$input" 2>/dev/null || cp "$data/$input" "$work/whole/$input"

  start=$(now)
  (cd "$work/whole" && "$bin/$p" "$input" >/dev/null)
  whole=$(seconds "$start" "$(now)")

  start=$(now)
  (
    cd "$work/sliced"
    if [ "$p" = quadtwins ]; then
      # Cut after about lines/jobs lines, but only where width or height change.
      awk -v n=$(((lines + jobs - 1) / jobs)) '
        { key = $2 " " $3 }
        NR > 1 && count >= n && key != last { close(name); slice++; count = 0 }
        { name = sprintf("part.%02d", slice); print > name; count++; last = key }' "$data/$input"
    else
      split -n "l/$jobs" -d "$data/$input" part.
    fi
    for slice in part.*; do
      "$bin/$p" "$slice" >"$slice.log" &
    done
    wait
    for out in $(outputs_of "$p" "$input"); do
      : >"$out"
      for slice in part.*[0-9]; do
        part_out=${out/$input/$slice}
        if [ -f "$part_out" ]; then cat "$part_out" >>"$out"; fi
      done
    done
  )
  sliced=$(seconds "$start" "$(now)")

  for out in $(outputs_of "$p" "$input"); do
    # An output the whole run does not make is made empty by the join.
    if [ -f "$work/whole/$out" ] || [ -s "$work/sliced/$out" ]; then
      cmp "$work/whole/$out" "$work/sliced/$out"
    fi
  done
  printf '%-12s %10s %6s %10s %10s %8s\n' "$p" "$lines" "$jobs" "$whole" "$sliced" \
    "$(awk -v a="$whole" -v b="$sliced" 'BEGIN { printf "%.2f", a / b }')"
  rm -rf "$work"
done
