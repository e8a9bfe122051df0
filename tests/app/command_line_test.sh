#!/usr/bin/env bash
# The real kestrix answers --help and --version without a display (no DISPLAY, no
# QT_QPA_PLATFORM) and without touching the user's folders; Qt's own options do not get in
# the way, and an unknown option is refused before any folder is made.
# Usage: command_line_test.sh KESTRIX VERSION
set -uo pipefail
kestrix=$1 version=$2
source "$(dirname "$0")/../support/script_checks.sh"

# Runs kestrix with nothing of the caller's environment but the given variables; sets out, err
# and status.
run() {
    local vars=()
    while [[ $1 == *=* ]]; do vars+=("$1"); shift; done
    out=$(env -i HOME="$work" PATH=/usr/bin:/bin "${vars[@]}" timeout 20 "$kestrix" "$@" \
          2>"$work/.err")
    status=$?
    err=$(<"$work/.err")
    rm -f "$work/.err"
}

for args in "--version" "-v" "-platform offscreen --version" "--data-folder /nonexistent -v"; do
    run $args
    [[ $status == 0 && $out == "Kestrix $version" ]] ||
        fail "kestrix $args: status $status, printed \"$out\" $err"
done

for args in "--help" "-h" "-style fusion --help"; do
    run $args
    [[ $status == 0 ]] || fail "kestrix $args: status $status $err"
    for line in "Usage: $kestrix [options]" "--data-folder <DIR>" "--personal-folder <DIR>" \
                "-v, --version"; do
        grep -qF -- "$line" <<<"$out" || fail "kestrix $args: no \"$line\" in: $out"
    done
done

run QT_QPA_PLATFORM=offscreen --no-such-option
[[ $status == 1 && $err == *"Unknown option 'no-such-option'."* ]] ||
    fail "kestrix --no-such-option: status $status, said \"$err\""

left=$(find "$work" -name "Q9XJW*")
[[ -z $left ]] || fail "folders made: $left"

finish "command line"
