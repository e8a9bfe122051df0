#!/usr/bin/env bash
# Installs the Debian package on a fresh Debian 12 and takes it off again: debootstraps a
# minimal bookworm root (needs the network and some minutes), installs the package there with
# apt as a user would, starts `kestrix --version`, a contest run of kestrix-render on the
# installed data and the window under Xvfb (with a screenshot), then purges the package and
# its dependencies and checks that nothing of it is left. Run as root.
# Usage: scripts/check-package-install.sh [PACKAGE.deb]   (default: scripts/package.sh's)
# Environment: MIRROR (default http://deb.debian.org/debian), KEEP_ROOT=1 keeps the root.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "${1:-$(echo build/release/package/kestrix_*.deb)}")
mirror=${MIRROR:-http://deb.debian.org/debian}
out=build/release/package
mkdir -p "$out"

scripts/install-deps.sh --package
root=$(mktemp -d /var/tmp/kestrix-bookworm.XXXXXX)
chmod 755 "$root"  # a system's root, that its users (apt's _apt among them) may enter
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    if mountpoint -q "$root/proc"; then
        echo "$root/proc is still mounted: $root left as it is" >&2
    elif [[ ${KEEP_ROOT:-} != 1 ]]; then
        rm -rf "$root"
    fi
}
trap cleanup EXIT
step() { echo "== $*"; }
in_root() { chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
                DEBIAN_FRONTEND=noninteractive "$@"; }
# Every file and link of the system, apart from logs, caches, apt's and dpkg's own records and
# the user's home.
system_files() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./run -o -path ./tmp -o \
        -path ./root -o \
        -path ./var/log -o -path ./var/cache -o -path ./var/lib/apt -o -path ./var/lib/dpkg \) \
        -prune -o ! -type d -print) | LC_ALL=C sort
}

step "debootstrap bookworm into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$out/debootstrap.log"
mount -t proc proc "$root/proc"
in_root apt-get update -qq
system_files >"$out/files-before.txt"

step "apt install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get install -y -q "/tmp/$(basename "$deb")" >"$out/apt-install.log" 2>&1
tail -n 3 "$out/apt-install.log"
in_root dpkg -s kestrix | grep -E '^(Status|Version|Depends):'

step "kestrix --version"
in_root kestrix --version
step "kestrix-render --contest-run WPX on the installed data"
in_root kestrix-render --contest-run WPX --minutes 2 --seed 23 --out /tmp/run.wav | tail -n 3

step "the window under Xvfb"
# Only to look at the window; marked automatic so that autoremove takes it off again.
tools="xvfb xauth x11-utils x11-apps xdotool"
in_root apt-get install -y -q $tools >"$out/apt-xvfb.log" 2>&1
in_root apt-mark auto $tools >/dev/null
# Return closes the notice of a machine without sound, which comes before the window.
in_root xvfb-run -n 97 -s "-screen 0 1280x800x24" sh -c '
    kestrix 2>/tmp/kestrix.log & sleep 8
    xdotool key Return; sleep 3
    xwininfo -root -tree | grep -F "Q9XJW Kestrix"
    xwd -root -silent >/tmp/window.xwd
    if ! kill $!; then echo "FAIL: kestrix had ended" >&2; exit 1; fi'
cp "$root/tmp/window.xwd" "$out/window.xwd"
if command -v convert >/dev/null; then convert "xwd:$out/window.xwd" "$out/window.png"; fi
data="$root/root/.local/share/Q9XJW Software/Kestrix"
echo "the user's data folder: $(cd "$data" && ls | tr '\n' ' ')"
[[ -f $data/cty.dat && ! -L $data/cty.dat ]] || { echo "FAIL: no cty.dat copied" >&2; exit 1; }

step "apt purge kestrix, autoremove"
in_root apt-get purge -y -q kestrix >"$out/apt-purge.log" 2>&1
in_root apt-get autoremove --purge -y -q >>"$out/apt-purge.log" 2>&1
tail -n 2 "$out/apt-purge.log"
system_files >"$out/files-after.txt"
left=$(grep -i kestrix "$out/files-after.txt" || true)
[[ -z $left ]] || { echo "FAIL: left after the purge: $left" >&2; exit 1; }
if in_root dpkg -l | grep -q kestrix; then
    echo "FAIL: dpkg still knows kestrix" >&2
    exit 1
fi
echo "other changes to the system (what the dependencies' own packages leave):"
diff "$out/files-before.txt" "$out/files-after.txt" | grep '^[<>]' || true
echo "installed, started and removed cleanly; the window: $out/window.xwd"
