# Proves the layering check fails where it should: plants, in a scratch tree, the folder loop
# the front ends once had (desktop/ including driver/ for recording and replay, driver/
# including a desktop header for screenshots), a game folder reaching up to the script layer,
# a screen choosing a backend, and a folder of sources with no place in the order, then expects
# each named.
#   cmake -DCHECK=<repo>/cmake/check_layers.cmake -DSCRATCH=<dir> -P cmake/check_layers_catch.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${SCRATCH}")
file(WRITE "${SCRATCH}/driver/driver_main.cpp" "#include \"desktop/screenshot.h\"\n")
file(WRITE "${SCRATCH}/desktop/screenshot.h" "#pragma once\n")
file(WRITE "${SCRATCH}/desktop/window_replay.cpp" "#include \"driver/script_file.h\"\n")
file(WRITE "${SCRATCH}/driver/script_file.h" "#pragma once\n")
file(WRITE "${SCRATCH}/play/play_area.cpp" "#include \"script/dress_command.h\"\n")
file(WRITE "${SCRATCH}/script/dress_command.h" "#pragma once\n")
file(WRITE "${SCRATCH}/menus/main_screen.cpp" "#include \"engine/backends/manual_clock.h\"\n")
file(WRITE "${SCRATCH}/extras/extra.cpp" "int extra = 0;\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SCRATCH} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${SCRATCH}")
set(text "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the layering check passed a tree with a folder loop:\n${text}")
endif()
foreach(expected
    "driver/driver_main.cpp: includes \"desktop/screenshot.h\""
    "desktop/window_replay.cpp: includes \"driver/script_file.h\""
    "play/play_area.cpp: includes \"script/dress_command.h\""
    "menus/main_screen.cpp: includes \"engine/backends/manual_clock.h\", a backend"
    "extras/: a folder of sources with no place")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layering check did not name: ${expected}\n${text}")
  endif()
endforeach()
message("layering_catch: every planted breach is named")
