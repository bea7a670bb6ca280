#!/usr/bin/env bash
# exit_time.sh PROGRAM [RUNS] [ACCESSIBILITY]: how long Exit takes, from the
# Ctrl+Q key event to the window's disappearance and to the process's end, in
# a private X server with a window manager and a private session bus; with
# ACCESSIBILITY 1 (the default) the accessibility bus runs and Qt's bridge is
# on. The preferences are kept scrambled, so that saving them yields once per
# character as it does for a user. Prints each run and the medians.
set -euo pipefail
program=$(realpath "$1")
runs=${2:-5}
accessibility=${3:-1}
seed=$(cd "$(dirname "$0")" && pwd)/exit_time_seed
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
export HOME=$sandbox/home XDG_CONFIG_HOME=$sandbox/home/.config XDG_RUNTIME_DIR=$sandbox/run
mkdir -p "$XDG_CONFIG_HOME/crumbsweep" "$sandbox/work"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '[Drives]\nc=%s\n' "$sandbox" > "$XDG_CONFIG_HOME/crumbsweep/Crumbsweep.ini"
cp "$seed/Paths.txt" "$seed/CPrefs.txt" "$sandbox/work/"
export program runs accessibility sandbox
dbus-run-session -- xvfb-run -a --server-args="-screen 0 1024x768x24" bash -c '
    openbox >/dev/null 2>&1 &
    sleep 0.5
    if [ "$accessibility" = 1 ]; then
        /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
        sleep 0.5
    fi
    now() { date +%s%N; }
    for run in $(seq "$runs"); do
        (cd "$sandbox/work" && QT_QPA_PLATFORM=xcb exec "$program") 2>/dev/null &
        pid=$!
        for _ in $(seq 100); do
            window=$(xdotool search --onlyvisible --name "^Crumbsweep\$" 2>/dev/null | head -1)
            [ -n "$window" ] && break
            sleep 0.1
        done
        sleep 1.5
        xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
        sleep 0.3
        start=$(now); gone=""
        xdotool key ctrl+q
        for _ in $(seq 2000); do
            if [ -z "$gone" ] && ! xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; then
                gone=$(now)
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.005
        done
        end=$(now)
        kill "$pid" 2>/dev/null && echo "run $run: still running after 10 s"
        wait "$pid" || true
        echo "$(( (${gone:-$end} - start) / 1000000 )) $(( (end - start) / 1000000 ))"
    done' 2>/dev/null > "$sandbox/times"
grep -v '^[0-9]' "$sandbox/times" || true
grep '^[0-9]' "$sandbox/times" | awk '{ printf "run %d: window gone %d ms, process ended %d ms\n", NR, $1, $2 }'
median() { grep '^[0-9]' "$sandbox/times" | cut -d' ' -f"$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "median of $runs: window gone $(median 1) ms, process ended $(median 2) ms"
