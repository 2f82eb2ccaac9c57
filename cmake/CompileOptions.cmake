# Our own targets compile with every common warning; Qt's headers come in as
# system headers and stay quiet. Functions are kept whole (no cold part split
# off under a local name), so an error report can name the function that raised.
function(wordscout_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -fno-reorder-blocks-and-partition)
endfunction()
