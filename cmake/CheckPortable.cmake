# Checks that no code under src/ outside src/platform/backend/ uses what only Linux (or POSIX)
# gives: the same code builds for Android and, some day, systems without POSIX, where only the
# backend is written again.
#   cmake -DSOURCE_DIR=<project folder> -P cmake/CheckPortable.cmake
#
# A line is refused when it includes one of the headers below, calls one of the functions, uses
# one of the open flags, or names one of the system folders in a string. Comment lines are not
# read. There is no allow-list: the preference store's file calls live in
# src/platform/backend/posix/ (docs/android.md says why). Tests, tools and benchmarks run on the
# developer's machine only and are not checked.

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckPortable: pass -DSOURCE_DIR=<project folder>")
endif()

set(headers unistd fcntl dirent dlfcn poll pthread pwd sched semaphore signal spawn syslog termios
            wait execinfo)
set(calls fork vfork execl execlp execv execve execvp waitpid kill pipe dup2 fsync fdatasync
          mmap munmap getpid getppid getuid geteuid readlink realpath dlopen dlsym popen pclose setenv
          unsetenv chmod chown mkfifo symlink usleep sysconf prctl ioctl inotify_init epoll_create)
set(flags O_NOFOLLOW O_CLOEXEC O_DIRECTORY O_NONBLOCK O_EXCL O_CREAT O_RDONLY O_WRONLY O_RDWR)
set(folders /proc/ /sys/ /dev/ /tmp/ /etc/ /usr/ /home/)

list(JOIN headers "|" h)
list(JOIN calls "|" c)
list(JOIN flags "|" f)
list(JOIN folders "|" d)
set(header_rx "^[ \t]*#[ \t]*include[ \t]*<((${h})\\.h|(sys|linux|asm|netinet|arpa)/[^>]*)>")
# A call: the name on its own (not a member, not part of a longer name), or a global ::name.
set(call_rx "(^|[^A-Za-z0-9_.>:]|[^A-Za-z0-9_]::)(${c})[ \t]*\\(")
set(posix_io_rx "(^|[^A-Za-z0-9_])::(open|close|read|write|fstat|lstat|unlink|access)[ \t]*\\(")
set(flag_rx "(^|[^A-Za-z0-9_])(${f})([^A-Za-z0-9_]|$)")
set(folder_rx "\"(${d})")

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
list(FILTER sources EXCLUDE REGEX "^src/platform/backend/")
list(SORT sources)
set(faults "")
foreach(source IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${source}" lines)
    set(n 0)
    foreach(line IN LISTS lines)
        math(EXPR n "${n} + 1")
        if(line MATCHES "^[ \t]*(//|/\\*|\\*)")
            continue()
        endif()
        if(line MATCHES "${header_rx}")
            list(APPEND faults "${source}:${n}: includes <${CMAKE_MATCH_1}>")
        elseif(line MATCHES "${call_rx}")
            list(APPEND faults "${source}:${n}: calls ${CMAKE_MATCH_2}()")
        elseif(line MATCHES "${posix_io_rx}")
            list(APPEND faults "${source}:${n}: calls ::${CMAKE_MATCH_2}()")
        elseif(line MATCHES "${flag_rx}")
            list(APPEND faults "${source}:${n}: uses ${CMAKE_MATCH_2}")
        elseif(line MATCHES "${folder_rx}")
            list(APPEND faults "${source}:${n}: names the system folder ${CMAKE_MATCH_1}")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Linux-only calls outside src/platform/backend/ (move them into a backend file):\n  ${text}")
endif()
list(LENGTH sources checked)
message(STATUS "Portable: ${checked} files outside src/platform/backend/ use no Linux-only call")
