#!/usr/bin/env bash
# `make web-test`: installs Chromium and the test's one npm package and drives build/web/ in headless
# Chromium.
set -euo pipefail
cd "$(dirname "$0")"
../install-deps.sh tools/web/test-apt-packages.txt
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent
node test.mjs "$@"
