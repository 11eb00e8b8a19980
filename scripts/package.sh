#!/bin/sh
# Builds the Debian package quarnwick-online_<version>_<arch>.deb into build-package/
# (the program and its first-start files, without the tests) and validates its desktop
# entry and AppStream metainfo. Install it with: apt-get install ./build-package/quarnwick-online_*.deb
set -e
cd "$(dirname "$0")/.."
[ "${SKIP_PACKAGES:-0}" = 1 ] || ./scripts/install_packages.sh
dir=build-package
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARNET_TESTS=OFF
cmake --build "$dir" -j "$(nproc)"
desktop-file-validate packaging/com.quarnwick.online.desktop
# The distributor's web site is not asked: the check is of the file.
appstreamcli validate --no-net packaging/com.quarnwick.online.metainfo.xml
(cd "$dir" && cpack -G DEB)
ls "$dir"/quarnwick-online_*.deb
