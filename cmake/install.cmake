# Installing the game as desktop software, and its Debian package.
#
#   cmake --install build --prefix DIR     DIR/bin/primeval, DIR/share/primeval/data, the menu
#                                          entry and the icons (48, 128, 256 px)
#   cpack --config build/CPackConfig.cmake -B build/package     build/package/primeval_<version>_<arch>.deb
#
# The program finds its data at ../share/primeval/data beside itself, so any prefix works.
include(GNUInstallDirs)

add_executable(primeval_icon_render ${CMAKE_SOURCE_DIR}/tools/icon_render.cpp)
target_compile_options(primeval_icon_render PRIVATE ${PRIMEVAL_WARNINGS})
target_link_libraries(primeval_icon_render PRIVATE primeval_game primeval_sound_data)

set(PRIMEVAL_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(PRIMEVAL_ICONS ${PRIMEVAL_ICON_DIR}/48x48/apps/primeval.png ${PRIMEVAL_ICON_DIR}/128x128/apps/primeval.png
                   ${PRIMEVAL_ICON_DIR}/256x256/apps/primeval.png)
add_custom_command(OUTPUT ${PRIMEVAL_ICONS}
  COMMAND primeval_icon_render ${PRIMEVAL_ICON_DIR}
  DEPENDS primeval_icon_render
  COMMENT "Drawing the program's icons")
add_custom_target(primeval_icons ALL DEPENDS ${PRIMEVAL_ICONS})

install(TARGETS primeval RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/primeval/data)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/primeval.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PRIMEVAL_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME primeval)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Primeval Hunt maintainers <primeval@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person dinosaur-hunting game")
set(CPACK_PACKAGE_DESCRIPTION "Twenty levels of dinosaur hunting, ten with a scoped sniper rifle and ten with an
assault rifle, with coins, a gun shop and a level map. OpenGL 3.3, with or without a sound card.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time, not linked: the fonts, and the GL driver the window's context comes from.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri | libgl1")
# Loaded when present: reminders on the desktop's notification service as well as in the game.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libnotify4")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 0)  # xz on every core
include(CPack)
