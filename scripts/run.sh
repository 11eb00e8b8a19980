#!/bin/sh
# Installs what is needed, builds, writes the sample program directory and starts
# the program on it. Without a display it runs under Xvfb, writes screenshots of
# the start-up (the conditions of sale, then the main window) and stops.
set -e
cd "$(dirname "$0")/.."
[ "${SKIP_PACKAGES:-0}" = 1 ] || ./scripts/install_packages.sh
./scripts/build.sh
sample="$PWD/build/sample"
rm -rf "$sample"
./build/tools/make_sample_dir "$sample" --with-customer

# The demo distributor plays the modem and the distributor's host on a pseudo-terminal
# and points COM1 of the sample settings at it (DEMO_SCENARIO chooses the dial results,
# for example DEMO_SCENARIO=busy,connect:2400).
demo_out="$PWD/build/demo_distributor.out"
demo_log="$PWD/build/demo_distributor.log"
rm -f "$demo_out"
./build/tools/demo_distributor --program-dir "$sample" --scenario "${DEMO_SCENARIO:-connect}" \
  --mailbox "$PWD/build/demo_mailbox" --orders-dir "$PWD/build/demo_orders" >"$demo_out" 2>"$demo_log" &
demo=$!
xvfb=""
trap 'kill $demo $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$demo_out" ] && break; sleep 0.1; done
echo "Demo distributor on $(head -n 1 "$demo_out") (COM1 of the sample settings; log: $demo_log;" \
  "messages received: build/demo_mailbox; orders received: build/demo_orders)"

if [ -n "${DISPLAY:-}" ]; then
  ./build/src/quarnet --program-dir "$sample"
  exit 0
fi

shots="${SCREENSHOT_DIR:-$PWD/build}"
export DISPLAY=:77
Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 2
export XDG_CONFIG_HOME="$PWD/build/xdg-config"
./build/src/quarnet --program-dir "$sample" &
program=$!
sleep 6
import -window root "$shots/screenshot-conditions.png"
# Agree to the conditions of sale (Alt+A), as a customer would.
xdotool search --name "Quarnwick Conditions of Sale" windowfocus --sync key --clearmodifiers alt+a || true
sleep 6
import -window root "$shots/screenshot-main-window.png"
kill $program 2>/dev/null || true
echo "Screenshots written: $shots/screenshot-conditions.png and $shots/screenshot-main-window.png"
