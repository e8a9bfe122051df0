#!/usr/bin/env bash
# Installs what is needed, builds and runs the test suite.
# Usage: scripts/test.sh [preset]   (release by default; also debug, asan, tsan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"

scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
