#!/usr/bin/env bash
# Installs what is missing for building and running a lab (no test tool),
# builds the program, and starts it from its own folder:
#   scripts/run.sh rasterbench
#   scripts/run.sh chromabench
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=${1:-rasterbench}
ensure_packages
build "$program"
cd "$root/build/$program"
exec "./$program"
