#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz target and runs it for a fixed time: scripts/fuzz.sh [seconds, default 30].
# The fuzzer works on a copy of fuzz/corpus, so the inputs it finds stay out of the
# repository; a crashing input is kept in build-fuzz/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}

cmake --preset fuzz >/dev/null
cmake --build build-fuzz --target fuzz_core

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/* "$corpus"/
build-fuzz/fuzz/fuzz_core -max_total_time="$seconds" -artifact_prefix=build-fuzz/fuzz/ \
    -print_final_stats=1 "$corpus"
