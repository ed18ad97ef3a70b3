# Shell helpers for driving the programs' real windows on a display of their own.
# Source it with $scratch (a scratch folder) and $windowshot set; it adds to the pids array,
# which the caller kills on exit.

# A display of its own, whatever number is free; sets $display.
start_display() {
  # -noreset: the server would reset when its last client goes (the game, closed before the
  # editor starts), and a client connecting meanwhile is refused.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 600); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
  done
  [ -s "$scratch/display" ] || { echo "FAIL Xvfb did not start"; exit 1; }
  display=":$(head -n 1 "$scratch/display")"
  mkdir -p "$scratch/runtime"
  chmod 700 "$scratch/runtime"
  export XDG_RUNTIME_DIR="$scratch/runtime"
}

# The program's first window, found by its process; the editor's window has no title.
first_window_of() {
  DISPLAY="$display" timeout 120 xdotool search --sync --onlyvisible --limit 1 --pid "$1"
}

# Windows of that title: a message box carries the title of its program.
windows_named() { DISPLAY="$display" xdotool search --onlyvisible --name "^$1\$" | wc -l || true; }

# How often the tile shows in the window, once at least the wanted number do.
wait_for_tiles() {
  local window=$1 tile=$2 wanted=$3 seen=0
  for _ in $(seq 600); do
    seen=$(DISPLAY="$display" QT_QPA_PLATFORM=xcb "$windowshot" "$window" "$tile")
    [ "$seen" -ge "$wanted" ] && break
    sleep 0.1
  done
  echo "$seen"
}

# Spiel, then its first item, Neu.
choose_spiel_neu() {
  DISPLAY="$display" xdotool mousemove --window "$1" 20 10 click 1
  DISPLAY="$display" xdotool key Down Return
}
