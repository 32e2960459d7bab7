# Helpers that give every target of the project the same flags and layout.

set(RG_WARNINGS -Wall -Wextra)
# CI builds with RG_WERROR=ON so that no GCC warning gets in (other compilers,
# e.g. emscripten's clang, keep warnings as warnings).
option(RG_WERROR "Treat GCC warnings as errors" OFF)
if(RG_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND RG_WARNINGS -Werror)
endif()

# RG_ASSERT (engine/core/Assert.h) checks invariants in debug builds and in
# every build with the tests; a release build without the tests (the browser
# build) leaves them out.
string(COMPARE EQUAL "${CMAKE_BUILD_TYPE}" "Debug" RG_DEBUG_BUILD)
if(RG_DEBUG_BUILD OR RG_BUILD_TESTS)
  set(rg_asserts_default ON)
else()
  set(rg_asserts_default OFF)
endif()
option(RG_ASSERTS "Check invariants with RG_ASSERT" ${rg_asserts_default})
if(RG_ASSERTS)
  add_compile_definitions(RG_ASSERTS=1)
endif()

# Adds every immediate subfolder of DIR that has a CMakeLists.txt.
function(rg_add_subdirectories dir)
  if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    return()
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# rg_library(NAME SOURCES ... DEPS ...): a static library whose headers are
# included by their path from the repository root ("engine/core/Engine.h").
function(rg_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${RG_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# rg_folder_library(NAME DEPS ...): a library of every .cpp under the calling
# folder, so that a file added to the folder is built without touching this
# list (re-globbed at build time).
function(rg_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Platform folders (web/, android/) join only their platform's build.
  if(NOT EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "(^|/)web/")
  endif()
  if(NOT ANDROID)
    list(FILTER sources EXCLUDE REGEX "(^|/)android/")
  endif()
  list(SORT sources)
  rg_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# rg_test(NAME SOURCES ... DEPS ... [LABELS ...]): one GoogleTest executable
# per area; each test case becomes its own CTest entry.
function(rg_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${RG_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set(props)
  if(ARG_LABELS)
    set(props PROPERTIES LABELS "${ARG_LABELS}")
    # Mesa's drivers keep a few hundred bytes for the life of the process;
    # leak checks of GL tests would only ever report those.
    if("gl" IN_LIST ARG_LABELS)
      list(APPEND props ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
  endif()
  # Rows of parameterised tests carry names of their own; CTest lists them
  # by those alone, not with a dump of each row's bytes (which holds
  # addresses and so would change from one build to the next).
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES ${props})
endfunction()

# rg_benchmark(NAME SOURCES ... DEPS ...): a Google Benchmark executable.
function(rg_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${RG_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
