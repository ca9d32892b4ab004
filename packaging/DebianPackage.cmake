# CPack settings for the Debian package; `cpack -G DEB` or the `package` target builds it.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${MORVANE_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Morvane maintainers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Lernprogramm: Zu welchem if gehört das else? / which if does the else belong to?")
set(CPACK_PACKAGE_DESCRIPTION [[
Ein Lernprogramm für den Informatikunterricht: Es zeigt zwei verschachtelte
if-Anweisungen mit einem else in zwei Lesarten, lässt beide Bedingungen setzen,
wertet beide Lesarten so aus, wie der Compiler das else bindet (immer an das
innere if), und erklärt dann, welche Lesart stimmt.

A German teaching program for computer science lessons: it shows two nested if
statements with one else in two readings, lets the learner set both conditions,
evaluates both readings as a compiler binds the else (always to the inner if),
and then explains which reading is right.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's layout is measured for Liberation's metric-compatible fonts; its scaling
# reference, the design's "MS Sans Serif", is DejaVu Sans here (src/controls/Fonts.cpp).
set(MORVANE_FONT_PACKAGES fonts-liberation2 fonts-dejavu-core)
list(JOIN MORVANE_FONT_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# The toolkit's platform interface, which the program uses on Wayland, is the same only within
# one release of the toolkit.
if(MORVANE_QT_PRIVATE_ABI)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-base-abi (= ${MORVANE_QT_PRIVATE_ABI})")
endif()
# A Wayland session without an X server needs the toolkit's Wayland platform.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

# A fixed file name, the one Debian uses, so the tests know where the package is.
find_program(MORVANE_DPKG dpkg)
if(MORVANE_DPKG)
    execute_process(COMMAND "${MORVANE_DPKG}" --print-architecture
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(CPACK_DEBIAN_FILE_NAME
        "${CPACK_PACKAGE_NAME}_${CPACK_PACKAGE_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb")
endif()

include(CPack)
