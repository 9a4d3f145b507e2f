#!/usr/bin/env bash
# bench/cold_start.sh [PAIRS] [BUILD]: the program's cold start to its first window against a minimal Qt
# Widgets window showing Chinese text, both started in turn on a fresh virtual X screen until their first
# window maps. Prints each pair and the medians. Needs Xvfb (package xvfb) and the build's targets
# econlaw, minimal_window and first_map (bench/coldstart/).
set -euo pipefail
pairs=${1:-15}
build=${2:-build}
cd "$(dirname "$0")/.."
command -v Xvfb >/dev/null || { echo "Xvfb is missing: apt-get install xvfb" >&2; exit 1; }
cmake --build "$build" --target econlaw minimal_window first_map >/dev/null

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$build/bin/data" "$work/data"
n=70; while [ -e /tmp/.X$n-lock ]; do n=$((n+1)); done
Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
sleep 1
export DISPLAY=:$n QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime"

program=()
reference=()
time_one() { "$build/bench/first_map" "$@"; }
# One start of each first, so that both find their libraries and fonts in the page cache.
time_one "$build/bin/econlaw" --data "$work/data" >/dev/null
time_one "$build/bench/minimal_window" >/dev/null
for i in $(seq 1 "$pairs"); do
    # Alternate which goes first, so that neither profits from the other's warm-up.
    if [ $((i % 2)) -eq 0 ]; then
        p=$(time_one "$build/bin/econlaw" --data "$work/data"); r=$(time_one "$build/bench/minimal_window")
    else
        r=$(time_one "$build/bench/minimal_window"); p=$(time_one "$build/bin/econlaw" --data "$work/data")
    fi
    program+=("$p"); reference+=("$r")
    printf 'pair %2d: program %7.1f ms   minimal window %7.1f ms\n' "$i" "$p" "$r"
done
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
mp=$(median "${program[@]}"); mr=$(median "${reference[@]}")
awk -v p="$mp" -v r="$mr" 'BEGIN {printf "median: program %.1f ms, minimal window %.1f ms, ratio %.2f\n", p, r, p / r}'
