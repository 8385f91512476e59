# Warnings for our own targets: everything reasonable on, and an error.
function(zen_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Wimplicit-fallthrough -Werror)
endfunction()
