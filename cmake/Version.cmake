# The version header of the program: the project's version and the commit it is built from, as git
# describes it when the build is configured ("unknown" outside a git checkout or without git).
#   Gives DT_GENERATED_DIR, the folder holding dicetable/Version.h.

find_package(Git QUIET)
set(DT_COMMIT "unknown")
if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" describe --always --dirty --abbrev=12
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND described)
        set(DT_COMMIT "${described}")
    endif()
endif()

set(DT_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/Version.h.in" "${DT_GENERATED_DIR}/dicetable/Version.h" @ONLY)
