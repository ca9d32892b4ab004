# The program keeps its texts in Windows-1252, so a build setting that goes into them must fit
# that code page. CMake holds text as UTF-8 bytes.

# The characters of Windows-1252's row 0x80..0x9F (the rest of it is ASCII and Latin-1).
set(MORVANE_WINDOWS1252_ROW_80 "€;‚;ƒ;„;…;†;‡;ˆ;‰;Š;‹;Œ;Ž;‘;’;“;”;•;–;—;˜;™;š;›;œ;ž;Ÿ")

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
