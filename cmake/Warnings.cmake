# The warnings every target of the project builds with: one interface target
# that the root links into each target it adds. Headers of Qt and GoogleTest
# come through imported targets as system includes and stay out of it. With
# TESMORA_WARNINGS_AS_ERRORS every warning fails the build.
option(TESMORA_WARNINGS_AS_ERRORS "Fail the build on any warning" OFF)

add_library(tesmora_warnings INTERFACE)
target_compile_options(tesmora_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  $<$<BOOL:${TESMORA_WARNINGS_AS_ERRORS}>:-Werror>)
