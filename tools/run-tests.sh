#!/usr/bin/env bash
# Builds and runs the whole test suite: every test, then the script and file tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, the export and presentation
# tests under ThreadSanitizer, then the whole tree with clang (the second supported
# compiler) and a bounded fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=${BUILD:-build}
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"

echo "== the Debian package, installed and purged in a fresh Debian 12 root"
bash tools/test-package.sh "$build"

echo "== every benchmark once, quickly (figures not checked; a benchmark must still run)"
BUILD="$build" bash tools/run-benchmarks.sh --quick

echo "== script and file tests under the sanitizers"
cmake -S . -B "$build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DROLLVANE_SANITIZE=ON -DROLLVANE_BENCH=OFF
cmake --build "$build-sanitize" -j"$jobs" --target model_checks
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build-sanitize" -L model --output-on-failure -j"$jobs"

echo "== the export and presentation tests under ThreadSanitizer"
cmake -S . -B "$build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DROLLVANE_TSAN=ON -DROLLVANE_BENCH=OFF "-DROLLVANE_TEST_ONLY=export;present"
cmake --build "$build-tsan" -j"$jobs" --target thread_checks
# QProcess starts the programs the tests run (ffprobe, the program) from a child that
# shares the test's memory until it execs; ThreadSanitizer then takes the test itself for
# a forked child and would end it at its next thread (die_after_fork).
TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp second_deadlock_stack=1 die_after_fork=0" \
  ctest --test-dir "$build-tsan" -L threads --output-on-failure -j"$jobs"

echo "== the whole tree with clang, and a bounded fuzz run of the script file reader"
cmake -S . -B "$build-clang" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DROLLVANE_FUZZ=ON -DROLLVANE_BENCH=OFF
cmake --build "$build-clang" -j"$jobs"
bash fuzz/run.sh "$build-clang"
