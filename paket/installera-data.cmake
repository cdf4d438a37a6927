# Installs Nutrava's delivered data into <prefix>/share/nutrava: every file
# tools/prepare-workdir delivers, the tables built by nutrava-import from the
# food agency's exports ($NUTRAVA_REFERENSDATA, else ../shared/data beside
# the source tree), and the record of what each was made from.
# Set by the install code before this script: NUTRAVA_KALLKOD, NUTRAVA_BYGG.
set(mal "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/nutrava")
message(STATUS "Installing: ${mal}")
# Always built afresh, so that a changed importer gives new tables.
file(REMOVE_RECURSE "${mal}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "NUTRAVA_BUILD=${NUTRAVA_BYGG}"
          bash "${NUTRAVA_KALLKOD}/tools/prepare-workdir" "${mal}"
  RESULT_VARIABLE resultat
  OUTPUT_QUIET
  ERROR_VARIABLE fel)
if(NOT resultat EQUAL 0 OR NOT fel STREQUAL "")
  message(FATAL_ERROR "Nutravas data kunde inte förberedas i ${mal}:\n${fel}")
endif()
foreach(fil levererat.txt normer.db fodbas100.db fodbas2005.db)
  if(NOT EXISTS "${mal}/${fil}")
    message(FATAL_ERROR "Nutravas data saknar ${fil} i ${mal}")
  endif()
endforeach()
file(GLOB filer "${mal}/*")
file(CHMOD ${filer} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
