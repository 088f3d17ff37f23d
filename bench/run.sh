#!/usr/bin/env bash
# Benchmarks every program of the suite that is built, against a baseline
# pass over the same file, and checks that the programs still write the bytes
# recorded in bench/reference.sha256.
#
#   bench/run.sh                 1,000,000-line inputs, 5 alternating runs each
#   bench/run.sh --quick         20,000-line inputs, 3 runs each
#   bench/run.sh --lines N --runs R --programs "quadnorm quadorbit"
#   bench/run.sh --check         only the output check
#   bench/run.sh --check --bin DIR   the output check of the programs in DIR (a
#                                build's bin folder, with quad_bench_generate),
#                                in DIR/../check, without building build/bench
#   bench/run.sh --record        record the output check's checksums anew
#
# For each program the program and the baseline, awk '{print > "out"}' over
# the program's input (for quadinlay and quadinset: over the file the program
# wrote), run in turn R times in a scratch folder with fresh outputs each time.
# The table shows the medians of the wall-clock seconds, their ratio, the
# target ratio, and the program's largest peak resident memory (/usr/bin/time).
# Its first rows are the floor (bench/floor.cc): every line read, parsed,
# rebuilt and written back with the suite's routines and nothing else, on
# the Bouwkamp-code and the tablecode input.
#
# Then the wide lines: one line each, the 1000 x 1000, 100000 x 10 and
# 500000 x 2 grids of unit squares, read by the floor and by the programs
# that write at most a few records a line (quadrim would write such a line
# once for each of its inner squares), once each, with the wall-clock
# seconds and the peak resident memory; a run over 300 s is stopped.
#
# Last the longest line: 64 MiB of "1 " (33,554,432 numbers, a code that is no
# tiling) followed by a good line, read by the floor and every program once,
# with its peak resident memory beside the bound 4 MiB + 64 bytes a number.
# quadinlay and quadinset are stopped after 20 s: the line is a host of 33
# million elements, and their peak comes with its first compound.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

lines=1000000
runs=5
mode=bench
only=""
given_bin=""
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) lines=20000; runs=3 ;;
    --lines) lines=$2; shift ;;
    --runs) runs=$2; shift ;;
    --programs) only=$2; shift ;;
    --check) mode=check ;;
    --record) mode=record ;;
    --bin) given_bin=$2; shift ;;
    *) echo "usage: bench/run.sh [--quick] [--lines N] [--runs R] [--programs LIST] [--check [--bin DIR]|--record]" >&2
       exit 2 ;;
  esac
  shift
done
if [ -n "$given_bin" ] && [ "$mode" != check ]; then
  echo "bench/run.sh: --bin goes with --check only" >&2
  exit 2
fi

if [ "$mode" = bench ] && [ ! -x /usr/bin/time ]; then
  echo "installing: time"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q time
fi

if [ -n "$given_bin" ]; then
  bin=$(cd "$given_bin" && pwd)
  build=$(dirname "$bin")
else
  source "$root/bench/build.sh"
fi
generate="$bin/quad_bench_generate"

all_programs="quadbracket quadnorm quadorbit quadsieve quadtwins quadmeet quadrim quadplot quadinlay quadinset quadnest"
programs=""
for p in ${only:-$all_programs}; do
  [ -x "$bin/$p" ] && programs="$programs $p"
done

# The ratio each program must stay within; quadnest and the floor have none.
target() {
  case "$1" in
    floor) echo - ;;
    quadbracket) echo 2.5 ;;
    quadnorm) echo 3 ;;
    quadorbit) echo 8 ;;
    quadsieve) echo 4 ;;
    quadtwins) echo 1.2 ;;
    quadrim) echo 2.5 ;;
    quadplot) echo 1 ;;
    quadinlay) echo 1.5 ;;
    quadinset) echo 1.2 ;;
    quadnest) echo - ;;
    *) echo 3 ;;
  esac
}

# The input each program reads, among the files of a data folder.
input_of() {
  case "$1" in
    quadbracket) echo tablecode.txt ;;
    quadtwins) echo sorted.txt ;;
    quadinlay | quadinset) echo squares.txt ;;
    quadnest) echo nest.txt ;;
    *) echo bouwkamp.txt ;;
  esac
}

# The file a compound program writes, whose copy is its baseline.
output_of() {
  case "$1" in
    quadinlay) echo "cpss-$2" ;;
    quadinset) echo "css-$2" ;;
  esac
}

# Runs program $1 (the floor: quad_bench_floor) on input $2, behind the
# command words that follow, if any (a wrapper such as /usr/bin/time).
invoke() {
  local p=$1 input=$2
  shift 2
  case "$p" in
    quadplot) "$@" "$bin/quadplot" s "$input" ;;
    floor) "$@" "$bin/quad_bench_floor" "$input" ;;
    *) "$@" "$bin/$p" "$input" ;;
  esac
}

