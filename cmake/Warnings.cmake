# The stricter warnings of the engines. With TESMORA_WARNINGS_AS_ERRORS every
# warning of such a target fails the build.
option(TESMORA_WARNINGS_AS_ERRORS "Fail the build on a warning of a target with the strict set" OFF)

function(tesmora_target_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast)
  if(TESMORA_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
