#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for FUZZ_SECONDS seconds (30 by
# default) from its seed corpus, as many at once as there are cores. Any
# finding fails the run; its input is left in build/fuzz/findings/ to be kept
# under fuzz/regressions/<target>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-30}

fuzzer_works() {
  local dir
  dir=$(mktemp -d)
  printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' >"$dir/t.cc"
  clang++ -fsanitize=fuzzer,address,undefined "$dir/t.cc" -o "$dir/t" >/dev/null 2>&1
  local ok=$?
  rm -rf "$dir"
  return $ok
}
if ! command -v clang++ >/dev/null || ! fuzzer_works; then
  echo "installing: clang libclang-rt-dev"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q clang libclang-rt-dev
fi

build="$root/build/fuzz"
CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUAD_FUZZ=ON \
  -DQUAD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

findings="$build/findings"
mkdir -p "$findings"
# One target a core at a time; each writes its log, and the results are told
# in target order once all have run.
jobs=$(nproc)
names=()
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  names+=("$name")
  work="$build/corpus/$name"
  mkdir -p "$work"
  seeds=()
  for dir in "$root/fuzz/corpus/$name" "$root/fuzz/regressions/$name"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  (
    if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$findings/$name-" "$work" "${seeds[@]}" \
        >"$build/$name.log" 2>&1; then
      echo ok >"$build/$name.status"
    else
      echo finding >"$build/$name.status"
    fi
  ) &
done
wait

status=0
for name in "${names[@]}"; do
  log="$build/$name.log"
  if [ "$(cat "$build/$name.status")" = ok ]; then
    runs=$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')
    echo "fuzz $name: ${runs:-?} inputs, no finding"
  else
    echo "fuzz $name: FINDING (see $log and $findings)"
    tail -n 30 "$log"
    status=1
  fi
done
exit $status
