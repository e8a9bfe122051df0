# Shared by the scripts that drive the real window under Xvfb (screenshots, start-up bench).
# Source it after `cd` to the repository, with the script's own arguments in ARGS and the
# further tools it needs as arguments; it re-runs the calling script inside xvfb-run, gives
# Kestrix fresh, empty folders and offers StartKestrix and WaitForWindow.
# Needs xvfb-run and xdotool (developer tools, not installed by install-deps.sh).

for tool in xvfb-run xdotool "$@"; do
    command -v "$tool" > /dev/null || { echo "$(basename "$0"): $tool is missing" >&2; exit 1; }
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

# Prints the window's id once it is on the screen; fails after about ten seconds. Without a
# sound server the window first says that it runs without sound; that box is answered.
WaitForWindow() {
    local window box
    for _ in $(seq 1 1000); do
        window="$(xdotool search --onlyvisible --name '^Q9XJW Kestrix$' 2> /dev/null |
                  head -1 || true)"
        [ -n "$window" ] && { echo "$window"; return 0; }
        box="$(xdotool search --onlyvisible --name '^Sound$' 2> /dev/null | head -1 || true)"
        [ -n "$box" ] && xdotool windowfocus --sync "$box" key Return
    done
    echo "$(basename "$0"): the window did not appear; its output:" >&2
    tail -20 "$work/log.txt" >&2
    return 1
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
