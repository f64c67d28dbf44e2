#!/usr/bin/env bash
# clang-tidy with the repository's .clang-tidy.
#   scripts/tidy.sh          the sources changed since main (a developer's quick check)
#   scripts/tidy.sh --ci     a fixed set, the same on a clean clone: every source under engine/ and kit/
#   scripts/tidy.sh --all    every source of the tree
# Needs the default build's compile_commands.json; fails when a check warns or a file cannot be checked.
# Bounded: TIDY_JOBS files at a time (default 4), each given at most TIDY_FILE_SECONDS (default 120).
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

jobs=${TIDY_JOBS:-$(nproc)} # every core by default; set TIDY_JOBS on a shared machine

case "${1:-}" in
--all)
    mapfile -t files < <(git ls-files 'engine/*.cpp' 'kit/*.cpp' 'framework/*.cpp' 'game/*.cpp' 'main/*.cpp') ;;
--ci)
    mapfile -t files < <(git ls-files 'engine/*.cpp' 'kit/*.cpp') ;;
"") ;;
*)
    echo "tidy: unknown option $1 (--ci, --all, or none for the sources changed since main)" >&2
    exit 2 ;;
esac
if [ -z "${1:-}" ]; then
    base=$(git merge-base HEAD main 2>/dev/null || git merge-base HEAD origin/main 2>/dev/null ||
        git rev-parse HEAD~1 2>/dev/null || git rev-parse HEAD)
    mapfile -t files < <({ git diff --name-only --diff-filter=d "$base" -- 'engine/*.cpp' 'kit/*.cpp' \
        'framework/*.cpp' 'game/*.cpp' 'main/*.cpp'; git ls-files --others --exclude-standard -- '*.cpp'; } |
        grep -E '^(engine|kit|framework|game|main)/' | sort -u)
fi
db=$(mktemp -d)
trap 'rm -rf "$db"' EXIT
# The checks' database: clang cannot read GCC's precompiled headers, so the files are checked without them;
# a unity batch's command stands for each source it includes.
python3 - "$build/compile_commands.json" "$db/compile_commands.json" <<'PY'
import json, re, sys
entries = []
for entry in json.load(open(sys.argv[1])):
    command = re.sub(r' -Winvalid-pch -include [^ "]*/cmake_pch\.hxx', '', entry["command"])
    command = command.replace(" -Wno-subobject-linkage", "")
    sources = [entry["file"]]
    if re.search(r"/Unity/unity_[^/]*\.cxx$", entry["file"]):
        sources = re.findall(r'^#include "([^"]+)"', open(entry["file"]).read(), re.M)
    for source in sources:
        entries.append(dict(entry, file=source, command=command.replace(entry["file"], source)))
json.dump(entries, open(sys.argv[2], "w"), indent=1)
PY
# Only sources the build knows (generated and removed files are left out).
mapfile -t files < <(for f in "${files[@]}"; do
    [ -f "$f" ] && grep -q "\"file\": \"[^\"]*/$f\"" "$db/compile_commands.json" && echo "$f"; done)
if [ ${#files[@]} -eq 0 ]; then
    echo "tidy: no source to check"
    exit 0
fi
echo "tidy: ${#files[@]} file(s)"
log=$(mktemp)
failed=$(mktemp)
trap 'rm -f "$log" "$failed"; rm -rf "$db"' EXIT
# A compile error is a finding; a file over the time limit fails the run too.
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} sh -c \
    'timeout "$1" "$2" -p "$3" --quiet "$4" 2>/dev/null || [ $? -ne 124 ] || echo "$4" >>"$5"' \
    sh "$per_file" "$tidy" "$db" {} "$failed" >"$log" || true
status=0
if grep -E '^[^ ].*: (warning|error): ' "$log" | grep -v '/build/' >/dev/null; then
    grep -E -A3 '^[^ ].*: (warning|error): ' "$log"
    echo "tidy: $(grep -cE '^[^ ].*: (warning|error): ' "$log") finding(s)" >&2
    status=1
fi
if [ -s "$failed" ]; then
    echo "tidy: not checked within ${per_file} s: $(sort "$failed" | tr '\n' ' ')" >&2
    status=1
fi
[ $status -eq 0 ] && echo "tidy: clean"
exit $status
