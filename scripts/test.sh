#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite headless:
#   scripts/test.sh              the normal build in build/
#   scripts/test.sh --sanitize   the same suites built with AddressSanitizer and
#                                UndefinedBehaviorSanitizer in build-sanitize/
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
if [ "${1:-}" = "--sanitize" ]; then
    build_dir=$root/build-sanitize
    build_options+=(-DTVLAB_SANITIZE=ON)
    sanitizer_environment
fi
ensure_packages
build
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