# Runs program $1 on input $2 in the current folder, standard output to $3.
run_program() {
  invoke "$1" "$2" >"$3" 2>stderr.txt
}

# Makes the inputs in folder $1: $2 tilings, squares for about $2 compounds,
# $3 pictures for quadnest; the sorted file from quadnorm's canonical codes
# when $4 is "canonical" and quadnorm is built, else from the tablecode.
make_inputs() {
  local dir=$1 count=$2 pictures=$3 sorted=$4
  mkdir -p "$dir"
  (
    cd "$dir"
    "$generate" tablecode "$count" >tablecode.txt
    "$generate" bouwkamp "$count" >bouwkamp.txt
    # quadinset writes every code of the file into every element of every
    # code: about squares^2 x 41 lines.
    local squares
    squares=$(awk -v n="$count" 'BEGIN { s = int(sqrt(n / 41) + 0.5); print (s < 2 ? 2 : s) }')
    "$generate" squares "$squares" >squares.txt
    head -n "$pictures" squares.txt >nest.txt
    if [ "$sorted" = canonical ] && [ -x "$bin/quadnorm" ]; then
      "$bin/quadnorm" bouwkamp.txt >/dev/null
      LC_ALL=C sort qnorm-bouwkamp.txt >sorted.txt
      rm -f qnorm-bouwkamp.txt
    else
      LC_ALL=C sort tablecode.txt >sorted.txt
    fi
  )
}

# ---- The output check: small deterministic inputs, checksums of everything
# ---- each program writes (the run time on the console masked).
reference="$root/bench/reference.sha256"
check_dir="$build/check"
rm -rf "$check_dir"
make_inputs "$check_dir/data" 2000 4 plain
checksums="$check_dir/checksums.txt"
: >"$checksums"
for p in $programs; do
  work="$check_dir/$p"
  mkdir -p "$work"
  input=$(input_of "$p")
  cp "$check_dir/data/$input" "$work/$input"
  (
    cd "$work"
    run_program "$p" "$input" stdout.txt || true
    sed -E -i 's/(run for: )[^ ]+( seconds)/\1T\2/' stdout.txt
    # A document's creation date changes from day to day.
    for f in *; do
      case "$f" in *.ps) sed -E -i 's/^(%%CreationDate:).*/\1 T/' "$f" ;; esac
    done
    rm "$input"
    # One sha256sum for all the files: a process a file costs more than the run.
    ls | LC_ALL=C sort | xargs sha256sum -- | sed "s|  |  $p/|"
  ) >>"$checksums"
done

if [ "$mode" = record ]; then
  {
    [ -f "$reference" ] && grep -v -E "  ($(echo $programs | tr ' ' '|'))/" "$reference" || true
    cat "$checksums"
  } | LC_ALL=C sort -k2 >"$reference.new"
  mv "$reference.new" "$reference"
  echo "recorded the outputs of:$programs in bench/reference.sha256"
  exit 0
fi

check_failed=0
for p in $programs; do
  if ! grep -q "  $p/" "$reference" 2>/dev/null; then
    echo "output check: $p has no recorded outputs (bench/run.sh --record)"
    continue
  fi
  if diff <(grep "  $p/" "$reference") <(grep "  $p/" "$checksums") >/dev/null; then
    echo "output check: $p as recorded"
  else
    echo "output check: $p DIFFERS from the recorded outputs:"
    diff <(grep "  $p/" "$reference") <(grep "  $p/" "$checksums") | sed 's/^/  /' | head -20
    check_failed=1
  fi
done
if [ "$mode" = check ]; then
  exit "$check_failed"
fi

# ---- The benchmark.
data="$build/data-$lines"
if [ ! -f "$data/complete" ] || [ "$generate" -nt "$data/complete" ] ||
   { [ -x "$bin/quadnorm" ] && [ ! -f "$data/canonical" ]; }; then
  rm -rf "$data"
  echo "making inputs of $lines lines in $data ..."
  make_inputs "$data" "$lines" "$((lines / 1000 > 20 ? lines / 1000 : 20))" canonical
  [ -x "$bin/quadnorm" ] && touch "$data/canonical"
  touch "$data/complete"
fi

