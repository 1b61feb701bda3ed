# The manual page j2eedeploy(1), made from the command line's document with go-md2man:
#
#   cmake -DDOC=docs/command-line.md -DOUT=j2eedeploy.1 -DMD2MAN=go-md2man -DVERSION=0.1 -P ManPage.cmake
#
# The document's title goes; NAME, SYNOPSIS (its first example block) and DESCRIPTION come
# first, its sections become the manual's, and the paths of a build folder become the
# installed program's name.
file(READ "${DOC}" doc)

string(REGEX REPLACE "^# [^\n]*\n" "" doc "${doc}")
# What the document says of a build folder's examples is not the installed program's.
string(REGEX REPLACE "\nThe build puts the program at [^\n]*\n([^\n]+\n)*" "\n" doc "${doc}")
string(REPLACE "build/j2eedeploy" "j2eedeploy" doc "${doc}")
# A table cell's "\|" is a bar in the text, which go-md2man would take for a column.
string(REPLACE "\\|" "@J2EEDEPLOY_BAR@" doc "${doc}")

# The synopsis is the block before the first paragraph.
string(REGEX MATCH "^\n*(    [^\n]*\n)+" synopsis "${doc}")
string(LENGTH "${synopsis}" length)
string(SUBSTRING "${doc}" ${length} -1 doc)

# "## Options" is the section OPTIONS, "### The password" a subsection.
string(REGEX MATCHALL "\n##[^\n]*" headings "${doc}")
foreach(heading IN LISTS headings)
  if(heading MATCHES "^\n### (.*)")
    string(REPLACE "${heading}" "\n## ${CMAKE_MATCH_1}" doc "${doc}")
  elseif(heading MATCHES "^\n## (.*)")
    string(TOUPPER "${CMAKE_MATCH_1}" section)
    string(REPLACE "${heading}" "\n# ${section}" doc "${doc}")
  endif()
endforeach()

set(page "J2EEDEPLOY 1 \"\" \"j2eedeploy ${VERSION}\" \"User Commands\"\n")
string(APPEND page "======================================================\n\n")
string(APPEND page "# NAME\n\nj2eedeploy - the J2EE deployment wizard: deploys the J2EE application of a UML model\n")
string(APPEND page "to an application server\n\n# SYNOPSIS\n${synopsis}\n# DESCRIPTION\n${doc}")
file(WRITE "${OUT}.md" "${page}")

execute_process(COMMAND "${MD2MAN}" -in "${OUT}.md" -out "${OUT}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "go-md2man could not make ${OUT} from ${OUT}.md")
endif()
file(READ "${OUT}" roff)
string(REPLACE "@J2EEDEPLOY_BAR@" "|" roff "${roff}")
file(WRITE "${OUT}" "${roff}")
file(REMOVE "${OUT}.md")
