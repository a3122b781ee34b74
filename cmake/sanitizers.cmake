# Builds for hostile input. Included before any target is defined, so that the
# flags reach the tool, its core library, the tests and the fuzz target alike.
#
#   QUORVEL_SANITIZE  AddressSanitizer and UndefinedBehaviorSanitizer, stopping
#                     at the first report (g++ or clang++).
#   QUORVEL_FUZZ      The same, plus libFuzzer's coverage instrumentation, and
#                     the target quorvel_fuzz (clang++ only; see fuzz/).

option(QUORVEL_SANITIZE "Build the tool and the tests with ASan and UBSan" OFF)
option(QUORVEL_FUZZ "Build the libFuzzer target quorvel_fuzz (clang++ only)" OFF)

set(QUORVEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer -g)

if(QUORVEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUORVEL_FUZZ needs clang++ (libFuzzer); configure with CXX=clang++")
  endif()
  if(NOT QUORVEL_TESTS)
    message(FATAL_ERROR "QUORVEL_FUZZ needs QUORVEL_TESTS: the seed corpus is made with the "
                        "tests' save builder")
  endif()
  add_compile_options(${QUORVEL_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(${QUORVEL_SANITIZER_FLAGS})
elseif(QUORVEL_SANITIZE)
  add_compile_options(${QUORVEL_SANITIZER_FLAGS})
  add_link_options(${QUORVEL_SANITIZER_FLAGS})
endif()
