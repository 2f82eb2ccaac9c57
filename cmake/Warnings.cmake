# Our own targets compile with every common warning; Qt's headers come in as
# system headers and stay quiet.
function(wordscout_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
