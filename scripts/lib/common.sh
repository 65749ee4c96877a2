# Shared settings for the project's scripts: paths and a quiet step logger.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
DEPS="$ROOT/.deps"                 # third-party sources and builds, never committed
BUILD="$ROOT/build"
DIST="${HALVEX_DIST:-$ROOT/dist}"  # HALVEX_DIST: elsewhere, for a test
JPEG_PREFIX="$DEPS/libjpeg-turbo-mingw"
log() { printf '==> %s\n' "$*" >&2; }
