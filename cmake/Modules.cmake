# Modules are found from the folders; nothing lists them by hand.
#
# An area (a top-level folder named in cmake/Layers.txt) either defines itself with a CMakeLists.txt
# at its root (config: one library over the whole folder; app: the program), or is made of modules:
# each of its sub-folders holding sources is the library <area>_<folder> (engine/ui -> engine_ui),
# and the interface library <area> links them all (game/ would clash with the program: game_modules).
# A module declares its dependencies in a one-line CMakeLists.txt, game_module(<target> <dir> DEPS
# ...); a module without one links what its includes name (other modules, and the libraries of
# GAME_SYSTEM_INCLUDES), and its folder is watched so an added include re-derives them.

# The libraries behind the system headers a module may include ("prefix|target").
set(GAME_SYSTEM_INCLUDES
    "nlohmann/|nlohmann_json::nlohmann_json"
    "spdlog/|spdlog::spdlog"
    "fmt/|fmt::fmt"
    "box2d/|box2d::box2d"
    "curl/|CURL::libcurl"
    "openssl/|OpenSSL::Crypto"
    "sqlite3.h|SQLite::SQLite3"
    "httplib.h|PkgConfig::HTTPLIB")

# The layers, lowest first; areas sharing a layer are separated by spaces on one line.
file(STRINGS ${GAME_ROOT}/cmake/Layers.txt _layer_lines REGEX "^[a-z]")
set(GAME_AREAS)
foreach(line ${_layer_lines})
  string(REGEX MATCHALL "[a-z_0-9]+" _areas "${line}")
  list(APPEND GAME_AREAS ${_areas})
endforeach()

# The module an include path names ("engine/ui/Text.h" -> engine_ui, "config/x/Y.h" -> config), or
# nothing when it names no module.
function(game_module_of include out)
  set(${out} "" PARENT_SCOPE)
  string(REGEX MATCH "^([a-z_0-9]+)/([^/]+)" _m "${include}")
  if(NOT _m OR NOT CMAKE_MATCH_1 IN_LIST GAME_AREAS)
    return()
  endif()
  if(EXISTS ${GAME_ROOT}/${CMAKE_MATCH_1}/CMakeLists.txt)
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(IS_DIRECTORY ${GAME_ROOT}/${CMAKE_MATCH_1}/${CMAKE_MATCH_2})
    set(${out} ${CMAKE_MATCH_1}_${CMAKE_MATCH_2} PARENT_SCOPE)
  endif()
endfunction()

# The libraries the sources under <dir> include, except <self>.
function(game_included_libs dir self out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${GAME_ROOT}/${dir}/*.cpp ${GAME_ROOT}/${dir}/*.h)
  game_libs_of_files("${files}" "${self}" libs)
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# The libraries the given source files include, except <self>; the files are watched, so an
# added include re-derives them.
function(game_libs_of_files files self out)
  set(libs)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" inc "${line}")
      game_module_of("${inc}" mod)
      if(mod AND NOT mod STREQUAL self)
        list(APPEND libs ${mod})
      endif()
      foreach(pair ${GAME_SYSTEM_INCLUDES})
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 prefix)
        list(GET pair 1 lib)
        string(FIND "${inc}" "${prefix}" at)
        if(at EQUAL 0)
          list(APPEND libs ${lib})
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES libs)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# game_module(<target> <dir> [DEPS ...]): one library per folder, sources found by glob; static, or
# shared under GAME_SHARED_MODULES.
function(game_module target dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${GAME_ROOT}/${dir}/*.cpp)
  if(srcs)
    add_library(${target} ${GAME_MODULE_KIND} ${srcs})
    # No <target>_EXPORTS macro: every module compiles alike, so one precompiled header fits all.
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
    target_include_directories(${target} PUBLIC ${GAME_ROOT})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${GAME_ROOT})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY GAME_MODULES ${target})
endfunction()

# Adds every area in layer order: its own CMakeLists.txt, or one library per module folder.
function(game_add_areas)
  # A new area folder re-runs the configuration too.
  file(GLOB _top LIST_DIRECTORIES true CONFIGURE_DEPENDS ${GAME_ROOT}/*)
  foreach(area ${GAME_AREAS})
    if(NOT IS_DIRECTORY ${GAME_ROOT}/${area})
      continue()
    endif()
    if(EXISTS ${GAME_ROOT}/${area}/CMakeLists.txt)
      add_subdirectory(${GAME_ROOT}/${area} ${CMAKE_BINARY_DIR}/${area})
      continue()
    endif()
    file(GLOB subs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${GAME_ROOT}/${area}/*)
    list(SORT subs)
    set(members)
    foreach(sub ${subs})
      if(NOT IS_DIRECTORY ${sub})
        continue()
      endif()
      get_filename_component(name ${sub} NAME)
      set(target ${area}_${name})
      if(EXISTS ${sub}/CMakeLists.txt)
        add_subdirectory(${sub} ${CMAKE_BINARY_DIR}/${area}/${name})
      else()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${sub}/*.cpp ${sub}/*.h)
        if(NOT sources)
          continue()
        endif()
        game_included_libs(${area}/${name} ${target} deps)
        game_module(${target} ${area}/${name} DEPS ${deps})
      endif()
      if(TARGET ${target})
        list(APPEND members ${target})
      endif()
    endforeach()
    set(all ${area})
    if(area STREQUAL "game")
      set(all game_modules)
    endif()
    add_library(${all} INTERFACE)
    target_link_libraries(${all} INTERFACE ${members})
  endforeach()
endfunction()
