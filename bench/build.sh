# Sourced by the bench scripts: builds the suite (Release, no tests) into
# build/bench under $root and sets $build and $bin.
build="$root/build/bench"
generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DQUAD_SANITIZE=OFF \
  -DQUAD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
bin="$build/bin"
