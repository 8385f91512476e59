# Warnings for our own targets: everything reasonable on. They become errors
# with ZEN_WERROR, which the project's own checks (scripts/setup.sh, CI) turn
# on; a user's or packager's build with another compiler keeps going.
option(ZEN_WERROR "Treat compiler warnings as errors" OFF)

function(zen_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wimplicit-fallthrough
    $<$<BOOL:${ZEN_WERROR}>:-Werror>
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local>)
  # GCC 12 at -O2 and above reports overlapping copies inside libstdc++'s
  # std::string when a literal is prepended to a temporary ("x" + to_string(n)):
  # the copy it warns about is never reached. GCC 13 no longer does.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
