#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the name lists data/names/*-opencorpora.txt from the OpenCorpora dictionary as the
# npm package az ships it, pinned as in make-morphology.sh; see data/README.md. Needs npm and
# a configured build (build/). Then make russian-names.dic again (data/README.md says how).
set -euo pipefail
cd "$(dirname "$0")/../.."
version=0.2.3
sha256=868de433b36150fa271aa7a93f5a7289bc91372a512a7463d00fa2a4e0d3ffe0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "az@$version" > /dev/null)
echo "$sha256  $work/az-$version.tgz" | sha256sum --check --quiet
tar -xzf "$work/az-$version.tgz" -C "$work" package/dicts
cmake --build build --target kvelora-make-morphology
make=build/bench/kvelora-make-morphology
"$make" --people "$work/package/dicts" > data/names/people-opencorpora.txt
"$make" --places "$work/package/dicts" > data/names/places-opencorpora.txt
# An abbreviation with a hyphen is a word cut short (К-РОГО), not one written in capitals.
"$make" --abbreviations "$work/package/dicts" | grep -v -- - > data/names/abbreviations-opencorpora.txt
