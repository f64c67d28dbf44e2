#!/usr/bin/env bash
# Installs what is missing, builds the tests (and what they run), and runs every test; arguments go to
# ctest. MAHJONG_JOBS sets the job count of the build and of ctest (default the core count).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh engine_tests kit_tests framework_tests game_tests fuzzers
ctest --test-dir build --output-on-failure -j "${MAHJONG_JOBS:-$(nproc)}" "$@"
