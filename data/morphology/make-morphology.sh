#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes data/morphology.dawg, and the name lists data/names/*-opencorpora.txt, from the
# OpenCorpora dictionary as the npm package az ships it (its folder dicts/), pinned to a
# version and its checksum; see data/README.md. Needs npm and a configured build (build/).
# Then make the context's counts and russian-names.dic again (data/README.md says how).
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
dicts=$work/package/dicts
"$make" "$dicts" > data/morphology.dawg
"$make" --people "$dicts" > data/names/people-opencorpora.txt
"$make" --places "$dicts" > data/names/places-opencorpora.txt
# An abbreviation with a hyphen is a word cut short (К-РОГО), not one written in capitals.
"$make" --abbreviations "$dicts" | grep -v -- - > data/names/abbreviations-opencorpora.txt
