#!/usr/bin/env bash
# Installs what is missing, builds the game alone, and starts it; the other arguments go to mahjong.
#   ./run.sh [--jobs N] [mahjong arguments...]
# Jobs: --jobs, else MAHJONG_JOBS, else the core count.
set -euo pipefail
cd "$(dirname "$0")"
jobs="${MAHJONG_JOBS:-$(nproc)}"
case "${1:-}" in
    --jobs) jobs="${2:-}"; shift 2 || { echo "run.sh: --jobs needs a count" >&2; exit 2; } ;;
    --jobs=*) jobs="${1#--jobs=}"; shift ;;
esac
scripts/deps.sh
scripts/build.sh --jobs "$jobs" mahjong
exec build/main/mahjong "$@"
