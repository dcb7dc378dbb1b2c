# The version header of the program, dicetable/Version.h in DT_GENERATED_DIR: the project's version
# and the commit the program is built from, as `git describe` puts it ("unknown" outside a git
# checkout or without git). It is written when the build is configured and looked at again on
# every build, so a package made after a commit names that commit; the file only changes, and
# main.cpp is only compiled again, when the answer does.

set(DT_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
set(dt_version_header "${DT_GENERATED_DIR}/dicetable/Version.h")
set(dt_write_version
    "${CMAKE_COMMAND}" -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
    -DOUTPUT=${dt_version_header} -P "${CMAKE_CURRENT_LIST_DIR}/WriteVersion.cmake")
execute_process(COMMAND ${dt_write_version} COMMAND_ERROR_IS_FATAL ANY)
add_custom_target(version_header COMMAND ${dt_write_version} BYPRODUCTS "${dt_version_header}" VERBATIM)
add_dependencies(dicetable version_header)
