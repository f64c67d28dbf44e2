#!/usr/bin/env bash
# Installs what is missing, builds the tests (and what they run), and runs every test; the other arguments
# go to ctest.
#   ./test.sh [--jobs N] [ctest arguments...]
# Jobs (of the build and of ctest): --jobs, else MAHJONG_JOBS, else the core count.
set -euo pipefail
cd "$(dirname "$0")"
jobs="${MAHJONG_JOBS:-$(nproc)}"
case "${1:-}" in
    --jobs) jobs="${2:-}"; shift 2 || { echo "test.sh: --jobs needs a count" >&2; exit 2; } ;;
    --jobs=*) jobs="${1#--jobs=}"; shift ;;
esac
scripts/deps.sh
scripts/build.sh --jobs "$jobs" engine_tests kit_tests framework_tests game_tests fuzzers
ctest --test-dir build --output-on-failure -j "$jobs" "$@"
