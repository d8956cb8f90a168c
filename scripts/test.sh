#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test: the normal build, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the threaded ones under ThreadSanitizer,
# and the fuzzer for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test

# Unformatted code fails the run before anything is built.
find Kvelora.cpp core spelling ui tools tests bench fuzz -name '*.cpp' -o -name '*.h' \
  | xargs clang-format --dry-run --Werror

cmake --preset default -DBUILD_TESTING=ON
cmake --build build
SECONDS=0
ctest --preset default
echo "ctest wall time, default build: ${SECONDS} s"
bash scripts/check-package.sh build

cmake --preset asan
cmake --build build-asan
ctest --preset asan

cmake --preset tsan
cmake --build --preset tsan
ctest --preset tsan

bash scripts/fuzz.sh 30
echo "All tests passed."
