# Helpers every library folder uses, so that a folder's CMakeLists.txt says
# only what is particular to it.

# Canonical, so that every checkout of the project compiles its tests alike.
get_filename_component(TESSARY_CORPUS_DIR "${PROJECT_SOURCE_DIR}/../shared/corpus" REALPATH)
set(TESSARY_TESTDATA_DIR "${PROJECT_SOURCE_DIR}/testdata")

# tessary_library(<target> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# One static library from every .cpp below the current folder, tests/ excluded.
# Headers are included from the folder's parent: "geom/vec.hpp", "velkarin/x.hpp".
function(tessary_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER _sources EXCLUDE REGEX "/tests/")
  list(FILTER _sources EXCLUDE REGEX "/fuzz/")
  get_filename_component(_parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  if(NOT _sources)
    # A folder whose first sources have not arrived yet still names its target.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${_parent})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target} PUBLIC ${_parent})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# Test programs share precompiled headers: GoogleTest, the standard headers
# our sources use most and, for the folders that speak JSON, the JSON library
# are parsed once per build instead of once per test source. Each group's
# header is built by a small target of its own, so that a test program waits
# for nothing but the header.
set(TESSARY_TEST_PCH
  <gtest/gtest.h> <fmt/format.h>
  <algorithm> <array> <cmath> <cstdint> <expected> <filesystem> <functional> <limits>
  <map> <memory> <optional> <random> <set> <span> <string> <string_view>
  <unordered_map> <utility> <variant> <vector>)

function(tessary_test_pch program library)
  get_target_property(_links ${library} INTERFACE_LINK_LIBRARIES)
  set(_group base)
  set(_headers ${TESSARY_TEST_PCH})
  set(_deps GTest::gtest fmt::fmt)
  if(_links AND "nlohmann_json::nlohmann_json" IN_LIST _links)
    set(_group json)
    list(APPEND _headers <nlohmann/json.hpp>)
    list(APPEND _deps nlohmann_json::nlohmann_json)
  endif()
  set(_owner tessary_test_pch_${_group})
  if(NOT TARGET ${_owner})
    set(_anchor ${PROJECT_BINARY_DIR}/generated/${_owner}.cpp)
    file(WRITE ${_anchor} "// Builds the precompiled header the test programs share.\n")
    add_library(${_owner} OBJECT ${_anchor})
    target_link_libraries(${_owner} PRIVATE ${_deps})
    target_precompile_headers(${_owner} PRIVATE ${_headers})
    tessary_cache_pch_objects(${_owner})
  endif()
  target_precompile_headers(${program} REUSE_FROM ${_owner})
  tessary_cache_pch_objects(${program})
endfunction()

# The compiler cache keeps objects built over a precompiled header only when
# told that the header's macros and time stamps may be taken as they are.
function(tessary_cache_pch_objects target)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()
endfunction()

# tessary_tests(<target> [DEPS <targets>...] [LABELS <labels>...])
# One GoogleTest program from every tests/*.cpp below the current folder.
function(tessary_tests target)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${target}_tests ${_sources})
  target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target}_tests PRIVATE
    TESSARY_CORPUS_DIR="${TESSARY_CORPUS_DIR}"
    TESSARY_TESTDATA_DIR="${TESSARY_TESTDATA_DIR}")
  tessary_test_pch(${target}_tests ${target})
  gtest_discover_tests(${target}_tests
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# tessary_bench(<name> [DEPS <targets>...])
# One Google Benchmark program from every .cpp in the current bench/ folder.
function(tessary_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE TESSARY_CORPUS_DIR="${TESSARY_CORPUS_DIR}")
endfunction()
