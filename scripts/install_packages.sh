#!/bin/sh
# Installs every Debian 12 package the build, the program and the tests need.
set -e
export DEBIAN_FRONTEND=noninteractive
apt-get update
# ccache keeps compiled files between builds and clones (see CMakeLists.txt);
# clang with libclang-rt-dev (libFuzzer and the sanitizer runtimes) builds the fuzz target;
# clang-format checks the formatting (scripts/lint.sh) and clang-tidy the code (scripts/tidy.sh);
# libcurl is the FTP client, and the FTP tests run against pyftpdlib (its TLS log-on needs
# python3-openssl); fontconfig names the metric-compatible printer fonts; dpkg-dev
# (dpkg-shlibdeps), desktop-file-utils and appstream build and check the Debian package
# (scripts/package.sh).
apt-get install -y --no-install-recommends \
  build-essential cmake ninja-build pkg-config ccache \
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins qt6-serialport-dev \
  libgtest-dev libgmock-dev googletest \
  xvfb xauth xdotool imagemagick x11-apps fonts-dejavu-core fonts-liberation \
  poppler-utils \
  clang libclang-rt-dev clang-format clang-tidy \
  libmspack-dev mscompress \
  libcurl4-openssl-dev curl python3-pyftpdlib python3-openssl \
  libfontconfig-dev dpkg-dev desktop-file-utils appstream
