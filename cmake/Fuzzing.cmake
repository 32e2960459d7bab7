# rg_fuzz_target(NAME ENTRY file SOURCES ... INSTRUMENT libs... DEPS libs... CORPUS dir
#                DEFINITIONS defs...)
#
# A fuzz target is one LLVMFuzzerTestOneInput in ENTRY (plus SOURCES). It is
# built twice:
# - NAME_replay, with any compiler: the plain driver of tests/support runs the
#   entry over every file of CORPUS, registered as the CTest test
#   FuzzCorpus.NAME, so the corpus is checked on every build;
# - NAME, only where the compiler has libFuzzer (clang; the "fuzz" preset):
#   the libFuzzer executable with ASan and UBSan. The sources of the
#   INSTRUMENT libraries are compiled into it so that the code under test
#   carries the coverage instrumentation; DEPS are linked as they are.
# Run a fuzzer with: bash scripts/fuzz.sh NAME
include_guard(GLOBAL)
include(CheckCXXSourceCompiles)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
  check_cxx_source_compiles(
    "#include <cstdint>\n#include <cstddef>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }"
    RG_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
endif()

function(rg_fuzz_target name)
  cmake_parse_arguments(ARG "" "ENTRY;CORPUS" "SOURCES;INSTRUMENT;DEPS;DEFINITIONS" ${ARGN})
  add_executable(${name}_replay ${ARG_ENTRY} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/FuzzReplayMain.cpp)
  target_compile_options(${name}_replay PRIVATE ${RG_WARNINGS})
  target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name}_replay PRIVATE ${ARG_DEFINITIONS})
  target_link_libraries(${name}_replay PRIVATE ${ARG_INSTRUMENT} ${ARG_DEPS})
  add_test(NAME FuzzCorpus.${name} COMMAND ${name}_replay ${ARG_CORPUS})

  if(NOT RG_HAVE_LIBFUZZER)
    return()
  endif()
  set(sources)
  set(definitions)
  foreach(lib IN LISTS ARG_INSTRUMENT)
    get_target_property(lib_sources ${lib} SOURCES)
    get_target_property(lib_dir ${lib} SOURCE_DIR)
    get_target_property(lib_defs ${lib} COMPILE_DEFINITIONS)
    list(TRANSFORM lib_sources PREPEND "${lib_dir}/")
    list(APPEND sources ${lib_sources})
    if(lib_defs)
      list(APPEND definitions ${lib_defs})
    endif()
  endforeach()
  add_executable(${name} ${ARG_ENTRY} ${ARG_SOURCES} ${sources})
  target_compile_definitions(${name} PRIVATE ${definitions} ${ARG_DEFINITIONS})
  # Undefined behaviour ends the run like a crash, so libFuzzer keeps the input.
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()
