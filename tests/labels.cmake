# The labels of the tests, read by ctest after the lists of discovered tests
# (`test_targets` names the test programs):
#   logic   every test of quarnet_tests (the logic, no windows, no devices);
#   window  every test of a *_ui_tests program (windows on the offscreen platform);
#   pty     every test of a *_pty_tests program and the suites below: the serial
#           line against a pseudo-terminal, in real time;
#   ftp     every test of a *_ftp_tests program and the suites below: against an
#           FTP server started on 127.0.0.1;
#   slow    the suites below that take seconds rather than milliseconds.
# `ctest -L logic -LE slow` runs the fast logic tests, `ctest -LE slow` skips the slow ones.
# A suite is named without its parameter prefix ("CustomerWindowClose", not
# "Answers/CustomerWindowClose").
set(slow_suites SampleDirectory ProgramFixture ProgramFirstRun PtyLink PtyHost PtyPlacement FtpEngineServer
                FtpExchangeServer)
set(pty_suites)
set(ftp_suites)

foreach(target IN LISTS test_targets)
  foreach(test IN LISTS ${target}_TESTS)
    set(labels "")
    if(target STREQUAL "quarnet_tests")
      list(APPEND labels logic)
    elseif(target MATCHES "_ui_tests$")
      list(APPEND labels window)
    elseif(target MATCHES "_(pty|ftp)_tests$")
      list(APPEND labels ${CMAKE_MATCH_1})
    endif()
    string(REGEX REPLACE "^([^/.]*/)?([^/.]+)\\..*" "\\2" suite "${test}")
    foreach(label slow pty ftp)
      list(FIND ${label}_suites "${suite}" found)
      if(found GREATER -1)
        list(APPEND labels ${label})
      endif()
    endforeach()
    if(labels)
      list(REMOVE_DUPLICATES labels)
      set_tests_properties("${test}" PROPERTIES LABELS "${labels}")
    endif()
  endforeach()
endforeach()
