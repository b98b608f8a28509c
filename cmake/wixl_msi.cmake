# Builds Quendle's MSI with wixl. CPack runs it as its External generator,
# beside the zip; the MSI test runs it with cmake -P to make a newer version:
#   cmake -DMSI_VERSION=X.Y.Z -DMSI_FILES=DIR -DMSI_ICON=ICO -DMSI_OUTPUT=MSI -P wixl_msi.cmake
# MSI_FILES holds quendle.exe, LEGGIMI.txt, README.txt and LICENSE.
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

# wixl has no AllowSameVersionUpgrades and writes the MajorUpgrade's upper
# bound as exclusive: a rebuild of the same version would then install
# beside the one already there. The bound is made inclusive
# (msidbUpgradeAttributesVersionMaxInclusive, 512, beside MigrateFeatures, 1).
find_program(MSIINFO msiinfo)
find_program(MSIBUILD msibuild)
if(NOT MSIINFO OR NOT MSIBUILD)
  message(FATAL_ERROR "msiinfo or msibuild is missing (Debian package msitools)")
endif()
execute_process(COMMAND ${MSIINFO} export ${MSI_OUTPUT} Upgrade OUTPUT_VARIABLE upgrade
                RESULT_VARIABLE status)
set(older "\t${MSI_VERSION}\t\t1\t\tWIX_UPGRADE_DETECTED")
string(FIND "${upgrade}" "${older}" at)
if(NOT status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "wixl_msi.cmake: no upgrade row to make inclusive in:\n${upgrade}")
endif()
string(REPLACE "${older}" "\t${MSI_VERSION}\t\t513\t\tWIX_UPGRADE_DETECTED" upgrade "${upgrade}")
get_filename_component(msi_dir ${MSI_OUTPUT} DIRECTORY)
file(WRITE ${msi_dir}/Upgrade.idt "${upgrade}")
execute_process(COMMAND ${MSIBUILD} ${MSI_OUTPUT} -i ${msi_dir}/Upgrade.idt RESULT_VARIABLE status)
file(REMOVE ${msi_dir}/Upgrade.idt)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "msibuild could not write the Upgrade table (${status})")
endif()
if(DEFINED CPACK_TEMPORARY_DIRECTORY)
  set(CPACK_EXTERNAL_BUILT_PACKAGES ${MSI_OUTPUT})
endif()
