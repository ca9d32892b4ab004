# The program keeps its texts in Windows-1252, so a build setting that goes into them must fit
# that code page. CMake holds text as UTF-8 bytes.

# The code page's row 0x80..0x9F (the rest of it is ASCII and Latin-1) is read from the table the
# program converts with, so that the check and the program cannot disagree.
set(MORVANE_WINDOWS1252_TABLE "${CMAKE_CURRENT_LIST_DIR}/../src/texts/Ansi.h")
if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${MORVANE_WINDOWS1252_TABLE}")
endif()

# Sets OUT to the UTF-8 form of CODE_POINT (below U+10000).
function(windows1252_utf8 out code_point)
    if(code_point LESS 0x800)
        math(EXPR lead "0xC0 | (${code_point} >> 6)")
        set(bytes ${lead})
    else()
        math(EXPR lead "0xE0 | (${code_point} >> 12)")
        math(EXPR middle "0x80 | ((${code_point} >> 6) & 0x3F)")
        set(bytes ${lead} ${middle})
    endif()
    math(EXPR last "0x80 | (${code_point} & 0x3F)")
    string(ASCII ${bytes} ${last} character)
    set(${out} "${character}" PARENT_SCOPE)
endfunction()

# The characters of the row, as a list in UTF-8. The five bytes Windows leaves undefined stand
# for the C1 control of their own value: no character a setting's plain text holds.
function(windows1252_row_80 out)
    file(READ "${MORVANE_WINDOWS1252_TABLE}" header)
    if(NOT header MATCHES "kCp1252HighHalf = {([^}]*)}")
        message(FATAL_ERROR "${MORVANE_WINDOWS1252_TABLE} holds no table kCp1252HighHalf")
    endif()
    string(REGEX MATCHALL "0x[0-9A-Fa-f]+" code_points "${CMAKE_MATCH_1}")
    list(LENGTH code_points count)
    if(NOT count EQUAL 32)
        message(FATAL_ERROR "kCp1252HighHalf in ${MORVANE_WINDOWS1252_TABLE} holds ${count} values, not 32")
    endif()
    set(row "")
    set(byte 128)
    foreach(code_point IN LISTS code_points)
        math(EXPR code_point "${code_point}")
        if(NOT code_point EQUAL byte)
            windows1252_utf8(character ${code_point})
            list(APPEND row "${character}")
        endif()
        math(EXPR byte "${byte} + 1")
    endforeach()
    set(${out} "${row}" PARENT_SCOPE)
endfunction()
windows1252_row_80(MORVANE_WINDOWS1252_ROW_80)

# Sets OUT to the characters of TEXT that Windows-1252 cannot hold, in their order; empty when
# it holds them all.
function(windows1252_misfits out text)
    string(ASCII 1 first_ascii)
    string(ASCII 127 last_ascii)
    string(ASCII 128 first_trail)
    string(ASCII 160 nbsp_trail)
    string(ASCII 191 last_trail)
    string(ASCII 194 c2)
    string(ASCII 195 c3)
    # ASCII, then U+00A0..U+00FF (C2 A0..C2 BF and C3 80..C3 BF in UTF-8).
    string(REGEX REPLACE "[${first_ascii}-${last_ascii}]" "" rest "${text}")
    string(REGEX REPLACE "${c2}[${nbsp_trail}-${last_trail}]|${c3}[${first_trail}-${last_trail}]" "" rest "${rest}")
    # UTF-8 never holds one character's bytes inside another's, so plain replacing is safe.
    foreach(character IN LISTS MORVANE_WINDOWS1252_ROW_80)
        string(REPLACE "${character}" "" rest "${rest}")
    endforeach()
    set(${out} "${rest}" PARENT_SCOPE)
endfunction()
