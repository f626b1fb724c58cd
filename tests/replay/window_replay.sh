#!/usr/bin/env bash
# A session played in the window by the bot (under Xvfb, or SDL's off-screen driver without
# it), replayed in the sim and in the window: the same level line, every digest equal.
# Usage: window_replay.sh PLAY SIM TMPDIR
set -euo pipefail
play="$1"; sim="$2"; dir="$3"
rm -rf "$dir"; mkdir -p "$dir"
fail() { echo "FAIL: $*"; exit 1; }
window() {
  if command -v xvfb-run > /dev/null; then
    xvfb-run -a -s "-screen 0 1280x720x24" "$@"
  else
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$@"
  fi
}
export MK_NOTIFICATIONS=none SDL_AUDIODRIVER=dummy

window "$play" --level 1 --autoplay --frames 2400 --data "$dir/data" --record "$dir/w.rec" > "$dir/played" 2>&1 ||
  fail "the recorded window run failed"
grep '^level' "$dir/played" > "$dir/lines" || fail "the window's bot finished no level"
grep -q '^program marksman-play$' "$dir/w.rec" || fail "the recording does not say the window made it"
digests=$(grep -c '^d ' "$dir/w.rec")
[ "$digests" -gt 10 ] || fail "only $digests digests recorded"

"$sim" --replay "$dir/w.rec" > "$dir/sim" 2>&1 || { cat "$dir/sim"; fail "the sim's replay failed"; }
grep '^level' "$dir/sim" | cmp -s - "$dir/lines" || fail "the sim's replay printed other level lines"
grep -q "replayed 2400 frames, $digests digests equal" "$dir/sim" || { cat "$dir/sim"; fail "the sim did not meet every digest"; }
echo "the sim: $digests digests equal"

# a launch with no --record records itself into its data folder's replays/; the window replays
# that short one (a replay runs at the recorded pace, so the long session is the sim's to replay)
window "$play" --frames 120 --data "$dir/own" > /dev/null 2>&1 || fail "the plain launch failed"
own=$(ls "$dir/own/replays/"session-*.rec) || fail "the launch left no recording in replays/"
"$sim" --replay "$own" > "$dir/own.out" 2>&1 || { cat "$dir/own.out"; fail "the launch's own recording did not replay"; }
grep -q "replayed 120 frames" "$dir/own.out" || fail "the launch's own recording did not replay whole"
own_digests=$(grep -c '^d ' "$own")
window "$play" --replay "$own" > "$dir/window" 2>&1 || { cat "$dir/window"; fail "the window's replay failed"; }
grep -q "replayed 120 frames, $own_digests digests equal" "$dir/window" || { cat "$dir/window"; fail "the window did not meet every digest"; }
echo "the window: $own_digests digests equal"

# a sim's recording is the sim's to replay, and says so
"$sim" --level 1 --seconds 2 --record "$dir/sim.rec" > /dev/null || true
out=$(window "$play" --replay "$dir/sim.rec" 2>&1) && fail "the window replayed a sim recording"
grep -q "recorded by marksman-sim (replay it there)" <<< "$out" || fail "no reason given: $out"
echo "the window's session replayed equal in both programs"
