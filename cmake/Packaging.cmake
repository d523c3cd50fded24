# What `cmake --install` puts in place, and the Debian package of it
# (`cpack -G DEB` in the build folder).
install(FILES sdk/kelvane_cgi.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES packaging/kelvane-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(KELVANE_BUILD_GUI)
    # The menu entry, which also offers Kelvane for WAV, FLAC, AIFF and Ogg
    # files ("Open with"), and its icon.
    install(FILES packaging/kelvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES packaging/kelvane.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_PACKAGE_NAME kelvane)
set(CPACK_PACKAGE_VENDOR "The Kelvane developers")
set(CPACK_PACKAGE_CONTACT "kelvane@example.org")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Two-channel signal analyser for the sound card and audio files")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# kelvane-cli opens these when a command needs them, so the linker does not
# name them for it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libportaudio2, libsndfile1, libfontconfig1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
