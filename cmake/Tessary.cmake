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
