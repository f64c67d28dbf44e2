#!/usr/bin/env bash
# Runs every fuzz target of a build folder for a bounded time, one a core at once, each over its seeds and a
# working corpus kept in <build>/fuzz/corpus/<name>. Fails when any target fails; the input that broke
# it is left in <build>/fuzz/artifacts/. Without libFuzzer the targets only replay their seeds.
#   tools/fuzz/run_fuzzers.sh <build folder> [seconds per target, default 60] [targets at once, default one a core]
set -euo pipefail
build="${1:?usage: run_fuzzers.sh <build folder> [seconds] [parallel]}"
seconds="${2:-60}"
parallel="${3:-$(nproc)}" # each target runs on one thread
list="$build/fuzz/targets.tsv"
[ -f "$list" ] || { echo "run_fuzzers: no $list (configure the build first)" >&2; exit 2; }
engine="$(cat "$build/fuzz/engine" 2>/dev/null || echo replay)"
mkdir -p "$build/fuzz/corpus" "$build/fuzz/artifacts" "$build/fuzz/logs"
# Leaks that stay inside system libraries are not ours to mend (see lsan.supp).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

run_one() {
    local name="$1" seeds="$2" bin log
    bin="$(find "$build" -type f -name "$name" -perm -u+x | head -n 1)"
    [ -n "$bin" ] || { echo "run_fuzzers: $name is not built" >&2; return 1; }
    log="$build/fuzz/logs/$name.log"
    IFS=';' read -r -a dirs <<< "$seeds"
    if [ "$engine" = libfuzzer ]; then
        mkdir -p "$build/fuzz/corpus/$name"
        "$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=65536 \
            -artifact_prefix="$build/fuzz/artifacts/$name-" "$build/fuzz/corpus/$name" "${dirs[@]}" \
            >"$log" 2>&1 </dev/null
    else
        "$bin" "${dirs[@]}" >"$log" 2>&1 </dev/null
    fi
}

names=()
while IFS=$'\t' read -r name seeds; do
    [ -n "$name" ] || continue
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n || true
    done
    rm -f "$build/fuzz/logs/$name.status"
    (set +e; run_one "$name" "$seeds"; echo "$?" > "$build/fuzz/logs/$name.status") &
    names+=("$name")
done < "$list"
wait
failed=0
for name in "${names[@]}"; do
    log="$build/fuzz/logs/$name.log"
    if [ "$(cat "$build/fuzz/logs/$name.status" 2>/dev/null)" = 0 ]; then
        echo "fuzz $name: ok ($(grep -Eo '^#[0-9]+' "$log" | tail -n 1 | tr -d '#') runs)"
    else
        echo "fuzz $name: FAILED; log follows" >&2
        tail -n 60 "$log" >&2
        failed=1
    fi
done
exit "$failed"
