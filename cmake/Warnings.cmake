# Warnings are kept per target so that system headers (SDL, Box2D) stay quiet. Every target of ours gets the
# same set: libraries, the executable, tests, benchmarks and tools.
function(mirelo_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override)
  if(MIRELO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
