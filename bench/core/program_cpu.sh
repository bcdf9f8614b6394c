#!/usr/bin/env bash
# CPU share of one core taken by the real program while a chooser entry runs,
# under a virtual X display, with the pointer still or moving over the player.
#   bench/core/program_cpu.sh <build> <entry> <seconds> [still|moving] ["x y" to click first]
set -euo pipefail
build="$1" entry="$2" seconds="$3" pointer="${4:-still}" first_click="${5:-}"
display=":$((RANDOM % 400 + 500))"
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
sleep 1
${LEX_WRAP:-} "$build/bin/lexarbor" >/dev/null 2>&1 &
app=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
sleep 1.5
xdotool mousemove 898 245 click 1      # 进入游戏
sleep 0.5
xdotool mousemove 930 68 click 1       # the chooser's field (the popup opens)
xdotool key Escape
for _ in $(seq 0 "$entry"); do xdotool key Down; done
sleep 1
if [ -n "$first_click" ]; then
  # shellcheck disable=SC2086
  xdotool mousemove $first_click click 1
  sleep 1
fi
ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
hz=$(getconf CLK_TCK)
start=$(ticks); t0=$(date +%s.%N)
end=$(echo "$t0 + $seconds" | bc)
if [ "$pointer" = moving ]; then
  while [ "$(echo "$(date +%s.%N) < $end" | bc)" = 1 ]; do
    for x in 200 260 320 380 440 500 560 620 560 500 440 380 320 260; do
      xdotool mousemove "$x" 400; sleep 0.02
    done
  done
else
  xdotool mousemove 400 400
  sleep "$seconds"
fi
stop=$(ticks); t1=$(date +%s.%N)
echo "entry $entry, pointer $pointer: $(echo "scale=2; 100 * ($stop - $start) / $hz / ($t1 - $t0)" | bc) % of one core over $(echo "$t1 - $t0" | bc | cut -c1-5) s"
