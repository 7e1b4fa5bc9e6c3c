# Installs BINARY under the prefix DEST and checks that the files a desktop looks for are where
# it looks, and that they name each other: the entry starts the installed program and shows the
# installed icon, and the metadata launches the installed entry.
file(REMOVE_RECURSE ${DEST})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY} --prefix ${DEST}
                OUTPUT_QUIET RESULT_VARIABLE installed)
if(installed)
  message(FATAL_ERROR "cmake --install ${BINARY} failed")
endif()

set(entry ${DEST}/share/applications/gridpath.desktop)
set(metainfo ${DEST}/share/metainfo/io.github.gridpath.metainfo.xml)
foreach(file ${DEST}/bin/gridpath ${entry} ${metainfo})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "nothing installed as ${file}")
  endif()
endforeach()

# The value of KEY in the desktop entry.
function(entry_value key out)
  file(STRINGS ${entry} line REGEX "^${key}=")
  string(REGEX REPLACE "^${key}=" "" value "${line}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

entry_value(Exec exec)
if(NOT EXISTS ${DEST}/bin/${exec})
  message(FATAL_ERROR "the entry runs '${exec}', which is not in ${DEST}/bin")
endif()

entry_value(Icon icon)
set(icon_file ${DEST}/share/icons/hicolor/32x32/apps/${icon}.xpm)
if(NOT EXISTS ${icon_file})
  message(FATAL_ERROR "the entry shows icon '${icon}', but there is no ${icon_file}")
endif()
# The theme's folder promises the size: the XPM's first string gives width, height, colours.
file(STRINGS ${icon_file} values REGEX "^\"[0-9]+ [0-9]+ [0-9]+ [0-9]+\"" LIMIT_COUNT 1)
if(NOT values MATCHES "^\"32 32 ")
  message(FATAL_ERROR "the icon is not 32 x 32: ${values}")
endif()

file(READ ${metainfo} metadata)
if(NOT metadata MATCHES "<launchable type=\"desktop-id\">gridpath.desktop</launchable>")
  message(FATAL_ERROR "the metadata does not launch the installed gridpath.desktop")
endif()
