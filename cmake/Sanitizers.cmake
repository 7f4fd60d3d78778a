# Memory and undefined-behaviour checks for a whole build tree.
#
#   ORVANA_SANITIZE=ON       AddressSanitizer (with LeakSanitizer) and
#                            UndefinedBehaviorSanitizer on every target; any report
#                            ends the process with a failure (tools/test.sh builds
#                            build-asan this way and runs every test in it)
#   ORVANA_BUILD_FUZZERS=ON  the libFuzzer targets of fuzz/ (clang only): the same
#                            sanitizers plus libFuzzer's coverage instrumentation
#                            on every library (fuzz/run.sh builds build-fuzz so)
option(ORVANA_SANITIZE "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ORVANA_BUILD_FUZZERS "Build the libFuzzer targets of fuzz/ (needs clang)" OFF)

if(ORVANA_BUILD_FUZZERS AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "ORVANA_BUILD_FUZZERS needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

if(ORVANA_SANITIZE OR ORVANA_BUILD_FUZZERS)
  # No recovery: an undefined-behaviour report must fail the run, not scroll past.
  set(ORVANA_SANITIZER_FLAGS
      -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${ORVANA_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
  if(ORVANA_BUILD_FUZZERS)
    # Coverage feedback for libFuzzer in every library; the fuzzers link its main.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
