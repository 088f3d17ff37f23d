#!/usr/bin/env bash
# Installs what the tests need when it is missing, checks that every source is
# formatted by the repository's .clang-format, then builds (warnings are
# errors) and runs every test twice: a Release build, and a build with
# AddressSanitizer and UndefinedBehaviorSanitizer; then runs every fuzz target
# for a bounded time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
command -v make >/dev/null || missing+=(make)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
command -v gs >/dev/null || missing+=(ghostscript)
command -v clang-format >/dev/null || missing+=(clang-format)
command -v git >/dev/null || missing+=(git)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

# Every C++ file of the repository, formatted as .clang-format says.
(cd "$root" && git ls-files -z '*.cc' '*.h' | xargs -0 clang-format --dry-run --Werror)

jobs=$(nproc)
for variant in release sanitize; do
  build="$root/build/test-$variant"
  if [ "$variant" = release ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUAD_SANITIZE=OFF -DQUAD_WERROR=ON
  else
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUAD_SANITIZE=ON -DQUAD_WERROR=ON
  fi
  cmake --build "$build" -j "$jobs"
  (cd "$build" && ctest --output-on-failure -j "$jobs")
done
# Every fuzz target for a bounded time (FUZZ_SECONDS each, 30 by default).
bash "$root/scripts/run-fuzz.sh"
echo "all tests passed"
