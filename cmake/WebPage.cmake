# The browser's page (the `web` preset; `make web`): the program as WebAssembly with its data
# packed beside it, in the build tree's root with the page's own files (packaging/web/):
#   index.html, thanks.html     the page, and the one quitting leaves
#   dicetable.js .wasm .data    the game, its threads' script (.worker.js) and its data, read into
#                               the browser's memory at /share/dicetable (launch::findGameData)
#   share/dicetable/privacy/    the privacy page, which the game links to
set(dt_web "${PROJECT_SOURCE_DIR}/packaging/web")
# SDL's sound output calls these of Emscripten's own library, which leaves them out unless asked.
# From a file: the build tool's shell would take a '$' in the line for one of its own.
set(dt_web_library_funcs "${PROJECT_BINARY_DIR}/library-funcs.json")
file(WRITE "${dt_web_library_funcs}" [=[["$autoResumeAudioContext", "$dynCall"]]=])
target_link_options(dicetable PRIVATE
    # The threads (house ads, the sound card's opener, the picture workers) are made ready before
    # the game starts: a browser starts a thread only once the page is idle again.
    "-sPTHREAD_POOL_SIZE=navigator.hardwareConcurrency+3"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMAXIMUM_MEMORY=1073741824
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${dt_web_library_funcs}"
    -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0 -sEXPORTED_RUNTIME_METHODS=ccall,FS -lidbfs.js
    "SHELL:--pre-js ${dt_web}/pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/share/dicetable"
    "SHELL:--preload-file ${PROJECT_BINARY_DIR}/assets/fonts@/share/dicetable/fonts"
    "SHELL:--exclude-file README.md")
set_property(TARGET dicetable APPEND PROPERTY LINK_DEPENDS "${dt_web}/pre.js")
add_custom_command(TARGET dicetable POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy "${dt_web}/index.html" "${dt_web}/thanks.html" "${PROJECT_SOURCE_DIR}/packaging/icon.svg"
            "${PROJECT_BINARY_DIR}"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${PROJECT_SOURCE_DIR}/assets/privacy"
            "${PROJECT_BINARY_DIR}/share/dicetable/privacy"
    VERBATIM)
