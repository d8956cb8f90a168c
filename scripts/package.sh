#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package build/package/kvelora_<version>_<arch>.deb and checks it.
# Install it with: apt-get install ./build/package/kvelora_1.0_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh package
cmake --preset default -DBUILD_TESTING=OFF >/dev/null
cmake --build build
bash scripts/check-package.sh build
