# Our own targets compile with every common warning; Qt's headers come in as
# system headers and stay quiet. Functions are kept whole (no cold part split
# off under a local name), so an error report can name the function that
# raised: each compiler gets its own switch for that, and only its own.
function(wordscout_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    $<$<CXX_COMPILER_ID:GNU>:-fno-reorder-blocks-and-partition>
    $<$<CXX_COMPILER_ID:Clang>:-fno-split-machine-functions>)
endfunction()
