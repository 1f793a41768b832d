# Included after the project's own project() call (make fuzz passes it as CMAKE_PROJECT_INCLUDE):
# once every library is defined, each fuzz/fuzz_<name>.cpp becomes a libFuzzer program that links
# the project libraries its includes name.
if(NOT CMAKE_CURRENT_SOURCE_DIR STREQUAL CMAKE_SOURCE_DIR)
  return()
endif()

function(game_fuzz_targets)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    game_libs_of_files("${src}" "" included)
    target_link_libraries(${name} PRIVATE ${included})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_compile_definitions(${name} PRIVATE GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL game_fuzz_targets)
