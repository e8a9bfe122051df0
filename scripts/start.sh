#!/usr/bin/env bash
# Installs what is needed, builds Kestrix and starts it with its default data.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
# Only the window and its default data (the data is no dependency of the program): the tests
# and benchmarks are built by scripts/test.sh.
cmake --build --preset release --target kestrix kestrix_data
exec build/release/src/app/kestrix "$@"
