#!/usr/bin/env bash
# Runs each named fuzz target for SECONDS: its corpus is seeded from assets/,
# and the cases kept in tests/fuzz/corpus/<target> (files the game writes, and
# inputs that once found a fault) are run first; tests/fuzz/dict/<target>.dict
# gives the mutations JSON values of every type and the files' field names. Any report (crash, sanitizer, leak, timeout, memory
# blow-up) fails the run and leaves the input as BUILD/fuzz-<target>-*.
#   tests/fuzz/run.sh BUILD SECONDS TARGET...
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=$2
shift 2
src=$(cd "$(dirname "$0")/../.." && pwd)
assets=$src/assets

seed() { # target work-folder
    case $1 in
    scene) cp "$assets"/scenes/*.json "$2"/ ;;
    template) cp "$assets"/templates/*.json "$2"/ ;;
    sound) # the first byte chooses: odd an effect, even a tune
        for f in "$assets"/sounds/*.sfx; do { printf '1'; cat "$f"; } >"$2/$(basename "$f")"; done
        for f in "$assets"/music/*.tune; do { printf '0'; cat "$f"; } >"$2/$(basename "$f")"; done ;;
    ads) cp "$assets"/ads.json "$2"/ ;;
    remote_settings) # the first byte chooses: even the document, odd the cache
        { printf '0'; cat "$assets"/remote_settings.json; } >"$2/remote_settings.json" ;;
    po) cp "$assets"/locale/*.po "$2"/ ;;
    import_map) cp "$assets"/levels/*.tmj "$2"/ ;;
    import_tileset) cp "$assets"/levels/*.tsj "$2"/ ;;
    *) ;; # seeded by the kept cases alone (files the game writes)
    esac
}

passed=0
failed=0
for t in "$@"; do
    work=$build/fuzz-corpus/$t
    mkdir -p "$work"
    seed "$t" "$work"
    kept=()
    [ -d "$src/tests/fuzz/corpus/$t" ] && kept=("$src/tests/fuzz/corpus/$t")
    # Values of every type for the JSON readers, keywords for the catalogue.
    dict=()
    [ -f "$src/tests/fuzz/dict/$t.dict" ] && dict=("-dict=$src/tests/fuzz/dict/$t.dict")
    echo "== fuzz_$t for ${seconds}s"
    if ! (cd "$build" && SNAREWOOD_ASSETS="$assets" ./fuzz_"$t" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/fuzz-$t-" \
        "$work" "${kept[@]}" 2>"$build/fuzz-$t.log"); then
        echo "fuzz_$t found a fault; see $build/fuzz-$t.log and $build/fuzz-$t-*"
        grep -E "ERROR|SUMMARY|runtime error" "$build/fuzz-$t.log" | head -5 || true
        failed=$((failed + 1))
    else
        grep -E "stat::number_of_executed_units" "$build/fuzz-$t.log" || true
        passed=$((passed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" = 0 ]
