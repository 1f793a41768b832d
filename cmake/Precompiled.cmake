# Nine tenths of a translation unit's text are the standard library, the JSON library and, in a
# test, the test framework; parsing them is half of its compile. They are parsed once into a
# precompiled header that every target reuses: one for the program's code (hosted by engine_core,
# the lowest module) and one for the tests (hosted by test_support). A source still includes what
# it uses (the clang pass compiles each without the precompiled header).
option(GAME_PCH "Precompile the common standard and library headers" ON)

set(GAME_PCH_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <set> <span> <sstream> <string> <string_view> <unordered_map> <utility> <vector>
    <nlohmann/json.hpp> <tsl/ordered_map.h>)
set(GAME_TEST_PCH_HEADERS ${GAME_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# The library and program targets defined under <dir>, its sub-folders' too.
function(game_targets_under dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    game_targets_under(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every compiled target the precompiled header of its kind.
function(game_precompile_all)
  if(NOT GAME_PCH)
    return()
  endif()
  target_precompile_headers(engine_core PRIVATE ${GAME_PCH_HEADERS})
  if(TARGET test_support)
    target_precompile_headers(test_support PRIVATE ${GAME_TEST_PCH_HEADERS})
  endif()
  game_targets_under(${CMAKE_SOURCE_DIR} targets)
  foreach(t ${targets})
    if(t STREQUAL "engine_core" OR t STREQUAL "test_support")
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(libs AND "test_support" IN_LIST libs)
      target_precompile_headers(${t} REUSE_FROM test_support)
    else()
      target_precompile_headers(${t} REUSE_FROM engine_core)
    endif()
  endforeach()
endfunction()
