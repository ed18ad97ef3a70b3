# `make package`: one .deb of the installed layout, built in the build folder.
set(CPACK_GENERATOR DEB)
# Installed to /usr under a staging root, so what is written at install time sees /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_NAME knabbel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Die Knabbel-Entwickler")
set(CPACK_PACKAGE_CONTACT "Die Knabbel-Entwickler <knabbel@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Labyrinthspiel mit Level-Editor")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Knabbel frisst alle Punkte in einem Labyrinth aus 12 mal 10 Feldern, ehe
das rote Monster ihn fängt. Mit dem Level-Editor malt man eigene Level, die
das Spiel unter dem nächsten Namen der Levelkette mitspielt; knabbelcheck
sagt, ob ein Level zu schaffen ist. Dazu kommt eine kleine Kacheldemo.")
# No Homepage: the project has no home page yet.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt reads its German texts from there; without them the programs keep their own. The
# editor's labels are laid out for Arial's widths, which Liberation Sans has. Qt's
# Wayland platform runs them natively on a Wayland desktop; without it they run in
# XWayland, blurred at a scale of 2.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation2, qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_KNABBEL_GAMES knabbel knabbel-editor knabbel-kacheldemo)
if(TARGET knabbelcheck)
  list(APPEND CPACK_KNABBEL_GAMES knabbelcheck)
endif()
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian-games.cmake)
include(CPack)
