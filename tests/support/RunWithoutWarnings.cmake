# Runs one test program and fails it on any warning the toolkit printed during the run.
# Excepted: the offscreen platform's notices that it cannot pass size hints to a window
# manager it does not have (the fixed-size message boxes ask it to), nor raise a popup menu or
# let it grab the keyboard (a context menu asks it to).
# Every message is listed (-maxwarnings 0): none may hide behind the excepted ones.
# TEST_RUNNER, where set, runs the program (Wine for a Windows build); the run counts only where
# QtTest's totals were read, since a log that went elsewhere would look like a quiet success.
execute_process(COMMAND ${TEST_RUNNER} "${TEST_PROGRAM}" -maxwarnings 0 OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
message("${output}${errors}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_PROGRAM} failed: ${result}")
endif()
if(TEST_RUNNER AND NOT "${output}${errors}" MATCHES "\nTotals: [0-9]+ passed, 0 failed, [0-9]+ skipped")
    message(FATAL_ERROR "${TEST_PROGRAM} printed no totals: its log was not read")
endif()
string(REGEX MATCHALL "(QWARN|QCRITICAL|QFATAL)[^\n]*" messages "${output}${errors}")
foreach(line IN LISTS messages)
    if(NOT line MATCHES "This plugin does not support (propagateSizeHints\\(\\)|raise\\(\\)|grabbing the keyboard)")
        message(FATAL_ERROR "The toolkit warned: ${line}")
    endif()
endforeach()
