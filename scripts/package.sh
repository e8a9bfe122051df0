#!/usr/bin/env bash
# Builds the Debian package kestrix_<version>_<arch>.deb into build/release/package/ and checks
# it: lintian on the package, appstreamcli on its AppStream description. Prints the package's
# path last.
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
# Only what the package holds; the tests and benchmarks are built by scripts/test.sh.
cmake --build --preset release --target kestrix kestrix-render kestrix_data
rm -rf build/release/package
cpack --config build/release/CPackConfig.cmake -B build/release/package
deb=$(echo build/release/package/kestrix_*.deb)

echo "== lintian"
lintian --info "$deb"
echo "== appstreamcli"
appstreamcli validate --no-net dist/linux/com.q9xjw.kestrix.metainfo.xml
echo "$deb"
