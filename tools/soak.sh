#!/usr/bin/env bash
# The soak: every scene, several seeds, many frames of random input, in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer. Any report, crash
# or hang fails it. Usage: tools/soak.sh BUILD_DIR [FRAMES] [SEEDS...]
set -uo pipefail
build=$1
frames=${2:-20000}
shift 2 || shift $#
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:exitcode=66:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=66
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
timeout_s=$(( frames / 100 + 120 )) # far more than a run needs; a hang shows as a failure

failed=0
runs=0
for scene_file in "$root"/assets/scenes/*.json; do
  scene=$(basename "$scene_file" .json)
  for seed in "${seeds[@]}"; do
    runs=$((runs + 1))
    script="$work/$scene-$seed.txt"
    log="$work/$scene-$seed.log"
    "$build/snarewood_monkey" "$seed" "$frames" > "$script"
    start=$(date +%s)
    timeout "$timeout_s" "$build/snarewood" --headless --scene "$scene" --seed "$seed" --frames "$frames" \
      --input "$script" --data-dir "$work/data-$scene-$seed" > "$log" 2>&1
    code=$?
    took=$(( $(date +%s) - start ))
    if [ $code -ne 0 ] || grep -qE "runtime error:|ERROR: (Address|Leak)Sanitizer|SUMMARY: .*Sanitizer" "$log"; then
      failed=$((failed + 1))
      echo "FAIL $scene seed $seed (exit $code, ${took}s):"
      grep -m 40 -E -A 30 "runtime error:|ERROR: .*Sanitizer" "$log" || tail -n 40 "$log"
      mkdir -p "$root/soak-failures"
      cp "$script" "$log" "$root/soak-failures/"
    else
      echo "ok   $scene seed $seed ($frames frames, ${took}s)"
    fi
  done
done
echo "$runs runs, $failed failed"
[ $failed -eq 0 ]
