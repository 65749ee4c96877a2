# Shared settings for the project's scripts: paths, a quiet step logger, an install's progress,
# and what this machine's kernel and Wine run.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
DEPS="$ROOT/.deps"                 # third-party sources and builds, never committed
BUILD="$ROOT/build"
RELEASE_BUILD="$BUILD/windows-i686" # the one Windows build, the release's: 32-bit, for every Windows
DIST="${HALVEX_DIST:-$ROOT/dist}"  # HALVEX_DIST: elsewhere, for a test
JPEG_PREFIX="$DEPS/libjpeg-turbo-mingw-i686" # libjpeg-turbo for Windows x86 (32-bit)
# Each step's line tells the seconds since the outermost script began (the scripts it calls read
# the same clock), so a run's log shows each stage's time.
export HALVEX_CLOCK_START=${HALVEX_CLOCK_START:-$(date +%s)}
# The command the user ran (the outermost script, as a path in the tree), named by a refusal of
# any script it calls.
export HALVEX_COMMAND=${HALVEX_COMMAND:-$(realpath --relative-to="$ROOT" "$0")}
log() { printf '==> [%4ss] %s\n' "$(($(date +%s) - HALVEX_CLOCK_START))" "$*" >&2; }

# The install's progress, a line at every tenth of the download and of the unpacking, from apt's
# status lines ("dlstatus:N:PERCENT:..." and "pmstatus:PACKAGE:PERCENT:..."), as they come.
show_progress() {
  local kind percent shown_dl=0 shown_pm=0 tenth
  while IFS=: read -r kind _ percent _; do
    tenth=${percent%%.*}
    tenth=$((${tenth:-0} / 10))
    case $kind in
    dlstatus) [ "$tenth" -gt "$shown_dl" ] && shown_dl=$tenth && log "downloading: $((tenth * 10)) %" ;;
    pmstatus) [ "$tenth" -gt "$shown_pm" ] && [ "$tenth" -lt 10 ] && shown_pm=$tenth &&
      log "installing: $((tenth * 10)) %" ;; # 100 % once apt has ended well (install_packages)
    esac
  done
  return 0
}

# apt's own figures in what apt-get install --assume-no printed (in the C locale), as "N packages,
# ROOM": its summary line "0 upgraded, 486 newly installed, 0 to remove and 3 not upgraded." and
# "After this operation, 3196 MB of additional disk space will be used.", as apt-get says them on
# Debian 12 and 13 alike. "?" for a figure it did not give.
apt_plan_figures() {
  local plan total room
  plan=$(cat)
  total=$(grep -oE '(^|, )[0-9]+ newly installed' <<<"$plan" | grep -oE '[0-9]+' | head -n 1 || true)
  room=$(grep -oE 'After this operation, [0-9.,]+ [kMG]B' <<<"$plan" | grep -oE '[0-9.,]+ [kMG]B' | head -n 1 || true)
  echo "${total:-?} packages, ${room:-?}"
}

# Whether this machine's kernel runs 32-bit Linux programs (Debian's 32-bit Wine is one): a
# 96-byte 32-bit program that only exits with status 42, run once. A kernel without 32-bit
# support refuses to start it.
# HALVEX_NO_32BIT_LINUX=1 answers no, as such a kernel would (to try what runs there).
kernel_runs_32bit() {
  [ "${HALVEX_NO_32BIT_LINUX:-}" != 1 ] || return 1
  local probe status=0
  probe=$(mktemp)
  {
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'     # 32-bit, little-endian
    printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00' # program, i386, entry
    printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'
    printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08' # one loaded segment
    printf '\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
    printf '\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80' # exit(42)
  } >"$probe"
  chmod +x "$probe"
  "$probe" 2>/dev/null || status=$?
  rm -f "$probe"
  [ "$status" = 42 ]
}

# How this machine's Wine runs 32-bit Windows programs: "multiarch" (Debian's 32-bit Wine, made of
# 32-bit Linux programs; it can make a 32-bit prefix), "wow64" (Wine's newer 32-bit mode, inside
# the 64-bit Wine: no 32-bit Linux program, no 32-bit prefix) or "none".
wine_32bit_way() {
  if [ -f /usr/lib/i386-linux-gnu/wine/i386-windows/kernel32.dll ] && kernel_runs_32bit; then
    echo multiarch
  elif [ -f /usr/lib/x86_64-linux-gnu/wine/i386-windows/kernel32.dll ]; then
    echo wow64
  else
    echo none
  fi
}
# The Wine packages installed, "name:architecture version" each.
wine_packages() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture} ${Version}\n' 'wine*' 'libwine*' \
    2>/dev/null | awk '$1 == "ii" { printf "%s%s %s", sep, $2, $3; sep = ", " }'
}

# A check run beside the tests, as a test program of the summary's (scripts/summarize-results):
# in a results file of CTest's form, passed, or failed with every line of its log that says why
# (its "FAIL" and "===" lines, else its last line), one line of the message each. The file is
# made on its first check.
record_check() { # XML NAME STATUS LOG
  local why
  [ -f "$1" ] || echo '<testsuite name="checks">' >"$1"
  sed -i '/^<\/testsuite>$/d' "$1"
  if [ "$3" = 0 ]; then
    echo "  <testcase name=\"$2\" status=\"run\" result=\"completed\"/>" >>"$1"
  else
    why=$(grep -E '^(FAIL|===)' "$4" || tail -n 1 "$4")
    why=$(sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/"/\&quot;/g' <<<"$why" |
      awk 'NR > 1 { printf "&#10;" } { printf "%s", $0 }')
    echo "  <testcase name=\"$2\" status=\"run\"><failure message=\"$why\"/></testcase>" >>"$1"
  fi
  echo '</testsuite>' >>"$1"
}

# Wine's servers share a wine-XXXXXX folder in /tmp (each session's stop removes its server's own
# folder in it): a script removes those its sessions made once they are empty.
wine_temp_folders() { ls -d /tmp/wine-* 2>/dev/null || true; }
remove_empty_wine_folders_since() { # LISTING: wine_temp_folders as it was before
  local folder
  for folder in $(comm -13 <(sort <<<"$1") <(wine_temp_folders | sort)); do
    rmdir "$folder" 2>/dev/null || true
  done
}

# A folder of a script's own in the system's temporary folder: inside the run's (scripts/test),
# where there is one, so that the run can tell what it left there from what another made.
script_temp() { mktemp -d "${HALVEX_RUN_TEMP:-/tmp}/halvex-$1.XXXXXXXX"; } # NAME
# What a run left in the system's temporary folder: whatever stands in its own folder there, and
# each of its Wine servers' folders (the names its sessions listed, see cmake/wine-session) that
# is there still.
run_leftovers() { # RUN_TEMP SERVERS
  find "$1" -mindepth 1 -maxdepth 1 2>/dev/null || true
  local name
  sort -u "$2" 2>/dev/null | while read -r name; do compgen -G "/tmp/wine-*/$name" || true; done
}
