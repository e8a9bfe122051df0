#!/usr/bin/env bash
# Builds the Debian package with cpack from the build tree and checks what a user gets: the
# file name, lintian's verdict, the dependencies, exactly the expected files, a valid desktop
# entry and AppStream description, and the packaged programs working on the packaged default
# data.
# Usage: package_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1 version=$2
source "$(dirname "$0")/../support/script_checks.sh"

if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
deb="$work/kestrix_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || { echo "FAIL: no $(basename "$deb") in: $(ls "$work")"; exit 1; }

lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.log")"

depends=$(dpkg-deb -f "$deb" Depends)
for package in hamradio-files libqt6widgets6 libqt6network6 libqt6keychain1 librtaudio6; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
        fail "Depends lacks $package: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
expected="usr/bin/kestrix
usr/bin/kestrix-render
usr/share/applications/kestrix.desktop
usr/share/doc/kestrix/changelog.gz
usr/share/doc/kestrix/copyright
usr/share/icons/hicolor/128x128/apps/kestrix.png
usr/share/icons/hicolor/256x256/apps/kestrix.png
usr/share/icons/hicolor/48x48/apps/kestrix.png
usr/share/icons/hicolor/scalable/apps/kestrix.svg
usr/share/kestrix/data/CWops.csv
usr/share/kestrix/data/SKCC Members.csv
usr/share/kestrix/data/SScw.txt
usr/share/kestrix/data/Test.txt
usr/share/kestrix/data/cty.dat
usr/share/kestrix/data/naqcc.dat
usr/share/kestrix/data/naqpcw.txt
usr/share/man/man1/kestrix-render.1.gz
usr/share/man/man1/kestrix.1.gz
usr/share/metainfo/com.q9xjw.kestrix.metainfo.xml"
actual=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[[ $actual == "$(LC_ALL=C sort <<<"$expected")" ]] ||
    fail "package files differ from the expected ones:
$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual"))"
link=$(readlink "$root/usr/share/kestrix/data/cty.dat")
[[ $link == ../../hamradio-files/cty.dat ]] || fail "cty.dat links to \"$link\""

appstreamcli validate --no-net "$root/usr/share/metainfo/com.q9xjw.kestrix.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || fail "appstreamcli: $(cat "$work/appstream.log")"
desktop-file-validate --no-hints "$root/usr/share/applications/kestrix.desktop" ||
    fail "desktop-file-validate"

# The unpacked tree stands for /usr: its country-file link reaches hamradio-files through it.
ln -s /usr/share/hamradio-files "$root/usr/share/hamradio-files"
out=$(env -i HOME="$work" "$root/usr/bin/kestrix" --version 2>&1)
[[ $out == "Kestrix $version" ]] || fail "packaged kestrix --version: $out"
# NAQP draws its stations from a roster, so the run reads every kind of default file.
if ! "$root/usr/bin/kestrix-render" --contest-run NAQP --minutes 1 --seed 1 \
        --out "$work/run.wav" >"$work/run.log" 2>&1; then
    fail "packaged kestrix-render: $(cat "$work/run.log")"
elif [[ $(stat -c %s "$work/run.wav") -lt 1000000 ]] || ! grep -q "WPM" "$work/run.log"; then
    fail "packaged kestrix-render made no run: $(cat "$work/run.log")"
fi

finish package
