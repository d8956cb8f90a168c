# SPDX-License-Identifier: MIT
# Sourced by the scripts that drive the real program in a real X server (Xvfb, xdotool).
# Starts a private X server and gives helpers to wait for windows.

x_start() {
  local n
  # Qt wants a private runtime folder; without one it warns on every start.
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 100); do
      xdpyinfo >/dev/null 2>&1 && return 0
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
  done
  echo "no X server could be started" >&2
  return 1
}

# x_type TEXT: types TEXT into the focused window. A letter that the keyboard map lacks
# (the Czech ones here) is typed by mapping it onto a spare key for the moment of the key
# press; the program must read the new map before the key is mapped back, so such letters go
# one at a time and slowly. ASCII runs go fast.
x_type() {
  local text=$1 run="" c i
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    if [[ $c == [[:ascii:]] ]]; then
      run+=$c
      continue
    fi
    [ -n "$run" ] && xdotool type --delay 20 -- "$run"
    run=""
    xdotool type --delay 400 -- "$c"
  done
  [ -n "$run" ] && xdotool type --delay 20 -- "$run"
  return 0
}

x_stop() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  [ -n "${XDG_RUNTIME_DIR:-}" ] && rm -rf "$XDG_RUNTIME_DIR"
  return 0
}

# x_wait_name NAME [seconds]: prints the id of the visible window titled NAME once it shows.
x_wait_name() {
  local id
  for _ in $(seq 1 $((${2:-10} * 20))); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  echo "window '$1' did not appear" >&2
  return 1
}

# x_visible_of PID: the ids of the visible windows of a process.
x_visible_of() {
  xdotool search --onlyvisible --pid "$1" 2>/dev/null || true
}

# x_size ID: "WIDTHxHEIGHT" of a window.
x_size() {
  xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'
}

# x_focus ID: gives the window the keyboard focus (there is no window manager to do it).
x_focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.2
}
