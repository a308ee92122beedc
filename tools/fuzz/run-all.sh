#!/usr/bin/env bash
# Runs every libFuzzer target of build/fuzz at once, one core each, for SECONDS, starting from the
# committed seeds plus what earlier runs kept in build/fuzz/corpus. A crash, leak, timeout or
# out-of-memory does not stop a target: each is written to OUT as <target>-crash-<sha1> (and so on)
# and the run goes on. Exits non-zero when OUT holds any finding afterwards. FUZZ_BIN names another
# folder of the programs (a copy, so a rebuild meanwhile does not change them), FUZZ_TMPDIR the
# scratch folder (a RAM disk makes the preferences target much faster), FUZZ_TARGETS the targets to
# run (all by default; on a shared machine run at most as many at once as there are cores to spare).
#   tools/fuzz/run-all.sh SECONDS OUT
set -uo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
out="${2:-build/fuzz/findings}"
mkdir -p "$out"
pids=()
for seeds in fuzz/corpus/*/; do
    name="$(basename "$seeds")"
    [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]] && continue
    work="build/fuzz/corpus/$name"
    mkdir -p "$work"
    TMPDIR="${FUZZ_TMPDIR:-/tmp}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy nice "${FUZZ_BIN:-build/fuzz/fuzz}/fuzz_$name" \
        -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -close_fd_mask=3 \
        -artifact_prefix="$out/$name-" "$work" "$seeds" > "$out/$name.log" 2>&1 &
    pids+=($!)
    echo "fuzz: $name for ${seconds}s, log $out/$name.log"
done
for pid in "${pids[@]}"; do wait "$pid"; done
findings=$(find "$out" -maxdepth 1 -type f ! -name '*.log' | sort)
if [ -n "$findings" ]; then
    echo "fuzz: findings (add each to fuzz/corpus/<target>/ with its fix):"
    echo "$findings"
    exit 1
fi
echo "fuzz: no findings"
