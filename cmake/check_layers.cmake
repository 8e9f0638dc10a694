# Checks the direction of the game's dependencies by reading every include of our own sources:
#   cmake -DSOURCE_DIR=<repo> -P cmake/check_layers.cmake
# A folder may include the engine and the folders listed for it below: nothing later in the
# order, and nothing beside it (the two front ends stand side by side on the script layer).
# Every folder of sources has its place here. Only the engine, the script layer and the front
# ends see the engine's backends. Only the rendering library and the SDL2 front end
# (and their tests and the renderer benchmarks) may include SDL, and a render or desktop header
# that anything else includes must not reach SDL through its own includes.
# Every breach is printed with its file and line; the check fails when there is one.

cmake_minimum_required(VERSION 3.25)

set(allowed_engine engine)
set(allowed_render engine render)
set(allowed_app engine app)
set(allowed_ads engine app ads)
set(allowed_play engine app ads play)
set(allowed_battle engine app ads play battle)
set(allowed_menus engine app ads play menus)
set(allowed_launch engine app ads play battle menus launch)
set(allowed_script engine app ads play battle menus launch render script)
# The two front ends stand side by side on the script layer: neither includes the other.
set(allowed_driver engine app ads play battle menus launch script driver)
set(allowed_desktop engine app ads play battle menus launch render script desktop)
set(game_folders app ads play battle menus launch)
# The scenarios (scripts and the looks they wear) for the tests, the benchmarks and the demo.
set(allowed_scenarios engine app ads play scenarios)
# The content generators and the budget table maker see the engine only.
set(allowed_tools engine tools)
set(sdl_folders render desktop)
set(all_folders engine render ${game_folders} script driver desktop scenarios tools)
# The engine's backends (engine/backends/: the headless services and the system clock) are
# chosen by those who launch the game; the game itself runs on the interfaces.
set(backend_choosers engine script driver desktop)
# Folders that may include any other (but SDL only where they test or measure the front end).
set(consumer_folders tests bench fuzz)

set(breaches "")

# Every folder of sources has its place above: a new one is a breach until it is given one.
file(GLOB top_entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(entry IN LISTS top_entries)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${entry}" OR entry MATCHES "^(\\.|build)")
    continue()
  endif()
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${entry}/*.h" "${SOURCE_DIR}/${entry}/*.cpp")
  if(sources AND NOT entry IN_LIST all_folders AND NOT entry IN_LIST consumer_folders)
    list(APPEND breaches "${entry}/: a folder of sources with no place in the dependency order")
  endif()
endforeach()

# The includes of one file as "line:target" pairs (quoted includes only).
function(quoted_includes file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(result "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${line}")
    list(APPEND result "${target}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# True when the file, or a render or desktop header it includes (transitively), includes an SDL
# header.
function(reaches_sdl file out)
  set(seen "")
  set(queue "${file}")
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT EXISTS "${current}")
      continue()
    endif()
    list(APPEND seen "${current}")
    file(STRINGS "${current}" sdl REGEX "^[ \t]*#[ \t]*include[ \t]*<SDL")
    if(sdl)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    quoted_includes("${current}" targets)
    foreach(target IN LISTS targets)
      if(target MATCHES "^(render|desktop)/")
        list(APPEND queue "${SOURCE_DIR}/${target}")
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# A breach when a render or desktop header included from outside those folders reaches SDL. A
# macro, so it adds to the breaches of the caller's scope.
macro(check_desktop_include rel target)
  reaches_sdl("${SOURCE_DIR}/${target}" sdl)
  if(sdl)
    list(APPEND breaches "${rel}: includes \"${target}\", which reaches an SDL header")
  endif()
endmacro()

foreach(folder IN LISTS all_folders)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
    if(NOT folder IN_LIST sdl_folders)
      file(STRINGS "${file}" sdl REGEX "^[ \t]*#[ \t]*include[ \t]*<SDL")
      if(sdl)
        list(APPEND breaches "${rel}: includes SDL, which only render/ and desktop/ may")
      endif()
    endif()
    quoted_includes("${file}" targets)
    foreach(target IN LISTS targets)
      if(target MATCHES "^engine/backends/" AND NOT folder IN_LIST backend_choosers)
        list(APPEND breaches
          "${rel}: includes \"${target}\", a backend, but ${folder}/ runs on the interfaces")
      endif()
      if(NOT target MATCHES "^([a-z_]+)/")
        continue()
      endif()
      string(REGEX REPLACE "^([a-z_]+)/.*" "\\1" to "${target}")
      if(NOT to IN_LIST all_folders)
        continue()
      endif()
      if(NOT to IN_LIST allowed_${folder})
        list(APPEND breaches "${rel}: includes \"${target}\", but ${folder}/ may not see ${to}/")
      elseif(to IN_LIST sdl_folders AND NOT folder IN_LIST sdl_folders)
        check_desktop_include("${rel}" "${target}")
      endif()
    endforeach()
  endforeach()
endforeach()

# Tests and benchmarks may include any folder, but SDL only where they test or measure the
# SDL front end or the renderer itself.
file(GLOB_RECURSE consumers "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
     "${SOURCE_DIR}/bench/*.cpp" "${SOURCE_DIR}/fuzz/*.cpp")
foreach(file IN LISTS consumers)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
  # Benchmarks named for drawing ("render") measure the SDL front end itself.
  if(rel MATCHES "^tests/(render|desktop)/" OR rel MATCHES "^bench/bench_[a-z_]*render")
    continue()
  endif()
  file(STRINGS "${file}" sdl REGEX "^[ \t]*#[ \t]*include[ \t]*<SDL")
  if(sdl)
    list(APPEND breaches "${rel}: includes SDL")
  endif()
  quoted_includes("${file}" targets)
  foreach(target IN LISTS targets)
    if(target MATCHES "^(render|desktop)/")
      check_desktop_include("${rel}" "${target}")
    endif()
  endforeach()
endforeach()

if(breaches)
  list(LENGTH breaches count)
  foreach(breach IN LISTS breaches)
    message("${breach}")
  endforeach()
  message(FATAL_ERROR "${count} breach(es) of the dependency direction")
endif()
message("layering: every include follows the dependency direction")
