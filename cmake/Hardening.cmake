# Hardening from the toolchain, as Debian builds its packages (dpkg-buildflags with
# hardening=+all): stack protector, fortified libc calls, a position-independent executable,
# full RELRO with immediate binding; stack-clash protection as well where the compiler has it.

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    check_cxx_compiler_flag(-fstack-clash-protection MORVANE_HAS_STACK_CLASH_PROTECTION)
    if(MORVANE_HAS_STACK_CLASH_PROTECTION)
        add_compile_options(-fstack-clash-protection)
    endif()
    # Fortifying needs the optimiser: not in Debug builds.
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    # Read-only relocations and immediate binding are ELF's; MinGW's stack protector lives in a
    # library of its own (libssp), which the compiler links only when told at link time too.
    if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
        add_link_options(LINKER:-z,relro LINKER:-z,now)
    elseif(MINGW)
        add_link_options(-fstack-protector-strong)
    endif()
endif()
