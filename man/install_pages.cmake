# Install step of the manual pages (run by cmake --install and by cpack, with
# TELAI_BUILT_PAGES, TELAI_PAGE_COMMANDS, TELAI_DOCDIR and TELAI_MANDIR set): the
# documentation folder of this install written into each page where the page says
# @DOCDIR@, the page compressed and installed in it/man1 and in man1.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)   # "@DOCDIR@" below is text, not a variable
foreach(folder DOCDIR MANDIR)
  if(IS_ABSOLUTE "${TELAI_${folder}}")
    set(${folder} "${TELAI_${folder}}")
  else()
    set(${folder} "${CMAKE_INSTALL_PREFIX}/${TELAI_${folder}}")
  endif()
endforeach()

# Installs to different places may run at once from the same build: each writes
# its pages in a folder of its own.
string(MD5 install_key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(stage "${TELAI_BUILT_PAGES}/installed/${install_key}")
file(MAKE_DIRECTORY "${stage}")

foreach(command IN LISTS TELAI_PAGE_COMMANDS)
  file(READ "${TELAI_BUILT_PAGES}/${command}.1" page)
  string(REPLACE "@DOCDIR@" "${DOCDIR}" page "${page}")
  file(WRITE "${stage}/${command}.1" "${page}")
  execute_process(COMMAND gzip -9nf "${stage}/${command}.1" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip of the manual page ${command}.1 failed")
  endif()
  file(INSTALL "${stage}/${command}.1.gz" DESTINATION "${MANDIR}/it/man1")
  file(INSTALL "${stage}/${command}.1.gz" DESTINATION "${MANDIR}/man1")
endforeach()
cmake_policy(POP)
