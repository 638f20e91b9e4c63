# What `cmake --install` puts where, and the Debian package CPack builds from it.
#   bin/vellumet
#   share/vellumet/        manual.pdf, samples/, Library/ (the shipped libraries), Textures/
#   share/applications/    the desktop entry; share/icons/hicolor/ the icon; share/mime/packages/
#   share/thumbnailers/    the file managers' thumbnail command; share/man/man1/vellumet.1
# The program finds its folders relative to its own location, so the prefix is chosen at install
# time and nothing of the build machine is written into it.
include(GNUInstallDirs)

# `install` copies what was built; it does not build everything first (tests, benchmarks).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

install(TARGETS vellumet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(VELLUMET_SHARE ${CMAKE_INSTALL_DATADIR}/vellumet)
install(DIRECTORY samples/ DESTINATION ${VELLUMET_SHARE}/samples FILES_MATCHING PATTERN "*.vdw")
# The shipped libraries and textures, installed and copied beside the program in the build tree,
# where LibraryFolder() and TexturesFolder() find them either way.
foreach(shipped Library:vlb Textures:png)
    string(REPLACE ":" ";" shipped "${shipped}")
    list(GET shipped 0 folder)
    list(GET shipped 1 extension)
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/${folder}/*.${extension})
    foreach(file ${files})
        get_filename_component(name "${file}" NAME)
        configure_file("${file}" "${CMAKE_BINARY_DIR}/${folder}/${name}" COPYONLY)
    endforeach()
    install(DIRECTORY resources/${folder}/ DESTINATION ${VELLUMET_SHARE}/${folder} FILES_MATCHING PATTERN "*.${extension}")
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/manual.pdf DESTINATION ${VELLUMET_SHARE})

install(FILES resources/desktop/vellumet.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/vellumet-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME vellumet.xml)
install(FILES resources/desktop/vellumet.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES docs/vellumet.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The icon: the SVG, and the PNG sizes drawn from it at build time.
set(VELLUMET_ICON_SIZES 16 24 32 48 64 128 256)
add_executable(vellumet_render_icon tools/icons/render_icon.cpp)
target_link_libraries(vellumet_render_icon PRIVATE Qt6::Gui Qt6::Svg)
set(icon_outputs)
foreach(size ${VELLUMET_ICON_SIZES})
    list(APPEND icon_outputs ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/vellumet.png)
endforeach()
add_custom_command(OUTPUT ${icon_outputs}
    COMMAND vellumet_render_icon ${CMAKE_SOURCE_DIR}/resources/desktop/vellumet.svg ${CMAKE_BINARY_DIR}/icons
            ${VELLUMET_ICON_SIZES}
    DEPENDS vellumet_render_icon resources/desktop/vellumet.svg
    COMMENT "Drawing the application icon's PNG sizes")
add_custom_target(vellumet_icons ALL DEPENDS ${icon_outputs})
install(FILES resources/desktop/vellumet.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The Debian package: `cpack -G DEB` in the build folder. The libraries the program links are found
# by dpkg-shlibdeps (Qt's X11 platform plugin comes with libqt6gui6); what it loads at run time
# without linking is named here: the TIFF reader, and the fonts drawings are made with.
set(CPACK_PACKAGE_NAME vellumet)
set(CPACK_PACKAGE_VENDOR "Vellumet developers")
set(CPACK_PACKAGE_CONTACT "Vellumet developers <vellumet@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for 2-D architectural floor plans")
set(CPACK_PACKAGE_DESCRIPTION
    "Draw floor plans with walls and hollow walls, doors cut into them, dimension lines, text, pictures and furniture from object libraries, on ten layers, in metric or imperial units at a drawing scale. Print over pages at exact scale, export pictures, metafiles, PDF and DXF, and import DXF.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vellumet)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-image-formats-plugins, fonts-liberation2")
include(CPack)
