#!/usr/bin/env bash
# Installs what is missing, builds the game alone, and starts it; arguments go to mahjong.
# MAHJONG_JOBS sets the build's job count (default the core count).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh mahjong
exec build/main/mahjong "$@"
