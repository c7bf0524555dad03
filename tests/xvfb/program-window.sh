#!/usr/bin/env bash
# tests/xvfb/program-window.sh PROGRAM DATA REFERENCE SCENARIO [PALETTE [CONFIRM]]: the program in
# a real window on the X display (Xvfb, given by scripts/on-xvfb): Tessarn3
# started with the introduction skipped on a copy of the sample data's ready
# INI file and scenario, in a folder of its own with the RunInWindow option.
# Once its window has shown the loaded scenario, the window's picture is taken
# and compared with the checked-in reference picture REFERENCE: on a mismatch
# the picture taken, the reference and a picture of the differences are kept
# in tests/xvfb/mismatch/ of the build folder and the test fails. Then Ctrl-C
# must end the program with exit code 0. PALETTE, when given, is a palette
# file copied into the run folder as the INI file's palette (default.pal),
# which the program reads at its start (an empty PALETTE: none).
#
# CONFIRM, when given, is the reference picture of the exit confirmation: once
# the start picture is taken, Alt-X must open it and Enter (its OK) must then
# end the program by itself with exit code 0, in place of Ctrl-C.
#
# The text cursor blinks in the message log: pictures that differ in no more
# than TOLERANCE pixels (the cursor's cell) count as alike.
#
# Under the sanitizers the leak check is off for the program: the sound
# library's configuration reader, loaded and unloaded by the system's audio
# layer, keeps its allocations to the end (the window tests of tests/app run
# the same start-up with the leak check on).
#
# With TESSARN_UPDATE_REFERENCE=1 the picture taken replaces the reference.
set -uo pipefail
TOLERANCE=40
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

program=$1
data=$2
reference=$3
scenario=$4
palette=${5:-}
confirm=${6:-}

if [ -z "${DISPLAY:-}" ]; then
  echo "no DISPLAY: the program window test needs an X display (scripts/xvfb.sh starts Xvfb)"
  exit 0
fi
for tool in xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: the program window test cannot run"; exit 0; }
done

run=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$run"' EXIT
cp "$data/tessarn3.ini" "$run/"
cp "$data/SCENARIO/$scenario.scn" "$run/"
[ -z "$palette" ] || cp "$palette" "$run/default.pal"
mkdir -p "$run/options"
: > "$run/options/RunInWindow.opt"

cd "$run"
"$program" -T "$scenario.scn" > "$run/out.txt" 2>&1 &
pid=$!

# The window, once mapped (up to 20 s).
window=""
for _ in $(seq 200); do
  window=$(xdotool search --name '^Tessarn3$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "Tessarn3 ended before its window showed:"; cat "$run/out.txt"; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "no Tessarn3 window"; cat "$run/out.txt"; exit 1; }

shot="$run/shot.png"
previous="$run/previous.png"
status=0

# Takes pictures of the window until two in a row are alike (up to 20 s),
# leaving the last in $shot; false when they never settle.
settle() {
  rm -f "$previous"
  for _ in $(seq 40); do
    sleep 0.5
    import -window "$window" "$shot" 2>/dev/null || continue
    if [ -f "$previous" ] && [ "$(compare -metric AE "$shot" "$previous" null: 2>&1)" -le "$TOLERANCE" ]; then
      return 0
    fi
    cp "$shot" "$previous"
  done
  return 1
}

# Compares $shot with the reference $1 (or writes it); a mismatch keeps the
# pictures and marks the test failed.
check() {
  local reference=$1
  if [ "${TESSARN_UPDATE_REFERENCE:-0}" = 1 ]; then
    cp "$shot" "$reference"
    echo "reference written: $reference"
    return
  fi
  local differing
  differing=$(compare -metric AE "$shot" "$reference" null: 2>&1)
  if ! [ "$differing" -le "$TOLERANCE" ] 2>/dev/null; then
    local kept="${TESSARN_MISMATCH_DIR:-$OLDPWD/mismatch}"
    mkdir -p "$kept"
    local name
    name=$(basename "$reference" .png)
    cp "$shot" "$kept/$name-taken.png"
    cp "$reference" "$kept/$name-reference.png"
    compare "$shot" "$reference" "$kept/$name-differences.png" 2>/dev/null
    echo "the window differs from $reference in $differing pixels; kept in $kept"
    status=1
  fi
}

# The picture settles once the scenario is loaded and the screen refreshed.
settle || { echo "the window's picture did not settle"; exit 1; }
check "$reference"

if [ -n "$confirm" ]; then
  # Focus follows the pointer (no window manager): the pointer goes into the
  # window before the keys. A key sent while the pointer's move is still on
  # its way can be lost: the key goes again while the picture stays as it was
  # (and only then, as a second Alt-X would open a second confirmation).
  cp "$shot" "$run/start.png"
  for _ in 1 2 3; do
    xdotool mousemove --window "$window" 5 5
    sleep 0.3
    # Alt is held until the program has read the key: its shift state is
    # read as it takes the key, not as the key was pressed.
    xdotool keydown alt key x
    sleep 0.5
    xdotool keyup alt
    settle || { echo "the exit confirmation's picture did not settle"; exit 1; }
    [ "$(compare -metric AE "$shot" "$run/start.png" null: 2>&1)" -le "$TOLERANCE" ] || break
  done
  check "$confirm"
  for _ in 1 2 3; do
    xdotool key --window "$window" Return
    for _ in $(seq 30); do
      kill -0 "$pid" 2>/dev/null || break 2
      sleep 0.1
    done
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "Enter on the exit confirmation did not end Tessarn3"
    exit 1
  fi
  wait "$pid"
  code=$?
  pid=""
  if [ "$code" != 0 ]; then
    echo "the exit confirmation ended Tessarn3 with exit code $code, not 0:"
    cat "$run/out.txt"
    status=1
  fi
  exit "$status"
fi

kill -INT "$pid"
wait "$pid"
code=$?
if [ "$code" != 0 ]; then
  echo "Ctrl-C ended Tessarn3 with exit code $code, not 0:"
  cat "$run/out.txt"
  status=1
fi
exit "$status"
