#!/usr/bin/env bash
# Sessions through the shipped game, recorded and replayed: the replay prints the same level
# lines, ends on the same save and meets every digest. Usage: replay_sessions.sh SIM TMPDIR
set -euo pipefail
sim="$1"; dir="$2"
rm -rf "$dir"; mkdir -p "$dir"
fail() { echo "FAIL: $*"; exit 1; }

session() { # name, then the options of the run
  local name="$1"; shift
  "$sim" "$@" --record "$dir/$name.rec" > "$dir/$name.played" || fail "$name: the recorded run failed"
  "$sim" --replay "$dir/$name.rec" > "$dir/$name.replayed" || { cat "$dir/$name.replayed"; fail "$name: the replay failed"; }
  grep '^level' "$dir/$name.played" > "$dir/$name.lines" || fail "$name: no level was played"
  grep '^level' "$dir/$name.replayed" | cmp -s - "$dir/$name.lines" || fail "$name: other level lines in the replay"
  grep -q '^s ' "$dir/$name.rec" || fail "$name: the recording has no save at its end"
  local digests; digests=$(grep -c '^d ' "$dir/$name.rec")
  [ "$digests" -gt 10 ] || fail "$name: only $digests digests recorded"
  grep -q "digests equal" "$dir/$name.replayed" || fail "$name: the replay did not meet every digest"
  grep -q "$digests digests equal" "$dir/$name.replayed" || fail "$name: not all $digests digests were checked"
  echo "$name: $(wc -l < "$dir/$name.lines") level(s), $digests digests equal"
}

session hostage --level 27 --autoplay
session balloons --level 17 --autoplay
session menu-road --autoplay                                        # the menu's Play, then the pages
session reward-video --level 1 --autoplay --ads always,close=1,video=2 # double coins taken
grep -q '^c ' "$dir/hostage.rec" || fail "the direct level pick is not in the recording"

# The ad networks' fills are outside answers: the replay takes the recorded ones, not the policy's
# draw, so fills turned into no-fills play out otherwise (and the documents came as answers too).
grep -q '^ad [0-9]* [0-9]* [01] 1$' "$dir/reward-video.rec" || fail "no ad fill in the recording"
grep -q '^n [0-9]* [0-9]* ' "$dir/reward-video.rec" || fail "no web answer in the recording"
sed 's/^\(ad [0-9]* [0-9]* [01]\) 1$/\1 0/' "$dir/reward-video.rec" > "$dir/no-fill.rec"
if "$sim" --replay "$dir/no-fill.rec" > "$dir/no-fill.out"; then fail "a replay with no fills played out the same"; fi
grep -q "differs" "$dir/no-fill.out" || { cat "$dir/no-fill.out"; fail "the replay with no fills did not say what differs"; }

# One input edited: the aim of a drag in the hostage level moved by 40 pixels. The replay
# must name the first second after it, and the aim among what differs.
edit=$(awk '$1 == "i" && $3 == 1 { n++; if (n == 40) { print NR; exit } }' "$dir/hostage.rec")
[ -n "$edit" ] || fail "no drag to edit"
frame=$(awk -v n="$edit" 'NR == n { print $2 }' "$dir/hostage.rec")
second=$(awk -v f="$frame" '$1 == "d" && $2 >= f { print $3; exit }' "$dir/hostage.rec")
awk -v n="$edit" 'NR == n { $5 = "0x0p+0"; } { print }' "$dir/hostage.rec" > "$dir/edited.rec"
if "$sim" --replay "$dir/edited.rec" > "$dir/edited.out"; then fail "the edited recording replayed as equal"; fi
grep -q "differs from the recording at second $second (frame [0-9]*): .*aim" "$dir/edited.out" ||
  { cat "$dir/edited.out"; fail "the edit was not found at second $second"; }
echo "edited input at frame $frame: found at second $second"

# Another format version, another build: refused, saying why.
sed '1s/.*/marksman-replay 99/' "$dir/balloons.rec" > "$dir/v99.rec"
out=$("$sim" --replay "$dir/v99.rec" 2>&1) && fail "another format replayed"
grep -q "recorded in format 99" <<< "$out" || fail "no reason for the format: $out"
sed '2s/.*/build someone-elses/' "$dir/balloons.rec" > "$dir/other.rec"
out=$("$sim" --replay "$dir/other.rec" 2>&1) && fail "another build replayed"
grep -q "recorded by build someone-elses" <<< "$out" || fail "no reason for the build: $out"

# Cut off mid-level (a crash): replays up to the cut, then says the recording ends.
head -c $(( $(stat -c %s "$dir/hostage.rec") / 2 )) "$dir/hostage.rec" > "$dir/cut.rec"
out=$("$sim" --replay "$dir/cut.rec" 2>&1) || true
grep -q "^level" <<< "$out" && fail "a cut recording printed a level it never finished"
echo "all sessions replayed equal"
