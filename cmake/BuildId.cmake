# Writes the build's identity (the commit, marked when the tree has changes) into a header,
# touching it only when it changed. Run at every build: -DSRC=<source dir> -DOUT=<header>.
execute_process(COMMAND git -C ${SRC} rev-parse --short=12 HEAD OUTPUT_VARIABLE id
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR id STREQUAL "")
  set(id "unknown")
else()
  execute_process(COMMAND git -C ${SRC} diff --quiet HEAD -- src app assets RESULT_VARIABLE dirty ERROR_QUIET)
  if(dirty)
    set(id "${id}-changed")
  endif()
endif()
file(WRITE ${OUT}.tmp "#define MK_BUILD_ID \"${id}\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
file(REMOVE ${OUT}.tmp)
