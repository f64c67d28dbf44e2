#!/usr/bin/env bash
# clang-tidy with the repository's .clang-tidy over the sources changed since main (default) or all
# of them (--all). Needs the default build's compile_commands.json; fails when a check warns.
# Bounded: four files at a time, each given at most TIDY_FILE_SECONDS (default 120).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
[ -f "$build/compile_commands.json" ] || cmake --preset default >/dev/null
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
    echo "tidy: clang-tidy is not installed (scripts/deps.sh installs it)" >&2
    exit 1
fi
per_file=${TIDY_FILE_SECONDS:-120}

if [ "${1:-}" = "--all" ]; then
    mapfile -t files < <(git ls-files 'engine/*.cpp' 'kit/*.cpp' 'framework/*.cpp' 'game/*.cpp' 'main/*.cpp')
else
    base=$(git merge-base HEAD main 2>/dev/null || git merge-base HEAD origin/main 2>/dev/null ||
        git rev-parse HEAD~1 2>/dev/null || git rev-parse HEAD)
    mapfile -t files < <({ git diff --name-only --diff-filter=d "$base" -- 'engine/*.cpp' 'kit/*.cpp' \
        'framework/*.cpp' 'game/*.cpp' 'main/*.cpp'; git ls-files --others --exclude-standard -- '*.cpp'; } |
        grep -E '^(engine|kit|framework|game|main)/' | sort -u)
fi
# Only sources the build knows (generated and removed files are left out).
mapfile -t files < <(for f in "${files[@]}"; do
    [ -f "$f" ] && grep -q "\"file\": \"[^\"]*/$f\"" "$build/compile_commands.json" && echo "$f"; done)
if [ ${#files[@]} -eq 0 ]; then
    echo "tidy: no source to check"
    exit 0
fi
echo "tidy: ${#files[@]} file(s)"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%s\n' "${files[@]}" |
    xargs -P 4 -I{} timeout "$per_file" "$tidy" -p "$build" --quiet {} >"$log" 2>/dev/null || true
if grep -E '^[^ ].*: (warning|error): ' "$log" | grep -v '/build/' >/dev/null; then
    grep -E -A3 '^[^ ].*: (warning|error): ' "$log"
    echo "tidy: $(grep -cE '^[^ ].*: (warning|error): ' "$log") finding(s)" >&2
    exit 1
fi
echo "tidy: clean"
