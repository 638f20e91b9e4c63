#!/usr/bin/env bash
# Shared set-up of ./run and ./test: install what is missing, configure and build.
# Sourced, not run; expects ROOT to be the project root.
set -euo pipefail

PACKAGES=(cmake ninja-build ccache g++ pkg-config qt6-base-dev qt6-base-private-dev qt6-svg-dev qt6-image-formats-plugins
          libgif-dev libdxflib-dev libopencv-core-dev fonts-liberation2 libgl-dev libx11-dev xvfb xdotool x11-apps poppler-utils
          emf2svg libwmf-bin fonts-urw-base35 libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev python3-ezdxf
          desktop-file-utils libxml2-utils dpkg-dev shared-mime-info)

install_missing_packages() {
    local missing=()
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# ccache shares objects between checkouts in different folders (worktrees, fresh clones).
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
    local dir="$1"; shift
    local gen=()
    command -v ninja >/dev/null && gen=(-G Ninja)
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    fi
    cmake --build "$dir" --parallel "$(nproc)"
}
