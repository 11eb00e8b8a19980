#!/bin/sh
# Installs the Debian package into a brand-new Debian 12 root and starts the program
# there from its desktop entry's Exec line, as an ordinary user, under Xvfb; writes a
# screenshot of the first window and lists the per-user program directory it made.
# Slow (it downloads a Debian system the first time), so it is no part of the test suite.
# Usage (as root): check_package_fresh_debian.sh [PACKAGE.deb [ROOT [DISPLAY]]]
#   defaults: build-package/quarnwick-online_*.deb, /work/debroot, :43
set -e
cd "$(dirname "$0")/.."
deb="${1:-$(ls build-package/quarnwick-online_*.deb | tail -n 1)}"
root="${2:-/work/debroot}"
display="${3:-:43}"
shots="${SCREENSHOT_DIR:-$PWD/build-package}"

command -v debootstrap >/dev/null || apt-get install -y --no-install-recommends debootstrap
[ -x "$root/bin/sh" ] || debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
cp "$deb" "$root/tmp/"
chroot "$root" sh -c "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y /tmp/$(basename "$deb")"
chroot "$root" id shop >/dev/null 2>&1 || chroot "$root" useradd -m -s /bin/sh shop

# The display lives on this machine; the program in the root reaches it through the socket.
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
mounted=""
cleanup() {
  kill $xvfb 2>/dev/null || true
  for m in $mounted; do umount -l "$m" 2>/dev/null || true; done
}
trap cleanup EXIT
for m in proc dev tmp/.X11-unix; do
  mkdir -p "$root/$m"
  case $m in proc) mount -t proc proc "$root/proc" ;; *) mount --rbind "/$m" "$root/$m" ;; esac
  mounted="$root/$m $mounted"
done
sleep 2

exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/com.quarnwick.online.desktop")
echo "Starting: $exec_line"
rm -f "$root/tmp/quarnet.pid"
chroot "$root" su - shop -c "echo \$\$ >/tmp/quarnet.pid; DISPLAY=$display exec $exec_line" >"$shots/fresh-debian.log" 2>&1 &
sleep 8
import -display "$display" -window root "$shots/fresh-debian-first-start.png"
ls -la "$root/home/shop/.local/share/quarnwick-online"
kill "$(cat "$root/tmp/quarnet.pid")" 2>/dev/null || true
echo "Screenshot: $shots/fresh-debian-first-start.png"
