# The start-up failure line and the message handler around the display's opening, through a probe
# program (DisplayOpeningProbe.cpp) that gives the messages: a platform plugin's warning and the
# fatal message become one line of sentences, each with one full stop at its end, whether or not
# it had one; once the display is open, the messages given meanwhile and after go to the message
# handler there was before.
# A private runtime folder keeps Qt from warning of a missing one.
# Usage: cmake -DPROBE=path/to/kestrova_display_opening_probe -DWORK=folder -P DisplayOpeningTest.cmake

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(CHMOD ${WORK} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# Each case: its name, the probe's arguments joined by "&", its status, and the whole of its
# standard error.
set(cases
    "neither message a sentence|failing&A plugin's warning&The platform failed|1|kestrova: A plugin's warning. The platform failed.\n"
    "both ending with a full stop|failing&A plugin's warning.&The platform failed.|1|kestrova: A plugin's warning. The platform failed.\n"
    "lines of their own, a full stop before the last break|failing&A plugin's\nwarning.&The platform\n\nfailed.\n|1|kestrova: A plugin's warning. The platform failed.\n"
    "the handler there was before, once the display is open|started|0|probe: a warning while opening\nprobe: a warning after start-up\n")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(POP_FRONT case name arguments expectedStatus expectedError)
    string(REPLACE "&" ";" arguments "${arguments}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${WORK}
                            ${PROBE} ${arguments}
                    RESULT_VARIABLE status ERROR_VARIABLE error TIMEOUT 30)
    if(NOT status STREQUAL expectedStatus OR NOT error STREQUAL expectedError)
        message(SEND_ERROR "${name}: status ${status} (expected ${expectedStatus}), standard error:\n"
                           "${error}\nexpected:\n${expectedError}")
    else()
        message(STATUS "${name}: ${error}")
    endif()
endforeach()
