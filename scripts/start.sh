#!/usr/bin/env bash
# Builds Kelvane and starts the instrument window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -- kelvane kelvane-cli
exec build/src/kelvane "$@"
