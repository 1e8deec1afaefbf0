#!/usr/bin/env bash
# Installs what is missing (what a lab takes, and the test tools), builds, and
# runs every test suite headless:
#   scripts/test.sh              the normal build in build/
#   scripts/test.sh --sanitize   the unit suites built with AddressSanitizer and
#                                UndefinedBehaviorSanitizer in build-sanitize/
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ctest_options=()
target=
if [ "${1:-}" = "--sanitize" ]; then
    build_dir=$root/build-sanitize
    build_options+=(-DTVLAB_SANITIZE=ON)
    sanitizer_environment
    # The end-to-end suites check the normal build on a real desktop; this tree
    # builds only the unit suites and what they read (no programs, benchmarks
    # or package).
    ctest_options+=(-LE e2e)
    target=unit_suites
fi
ensure_packages "${test_packages[@]}"
configure
build $target
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" ${ctest_options[@]+"${ctest_options[@]}"}
