#!/usr/bin/env bash
# Configures a preset and builds targets (all when none is named).
#   scripts/build.sh [--jobs N] [--preset NAME] [target...]
# Jobs: --jobs, else MAHJONG_JOBS, else the core count.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${MAHJONG_JOBS:-$(nproc)}"
preset=default
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --jobs) jobs="$2"; shift 2 ;;
        --jobs=*) jobs="${1#--jobs=}"; shift ;;
        --preset) preset="$2"; shift 2 ;;
        --preset=*) preset="${1#--preset=}"; shift ;;
        -h|--help) sed -n '2,4s/^# \{0,1\}//p' "$0"; exit 0 ;;
        -*) echo "build.sh: unknown option $1" >&2; exit 2 ;;
        *) targets+=("$1"); shift ;;
    esac
done
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "build.sh: the job count must be a positive whole number, not '$jobs'" >&2
    exit 2
fi
# A folder configured already is configured again by the build itself when a CMake file changed; configuring on
# every call would cost seconds before each start of the game. The presets file is not among those files.
binary_dir=$(awk -v want="\"$preset\"" '
    /"configurePresets"/ { inside = 1 }
    /"buildPresets"/ { inside = 0 }
    inside && /"name":/ { name = $2; sub(/,$/, "", name) }
    inside && /"binaryDir":/ && name == want {
        dir = $2; sub(/,$/, "", dir); gsub(/"/, "", dir); sub(/\$\{sourceDir\}/, ".", dir); print dir; exit
    }' CMakePresets.json)
if [ -z "$binary_dir" ] || ! [ -f "$binary_dir/build.ninja" ] || ! [ -f "$binary_dir/CMakeCache.txt" ] ||
    [ CMakePresets.json -nt "$binary_dir/CMakeCache.txt" ]; then
    cmake --preset "$preset" >/dev/null
fi
if [ ${#targets[@]} -eq 0 ]; then
    cmake --build --preset "$preset" -j "$jobs"
else
    cmake --build --preset "$preset" -j "$jobs" --target "${targets[@]}"
fi
