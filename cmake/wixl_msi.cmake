# Builds Quendle's MSI with wixl. CPack runs it as its External generator,
# beside the zip; the MSI test runs it with cmake -P to make a newer version:
#   cmake -DMSI_VERSION=X.Y.Z -DMSI_FILES=DIR -DMSI_ICON=ICO -DMSI_OUTPUT=MSI -P wixl_msi.cmake
# MSI_FILES holds quendle.exe, LEGGIMI.txt and README.txt.
if(DEFINED CPACK_TEMPORARY_DIRECTORY)
  set(MSI_VERSION ${CPACK_PACKAGE_VERSION})
  set(MSI_FILES ${CPACK_TEMPORARY_DIRECTORY})
  set(MSI_ICON ${CPACK_QUENDLE_ICO})
  set(MSI_OUTPUT ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
endif()
foreach(var MSI_VERSION MSI_FILES MSI_ICON MSI_OUTPUT)
  if(NOT ${var})
    message(FATAL_ERROR "wixl_msi.cmake: ${var} is not set")
  endif()
endforeach()

find_program(WIXL wixl)
if(NOT WIXL)
  message(FATAL_ERROR "wixl is missing (Debian package wixl, scripts/install-deps --test)")
endif()
# wixl finds sources only by paths relative to the folder it runs in.
get_filename_component(MSI_FILES ${MSI_FILES} ABSOLUTE)
get_filename_component(MSI_ICON ${MSI_ICON} ABSOLUTE)
get_filename_component(MSI_OUTPUT ${MSI_OUTPUT} ABSOLUTE)
file(RELATIVE_PATH icon ${MSI_FILES} ${MSI_ICON})
execute_process(
  COMMAND ${WIXL} --arch x86 -D Version=${MSI_VERSION} -D Icon=${icon} -o ${MSI_OUTPUT}
          ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/quendle.wxs
  WORKING_DIRECTORY ${MSI_FILES}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wixl failed (${status})")
endif()
if(DEFINED CPACK_TEMPORARY_DIRECTORY)
  set(CPACK_EXTERNAL_BUILT_PACKAGES ${MSI_OUTPUT})
endif()
