# The fuzz tree (preset `fuzz`): the libFuzzer targets alone, built with clang, each registered
# as a test that runs a short fixed number of inputs from a fixed seed. A compiler without
# libFuzzer stops the configuration: the targets are never left out without a word.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
check_cxx_source_compiles(
  "#include <cstddef>
   #include <cstdint>
   extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }"
  OMBRELIS_HAVE_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT OMBRELIS_HAVE_LIBFUZZER)
  message(FATAL_ERROR "${CMAKE_CXX_COMPILER} cannot build libFuzzer targets: the fuzz tree "
                      "needs clang++ with its runtime (scripts/setup installs both)")
endif()

# The inputs each fuzz target's test runs: a few seconds' worth (scripts/fuzz runs longer).
set(OMBRELIS_FUZZ_RUNS 50000)

enable_testing()

# ombrelis_add_fuzzer(<name> SOURCES ... [SEEDS folder] [DICT file])
# The test starts from the seed files (read, never written to) with the dictionary's tokens.
# The program lands in the tree's top folder (build/fuzz/<name>); scripts/fuzz runs it longer.
function(ombrelis_add_fuzzer name)
  cmake_parse_arguments(F "" "SEEDS;DICT" "SOURCES" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined
                                         -fno-sanitize-recover=all)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set(options -max_len=4096)
  if(F_SEEDS)
    file(GLOB seeds CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${F_SEEDS}/*)
    list(JOIN seeds "," seeds)
    list(APPEND options -seed_inputs=${seeds})
  endif()
  if(F_DICT)
    list(APPEND options -dict=${CMAKE_CURRENT_SOURCE_DIR}/${F_DICT})
  endif()
  add_test(NAME ${name} COMMAND ${name} -runs=${OMBRELIS_FUZZ_RUNS} -seed=1 ${options}
                                        -print_final_stats=1)
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
