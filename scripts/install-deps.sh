#!/usr/bin/env bash
# Installs everything Kestrix needs to build, run and test on Debian 12 / Ubuntu; with --dev
# also the tools of the developer scripts that drive the window under Xvfb (scripts/*.sh,
# bench/window_startup.sh); with --package also debootstrap, for
# scripts/check-package-install.sh. Safe to run again: apt-get skips what is already there.
# Usage: scripts/install-deps.sh [--dev|--package]
set -euo pipefail

packages=(
    # toolchain
    build-essential cmake ninja-build pkg-config clang libclang-rt-dev
    # sound output: RtAudio, and PulseAudio's own client library where a server runs
    librtaudio-dev libpulse-dev libasound2-dev
    # the window (Qt 6 Widgets and Network) and the league-table password in the keyring
    qt6-base-dev qtkeychain-qt6-dev
    # tests and benchmarks
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    # reference data: cty.dat and MASTER.SCP
    hamradio-files
    # the Debian package (cpack) and the test of its contents
    dpkg-dev file lintian appstream desktop-file-utils
)
case "${1:-}" in
    "") ;;
    --dev)
        packages+=(
            # a screen of its own, the keyboard and mouse, screenshots
            xvfb xauth xdotool imagemagick
            # a sound server of its own, recorded; the scripts that read what it plays
            pulseaudio pulseaudio-utils python3
        ) ;;
    --package) packages+=(debootstrap) ;;
    *) echo "$(basename "$0"): unknown option $1 (--dev or --package)" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
