# The AppStream metadata from its template: the release as the Debian changelog's newest entry
# gives it, and the homepage and screenshot a school may set (left out when empty).

set(MORVANE_HOMEPAGE_URL "" CACHE STRING "Homepage that software centres link to (none when empty)")
set(MORVANE_SCREENSHOT_URL "" CACHE STRING "Screenshot that software centres show (none when empty)")

# The newest entry comes first: its version on its first line, its date on its trailer line.
set(changelog "${CMAKE_CURRENT_LIST_DIR}/changelog")
file(STRINGS "${changelog}" headers REGEX "^[a-z0-9.+-]+ \\(")
file(STRINGS "${changelog}" trailers REGEX "^ -- ")
list(GET headers 0 header)
if(NOT header MATCHES "^${MORVANE_PACKAGE_NAME} \\(([^)]+)\\)")
    message(FATAL_ERROR "packaging/changelog: the newest entry is not one of ${MORVANE_PACKAGE_NAME}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog's newest entry is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
list(GET trailers 0 trailer)
if(NOT trailer MATCHES "  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "packaging/changelog: no date in \"${trailer}\"")
endif()
set(year "${CMAKE_MATCH_3}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
if(month LESS 0)
    message(FATAL_ERROR "packaging/changelog: no month \"${CMAKE_MATCH_2}\" in \"${trailer}\"")
endif()
math(EXPR month "${month} + 1")
math(EXPR day "${CMAKE_MATCH_1}")
foreach(part month day)
    if(${part} LESS 10)
        set(${part} "0${${part}}")
    endif()
endforeach()
set(MORVANE_RELEASE_DATE "${year}-${month}-${day}")

function(xml_escaped out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(MORVANE_METAINFO_LINKS "")
if(MORVANE_HOMEPAGE_URL)
    xml_escaped(url "${MORVANE_HOMEPAGE_URL}")
    string(APPEND MORVANE_METAINFO_LINKS "  <url type=\"homepage\">${url}</url>\n")
endif()
if(MORVANE_SCREENSHOT_URL)
    xml_escaped(url "${MORVANE_SCREENSHOT_URL}")
    string(APPEND MORVANE_METAINFO_LINKS [[
  <screenshots>
    <screenshot type="default">
      <caption>The main window after evaluating both readings</caption>
      <caption xml:lang="de">Das Fenster, nachdem beide Lesarten ausgewertet sind</caption>
]] "      <image>${url}</image>\n" [[
    </screenshot>
  </screenshots>
]])
endif()

set(MORVANE_METAINFO "${CMAKE_CURRENT_BINARY_DIR}/${MORVANE_APP_ID}.metainfo.xml")
configure_file("${CMAKE_CURRENT_LIST_DIR}/${MORVANE_APP_ID}.metainfo.xml.in" "${MORVANE_METAINFO}" @ONLY)
