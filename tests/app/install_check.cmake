# Installs the game into a scratch folder (DESTDIR) and starts the installed program from a folder
# that is neither the build tree nor the source tree, headless, for a few frames.
file(REMOVE_RECURSE ${STAGE})
set(ENV{DESTDIR} ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix /opt/pixelbricks RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed: ${rc}")
endif()
file(MAKE_DIRECTORY ${STAGE}/elsewhere)
execute_process(COMMAND ${STAGE}/opt/pixelbricks/bin/pixelbricks --headless --fast --frames 30 --data-dir ${STAGE}/data
                WORKING_DIRECTORY ${STAGE}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed program did not start (${rc}):\n${out}")
endif()
file(REMOVE_RECURSE ${STAGE})
