# Installs the Debian packages the build and the tests need, when any is missing.
# Sourced by scripts/test and scripts/play.

WARDROBE_PACKAGES=(
  build-essential cmake ninja-build pkg-config git lld
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev libfreetype-dev libpng-dev
  libcairo2-dev libmp3lame-dev libvorbis-dev libmpg123-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-roboto-unhinted fonts-comfortaa
  # Mesa's OpenGL (ES) without a display: the render tests draw on SDL's accelerated renderers.
  libegl1 libegl-mesa0 libgles2 libgl1 libgl1-mesa-dri
)

# Installs the packages named after WHAT (words for the message) that are missing.
wardrobe_install_packages() {
  local what="$1" missing=() pkg
  shift
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      # A Node.js from outside Debian provides nodejs and npm under its own package name.
      if [ "$pkg" = npm ] || [ "$pkg" = nodejs ]; then
        command -v "${pkg/nodejs/node}" >/dev/null && continue
      fi
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages${what:+ $what}: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q "${missing[@]}"
}

wardrobe_install_deps() {
  wardrobe_install_packages "" "${WARDROBE_PACKAGES[@]}"
}

# The browser test's tools: Debian's chromium, run headless, and puppeteer-core from the npm
# registry to drive it, kept under build/web/npm/ (WARDROBE_WEB_ROOT).
WARDROBE_BROWSER_TEST_PACKAGES=(chromium nodejs npm)
WARDROBE_PUPPETEER_VERSION=24.43.1

wardrobe_install_browser_test_deps() {
  wardrobe_install_packages "for the browser test" "${WARDROBE_BROWSER_TEST_PACKAGES[@]}"
  wardrobe_web_install_puppeteer
}

wardrobe_web_install_puppeteer() {
  local dir="${WARDROBE_WEB_ROOT:-$PWD/build/web}/npm"
  if [ -f "$dir/node_modules/puppeteer-core/package.json" ] &&
    grep -q "\"version\": \"$WARDROBE_PUPPETEER_VERSION\"" "$dir/node_modules/puppeteer-core/package.json"; then
    return 0
  fi
  mkdir -p "$dir"
  [ -f "$dir/package.json" ] || echo '{"private": true}' >"$dir/package.json"
  (cd "$dir" && npm install --no-audit --no-fund --loglevel=error \
    "puppeteer-core@$WARDROBE_PUPPETEER_VERSION")
}
