# Sourced by the test scripts: a scratch folder ($work) removed at exit, and checks that note
# a failure and go on, so that one run shows every fault.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The script's last word: its exit status, and a line when every check passed.
finish() {
    [[ $failures == 0 ]] && echo "$1: all passed"
    exit $((failures > 0))
}
