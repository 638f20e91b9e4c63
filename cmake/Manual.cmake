# The user manual, manual.pdf beside the program: the chapters of docs/manual/ (Markdown), with
# pictures the program draws itself from the sample drawings at build time and the screenshots in
# docs/manual/pictures/ (taken by tools/manual/screenshots.sh under Xvfb).
add_executable(vellumet_build_manual tools/manual/build_manual.cpp)
target_link_libraries(vellumet_build_manual PRIVATE Qt6::Gui)

set(manual_drawn ${CMAKE_BINARY_DIR}/manual-pictures)
set(manual_pictures)
foreach(sample house apartment shapes)
    add_custom_command(OUTPUT ${manual_drawn}/${sample}.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${manual_drawn}
        COMMAND vellumet convert ${CMAKE_SOURCE_DIR}/samples/${sample}.vdw ${manual_drawn}/${sample}.png
        DEPENDS vellumet ${CMAKE_SOURCE_DIR}/samples/${sample}.vdw
        COMMENT "Drawing samples/${sample}.vdw for the manual")
    list(APPEND manual_pictures ${manual_drawn}/${sample}.png)
endforeach()

# The contact sheets of the shipped libraries, drawn from the library files.
foreach(library "Doors Plan View" "Windows Plan View" Kitchen Bathroom Bedroom "Lounge room" Stairs Cars
        "Trees Plan View")
    string(REPLACE " " "-" picture "${library}")
    string(TOLOWER "library-${picture}.png" picture)
    add_custom_command(OUTPUT ${manual_drawn}/${picture}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${manual_drawn}
        COMMAND vellumet convert "${CMAKE_SOURCE_DIR}/resources/Library/${library}.vlb" ${manual_drawn}/${picture}
        DEPENDS vellumet "${CMAKE_SOURCE_DIR}/resources/Library/${library}.vlb"
        COMMENT "Drawing the contact sheet of ${library} for the manual" VERBATIM)
    list(APPEND manual_pictures ${manual_drawn}/${picture})
endforeach()

file(GLOB manual_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/manual/*.md
     ${CMAKE_SOURCE_DIR}/docs/manual/pictures/*.png ${CMAKE_SOURCE_DIR}/resources/tools/*.svg)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/manual.pdf
    COMMAND vellumet_build_manual ${CMAKE_BINARY_DIR}/manual.pdf ${CMAKE_SOURCE_DIR}/docs/manual ${manual_drawn}
            ${CMAKE_SOURCE_DIR}/docs/manual/pictures ${CMAKE_SOURCE_DIR}/resources/tools
    DEPENDS vellumet_build_manual ${manual_sources} ${manual_pictures}
    COMMENT "Building the manual")
add_custom_target(vellumet_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/manual.pdf)
