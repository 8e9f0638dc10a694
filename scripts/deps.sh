# Installs the Debian packages the build and the tests need, when any is missing.
# Sourced by scripts/test and scripts/play.

WARDROBE_PACKAGES=(
  build-essential cmake ninja-build pkg-config git lld
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev libfreetype-dev libpng-dev
  libcairo2-dev libmp3lame-dev libvorbis-dev libmpg123-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-roboto-unhinted fonts-comfortaa
)

wardrobe_install_deps() {
  local missing=()
  local pkg
  for pkg in "${WARDROBE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q "${missing[@]}"
}
