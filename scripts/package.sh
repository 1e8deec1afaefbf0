#!/usr/bin/env bash
# Installs what is missing, builds both programs and makes the Debian package
# build/tvlab_<version>_<arch>.deb.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ensure_packages "${package_packages[@]}"
build
cd "$build_dir"
cpack -G DEB
ls -1 "$build_dir"/tvlab_*.deb
