# tests/xvfb/program-pictures.sh: what the tests of the program in a real
# window share, sourced by them: the program started in a folder of its own
# on a copy of the sample data's ready INI file with the RunInWindow option,
# its window found, pictures of it taken once they settle and compared with
# checked-in references.
#
# The text cursor blinks in the message log: pictures that differ in no more
# than TOLERANCE pixels (the cursor's cell) count as alike.
#
# Under the sanitizers the leak check is off for the program: the sound
# library's configuration reader, loaded and unloaded by the system's audio
# layer, keeps its allocations to the end (the window tests of tests/app run
# the same start-up with the leak check on).
#
# With TESSARN_UPDATE_REFERENCE=1 the pictures taken replace the references.
set -uo pipefail
TOLERANCE=40
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

if [ -z "${DISPLAY:-}" ]; then
  echo "no DISPLAY: the program window test needs an X display (scripts/xvfb.sh starts Xvfb)"
  exit 0
fi
for tool in xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: the program window test cannot run"; exit 0; }
done

run=$(mktemp -d)
pid=""
window=""
shot="$run/shot.png"
previous="$run/previous.png"
status=0
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$run"' EXIT
mkdir -p "$run/options"
: > "$run/options/RunInWindow.opt"

# prepare DATA: the INI file, the mission name lists and the palette file the
# program starts with (default.pal) into the run folder.
prepare() {
  cp "$1/tessarn3.ini" "$run/"
  cp "$1/missnoun.txt" "$1/missadj.txt" "$run/" 2>/dev/null || true
  [ ! -f "$1/default.pal" ] || cp "$1/default.pal" "$run/"
}

