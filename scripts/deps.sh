#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs on Debian 12 what Kvelora needs for one purpose, so that someone who only wants to
# use the program does not wait for the test tools:
#   deps.sh run      building and running the program
#   deps.sh package  that, and building and checking the Debian package
#   deps.sh test     all of it, and everything the tests, the fuzzer and the screenshots use
# The package index is refreshed only when something is missing.
set -euo pipefail

run=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  fonts-liberation
  # Spelling: the library to build against and the Russian dictionary it reads at run time.
  hunspell-ru libhunspell-dev
  # The index of the dictionary's word forms that the suggestions are searched in.
  libdawgdic-dev
  # The picker's character names.
  libicu-dev
  # What a file is, when it is not the program's own text: the detector of code pages.
  libuchardet-dev
)
package=(dpkg-dev file)
tests=(
  # The formatting check of the sources.
  clang-format
  # The fuzzer needs clang and its libFuzzer runtime.
  clang libclang-rt-14-dev
  # ThreadSanitizer's runtime, for the threaded tests.
  libtsan2
  # The real program in a real X server: the end-to-end test and the screenshots.
  xvfb xdotool xclip x11-utils imagemagick
  # The validators of the installed tree.
  desktop-file-utils appstream groff-base
  # Readers of the exported PDF and OpenDocument files.
  poppler-utils odt2txt
)

case ${1:-} in
  run) packages=("${run[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  test) packages=("${run[@]}" "${package[@]}" "${tests[@]}") ;;
  *)
    echo "usage: deps.sh run|package|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
