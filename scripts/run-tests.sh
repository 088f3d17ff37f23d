#!/usr/bin/env bash
# Installs what the tests need when it is missing, then builds and runs every
# test twice: a Release build, and a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; then runs every fuzz target for a bounded time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
command -v make >/dev/null || missing+=(make)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
command -v gs >/dev/null || missing+=(ghostscript)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

jobs=$(nproc)
for variant in release sanitize; do
  build="$root/build/test-$variant"
  if [ "$variant" = release ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUAD_SANITIZE=OFF
  else
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUAD_SANITIZE=ON
  fi
  cmake --build "$build" -j "$jobs"
  (cd "$build" && ctest --output-on-failure -j "$jobs")
done
# Every fuzz target for a bounded time (FUZZ_SECONDS each, 30 by default).
bash "$root/scripts/run-fuzz.sh"
echo "all tests passed"