now() { date +%s.%N; }
median() { LC_ALL=C sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

scratch="$build/scratch"
table="$build/table.txt"
{
  printf '%-12s %-14s %10s %10s %10s %10s %7s %7s %9s\n' program input lines "awk lines" "program s" "awk s" ratio target "peak MiB"
} >"$table"
# Rows: "program input" pairs, the floor first.
rows="floor:bouwkamp.txt floor:tablecode.txt"
for p in $programs; do rows="$rows $p:$(input_of "$p")"; done
for row in $rows; do
  p=${row%%:*}
  input=${row#*:}
  output=$(output_of "$p" "$input")
  : >"$build/times-$p.txt"
  : >"$build/base-$p.txt"
  peak=0
  for ((r = 1; r <= runs; r++)); do
    rm -rf "$scratch"
    mkdir -p "$scratch"
    ln -s "$data/$input" "$scratch/$input"
    cd "$scratch"
    start=$(now)
    invoke "$p" "$input" /usr/bin/time -f '%M' -o rss.txt >/dev/null 2>stderr.txt
    end=$(now)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }' >>"$build/times-$p.txt"
    kib=$(tail -n 1 rss.txt)
    [ "$kib" -gt "$peak" ] && peak=$kib
    copied=$input
    [ -n "$output" ] && copied=$output
    copied_lines=$(wc -l <"$copied")
    start=$(now)
    awk '{print > "out"}' "$copied"
    end=$(now)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }' >>"$build/base-$p.txt"
    cd "$root"
  done
  rm -rf "$scratch"
  t=$(median <"$build/times-$p.txt")
  b=$(median <"$build/base-$p.txt")
  ratio=$(awk -v t="$t" -v b="$b" 'BEGIN { printf "%.2f", t / b }')
  printf '%-12s %-14s %10s %10s %10.3f %10.3f %7s %7s %9.1f\n' "$p" "$input" "$(wc -l <"$data/$input")" \
    "$copied_lines" "$t" "$b" \
    "$ratio" "$(target "$p")" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" >>"$table"
  tail -n 1 "$table"
done

# ---- The wide lines.
wide="$build/data-wide"
mkdir -p "$wide"
wide_table="$build/wide.txt"
printf '%-12s %-16s %10s %10s %9s\n' program line squares "program s" "peak MiB" >"$wide_table"
wide_programs="floor"
for p in quadbracket quadnorm quadorbit quadsieve quadmeet; do
  case " $programs " in *" $p "*) wide_programs="$wide_programs $p" ;; esac
done
for shape in 1000x1000 100000x10 500000x2; do
  file="$wide/grid-$shape.txt"
  if [ ! -f "$file" ] || [ "$generate" -nt "$file" ]; then
    "$generate" grid "${shape%x*}" "${shape#*x}" >"$file"
  fi
  for p in $wide_programs; do
    rm -rf "$scratch"
    mkdir -p "$scratch"
    ln -s "$file" "$scratch/grid.txt"
    cd "$scratch"
    if invoke "$p" grid.txt timeout 300 /usr/bin/time -f '%e %M' -o usage.txt \
        >/dev/null 2>stderr.txt; then
      read -r seconds kib < <(tail -n 1 usage.txt)
      peak=$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')
    else
      seconds="over 300"
      peak="-"
    fi
    cd "$root"
    printf '%-12s %-16s %10s %10s %9s\n' "$p" "$shape" \
      "$(( ${shape%x*} * ${shape#*x} ))" "$seconds" "$peak" >>"$wide_table"
    tail -n 1 "$wide_table"
  done
done

# ---- The longest line.
long_table="$build/longest.txt"
numbers=33554432
bound=$(awk -v n="$numbers" 'BEGIN { printf "%.1f", 4 + 64 * n / 1048576 }')
printf '%-12s %10s %10s %9s %9s\n' program numbers "program s" "peak MiB" "bound MiB" >"$long_table"
long="$wide/ones.txt"
if [ ! -f "$long" ]; then
  awk -v n="$numbers" 'BEGIN { for (i = 1; i < n; i++) printf "1 "; print 1; print "4 2 2 1 1 1 1" }' \
    >"$long"
fi
for p in floor $programs; do
  case "$p" in
    quadinlay | quadinset) limit=20 ;;
    *) limit=300 ;;
  esac
  rm -rf "$scratch"
  mkdir -p "$scratch"
  ln -s "$long" "$scratch/ones.txt"
  cd "$scratch"
  status=0
  invoke "$p" ones.txt /usr/bin/time -f '%e %M' -o usage.txt timeout "$limit" \
    >/dev/null 2>stderr.txt || status=$?
  read -r seconds kib < <(tail -n 1 usage.txt)
  [ "$status" -eq 124 ] && seconds="stopped $limit"
  cd "$root"
  printf '%-12s %10s %10s %9s %9s\n' "$p" "$numbers" "$seconds" \
    "$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')" "$bound" >>"$long_table"
  tail -n 1 "$long_table"
done
rm -rf "$scratch"

echo
echo "$lines-line inputs, $runs alternating runs, medians of wall-clock seconds; $(nproc) CPUs, $(lscpu | sed -n 's/^Model name: *//p')"
cat "$table"
echo
echo "wide lines: one line of unit squares each, one run"
cat "$wide_table"
echo
echo "the longest line: 64 MiB of \"1 \", one run"
cat "$long_table"
exit "$check_failed"
