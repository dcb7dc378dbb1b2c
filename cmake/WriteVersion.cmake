# Writes the version header (see Version.cmake).
#   cmake -DSOURCE_DIR=<project folder> -DVERSION=<x.y.z> -DOUTPUT=<header> -P cmake/WriteVersion.cmake

set(DT_VERSION "${VERSION}")
set(DT_COMMIT "unknown")
find_program(DT_GIT git)
if(DT_GIT)
    execute_process(COMMAND "${DT_GIT}" describe --always --dirty --abbrev=12
                    WORKING_DIRECTORY "${SOURCE_DIR}"
                    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND described)
        set(DT_COMMIT "${described}")
    endif()
endif()
configure_file("${CMAKE_CURRENT_LIST_DIR}/Version.h.in" "${OUTPUT}" @ONLY)
