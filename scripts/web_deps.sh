# The web build's dependencies: the same library versions the desktop build links, built for
# WebAssembly from Debian's own source packages, once, and kept under build/web/deps/ by version.
# Nothing is fetched from anywhere but Debian's archive, and no emscripten port is used.
# Sourced by scripts/web and scripts/test.
source "$(dirname "${BASH_SOURCE[0]}")/deps.sh"

# Debian packages the web build and its server need (the browser test's are in deps.sh).
WARDROBE_WEB_PACKAGES=(emscripten nodejs npm dpkg-dev tcl python3 imagemagick)

# The source packages, each named by the binary package the desktop build links, so the web
# build follows whatever version Debian has installed there.
WARDROBE_WEB_SOURCES=(
  zlib:zlib1g-dev
  libpng1.6:libpng-dev
  freetype:libfreetype-dev
  sqlite3:libsqlite3-dev
  pugixml:libpugixml-dev
  libsdl2:libsdl2-dev
  libsdl2-ttf:libsdl2-ttf-dev
  libsdl2-mixer:libsdl2-mixer-dev
)

wardrobe_web_install_packages() {
  wardrobe_install_packages "for the web build" "${WARDROBE_WEB_PACKAGES[@]}"
}

# emscripten's tools run on Node.js and look for Debian's acorn module there; the system
# libraries emcc builds on first use go to its own cache (root writes it, as apt-get does).
wardrobe_web_env() {
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

# The installed version of a binary package's source package.
wardrobe_web_source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

# One word naming every source version, so a Debian update rebuilds the web dependencies.
wardrobe_web_deps_key() {
  local entry src bin out=""
  for entry in "${WARDROBE_WEB_SOURCES[@]}"; do
    src="${entry%%:*}" bin="${entry#*:}"
    out+="${src}=$(wardrobe_web_source_version "$bin");"
  done
  out+="emcc=$(dpkg-query -W -f='${Version}' emscripten)"
  printf '%s' "$out" | sha256sum | cut -c1-16
}

# Fetches the source packages through a private deb-src list beside the system's own lists,
# so the machine's apt set-up is left as it was.
wardrobe_web_fetch_sources() {
  local dir="$1" apt="$WARDROBE_WEB_ROOT/apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$dir"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt/sources.list.d/src.list" || true
  fi
  local opts=(-o "Dir::Etc::SourceParts=$apt/sources.list.d" -o "Dir::Etc::SourceList=/dev/null"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  if ! ls "$apt/lists/"*Sources* >/dev/null 2>&1; then
    apt-get "${opts[@]}" update -q
  fi
  local entry src bin ver
  for entry in "${WARDROBE_WEB_SOURCES[@]}"; do
    src="${entry%%:*}" bin="${entry#*:}"
    ver="$(wardrobe_web_source_version "$bin")"
    if [ ! -f "$dir/$src.done" ]; then
      # The archive keeps only the newest releases of a version: when the installed one is
      # gone, the newest one that downloads is taken (same upstream version, Debian's later
      # fixes; the security archive serves no sources here).
      if ! (cd "$dir" && apt-get "${opts[@]}" source --download-only -q "$src=$ver" >/dev/null 2>&1); then
        local v got=""
        for v in $(apt-cache "${opts[@]}" showsrc "$src" 2>/dev/null | sed -n 's/^Version: //p' | sort -rV); do
          if (cd "$dir" && apt-get "${opts[@]}" source --download-only -q "$src=$v" >/dev/null 2>&1); then
            got="$v"
            break
          fi
        done
        [ -n "$got" ] || { echo "no source of $src could be fetched" >&2; return 1; }
        echo "$src $ver is no longer in the archive; built from $got"
      fi
      touch "$dir/$src.done"
    fi
  done
}

# Unpacks one source package (Debian's patches applied) into a fresh folder and prints it.
wardrobe_web_unpack() {
  local srcdir="$1" src="$2" out="$3" dsc
  dsc="$(ls "$srcdir/${src}_"*.dsc | head -1)"
  rm -rf "$out"
  dpkg-source --no-check -x "$dsc" "$out" >/dev/null
}

wardrobe_web_cmake_dep() {
  local tree="$1" prefix="$2" jobs="$3"
  shift 3
  emcmake cmake -S "$tree" -B "$tree/_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$tree/_configure.log" 2>&1 ||
    { tail -40 "$tree/_configure.log"; return 1; }
  cmake --build "$tree/_build" -j "$jobs" >"$tree/_build.log" 2>&1 ||
    { tail -40 "$tree/_build.log"; return 1; }
  cmake --install "$tree/_build" >/dev/null
}

# Builds every dependency into build/web/deps/KEY/ unless that folder is already complete,
# and prints the prefix.
wardrobe_web_build_deps() {
  local jobs="$1" key prefix work srcdir
  key="$(wardrobe_web_deps_key)"
  prefix="$WARDROBE_WEB_ROOT/deps/$key"
  if [ -f "$prefix/.complete" ]; then
    wardrobe_web_json_headers "$prefix"
    printf '%s\n' "$prefix"
    return 0
  fi
  echo "== web dependencies from Debian's sources (once; kept in $prefix)" >&2
  srcdir="$WARDROBE_WEB_ROOT/sources"
  wardrobe_web_fetch_sources "$srcdir" >&2
  work="$WARDROBE_WEB_ROOT/deps-work"
  rm -rf "$prefix" "$work"
  mkdir -p "$prefix" "$work"
  local common=(-DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2")

  # zlib and the libraries on it, SQLite and pugixml build beside SDL: a configure step runs
  # its checks one at a time, so either chain alone would leave a core idle.
  (
    wardrobe_web_build_zlib "$srcdir" "$work/zlib" "$prefix" &&

    wardrobe_web_unpack "$srcdir" libpng1.6 "$work/libpng" &&
    wardrobe_web_cmake_dep "$work/libpng" "$prefix" "$jobs" "${common[@]}" -DPNG_SHARED=OFF \
      -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
      -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
      -DZLIB_INCLUDE_DIR="$prefix/include" &&

    wardrobe_web_unpack "$srcdir" freetype "$work/freetype" &&
    wardrobe_web_cmake_dep "$work/freetype" "$prefix" "$jobs" "${common[@]}" \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
      -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
      -DZLIB_INCLUDE_DIR="$prefix/include" &&

    wardrobe_web_build_sqlite "$srcdir" "$work/sqlite" "$prefix" "$jobs" &&

    wardrobe_web_unpack "$srcdir" pugixml "$work/pugixml" &&
    wardrobe_web_cmake_dep "$work/pugixml" "$prefix" "$jobs" "${common[@]}" \
      -DPUGIXML_BUILD_TESTS=OFF
  ) >&2 &
  local beside=$!

  # SDL's configure checks link each test program (a check that only compiled would take
  # libraries the browser has not got, iconv for one, into what SDL asks its users to link).
  wardrobe_web_unpack "$srcdir" libsdl2 "$work/sdl2" &&
    wardrobe_web_cmake_dep "$work/sdl2" "$prefix" "$jobs" "${common[@]}" -DSDL_SHARED=OFF \
      -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >&2 ||
    { wait "$beside"; return 1; }
  wait "$beside" || return 1

  wardrobe_web_unpack "$srcdir" libsdl2-ttf "$work/sdl2-ttf"
  wardrobe_web_cmake_dep "$work/sdl2-ttf" "$prefix" "$jobs" "${common[@]}" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" >&2

  # The game's sounds are WAV and MP3 (and OGG music), which the mixer decodes with its own
  # built-in decoders; none of the optional codec libraries is needed.
  wardrobe_web_unpack "$srcdir" libsdl2-mixer "$work/sdl2-mixer"
  wardrobe_web_cmake_dep "$work/sdl2-mixer" "$prefix" "$jobs" "${common[@]}" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_OGG=ON -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF >&2

  rm -rf "$work"
  wardrobe_web_json_headers "$prefix"
  touch "$prefix/.complete"
  printf '%s\n' "$prefix"
}

# SQLite's Debian source is the full tree: its configure script makes the one-file amalgamation
# (with tclsh), which is then compiled as the desktop's library is, without threads.
wardrobe_web_build_sqlite() {
  local srcdir="$1" tree="$2" prefix="$3" jobs="$4"
  wardrobe_web_unpack "$srcdir" sqlite3 "$tree"
  mkdir -p "$tree/_amalg"
  (cd "$tree/_amalg" && ../configure --disable-tcl >/dev/null 2>&1 && make -j "$jobs" sqlite3.c >_make.log 2>&1) ||
    { tail -30 "$tree/_amalg/_make.log"; return 1; }
  mkdir -p "$prefix/include" "$prefix/lib"
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_FTS5=0 \
    -c "$tree/_amalg/sqlite3.c" -o "$tree/_amalg/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$tree/_amalg/sqlite3.o"
  cp "$tree/_amalg/sqlite3.h" "$tree/_amalg/sqlite3ext.h" "$prefix/include/"
}

# zlib's CMake file wants the Windows resource Debian's tarball leaves out; its library is a
# handful of C files, compiled here directly.
wardrobe_web_build_zlib() {
  local srcdir="$1" tree="$2" prefix="$3" f objs=()
  wardrobe_web_unpack "$srcdir" zlib "$tree"
  mkdir -p "$prefix/include" "$prefix/lib"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -c "$tree/$f.c" -o "$tree/$f.o"
    objs+=("$tree/$f.o")
  done
  emar rcs "$prefix/lib/libz.a" "${objs[@]}"
  cp "$tree/zlib.h" "$tree/zconf.h" "$prefix/include/"
}

# nlohmann-json is headers only: Debian's installed copy (the desktop's) goes beside the built
# libraries, with its CMake package, so the cross build finds it without seeing /usr/include.
wardrobe_web_json_headers() {
  local prefix="$1"
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -a /usr/include/nlohmann "$prefix/include/"
  cp -a /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}
