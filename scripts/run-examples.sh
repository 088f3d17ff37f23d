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
cp "$root/examples/tablecode.txt" "$root/examples/bouwkamp.txt" "$root/examples/isomers.txt" \
  "$root/examples/squares.txt" "$out/"
cd "$out"

echo "== quadbracket: tablecode into Bouwkamp code"
"$bin/quadbracket" tablecode.txt

echo
echo "== quadnorm: the canonical tablecode of every tiling"
"$bin/quadnorm" bouwkamp.txt
"$bin/quadnorm" tablecode.txt

echo
echo "== quadorbit: the codes of all eight orientations of every tiling"
"$bin/quadorbit" tablecode.txt

echo
echo "== quadsieve: compound tilings apart from simple ones"
"$bin/quadsieve" tablecode.txt
"$bin/quadsieve" bouwkamp.txt

echo
echo "== quadmeet: tilings with a cross"
"$bin/quadmeet" tablecode.txt

echo
echo "== quadrim: largest squares off the rim"
"$bin/quadrim" tablecode.txt

# quadtwins compares neighbouring lines only: canonical codes, sorted.
echo
echo "== quadtwins: isomers among the sorted canonical codes of isomers.txt"
"$bin/quadnorm" isomers.txt >/dev/null
sort qnorm-isomers.txt >isomers-sorted.txt
"$bin/quadtwins" isomers-sorted.txt

echo
echo "== quadinset: compound squared squares from the example's squared squares"
"$bin/quadinset" squares.txt
echo "== quadinlay: the perfect ones among them"
"$bin/quadinlay" squares.txt

echo
echo "== quadnest: the first squared square, nested into its own squares"
awk '$2 == $3 && NF > 3 { print; exit }' tablecode.txt >first-square.txt
"$bin/quadnest" first-square.txt
if command -v gs >/dev/null; then
  for picture in first-square.txt*-1.ps; do
    gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pnggray -r100 -dGraphicsAlphaBits=4 \
      -dDEVICEWIDTHPOINTS=584 -dDEVICEHEIGHTPOINTS=584 -dFIXEDMEDIA \
      -sOutputFile=nested-square.png "$picture"
    echo "$picture drawn as nested-square.png"
  done
fi

echo
echo "== quadplot: the example Bouwkamp codes as catalogues of 6 and of 1 tilings a page"
"$bin/quadplot" s bouwkamp.txt
"$bin/quadplot" o bouwkamp.txt
if command -v gs >/dev/null; then
  gs -q -dBATCH -dNOPAUSE -dSAFER -sPAPERSIZE=letter -sDEVICE=png16m -r72 \
    -dFirstPage=1 -dLastPage=1 -o bouwkamp.txt6pp-page1.png bouwkamp.txt6pp.ps
  echo "page 1 of bouwkamp.txt6pp.ps drawn in bouwkamp.txt6pp-page1.png"
fi

echo
echo "Results are in $out"
ls -1 "$out"
