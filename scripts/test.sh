#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite headless.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ensure_packages
build
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
