#!/usr/bin/env bash
# Builds the suite (Release) and runs it on the bundled example files, in a
# fresh output folder under examples/out/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUAD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
bin="$build/bin"

out="$root/examples/out/run-$(date +%Y%m%d-%H%M%S)-$$"
mkdir -p "$out"
cp "$root/examples/tablecode.txt" "$root/examples/bouwkamp.txt" "$out/"
cd "$out"

echo "== quadbracket: tablecode into Bouwkamp code"
"$bin/quadbracket" tablecode.txt

echo
echo "Results are in $out"
ls -1 "$out"
