#!/usr/bin/env bash
# Measures the program's start: the time from the end of the splash's
# animation to a painted, idle main window, and the resident memory then.
# Runs the real executable under Xvfb with a throw-away settings folder that
# points at the built language database.
#   scripts/measure_start.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
program="$build/program/vesk"
lang="$(cd "$build/program/Database" && pwd)/VeskLanguage.mdb"
[ -x "$program" ] || { echo "no executable at $program: build first" >&2; exit 1; }

conf=$(mktemp -d)
trap 'rm -rf "$conf"' EXIT
mkdir -p "$conf/VESK"
printf '[DBLang]\nPath=%s\n' "$lang" > "$conf/VESK/VESK.conf"

for i in $(seq "$runs"); do
  out=$(VESK_MISURA_AVVIO=1 XDG_CONFIG_HOME="$conf" xvfb-run -a -s "-screen 0 1280x1024x24" \
        /usr/bin/time -f "max_rss_kb=%M" "$program" 2>&1)
  echo "run $i: $(echo "$out" | grep -E '^(menu_ms|rss_kb|max_rss_kb)=' | tr '\n' ' ')"
done
