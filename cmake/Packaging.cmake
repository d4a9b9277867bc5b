# The Debian package: `cpack -G DEB` in the build folder makes quor_<version>_<arch>.deb
# with both programs in /usr/bin, the desktop entry and icon (the menu's "Quor"), and the
# systemd user unit quor-headless@.service (one account per instance), and the practice
# game server in /usr/libexec/quor, where both programs find it (../libexec/quor from
# /usr/bin) for their practice mode.
include(GNUInstallDirs)
install(TARGETS quor quor-headless RUNTIME DESTINATION bin)
install(TARGETS quor-practice RUNTIME DESTINATION libexec/quor)
install(FILES packaging/quor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/quor.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/quor-headless@.service DESTINATION lib/systemd/user)

set(CPACK_PACKAGE_NAME quor)
set(CPACK_PACKAGE_VENDOR "Quor")
set(CPACK_PACKAGE_CONTACT "Quor maintainers <quor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Plays a Russian-language browser game unattended")
set(CPACK_PACKAGE_DESCRIPTION "Quor shows the game in an embedded web view and plays the \
character for days: fights, patrols, the metro, the fast-food job and more, with a \
history, statistics, popups and notices. quor-headless runs the same bot without a \
window, one account per folder, also as a systemd user service.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link, found by dpkg-shlibdeps; then what they load at run
# time: the platform plugins (a window on X11/Wayland), the GStreamer plugins that
# play the WAV and MP3 files, and Qt's Russian texts (menus, dialogs, message boxes).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, qt6-translations-l10n")
include(CPack)
