#!/usr/bin/env bash
# Screenshots of the setup pages, the about box and the drills for docs/, from the real window under Xvfb on
# a fresh configuration, so that it shows the first-start defaults in the start look.
# Usage: scripts/screenshots.sh [path/to/kestrix]
# (also needs ImageMagick's import, PulseAudio with parec and pactl, and python3)
set -euo pipefail
cd "$(dirname "$0")/.."
ARGS=("$@")
source scripts/kestrix-in-xvfb.sh import pulseaudio parec pactl python3

# A sound server of its own with a silent sink, recorded, so that the drills can be heard.
StartSoundServer drills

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
    xdotool mousemove --window "$window" "${page#*:}" 86 click 1
    sleep 0.7
    import -window "$window" "docs/setup-${page%%:*}.png"
done

# The about box: "Files", then its second item, "About". Without a version page it opens at
# once.
xdotool mousemove --window "$window" 22 8 click 1
sleep 0.5
xdotool key Down Down Return
about="$(WaitForNamedWindow 'About Kestrix')"
sleep 0.7
import -window "$about" docs/about.png
xdotool windowfocus --sync "$about" key Return
sleep 0.5
echo "docs/setup-*.png and docs/about.png written"

# Each drill a few answers in: what is heard is read from the Morse and typed, right or (W)
# with one character changed. Leaving the keystroke page asks to save first: No.
xdotool mousemove --window "$window" 46 86 click 1
if box="$(WaitForNamedWindow 'Keystroke Editor' 100 2> /dev/null)"; then
    xdotool windowfocus --sync "$box" key Escape
fi
sleep 0.5
python3 scripts/copy_drill.py --recording "$work/heard.raw" --window "$window" \
    --tab "$(PageTab "Run Just Callsigns")" --plan RWWRRW --screenshot docs/drill-callsigns.png
# Through "Configure Contest", so that the callsign cut off is not heard as part of a number.
ClickPage "$window" "Configure Contest"
sleep 1
python3 scripts/copy_drill.py --recording "$work/heard.raw" --window "$window" \
    --tab "$(PageTab "Run Just Numbers")" --plan RRWRWR --numbers --screenshot docs/drill-numbers.png
echo "docs/drill-*.png written"
