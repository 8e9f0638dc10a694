# Precompiled headers. The JSON library (reached through the game globals and the screen kit by
# nearly every source file) and GoogleTest with its mocks (in every test file) cost seconds to
# parse each time; they are parsed once per build instead and shared by every target built with
# the same flags. Every file still names its own includes and compiles without them
# (-DWARDROBE_PRECOMPILED_HEADERS=OFF checks that, and the web build never uses them).
#   include(cmake/precompiled_headers.cmake), then wardrobe_share_precompiled_headers() once
#   every target exists.
option(WARDROBE_PRECOMPILED_HEADERS "Share precompiled JSON and GoogleTest headers across targets" ON)

# GCC takes a header precompiled with other macro definitions as long as they do not touch it;
# other compilers are stricter, and the fuzzing build instruments its harnesses alone.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR EMSCRIPTEN OR WARDROBE_LIBFUZZER)
  set(WARDROBE_PRECOMPILED_HEADERS OFF)
endif()

set(WARDROBE_PCH_GAME <nlohmann/json.hpp>)
set(WARDROBE_PCH_TESTS <nlohmann/json.hpp> <gtest/gtest.h> <gmock/gmock.h>)

# Every target defined in a folder and the folders below it.
function(wardrobe_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    wardrobe_targets_below("${sub}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The precompiled header of one kind, built by a target of its own from an empty file.
function(wardrobe_pch_provider name)
  set(empty "${CMAKE_BINARY_DIR}/${name}.cpp")
  if(NOT EXISTS "${empty}")
    file(WRITE "${empty}" "// The precompiled headers' own translation unit.\n")
  endif()
  add_library(${name} OBJECT "${empty}")
  # The same warnings as the game's own targets: -Wpedantic, for one, changes what the
  # compiler predefines, and a header precompiled without it would not be taken.
  target_link_libraries(${name} PRIVATE wardrobe_warnings ${ARGN})
endfunction()

# A compiler cache takes files built with a precompiled header only when told that the header's
# macros and its fresh timestamp may be trusted.
function(wardrobe_pch_cache_launcher target)
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(launcher MATCHES "ccache$")
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${launcher})
  endif()
endfunction()

function(wardrobe_share_precompiled_headers)
  if(NOT WARDROBE_PRECOMPILED_HEADERS)
    return()
  endif()
  wardrobe_targets_below("${CMAKE_SOURCE_DIR}" targets)
  wardrobe_pch_provider(wardrobe_pch_game nlohmann_json::nlohmann_json)
  target_precompile_headers(wardrobe_pch_game PRIVATE ${WARDROBE_PCH_GAME})
  set(tests_pch "")
  if(TARGET GTest::gtest)
    wardrobe_pch_provider(wardrobe_pch_tests nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
    set_target_properties(wardrobe_pch_tests PROPERTIES WARDROBE_TEST ON)
    target_precompile_headers(wardrobe_pch_tests PRIVATE ${WARDROBE_PCH_TESTS})
    set(tests_pch wardrobe_pch_tests)
  endif()
  list(APPEND targets wardrobe_pch_game ${tests_pch})
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    get_target_property(test ${target} WARDROBE_TEST)
    get_target_property(links ${target} LINK_LIBRARIES)
    wardrobe_pch_cache_launcher(${target})
    if(NOT "wardrobe_warnings" IN_LIST links OR target MATCHES "^wardrobe_pch_")
      continue()
    elseif(options MATCHES "-O[0-9s]")
      # A generator built optimised in every configuration: its own header, at its own level,
      # unless it compiles in a few units anyway, where the header would cost more than it saves.
      if(NOT WARDROBE_UNITY_BUILD)
        target_precompile_headers(${target} PRIVATE ${WARDROBE_PCH_GAME})
      endif()
    elseif(test AND tests_pch)
      target_precompile_headers(${target} REUSE_FROM ${tests_pch})
    else()
      target_precompile_headers(${target} REUSE_FROM wardrobe_pch_game)
    endif()
  endforeach()
endfunction()
