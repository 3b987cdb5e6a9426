# Installation into a Linux desktop's standard places, and the Debian package built from it.
include(GNUInstallDirs)

set(KORVANTI_APP_ID de.korvanti.Korvanti)
set(KORVANTI_ICON_SIZES 16 22 24 32 48 64 128 256)

# The windows show the same icon, also where the program runs without being installed.
qt_add_resources(KORVANTI_DESKTOP_RESOURCES resources/desktop.qrc)
target_sources(korvanti_ui PRIVATE ${KORVANTI_DESKTOP_RESOURCES})

install(TARGETS korvanti RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS korvanti_print LIBRARY DESTINATION ${KORVANTI_PRINT_MODULE_INSTALL_DIR})
install(FILES resources/${KORVANTI_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/${KORVANTI_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/korvanti-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME korvanti.xml)
install(FILES resources/icons/${KORVANTI_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS KORVANTI_ICON_SIZES)
  install(FILES resources/icons/${size}x${size}/${KORVANTI_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian keeps manual pages and changelogs compressed, without a time stamp so that builds
# repeat exactly.
function(korvanti_gzip source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()
set(KORVANTI_MANPAGE ${CMAKE_CURRENT_BINARY_DIR}/korvanti.1.gz)
set(KORVANTI_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
korvanti_gzip(resources/korvanti.1 ${KORVANTI_MANPAGE})
korvanti_gzip(resources/changelog.Debian ${KORVANTI_CHANGELOG})
add_custom_target(korvanti_docs ALL DEPENDS ${KORVANTI_MANPAGE} ${KORVANTI_CHANGELOG})
install(FILES ${KORVANTI_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Debian asks every package for its copyright and licence and for its changelog in this place.
install(FILES resources/copyright ${KORVANTI_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package: its library dependencies come from dpkg-shlibdeps; what Qt loads at run time
# beyond them is named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvanti)
set(CPACK_PACKAGE_VENDOR "Jonas Brehmer")
set(CPACK_PACKAGE_CONTACT "Jonas Brehmer <werkstatt@korvanti.de>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.korvanti.de/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows are laid out for this face's metrics.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Qt's own German texts for the standard dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "gearing calculator for chain-driven motorcycles
Korvanti works out the gearing of a chain-driven motorcycle from the rear
wheel, the tooth counts of both sprockets, the primary reduction and up to
six gear ratios, and draws road speed over engine speed with one line per
gear. It prints a gearing sheet, saves the inputs as small value files and
converts PS to kW and km/h to mph, and compares the stock sprockets with a
new pair. Its texts are German.")
include(CPack)

if(KORVANTI_BUILD_TESTS)
  # The README's and the metainfo's pictures (tools/screenshots); built and tried with the tests
  # so that it keeps working.
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(korvanti_screenshots tools/screenshots.cpp)
  target_link_libraries(korvanti_screenshots PRIVATE korvanti_ui korvanti_print Qt6::Test)

  set(KORVANTI_INSTALL_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/install)
  set(KORVANTI_INSTALL_SCRATCH ${CMAKE_CURRENT_BINARY_DIR}/install-tests)
  add_test(NAME install.desktop_file
           COMMAND sh ${KORVANTI_INSTALL_TESTS}/check_desktop_file.sh
                   ${CMAKE_CURRENT_SOURCE_DIR}/resources/${KORVANTI_APP_ID}.desktop)
  add_test(NAME install.metainfo
           COMMAND sh ${KORVANTI_INSTALL_TESTS}/check_metainfo.sh
                   ${CMAKE_CURRENT_SOURCE_DIR}/resources/${KORVANTI_APP_ID}.metainfo.xml
                   ${PROJECT_VERSION})
  add_test(NAME install.mime_type
           COMMAND sh ${KORVANTI_INSTALL_TESTS}/check_mime_type.sh
                   ${CMAKE_CURRENT_SOURCE_DIR}/resources/korvanti-mime.xml
                   ${KORVANTI_INSTALL_SCRATCH}/mime)
  add_test(NAME install.package
           COMMAND sh ${KORVANTI_INSTALL_TESTS}/check_package.sh
                   ${CMAKE_CURRENT_BINARY_DIR}/CPackConfig.cmake ${KORVANTI_INSTALL_SCRATCH}/package
                   ${KORVANTI_INSTALL_TESTS}/package-files.txt ${KORVANTI_PRINT_MODULE_DIR})
  set_tests_properties(install.package PROPERTIES TIMEOUT 300)
  add_test(NAME install.screenshots
           COMMAND sh ${KORVANTI_INSTALL_TESTS}/check_screenshots.sh
                   $<TARGET_FILE:korvanti_screenshots> ${KORVANTI_INSTALL_SCRATCH}/screenshots)
  korvanti_test_environment(install.screenshots)
endif()
