#!/bin/sh
# The web pages' checks in headless Chromium, against the desktop build's programs:
#   tests/web/run.sh SITE_DIR BUILD_DIR
# SITE_DIR: the folder of the pages (demo.html, gems.html, ...), or several split by ":", each
# page taken from the first that holds it; BUILD_DIR: the desktop build
# (flipbook-run, examples/gems/flipbook-example-gems). Serves SITE_DIR on a free port of
# 127.0.0.1, prints a line a check and the count, and exits non-zero when any check fails.
# CHROMIUM names another browser than Debian's /usr/bin/chromium.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -ne 2 ]; then
    echo "usage: $0 SITE_DIR BUILD_DIR" >&2
    exit 2
fi
command -v node >/dev/null || { echo "$0: node is needed" >&2; exit 2; }
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || { echo "$0: ${CHROMIUM:-/usr/bin/chromium} is needed" >&2; exit 2; }
# The pinned playwright-core drives the installed browser; it never downloads one of its own.
if [ ! -f "$here/node_modules/playwright-core/package.json" ]; then
    (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent) >&2
fi
exec node "$here/checks.mjs" "$1" "$2"
