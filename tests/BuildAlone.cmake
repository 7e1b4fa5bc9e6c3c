# Configures and builds SOURCE in BINARY with no Qt on any search path.
file(REMOVE_RECURSE ${BINARY})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -DCMAKE_PREFIX_PATH=
                RESULT_VARIABLE configured)
if(configured)
  message(FATAL_ERROR "configuring ${SOURCE} alone failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} RESULT_VARIABLE built)
if(built)
  message(FATAL_ERROR "building ${SOURCE} alone failed")
endif()
