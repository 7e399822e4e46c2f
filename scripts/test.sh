#!/usr/bin/env bash
# Builds and runs every test: first with warnings as errors, then under the
# address and undefined-behaviour sanitizers. Pass a preset name (ci, asan,
# default, debug) to run only that one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

presets=("$@")
if [ "${#presets[@]}" -eq 0 ]; then
  presets=(ci asan)
fi
for preset in "${presets[@]}"; do
  echo "== tests: preset ${preset}"
  cmake --workflow --preset "${preset}"
done
