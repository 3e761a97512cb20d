# Shared set-up of scripts/play and scripts/test: installs the Debian packages
# the build needs (only those missing), then configures and builds one preset.
set -euo pipefail

SNIPNET_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SNIPNET_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libopenal-dev libopenal1 libsqlite3-dev libstb-dev nlohmann-json3-dev libglm-dev
  libgles-dev libegl-dev libgl-dev libgl1-mesa-dri
  fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libnotify-bin
  xdotool sqlite3 openbox x11-utils
  libfontconfig-dev fontconfig desktop-file-utils appstream dpkg-dev librsvg2-bin file
  redis-server libhiredis-dev libcpp-httplib-dev
)

# Installs the named Debian packages that are missing (for the scripts whose
# needs go beyond the desktop build's).
snipnet_install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
}

snipnet_install_packages() {
  snipnet_install_missing "${SNIPNET_PACKAGES[@]}"
}

snipnet_build() {
  local preset="$1"
  cmake --preset "$preset" -S "$SNIPNET_ROOT" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}
