# Shared by the scripts that drive the real window under Xvfb: scripts/screenshots.sh,
# scripts/live_contest.sh, scripts/hear_start.sh and bench/window_startup.sh.
# Source it after `cd` to the repository, with the script's own arguments in ARGS and the
# further tools it needs as arguments; it re-runs the calling script inside xvfb-run, gives
# Kestrix fresh, empty folders and offers StartKestrix, WaitForNamedWindow, WaitForWindow,
# PageTab, ClickPage, StartSoundServer, CpuTicks, CoreShare and ResidentKiB.
# Needs xvfb-run and xdotool (developer tools: scripts/install-deps.sh --dev installs them).

for tool in xvfb-run xdotool "$@"; do
    command -v "$tool" > /dev/null || {
        echo "$(basename "$0"): $tool is missing (scripts/install-deps.sh --dev installs it)" >&2
        exit 1
    }
done
if [ -z "${KESTRIX_IN_XVFB:-}" ]; then
    # -noreset: the server stays up between one run of the window and the next.
    exec env KESTRIX_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "${ARGS[@]}"
fi

work="$(mktemp -d)"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"
pid=""
helpers=""  # ids of further processes a script starts, ended with it
trap 'kill $pid $helpers 2> /dev/null; rm -rf "$work"' EXIT

# Starts the program in the background; its process id is in $pid, its output in $work/log.txt.
StartKestrix() {
    "$1" > "$work/log.txt" 2>&1 &
    pid=$!
}

# Prints the id of the visible window titled exactly NAME once it is on the screen; fails
# after TRIES looks 0.05 s apart (200 by default: about ten seconds). Without a sound server
# the window first says that it runs without sound; that box is answered on the way.
WaitForNamedWindow() {
    local window box
    for _ in $(seq 1 "${2:-200}"); do
        window="$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -1 || true)"
        [ -n "$window" ] && { echo "$window"; return 0; }
        box="$(xdotool search --onlyvisible --name '^Sound$' 2> /dev/null | head -1 || true)"
        [ -n "$box" ] && xdotool windowfocus --sync "$box" key Return
        sleep 0.05
    done
    echo "$(basename "$0"): \"$1\" did not appear; the program's output:" >&2
    tail -20 "$work/log.txt" >&2
    return 1
}

# The main window, as WaitForNamedWindow.
WaitForWindow() {
    WaitForNamedWindow 'Q9XJW Kestrix' "$@"
}

# The centre of the main window's tab $1, as X,Y, in the start look (Ruby Graphite, DejaVu
# Sans): a change of look or of tab captions moves it.
PageTab() {
    case "$1" in
        "Configure Contest") echo 67,50 ;;
        "Run Contest") echo 190,50 ;;
        "Run Just Callsigns") echo 305,50 ;;
        "Run Just Numbers") echo 440,50 ;;
        *) echo "$(basename "$0"): no tab \"$1\"" >&2; return 1 ;;
    esac
}

# Opens page $2 of the main window $1 with a click on its tab.
ClickPage() {
    local at
    at="$(PageTab "$2")"
    xdotool mousemove --window "$1" "${at%,*}" "${at#*,}" click 1
}

# The CPU time process $1 has used, in clock ticks.
CpuTicks() {
    awk '{print $14 + $15}' "/proc/$1/stat"
}

# The share of one core, in per cent, that $1 clock ticks of CPU time are of $2 milliseconds.
CoreShare() {
    awk -v ticks="$1" -v ms="$2" -v hz="$(getconf CLK_TCK)" \
        'BEGIN {printf "%.1f", ticks * 100000 / hz / ms}'
}

# The resident memory of process $1 in KiB; 0 once it has ended.
ResidentKiB() {
    awk '/^VmRSS/ {kib = $2} END {print kib + 0}' "/proc/$1/status" 2> /dev/null || echo 0
}

# A sound server of its own with a silent sink named $1, whose sound is recorded into
# $work/heard.raw (raw 16-bit stereo at 44.1 kHz) for a script to listen to. Needs pulseaudio,
# pactl and parec.
StartSoundServer() {
    export XDG_RUNTIME_DIR="$work/run" PULSE_SERVER="unix:$work/run/pulse/native"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --load=module-native-protocol-unix \
        --load="module-null-sink sink_name=$1" > "$work/pulse.txt" 2>&1 &
    helpers="$helpers $!"
    for _ in $(seq 1 50); do pactl info > /dev/null 2>&1 && break; sleep 0.1; done
    parec -d "$1.monitor" --format=s16le --rate=44100 --channels=2 --raw --latency-msec=100 \
        > "$work/heard.raw" &
    helpers="$helpers $!"
}
