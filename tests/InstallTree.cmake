# Installs BINARY under the prefix DEST and checks that the files a desktop looks for are where
# it looks, with the learners' guide, and that they name each other: the entry starts the
# installed program, and the metadata launches the installed entry and lists it under the entry's
# categories and keywords.
# The entry's icon is checked by icons_test.
file(REMOVE_RECURSE ${DEST})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY} --prefix ${DEST}
                OUTPUT_QUIET RESULT_VARIABLE installed)
if(installed)
  message(FATAL_ERROR "cmake --install ${BINARY} failed")
endif()

set(entry ${DEST}/share/applications/gridpath.desktop)
set(metainfo ${DEST}/share/metainfo/io.github.gridpath.metainfo.xml)
set(guide ${DEST}/share/doc/gridpath/guide/guide.md)
foreach(file ${DEST}/bin/gridpath ${entry} ${metainfo} ${guide})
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
# The program, handed at most one file (%f); the entry claims no file type for it.
if(NOT exec MATCHES "^([^ ]+) %f$")
  message(FATAL_ERROR "the entry runs '${exec}', not the program with one file as %f")
endif()
set(program ${CMAKE_MATCH_1})
if(NOT EXISTS ${DEST}/bin/${program})
  message(FATAL_ERROR "the entry runs '${program}', which is not in ${DEST}/bin")
endif()
entry_value(MimeType mime_types)
if(mime_types)
  message(FATAL_ERROR "the entry claims the file types '${mime_types}'")
endif()

file(READ ${metainfo} metadata)
if(NOT metadata MATCHES "<launchable type=\"desktop-id\">gridpath.desktop</launchable>")
  message(FATAL_ERROR "the metadata does not launch the installed gridpath.desktop")
endif()

# The values of the metadata's ITEM elements, in order, as a list.
function(metadata_items item out)
  string(REGEX MATCHALL "<${item}>[^<]*</${item}>" elements "${metadata}")
  list(TRANSFORM elements REPLACE "</?${item}>" "")
  set(${out} "${elements}" PARENT_SCOPE)
endfunction()

# The entry's lists end in ';' (escaped by file(STRINGS)): CMake lists once that one is dropped.
foreach(pair "Categories;category" "Keywords;keyword")
  list(GET pair 0 key)
  list(GET pair 1 item)
  entry_value(${key} entry_list)
  string(REPLACE "\\;" ";" entry_list "${entry_list}")
  string(REGEX REPLACE ";$" "" entry_list "${entry_list}")
  metadata_items(${item} metadata_list)
  if(NOT entry_list STREQUAL metadata_list)
    message(FATAL_ERROR "the entry's ${key} (${entry_list}) differ from the metadata's (${metadata_list})")
  endif()
endforeach()