# start PROGRAM ARGS...: starts it in the run folder and waits for its window
# (up to 20 s), in $window; its output goes to $run/out.txt.
start() {
  local tries=0
  (cd "$run" && exec "$@" > "$run/out.txt" 2>&1) &
  pid=$!
  for _ in $(seq 200); do
    window=$(xdotool search --name '^Tessarn3$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      # A display that refused the program's first connection (many
      # displays start and stop side by side): once more.
      if [ "$tries" = 0 ] && grep -q "no display" "$run/out.txt"; then
        tries=1
        sleep 0.5
        (cd "$run" && exec "$@" > "$run/out.txt" 2>&1) &
        pid=$!
        continue
      fi
      echo "Tessarn3 ended before its window showed:"
      cat "$run/out.txt"
      exit 1
    fi
    sleep 0.1
  done
  echo "no Tessarn3 window"
  cat "$run/out.txt"
  exit 1
}

# Takes pictures of the window until two in a row are alike (up to 20 s),
# leaving the last in $shot; false when they never settle.
settle() {
  rm -f "$previous"
  for _ in $(seq 40); do
    sleep 0.4
    import -window "$window" "$shot" 2>/dev/null || continue
    if [ -f "$previous" ] && [ "$(compare -metric AE "$shot" "$previous" null: 2>&1)" -le "$TOLERANCE" ]; then
      return 0
    fi
    cp "$shot" "$previous"
  done
  return 1
}

# alike A B: whether two pictures differ in no more than TOLERANCE pixels.
alike() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" -le "$TOLERANCE" ] 2>/dev/null
}

# alike_but_log A B: whether two pictures are alike outside the message log
# window, whose frame shows whether it is current (which window becomes
# current when another closes is the window manager's choice).
LOG_WINDOW_RECT="460,350 639,479"
alike_but_log() {
  convert "$1" -fill black -draw "rectangle $LOG_WINDOW_RECT" "$run/masked-a.png"
  convert "$2" -fill black -draw "rectangle $LOG_WINDOW_RECT" "$run/masked-b.png"
  alike "$run/masked-a.png" "$run/masked-b.png"
}

# check REFERENCE: compares $shot with the reference (or writes it); a
# mismatch keeps the pictures in the build folder's mismatch/ and marks the
# test failed.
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
    local kept="${TESSARN_MISMATCH_DIR:-$PWD/mismatch}"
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

# press KEYS [MODIFIER]: the pointer into the window (focus follows it: there
# is no window manager), then the keys, the modifier held until the program
# has read them (it reads the shift state as it takes a key).
press() {
  xdotool mousemove --window "$window" 5 5
  sleep 0.3
  if [ -n "${2:-}" ]; then
    xdotool keydown "$2" key "$1"
    sleep 0.5
    xdotool keyup "$2"
  else
    xdotool key "$1"
  fi
}

# click X Y: a click of the left button there must change the picture (a
# click that was lost, leaving the picture as it was, goes again).
click() {
  cp "$shot" "$run/before.png"
  for _ in 1 2 3; do
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    settle || { echo "the picture after the click at $1,$2 did not settle"; exit 1; }
    alike "$shot" "$run/before.png" || return 0
  done
  echo "the click at $1,$2 changed nothing"
  status=1
}

# choose BAR_X ITEM_X ITEM_Y [SUB_X SUB_Y]: a click on the title of the menu
# bar at BAR_X drops its menu, a click on the item at (ITEM_X, ITEM_Y) chooses
# it (or, with SUB_X SUB_Y, opens its sub-menu, whose item there is chosen).
choose() {
  click "$1" "$MENU_BAR_Y"
  click "$2" "$3"
  if [ -n "${4:-}" ]; then
    click "$4" "$5"
  fi
}
# The line of the menu bar's titles, and where each title lies.
MENU_BAR_Y=12
MENU_INFO=48
MENU_FILE=95
MENU_GAME=145
MENU_MISSION=205
MENU_WINDOW=273

# rest_on_menu_bar: the Info menu pulled down and closed again by Esc, the
# pointer back in the corner: the main window is current, as after a menu's
# item, so that the picture then is the one a window's closing brings back.
rest_on_menu_bar() {
  click "$MENU_INFO" "$MENU_BAR_Y"
  xdotool key Escape
  xdotool mousemove --window "$window" 5 5
  sleep 0.3
  settle || { echo "the picture after the menu closed did not settle"; exit 1; }
}

# choose_first_side: on `duel` just started, the first side (the one the
# side set-up window opens with) accepted by its Accept, and the staff's
# first message closed by its Continue. A click, tried again until the
# picture changes: a double click on the side's row, read late on a loaded
# machine, came as two single clicks that only chose the side.
choose_first_side() {
  click 82 341
  click 173 311
}

# shoot: Alt-F1 must write the next numbered screenshot into the program's
# ScreenShots folder (up to 10 s); it becomes $shot.
shoot() {
  local before
  before=$(ls "$run/ScreenShots" 2>/dev/null | wc -l)
  xdotool mousemove --window "$window" 5 5
  sleep 0.3
  xdotool keydown alt key F1
  sleep 0.5
  xdotool keyup alt
  for _ in $(seq 100); do
    local now
    now=$(ls "$run/ScreenShots" 2>/dev/null | wc -l)
    if [ "$now" -gt "$before" ]; then
      sleep 0.3
      local newest
      newest=$(ls -t "$run/ScreenShots"/*.PCX | head -n 1)
      convert "$newest" "$shot"
      return 0
    fi
    sleep 0.1
  done
  echo "Alt-F1 wrote no screenshot"
  exit 1
}

# double_click X Y: two clicks of the left button there, each held a moment
# (a bare click can fall between two polls of the mouse); then the pointer
# goes back to the corner. The picture is not waited for.
double_click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.3
  for _ in 1 2; do
    xdotool mousedown 1
    sleep 0.08
    xdotool mouseup 1
    sleep 0.08
  done
  xdotool mousemove --window "$window" 5 5
}

# ended SECONDS: waits up to SECONDS for the program to end; its exit code in
# $code. False when it still runs.
ended() {
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      code=$?
      pid=""
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# interrupt: Ctrl-C must end the program with exit code 0.
interrupt() {
  kill -INT "$pid"
  wait "$pid"
  code=$?
  pid=""
  if [ "$code" != 0 ]; then
    echo "Ctrl-C ended Tessarn3 with exit code $code, not 0:"
    cat "$run/out.txt"
    status=1
  fi
}
