#!/usr/bin/env bash
# Builds Kelvane and renders the start display with kelvane-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -- kelvane-cli
build/src/kelvane-cli render --png build/start.png
echo "The start display is in $PWD/build/start.png"
