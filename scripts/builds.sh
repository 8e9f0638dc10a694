# The builds the scripts share. Sourced by scripts/test, scripts/bench and scripts/web.

# The optimised build: the game, the window, the tests, the benchmarks and the fuzz runners. It
# generates the game's content into build/release/assets, which the sanitizer and web builds
# read instead of generating it again. Arguments go to the configure step; the content settings
# are given every time, so a folder configured by an older script still generates its own.
wardrobe_configure_release() {
  cmake --preset release -DWARDROBE_GENERATE_CONTENT=ON \
    -DWARDROBE_ASSET_DIR="$PWD/build/release/assets" "$@" >/dev/null
}

# The whole optimised build; arguments after the job count go to the configure step.
wardrobe_build_release() {
  wardrobe_configure_release "${@:2}"
  cmake --build --preset release -j "$1"
}

# Only the content and the headless driver of the optimised build (the web site's inputs).
wardrobe_build_content() {
  wardrobe_configure_release
  cmake --build --preset release -j "$1" --target content wardrobe-driver
}
