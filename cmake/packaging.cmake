# Installation layout and the Debian package (scripts/package).
include(GNUInstallDirs)

# Installing (and cpack, which installs first) takes what is built and builds nothing: the
# package check runs cpack on a test build tree, which must not rebuild every test meanwhile.
# scripts/package builds the programs and tarnlight_docs before it packs them.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# Debian wants manual pages and the changelog compressed, with no time stamp in the gzip
# header, so that the same sources give the same package.
set(TARNLIGHT_MAN_PAGES tarnlight.1 tarnlight-announce.1 tarnlight-listen.1 tarnlight-smb-login.1)
set(TARNLIGHT_DOC_DIR ${PROJECT_BINARY_DIR}/doc)
set(compressed_docs)
foreach(source IN LISTS TARNLIGHT_MAN_PAGES ITEMS changelog)
  if(source STREQUAL "changelog")
    set(input ${PROJECT_SOURCE_DIR}/data/changelog)
  else()
    set(input ${PROJECT_SOURCE_DIR}/data/man/${source})
  endif()
  add_custom_command(OUTPUT ${TARNLIGHT_DOC_DIR}/${source}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TARNLIGHT_DOC_DIR}
    COMMAND sh -c "gzip -9nc '${input}' > '${TARNLIGHT_DOC_DIR}/${source}.gz'"
    DEPENDS ${input} VERBATIM)
  list(APPEND compressed_docs ${TARNLIGHT_DOC_DIR}/${source}.gz)
endforeach()
add_custom_target(tarnlight_docs ALL DEPENDS ${compressed_docs})

set(TARNLIGHT_APPSTREAM_ID example.tarnlight.tarnlight)

install(TARGETS tarnlight tarnlight-announce tarnlight-listen tarnlight-smb-login RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/tarnlight.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/tarnlight.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${TARNLIGHT_APPSTREAM_ID}.metainfo.xml)
list(TRANSFORM TARNLIGHT_MAN_PAGES APPEND .gz OUTPUT_VARIABLE man_pages)
list(TRANSFORM man_pages PREPEND ${TARNLIGHT_DOC_DIR}/)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/copyright ${TARNLIGHT_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnlight)
# The commented examples a new actions file starts with, for reading and copying.
install(FILES data/actions.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnlight/examples)
# The relay's services (tarnlight-listen --publish), where the build has the broker: a system
# service under a user of its own and a user service, in the folders systemd reads on Debian.
if(TARNLIGHT_BROKER)
  set(TARNLIGHT_SYSTEM_UNIT_DIR /lib/systemd/system)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_get_variable(systemd_system_dir systemd systemdsystemunitdir)
    if(systemd_system_dir)
      set(TARNLIGHT_SYSTEM_UNIT_DIR ${systemd_system_dir})
    endif()
  endif()
  install(FILES data/systemd/tarnlight-relay.service DESTINATION ${TARNLIGHT_SYSTEM_UNIT_DIR})
  install(FILES data/systemd/user/tarnlight-relay.service DESTINATION lib/systemd/user)
endif()
foreach(size 16 32 48)
  install(FILES src/ui/icons/tarnlight_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tarnlight.png)
endforeach()
install(FILES src/ui/icons/tarnlight.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnlight)
# All four numbers, as --version, data/changelog and the metainfo give them.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarnlight developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find embedded boards on the local network and open sessions to them")
# The extended description, which cpack puts under the summary.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Tarnlight lists the embedded boards that announce themselves with a UDP
datagram to port 4242, sorted by host name, and shows the chosen board's IP
address, MAC address, host name, information text and device name.

From the chosen board it opens Telnet and SSH sessions in a terminal, FTP,
SFTP and SMB locations in the file manager, and Remote Desktop, through the
client programs the system already has.

tarnlight-listen prints the same list on a terminal or as JSON for scripts,
with no display; tarnlight-announce simulates a board.")
set(CPACK_PACKAGE_CONTACT "Tarnlight developers <developers@tarnlight.example>")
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
