#!/usr/bin/env bash
# Builds and runs every test: first with warnings as errors, then under the
# address and undefined-behaviour sanitizers, then the entity-component-system
# tests as a 32-bit program (scripts/test-m32.sh). Pass preset names (ci, asan,
# default, debug, or m32 for the 32-bit run) to run only those.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

presets=("$@")
if [ "${#presets[@]}" -eq 0 ]; then
  presets=(ci asan m32)
fi
for preset in "${presets[@]}"; do
  echo "== tests: preset ${preset}"
  if [ "${preset}" = m32 ]; then
    scripts/test-m32.sh
  else
    cmake --workflow --preset "${preset}"
  fi
done
