#!/usr/bin/env bash
# Screenshots of the setup pages for docs/, from the real window under Xvfb on a fresh
# configuration, so that it shows the first-start defaults in the start look.
# Needs xvfb-run, xdotool and ImageMagick's import (developer tools, not installed by
# install-deps.sh). Usage: scripts/screenshots.sh [path/to/kestrix]
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in xvfb-run xdotool import; do
    command -v "$tool" > /dev/null || { echo "screenshots.sh: $tool is missing" >&2; exit 1; }
done
if [ -z "${KESTRIX_IN_XVFB:-}" ]; then
    exec env KESTRIX_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

program="$(realpath "${1:-build/release/src/app/kestrix}")"
work="$(mktemp -d)"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"
"$program" > "$work/log.txt" 2>&1 &
pid=$!
trap 'kill $pid 2> /dev/null || true; rm -rf "$work"' EXIT

window=""
for _ in $(seq 1 100); do
    window="$(xdotool search --onlyvisible --name '^Q9XJW Kestrix$' 2> /dev/null | head -1 || true)"
    [ -n "$window" ] && break
    # Without a sound server the window first says that it runs without sound.
    box="$(xdotool search --onlyvisible --name '^Sound$' 2> /dev/null | head -1 || true)"
    [ -n "$box" ] && xdotool windowfocus --sync "$box" key Return
    sleep 0.1
done
[ -n "$window" ] || { echo "screenshots.sh: the window did not appear" >&2; exit 1; }
sleep 1

# The inner tabs' centres in the start look (Ruby Graphite, DejaVu Sans): a change of look or
# of tab captions moves them.
for page in contest:46 my-station:129 incoming-signals:240 visual-style:354 \
            key-assignments:474; do
    xdotool mousemove --window "$window" "${page#*:}" 68 click 1
    sleep 0.7
    import -window "$window" "docs/setup-${page%%:*}.png"
done
echo "docs/setup-*.png written"
