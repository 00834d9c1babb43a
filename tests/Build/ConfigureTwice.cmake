# Configures the tree twice into a scratch build folder and fails when the second run rewrote the generated source
# of the framework library: a rewritten source makes every build after a configure relink the library and every
# test. Run as: cmake -DSOURCE_DIR=<tree> -DBUILD_DIR=<scratch folder> -P ConfigureTwice.cmake
file(REMOVE_RECURSE ${BUILD_DIR})
set(generated ${BUILD_DIR}/Zolva/ZolvaLibrary.cpp)
foreach(run first second)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G Ninja -DZOLVA_BUILD_TESTS=OFF
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The ${run} configure failed: ${errors}")
  endif()
  file(TIMESTAMP ${generated} stamp_${run} "%Y-%m-%d %H:%M:%S")
  if(run STREQUAL "first")
    # Timestamps have a resolution of one second.
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.5)
  endif()
endforeach()
file(REMOVE_RECURSE ${BUILD_DIR})
if(NOT stamp_first STREQUAL stamp_second)
  message(FATAL_ERROR "Configuring again rewrote ${generated} (${stamp_first}, then ${stamp_second})")
endif()
