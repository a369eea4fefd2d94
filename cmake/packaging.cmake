# Installation layout and the Debian package (scripts/package).
include(GNUInstallDirs)

# Installing (and cpack, which installs first) takes what is built and builds nothing: the
# package check runs cpack on a test build tree, which must not rebuild every test meanwhile.
# scripts/package builds the two programs before it packs them.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS tarnlight tarnlight-announce RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/tarnlight.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/man/tarnlight.1 data/man/tarnlight-announce.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(size 16 32 48)
  install(FILES src/ui/icons/tarnlight_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tarnlight.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnlight)
set(CPACK_PACKAGE_VENDOR "Tarnlight developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find embedded boards on the local network and open sessions to them")
set(CPACK_PACKAGE_CONTACT "Tarnlight developers <tarnlight@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
# Qt and the C++ runtime come from the binaries' own library needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xterm | x-terminal-emulator")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "telnet, openssh-client, freerdp2-x11, xdg-utils, libglib2.0-bin, gvfs-backends")
include(CPack)
