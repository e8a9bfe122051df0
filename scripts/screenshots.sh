#!/usr/bin/env bash
# Screenshots of the setup pages for docs/, from the real window under Xvfb on a fresh
# configuration, so that it shows the first-start defaults in the start look.
# Usage: scripts/screenshots.sh [path/to/kestrix]   (also needs ImageMagick's import)
set -euo pipefail
cd "$(dirname "$0")/.."
ARGS=("$@")
source scripts/kestrix-in-xvfb.sh import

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
echo "docs/setup-*.png written"
