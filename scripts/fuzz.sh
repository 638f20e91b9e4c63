#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, ASan and UBSan in build-fuzz/ and runs each over
# its seed corpus (fuzz/corpus/<target>/). Inputs grow up to 1 MiB (a real drawing with pictures),
# and a target whose memory passes 1 GiB fails.
#   scripts/fuzz.sh            a short fixed pass (what ./test runs)
#   scripts/fuzz.sh SECONDS    a longer local run of every target
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-fuzz"
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
ls "$ROOT"/fuzz/*_fuzz.cpp >/dev/null 2>&1 || { echo "no fuzz targets"; exit 0; }
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    gen=(); command -v ninja >/dev/null && gen=(-G Ninja)
    CC=clang-14 CXX=clang++-14 cmake -S "$ROOT" -B "$BUILD" "${gen[@]}" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLUMET_FUZZ=ON -DVELLUMET_TESTS=OFF -DVELLUMET_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
targets=()
for src in "$ROOT"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$BUILD" --parallel "$(nproc)" --target "${targets[@]}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$ROOT/fuzz/lsan.supp:print_suppressions=0"
for t in "${targets[@]}"; do
    corpus="$ROOT/fuzz/corpus/${t%_fuzz}"
    work="$BUILD/corpus/${t%_fuzz}"
    mkdir -p "$work"
    if [ $# -ge 1 ]; then limit=(-max_total_time="$1"); else limit=(-runs=20000); fi
    echo "fuzz: $t ${limit[*]}"
    "$BUILD/fuzz/$t" "${limit[@]}" -artifact_prefix="$BUILD/" -max_len=1048576 -rss_limit_mb=1024 -timeout=10 -print_final_stats=0 \
        "$work" "$corpus" 2>"$BUILD/$t.log" || { tail -40 "$BUILD/$t.log"; echo "fuzz: $t FAILED"; exit 1; }
done
