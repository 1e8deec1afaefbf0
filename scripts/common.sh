# Shared by run.sh, test.sh and package.sh: installs what is missing and builds.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running a lab takes (scripts/run.sh installs these alone).
packages=(
    cmake g++ make pkg-config ccache
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # The platform window's device geometry (platform/DevicePixels.cpp).
    qt6-base-private-dev
    # The TV's display modes through the X server (platform/RandrModes.cpp).
    libx11-dev libxrandr-dev
    # The sheets' plots (rasterbench/judgements, chromabench/sheets).
    qt6-charts-dev
    # The TV's fields, a refresh at a time through OpenGL (labkit/FieldPresenter).
    libqt6opengl6-dev
    fonts-liberation2 fonts-liberation fonts-dejavu-core fontconfig libfontconfig-dev
    # Qt's own texts (dialog buttons, system error reasons) in Russian.
    qt6-translations-l10n
    # Qt's Wayland platform plugin: a lab on a Wayland desktop runs there natively.
    qt6-wayland
)

# What the tests and benchmarks take besides (scripts/test.sh adds these).
test_packages=(
    # The benchmarks (bench/, built only where Google Benchmark is found).
    libbenchmark-dev
    # The text of the PDF reports, read back by the suites.
    poppler-utils
    # The end-to-end suites: a virtual two-monitor X desktop (xrandr and xrdb
    # set it up), xdotool to drive it, ImageMagick to read the screen.
    xvfb x11-xserver-utils xdotool imagemagick
    # OpenGL on that desktop (Mesa's llvmpipe) for the TV's fields.
    libgl1-mesa-dri
    # A window manager on that desktop, and xprop to read its window list.
    openbox x11-utils
    # A Wayland desktop for the same suites (weston, with its screenshooter).
    weston
    # The package's suite makes the Debian package.
    dpkg-dev
)

# What making the Debian package takes besides (scripts/package.sh).
package_packages=(dpkg-dev)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# ensure_packages [EXTRA...]: installs the build's packages and any extra ones
# (the tests' or the package's).
ensure_packages() {
    local missing=()
    for p in "${packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    fi
}

# The folder a build goes to, and the options it is configured with.
build_dir=$root/build
build_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)

# Compiles go through ccache when it is there. Its cache stays in the user's
# cache folder; paths inside the checkout are hashed relative to it, so a fresh
# clone in another folder (CI's, a second work tree) reuses the same entries.
export CCACHE_BASEDIR=$root
export CCACHE_NOHASHDIR=1

# configure: (re)configures the build; a tree configured before the tests'
# packages were installed then finds them (Google Benchmark adds bench/).
configure() {
    cmake -S "$root" -B "$build_dir" "${build_options[@]}"
}

# build [TARGET]: the whole tree, or one target and what it needs.
build() {
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        configure
    fi
    cmake --build "$build_dir" -j"$(nproc)" ${1:+--target "$1"}
}

# Settings of the checked build: every sanitizer finding fails the program;
# the leaks that Qt and fontconfig keep until exit are listed in lsan.supp.
sanitizer_environment() {
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
}
