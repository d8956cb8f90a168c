#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the benchmarks of an existing release build (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
for b in build/bench/kvelora-bench-*; do
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b"
done
