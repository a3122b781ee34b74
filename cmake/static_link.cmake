# The tool's work on a save is tiny, so the most of a run's cost is starting
# the process: a dynamically linked C++ runtime costs more instructions than
# everything else the tool does. On Linux the tool is therefore linked
# statically by default; where no static C library is at hand (or a
# sanitizer build cannot link one), only the C++ and GCC runtimes are.
# Only the tool is affected: the tests link as usual.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  option(QUORVEL_STATIC "Link the quorvel tool statically" ON)
else()
  option(QUORVEL_STATIC "Link the quorvel tool statically" OFF)
endif()

if(QUORVEL_STATIC)
  include(CheckCXXSourceCompiles)
  # The check links the way the tool will, sanitizers included: their runtimes
  # cannot be linked fully static.
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  if(QUORVEL_SANITIZE OR QUORVEL_FUZZ)
    list(APPEND CMAKE_REQUIRED_LINK_OPTIONS ${QUORVEL_SANITIZER_FLAGS})
  endif()
  check_cxx_source_compiles("#include <cstdio>
int main() { std::puts(\"\"); }" QUORVEL_HAS_FULL_STATIC)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(QUORVEL_HAS_FULL_STATIC)
    target_link_options(quorvel PRIVATE -static)
  else()
    message(STATUS "quorvel cannot be linked fully static here: only its C++ runtime is")
    target_link_options(quorvel PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endif()
