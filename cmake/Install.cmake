# How the game installs as a desktop game (`cmake --install`), and its Debian package (`make
# package`, CPack). Included once the program `dicetable` exists.
#
#   <prefix>/bin/dicetable
#   <prefix>/share/dicetable/            the assets and the fonts (launch::findGameData reads them)
#   <prefix>/share/applications/         the menu entry, <app id>.desktop
#   <prefix>/share/icons/hicolor/        the icon: SVG, and PNGs rendered at build time
#   <prefix>/share/metainfo/             the AppStream description, with the screens of docs/screens

set(DT_APP_ID "org.dicetable.DiceTable" CACHE STRING "Reverse-DNS id of the desktop entry, icon and AppStream file")
set(DT_HOMEPAGE "https://dicetable.org/" CACHE STRING "Home page named by the AppStream file")
set(DT_SCREENSHOT_URL "${DT_HOMEPAGE}screens/" CACHE STRING
    "Where docs/screens/ is published; the AppStream screenshots point there")
# The day this version was released; set with the version in project().
set(DT_RELEASE_DATE "2026-12-24")
# The screens docs/screens/ holds (tools/screenshots.sh renders them) with their captions, the first
# the default one.
set(DT_SCREENS
    "menu|The main menu"
    "setup|Choosing the seats, the pawns and the rules"
    "match|Four computer players in a match"
    "pause|A match held by the pause dialog"
    "game-over|The end of a match")
# The sizes of the hicolor theme the icon is rendered at.
set(DT_ICON_SIZES 16 22 24 32 48 64 128 256 512)

set(dt_packaging "${PROJECT_SOURCE_DIR}/packaging")
set(dt_data "${CMAKE_INSTALL_DATADIR}/dicetable")

install(TARGETS dicetable RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${dt_data}" PATTERN README.md EXCLUDE)
install(DIRECTORY "${PROJECT_BINARY_DIR}/assets/fonts" DESTINATION "${dt_data}")

# The menu entry and the AppStream file.
set(DT_SCREENSHOTS "")
foreach(entry IN LISTS DT_SCREENS)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 screen)
    list(GET entry 1 caption)
    set(kind "")
    if(NOT DT_SCREENSHOTS)
        set(kind " type=\"default\"")
    endif()
    string(APPEND DT_SCREENSHOTS
           "    <screenshot${kind}>\n      <caption>${caption}</caption>\n"
           "      <image>${DT_SCREENSHOT_URL}${screen}.png</image>\n    </screenshot>\n")
endforeach()
set(DT_DESKTOP_FILE "${PROJECT_BINARY_DIR}/packaging/${DT_APP_ID}.desktop")
set(DT_METAINFO_FILE "${PROJECT_BINARY_DIR}/packaging/${DT_APP_ID}.metainfo.xml")
configure_file("${dt_packaging}/dicetable.desktop.in" "${DT_DESKTOP_FILE}" @ONLY)
configure_file("${dt_packaging}/metainfo.xml.in" "${DT_METAINFO_FILE}" @ONLY)
install(FILES "${DT_DESKTOP_FILE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${DT_METAINFO_FILE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The icon: the SVG as it is, and each size rendered by the game's own SVG rasteriser.
add_executable(render_icon "${PROJECT_SOURCE_DIR}/tools/icon/render_icon.cpp")
target_link_libraries(render_icon PRIVATE dt_sdl dt_platform)
set(dt_icons "${PROJECT_BINARY_DIR}/packaging/icons")
set(dt_icon_pngs "")
foreach(size IN LISTS DT_ICON_SIZES)
    set(png "${dt_icons}/${size}x${size}/apps/${DT_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
        COMMAND render_icon "${dt_packaging}/icon.svg" ${size} "${png}"
        DEPENDS render_icon "${dt_packaging}/icon.svg"
        COMMENT "Rendering the ${size}x${size} icon" VERBATIM)
    list(APPEND dt_icon_pngs "${png}")
endforeach()
add_custom_target(icons ALL DEPENDS ${dt_icon_pngs})
install(DIRECTORY "${dt_icons}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${dt_packaging}/icon.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${DT_APP_ID}.svg")

# The Debian package (`make package`): dpkg-shlibdeps reads what the program links (the SDL2
# runtime libraries, the C++ runtime) and writes the dependencies from it.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "dicetable")
set(CPACK_PACKAGE_VENDOR "Dice Table")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "race board game with two dice for up to four players on one screen")
set(CPACK_PACKAGE_DESCRIPTION
    "A race board game of the Ludo family for one shared screen: up to four seats, each a player, a \
computer player or nobody. Every roll throws two dice, two pawns of one colour block the way, \
and landing on an opponent sends it back to its yard.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(DT_MAINTAINER "Dice Table developers <maintainers@dicetable.org>" CACHE STRING "Maintainer named by the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DT_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
