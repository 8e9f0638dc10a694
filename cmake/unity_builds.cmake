# Unity builds for the game's own targets, the test suites among them: a target's sources
# compile a few to a unit, so the headers they share (the engine's scene graph, the screen kit,
# the standard library) are parsed once per unit instead of once per file. Every file still
# includes what it uses and keeps its file-local names to itself; -DWARDROBE_UNITY_BUILD=OFF
# builds the game file by file to check it.
#   include(cmake/unity_builds.cmake), then wardrobe_unity_builds() once every target exists
#   (after wardrobe_targets_below is defined by cmake/precompiled_headers.cmake).
option(WARDROBE_UNITY_BUILD "Compile the game's own targets a few files to a unit" ON)

function(wardrobe_unity_builds)
  if(NOT WARDROBE_UNITY_BUILD)
    return()
  endif()
  # A node table's lookups answer nullptr for a name no row had; inlined into the file beside
  # it, every screen's use of a looked-up node reads to the optimiser as a possible null
  # dereference. It compiles alone, as every caller sees it.
  set_source_files_properties(app/node_table.cpp DIRECTORY "${CMAKE_SOURCE_DIR}"
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  wardrobe_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" AND "wardrobe_warnings" IN_LIST links)
      # Sixteen files to a unit: a sixth less compiling than eight in the optimised build, and
      # about as much as thirty-two.
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
  endforeach()
endfunction()
