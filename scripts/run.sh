#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Kvelora and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake --preset default -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target kvelora kvelora-prevod
exec ./build/kvelora
