# The exe's resources: the application manifest, the icon made from the
# Linux one at the sizes Windows asks for, and the version information.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

set(QUENDLE_ICON_SVG ${CMAKE_SOURCE_DIR}/packaging/linux/quendle.svg)
set(QUENDLE_ICO ${CMAKE_BINARY_DIR}/quendle.ico)
set(icon_pngs)
set(icon_commands)
foreach(size 16 24 32 48 256)
  set(png ${CMAKE_BINARY_DIR}/icon/quendle-${size}.png)
  list(APPEND icon_pngs ${png})
  list(APPEND icon_commands COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
       ${QUENDLE_ICON_SVG})
endforeach()
# 256 px is kept as PNG inside the .ico, as Windows Vista and later expect.
list(POP_BACK icon_pngs icon_256)
add_custom_command(
  OUTPUT ${QUENDLE_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon ${icon_commands}
  COMMAND ${ICOTOOL} -c -o ${QUENDLE_ICO} ${icon_pngs} --raw=${icon_256}
  DEPENDS ${QUENDLE_ICON_SVG}
  COMMENT "Making quendle.ico from quendle.svg"
  VERBATIM)
add_custom_target(quendle_icon DEPENDS ${QUENDLE_ICO})

set(QUENDLE_MANIFEST ${CMAKE_BINARY_DIR}/quendle.exe.manifest)
configure_file(packaging/windows/quendle.exe.manifest.in ${QUENDLE_MANIFEST} @ONLY)
configure_file(packaging/windows/quendle.rc.in ${CMAKE_BINARY_DIR}/quendle.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/quendle.rc PROPERTIES OBJECT_DEPENDS
                            "${QUENDLE_ICO};${QUENDLE_MANIFEST}")
target_sources(quendle PRIVATE ${CMAKE_BINARY_DIR}/quendle.rc)
add_dependencies(quendle quendle_icon)
