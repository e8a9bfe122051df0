#!/usr/bin/env bash
# Installs what is needed, builds Kestrix and starts it with its default data.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
exec build/release/src/render/kestrix-render --play --wpm 24 --pitch 650 --noise 2 \
    --text "CQ TEST DQ9XJW DQ9XJW TEST" "$@"
