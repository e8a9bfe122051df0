#!/usr/bin/env bash
# Installs what is needed, builds Kestrix and starts it with its default data.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
exec build/release/src/app/kestrix "$@"
