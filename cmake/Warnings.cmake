# Warnings for the project's own targets: on, and kept clean.
function(quor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wimplicit-fallthrough)
endfunction()

# Adds every .cpp file below DIR (recursively) to TARGET, so that a new class is one
# new file and no edit of a list.
function(quor_glob_sources target dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  target_sources(${target} PRIVATE ${_sources})
endfunction()
