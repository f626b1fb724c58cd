#!/usr/bin/env bash
# The bot's table is the same for the same seed and the same starting save: two runs on fresh
# folders for each of three seeds, and two launches in a row on a folder against the same two on
# another, launch by launch (a second launch starts from the save the first left).
# Usage: same_tables.sh SIM TMPDIR LEVELS
set -euo pipefail
sim="$1"; dir="$2"; levels="$3"
rm -rf "$dir"; mkdir -p "$dir"
fail() { echo "FAIL: $*"; exit 1; }

table() { # output file, then the options of the run
  local out="$1"; shift
  "$sim" --levels "$levels" --autoplay "$@" 2> /dev/null | grep '^level\|^marksman-sim' > "$out" || true
  grep -q '^level' "$out" || fail "$out: no level was played"
}

for seed in 1 7 1234; do
  table "$dir/seed$seed-a" --seed "$seed"
  table "$dir/seed$seed-b" --seed "$seed"
  diff "$dir/seed$seed-a" "$dir/seed$seed-b" || fail "seed $seed: two fresh runs printed other tables"
  echo "seed $seed: $(grep -c '^level' "$dir/seed$seed-a") levels, the same table twice"
done

for folder in x y; do
  for launch in 1 2; do table "$dir/$folder-launch$launch" --data "$dir/$folder"; done
done
for launch in 1 2; do
  diff "$dir/x-launch$launch" "$dir/y-launch$launch" || fail "launch $launch on two folders printed other tables"
done
diff -q "$dir/x-launch1" "$dir/seed1-a" > /dev/null || fail "a first launch on a new folder is not a fresh run"
echo "two launches in a row: the same tables on two folders, launch by launch"
