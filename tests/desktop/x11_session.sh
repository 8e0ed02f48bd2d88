# Shared by the desktop tests: an X server (Xvfb) with a window manager
# (openbox), the program's window found and measured, every wait bounded.
# Source it; it starts nothing by itself.

WAIT_SECONDS=${WAIT_SECONDS:-60}
started_pids=()

fail() { echo "FAIL: $*" >&2; exit 1; }

stop_started() {
  local pid
  for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}

# Runs "$@" every 0.1 s until it succeeds; fails after WAIT_SECONDS.
wait_until() {
  local what=$1; shift
  local deadline=$((SECONDS + WAIT_SECONDS))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
    sleep 0.1
  done
}

# Xvfb on a free display of 1600x1000 pixels, and openbox on it.
start_desktop() {
  local dir=$1
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -ac 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  started_pids+=($!)
  wait_until "the X server" test -s "$dir/display"
  export DISPLAY=":$(head -n1 "$dir/display")"
  openbox >"$dir/openbox.log" 2>&1 &
  started_pids+=($!)
  wait_until "the window manager" wmctrl -m >/dev/null 2>&1
}

# The visible top-level window of process $1.
find_window() {
  local pid=$1
  wait_until "the window of process $pid" \
    sh -c "xdotool search --onlyvisible --pid $pid --name Tesmora >/dev/null 2>&1"
  xdotool search --onlyvisible --pid "$pid" --name Tesmora | head -n1
}

# "x y width height" of the frame around window $1: its ancestor just below
# the root window.
frame_of() {
  local w=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/{print $4}')
  while :; do
    parent=$(xwininfo -tree -id "$w" 2>/dev/null | awk '/Parent window id:/{print $4}')
    [ -n "$parent" ] || return 1
    [ "$parent" = "$root" ] && break
    w=$parent
  done
  xwininfo -id "$w" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /^  Width:/{w=$2} /^  Height:/{h=$2} END{print x, y, w, h}'
}

frame_is() { [ "$(frame_of "$1")" = "$2" ]; }

# Waits until the frame of window $1 is "$2"; a timeout tells where it is.
wait_frame() {
  local w=$1 expected=$2 deadline=$((SECONDS + WAIT_SECONDS))
  until frame_is "$w" "$expected"; do
    [ $SECONDS -lt $deadline ] || fail "$3: the frame is at $(frame_of "$w"), expected $expected"
    sleep 0.1
  done
}

# Closes window $1 as a user does and waits for process $2 to end.
close_window() {
  local w=$1 pid=$2
  wmctrl -i -c "$w"
  wait_until "process $pid to end after closing its window" sh -c "! kill -0 $pid 2>/dev/null"
}
