#!/usr/bin/env bash
# Screenshots of the setup pages for docs/, from the real window under Xvfb on a fresh
# configuration, so that it shows the first-start defaults in the start look.
# Usage: scripts/screenshots.sh [path/to/kestrix]   (also needs ImageMagick's import)
set -euo pipefail
cd "$(dirname "$0")/.."
ARGS=("$@")
source scripts/kestrix-in-xvfb.sh import

# The about box shows its contact link only with a contact address, so one is set.
config="$XDG_CONFIG_HOME/Q9XJW Software"
mkdir -p "$config"
printf '[Web]\nContact%%20Address=bugs@example.org\n' > "$config/Kestrix.conf"

StartKestrix "$(realpath "${1:-build/release/src/app/kestrix}")"
window="$(WaitForWindow)"
sleep 1

# The inner tabs' centres in the start look (Ruby Graphite, DejaVu Sans): a change of look or
# of tab captions moves them.
for page in contest:46 my-station:129 incoming-signals:240 visual-style:354 \
            key-assignments:474; do
    xdotool mousemove --window "$window" "${page#*:}" 68 click 1
    sleep 0.7
    import -window "$window" "docs/setup-${page%%:*}.png"
done

# The about box: "Files", then its second item, "About". Without a version page it opens at
# once.
xdotool mousemove --window "$window" 22 8 click 1
sleep 0.5
xdotool key Down Down Return
for _ in $(seq 1 100); do
    about="$(xdotool search --onlyvisible --name '^About Kestrix$' 2> /dev/null | head -1 || true)"
    [ -n "$about" ] && break
    sleep 0.1
done
[ -n "$about" ] || { echo "$(basename "$0"): the about box did not open" >&2; exit 1; }
sleep 0.7
import -window "$about" docs/about.png
echo "docs/setup-*.png and docs/about.png written"
