# A minimal Debian system of a release, made with debootstrap from Debian's archive and kept in
# /var/cache/halvex/debian-CODENAME for later runs on this machine (a fresh machine makes it anew:
# about half a minute). For scripts that run the project's tests on another release's packages;
# they need root (debootstrap, chroot, mounts). Sourced after common.sh:
#   use_debian_system CODENAME   makes or finds it: $system is its folder
#   mount_system [FOLDER...]     its /proc, /sys, /dev and a /tmp of its own, and each FOLDER of
#                                this machine at the same path inside; all undone on exit
#   inside COMMAND               a bash command in the system, with this machine's environment
#                                but the system's own paths

use_debian_system() {
  [ "$(id -u)" = 0 ] ||
    { echo "$HALVEX_COMMAND: needs root (debootstrap, chroot): run it as root, or with sudo" >&2; exit 1; }
  system="/var/cache/halvex/debian-$1"
  if ! command -v debootstrap >/dev/null; then
    log "installing debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
  fi
  # Whatever a run cut short left mounted in the system goes first: nothing below it may reach
  # this machine's /dev, /proc, /sys or folders when a folder of it is removed.
  local dir
  for dir in $(system_mounts); do umount -l "$dir"; done
  if [ ! -f "$system/.made" ]; then
    log "making a minimal Debian $1 system in $system (debootstrap)"
    rm -rf --one-file-system "$system" && mkdir -p "$system"
    debootstrap --variant=minbase "$1" "$system" http://deb.debian.org/debian \
      >"$system.log" 2>&1 || { tail -n 30 "$system.log"; exit 1; }
    touch "$system/.made"
  else
    log "using the Debian $1 system kept in $system"
  fi
  # The system reaches the package registries as this machine does: its name servers and the
  # certificate authorities it trusts beyond Debian's own. A development release's package lists
  # carry a date after which apt calls them stale; an archive mirrored earlier than this
  # machine's clock reads would have them refused, so that date is not checked.
  cp /etc/resolv.conf "$system/etc/resolv.conf"
  mkdir -p "$system/usr/local/share/ca-certificates"
  cp -a /usr/local/share/ca-certificates/. "$system/usr/local/share/ca-certificates/" 2>/dev/null || true
  echo 'Acquire::Check-Valid-Until "false";' >"$system/etc/apt/apt.conf.d/99halvex-archive-date"
}

system_mounts() { awk -v root="$system/" 'index($2, root) == 1 { print $2 }' /proc/mounts | sort -r; }

mounted=()
unmount_system() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
  mounted=()
}
mount_system() {
  trap unmount_system EXIT
  local dir
  for dir in /proc /sys /dev /dev/pts "$@"; do
    mkdir -p "$system$dir"
    mount --bind "$dir" "$system$dir" && mounted+=("$system$dir")
  done
  mount -t tmpfs tmpfs "$system/tmp" && mounted+=("$system/tmp")
}

inside() { chroot "$system" env HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -c "$1"; }
