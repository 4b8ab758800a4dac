#!/usr/bin/env bash
# Start-up to a shown main window (zetu_prg beside a bare Qt window) and the idle CPU use of zetu_prg,
# under one running Xvfb: on the delivered database (the country's settlements) and on one whose
# settlements table is empty. Run from the repository root after a build:
# bench/startup_idle.sh [runs] [idle seconds]
set -euo pipefail
runs=${1:-10}
idle=${2:-20}
bin=$(pwd)/build/bin
bare=$(pwd)/build/bench/bare_window
work=$(mktemp -d)
cp -r "$bin"/. "$work"/
# A fresh data folder and no settings: the copied settings may name the user's own data folder.
rm -rf "$work/zetu_prg.zrk" "$work/adat"
cp -r "$work/adat.ures" "$work/adat"
# The same program folder with an empty settlements table.
empty=$(mktemp -d)
cp -r "$work"/. "$empty"/
python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute("DELETE FROM telepulesek"); c.commit()' \
    "$empty/adat/adatok.zdb"
export DISPLAY=:97
Xvfb :97 -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work" "$empty"' EXIT
sleep 1

# milliseconds from exec to the named window being visible
shown_ms() {
    local name=$1; shift
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    local pid=$!
    until xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do sleep 0.005; done
    t1=$(date +%s%N)
    kill $pid; wait $pid 2>/dev/null || true
    echo $(( (t1 - t0) / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

bare_ms=$(for i in $(seq "$runs"); do shown_ms "BARE WINDOW" "$bare"; done | median)
prg_ms=$(for i in $(seq "$runs"); do shown_ms "zetu" "$work/zetu_prg"; done | median)
empty_ms=$(for i in $(seq "$runs"); do shown_ms "zetu" "$empty/zetu_prg"; done | median)
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $bare_ms}"; }
echo "start-up to shown window (median of $runs): bare Qt ${bare_ms} ms;" \
     "zetu_prg on the delivered database (3,178 settlements) ${prg_ms} ms, ratio $(ratio "$prg_ms");" \
     "on an empty settlements table ${empty_ms} ms, ratio $(ratio "$empty_ms")"

"$work/zetu_prg" >/dev/null 2>&1 &
pid=$!
xdotool search --sync --onlyvisible --name "zetu" >/dev/null
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
a=$(ticks); sleep "$idle"; b=$(ticks)
kill $pid; wait $pid 2>/dev/null || true
echo "idle zetu_prg over ${idle} s: $(awk "BEGIN {printf \"%.2f\", 100 * ($b - $a) / $hz / $idle}") % of one core"
