# The program started where no display can be opened says so in one line on standard error and
# ends with status 1, not with an abort (status 134) and a core dump. Where the platform plugin
# itself is the cause, the one line is Qt's own account of it and says nothing of a display. A
# private, empty runtime folder stands in for the session's, so that no real compositor is found
# there.
# Usage: cmake -DPROGRAM=path/to/kestrova -DWORK=folder -P NoDisplayTest.cmake

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(CHMOD ${WORK} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(clean --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          --unset=XDG_SESSION_TYPE XDG_RUNTIME_DIR=${WORK})

set(noDisplay "^kestrova: cannot open a display to show the window on \\(")
# Qt's own account ends with a full stop of its own (after the list of the plugins there are),
# to which none is added.
set(noPlugin "^kestrova: Could not find the Qt platform plugin \"kestrova-none\" in \"[^\n]*\\. This application failed to start[^\n]*[^.]\\.\n$")

# Each case: its name, the line it expects, then the settings, joined by "&", that leave the
# program without a display or without a platform plugin.
set(cases
    "no display named|noDisplay|"
    "an X display that does not answer|noDisplay|DISPLAY=:4711"
    "a Wayland display that does not answer|noDisplay|QT_QPA_PLATFORM=wayland&WAYLAND_DISPLAY=kestrova-none"
    "neither answering|noDisplay|DISPLAY=:4711&WAYLAND_DISPLAY=kestrova-none"
    "a platform plugin that is not there|noPlugin|QT_QPA_PLATFORM=kestrova-none"
    "a platform plugin that is not there, no display either|noPlugin|QT_QPA_PLATFORM=kestrova-none&DISPLAY=:4711")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    string(REPLACE "&" ";" case "${case}")
    list(POP_FRONT case name expected)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${clean} ${case} ${PROGRAM}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE error
                    TIMEOUT 30)
    string(REGEX MATCHALL "\n" newlines "${error}")
    list(LENGTH newlines lines)
    if(NOT status STREQUAL "1" OR NOT lines EQUAL 1 OR NOT output STREQUAL ""
       OR NOT error MATCHES "${${expected}}")
        message(SEND_ERROR "${name}: status ${status}, standard error:\n${error}")
    else()
        message(STATUS "${name}: ${error}")
    endif()
endforeach()