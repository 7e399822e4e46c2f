#!/usr/bin/env bash
# Builds the game runner with the default preset and starts it. Without
# arguments it boots headless for five seconds of game time; any arguments
# are handed to the runner instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target ostrel
if [ "$#" -eq 0 ]; then
  set -- --headless --seconds 5
fi
exec build/default/App/ostrel "$@"
