# Table test of windows1252_misfits: cmake -P test_windows1252.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/Windows1252.cmake")

function(expect_misfits text expected)
    windows1252_misfits(misfits "${text}")
    if(NOT misfits STREQUAL expected)
        message(SEND_ERROR "\"${text}\": misfits \"${misfits}\", expected \"${expected}\"")
    endif()
endfunction()

# Everything Windows-1252 holds beyond ASCII: U+00A0..U+00FF, built byte by byte, and its row
# 0x80..0x9F.
string(ASCII 194 c2)
string(ASCII 195 c3)
set(latin1 "")
foreach(trail RANGE 160 191)
    string(ASCII ${trail} byte)
    string(APPEND latin1 "${c2}${byte}")
endforeach()
foreach(trail RANGE 128 191)
    string(ASCII ${trail} byte)
    string(APPEND latin1 "${c3}${byte}")
endforeach()
string(REPLACE ";" "" row80 "${MORVANE_WINDOWS1252_ROW_80}")

expect_misfits("" "")
expect_misfits("Kontakt: informatik@schule.example, Raum 2.14 (Mo-Fr) ~ #1 & 50% = ok!" "")
expect_misfits("Schöne Grüße – „Informatik“ für 5 € …" "")
expect_misfits("${latin1}" "")
expect_misfits("${row80}" "")

expect_misfits("Ł" "Ł")
expect_misfits("informatik@Łódź.example" "Łź")
expect_misfits("ŁaŁ" "ŁŁ")
# Neighbours of characters the code page holds.
expect_misfits("Ā" "Ā")          # U+0100, just past Latin-1
expect_misfits("‐" "‐")          # U+2010, beside the dashes
expect_misfits("₠" "₠")          # U+20A0, beside the euro sign
string(ASCII 128 byte)
expect_misfits("${c2}${byte}" "${c2}${byte}")   # U+0080, a control Windows-1252 leaves out
string(ASCII 129 byte)
expect_misfits("${c2}${byte}" "${c2}${byte}")   # U+0081, the control an undefined byte stands for
expect_misfits("Smiley 😀" "😀")
expect_misfits("中文" "中文")
