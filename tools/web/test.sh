#!/usr/bin/env bash
# `make web-test`: installs the test's one npm package and drives build/web/ in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent
node test.mjs "$@"
