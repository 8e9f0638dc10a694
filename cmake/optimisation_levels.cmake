# How hard each build optimises which code. The game's own libraries and programs take the
# build type's level: -O3 in the optimised build, as players get them, and -O1 in the sanitizer
# build (its preset), where unoptimised game code would make the suite crawl. The test programs'
# own code (fixtures, assertions and the checks' loops over pixels and samples) needs neither:
# in the optimised build it compiles at -O1, in the sanitizer build at -O0, the game under test
# being the same objects either way.
#   include(cmake/optimisation_levels.cmake), then wardrobe_optimisation_levels() once every
#   target exists, after the precompiled headers are shared (their providers follow the same
#   rule as the targets that use them).
function(wardrobe_optimisation_levels)
  wardrobe_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(test ${target} WARDROBE_TEST)
    if(test AND type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_compile_options(${target} PRIVATE
        $<$<CONFIG:Release>:-O1> $<$<BOOL:${WARDROBE_SANITIZE}>:-O0>)
    endif()
  endforeach()
endfunction()
