#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: install missing Debian packages,
# then configure and build Tonebench into build/ (or $TONEBENCH_BUILD_DIR).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${TONEBENCH_BUILD_DIR:-$ROOT/build}"

install_missing_packages() {
    local missing=()
    local pkg
    while IFS= read -r pkg; do
        pkg="${pkg%%#*}"
        pkg="$(echo "$pkg" | tr -d '[:space:]')"
        [ -n "$pkg" ] || continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < "$ROOT/scripts/packages.txt"
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    local jobs
    jobs="${TONEBENCH_JOBS:-$(nproc 2>/dev/null || echo 2)}"
    local options=()
    # TONEBENCH_WERROR=ON|OFF in the environment sets the build's option.
    [ -z "${TONEBENCH_WERROR:-}" ] || options+=("-DTONEBENCH_WERROR=${TONEBENCH_WERROR}")
    # TONEBENCH_SANITIZE=ON|OFF builds with ASan and UBSan; give it its own
    # TONEBENCH_BUILD_DIR (CI uses build-asan).
    [ -z "${TONEBENCH_SANITIZE:-}" ] || options+=("-DTONEBENCH_SANITIZE=${TONEBENCH_SANITIZE}")
    if [ ! -f "$BUILD_DIR/build.ninja" ]; then
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" "${options[@]}" "$@"
    elif [ ${#options[@]} -gt 0 ]; then
        cmake -S "$ROOT" -B "$BUILD_DIR" "${options[@]}"
    fi
    cmake --build "$BUILD_DIR" --parallel "$jobs"
}
