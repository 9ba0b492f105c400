# Build step of one command's manual page and shell completion (cmake -P):
#
#   cmake -DCOMMAND=korvel -DPAGE=man/korvel.1.scd -DPARTS_DIR=man/common
#         -DPARTS=options,settings -DPROGRAM_SOURCE=korvel/program.cpp
#         -DPROJECT_VERSION=1.0.0 -DTEMPLATE=man/completion.bash.in
#         -DOUTPUT_DIR=build/man -P make_page.cmake
#
# The page is written in scdoc. Besides the command's own text it takes, where it
# names them, the parts every program shares (PARTS_DIR/options.scd where the page
# writes @OPTIONS@, and so on for each of PARTS) and the values @COMMAND@,
# @PROGRAM@ and @PROGRAM_VERSION@ (the name and the version line of the program's
# descriptor in PROGRAM_SOURCE), @PROJECT_VERSION@ and @DOCDIR@. The
# documentation folder is known only when the page is installed: the page built
# here keeps the mark @DOCDIR@, which install_pages.cmake replaces.
#
# Writes OUTPUT_DIR/COMMAND.1 (the page, roff) and OUTPUT_DIR/completions/COMMAND
# (the bash completion, made from the switches, options and operand the page lists).
cmake_minimum_required(VERSION 3.25)

# The program's name and version line, as its descriptor writes them.
set(PROGRAM "")
set(PROGRAM_VERSION "")
if(PROGRAM_SOURCE AND EXISTS "${PROGRAM_SOURCE}")
  file(STRINGS "${PROGRAM_SOURCE}" name_line REGEX "^ *\\.name = \"")
  file(STRINGS "${PROGRAM_SOURCE}" version_line REGEX "^ *\\.version = \"")
  string(REGEX REPLACE "^ *\\.name = \"([^\"]*)\".*" "\\1" PROGRAM "${name_line}")
  string(REGEX REPLACE "^ *\\.version = \"([^\"]*)\".*" "\\1" PROGRAM_VERSION "${version_line}")
endif()
set(DOCDIR "@DOCDIR@")

# The shared parts, each with the values above put in.
string(REPLACE "," ";" PARTS "${PARTS}")
foreach(part IN LISTS PARTS)
  string(TOUPPER ${part} name)
  file(READ "${PARTS_DIR}/${part}.scd" text)
  string(CONFIGURE "${text}" ${name} @ONLY)
  string(REGEX REPLACE "\n+$" "" ${name} "${${name}}")
endforeach()
file(READ "${PAGE}" text)
string(CONFIGURE "${text}" page @ONLY)

# The page, with a first line that tells man and groff the text is UTF-8, and
# without hyphenation, whose patterns would be English ones.
file(WRITE "${OUTPUT_DIR}/${COMMAND}.1.scd" "${page}")
execute_process(COMMAND scdoc INPUT_FILE "${OUTPUT_DIR}/${COMMAND}.1.scd"
                OUTPUT_VARIABLE roff RESULT_VARIABLE failed ERROR_VARIABLE error_text)
if(failed)
  message(FATAL_ERROR "${PAGE}: ${error_text}")
endif()
string(REGEX REPLACE "(\n\\.TH [^\n]*\n)" "\\1.nh\n" roff "${roff}")
file(WRITE "${OUTPUT_DIR}/${COMMAND}.1" "'\\\" -*- coding: UTF-8 -*-\n${roff}")

# The completion: the names in the heads of the entries of the sections SWITCH and
# OPZIONI ("*/SI*, */I*", "*--data* _FILE_"). What an option takes follows from
# its head: --data a data file, _UNITÀ_ an output unit, _CARTELLA_ a folder, any
# other value a file.
set(switches "")
set(options "")
set(takes "")
foreach(section SWITCH OPZIONI)
  string(FIND "${page}" "\n# ${section}\n" start)
  if(start EQUAL -1)
    continue()
  endif()
  string(SUBSTRING "${page}" ${start} -1 body)
  string(LENGTH "\n# ${section}" head_length)
  string(SUBSTRING "${body}" ${head_length} -1 body)
  string(FIND "${body}" "\n# " end)
  string(SUBSTRING "${body}" 0 ${end} body)
  string(REGEX MATCHALL "\n\\*[-/][^\n]*" heads "${body}")
  foreach(head IN LISTS heads)
    string(REGEX MATCHALL "\\*[-/][^*]*\\*" names "${head}")
    string(REPLACE "*" "" names "${names}")
    set(kind "")
    if(head MATCHES "_([^_]+)_")
      set(value "${CMAKE_MATCH_1}")
      if("--data" IN_LIST names)
        set(kind data)
      elseif(value STREQUAL "UNITÀ")
        set(kind unit)
      elseif(value STREQUAL "CARTELLA")
        set(kind folder)
      else()
        set(kind file)
      endif()
    endif()
    foreach(name IN LISTS names)
      if(name MATCHES "^/")
        list(APPEND switches "${name}")
      else()
        list(APPEND options "${name}")
        if(kind)
          list(APPEND takes "[${name}]=${kind}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
# The command's operand, where the page has a section ARGOMENTI whose entry names a
# file by its extension ("_EDIFICIO.toml_"): the files of that extension are offered
# for a word that is not an option.
set(OPERAND "")
string(FIND "${page}" "\n# ARGOMENTI\n" start)
if(NOT start EQUAL -1)
  string(SUBSTRING "${page}" ${start} -1 body)
  if(body MATCHES "\n# ARGOMENTI\n+_[^_\n]*(\\.[A-Za-z0-9]+)_")
    set(OPERAND "*${CMAKE_MATCH_1}")
  endif()
endif()
string(REPLACE ";" " " SWITCHES "${switches}")
string(REPLACE ";" " " OPTIONS "${options}")
string(REPLACE ";" " " TAKES "${takes}")
string(MAKE_C_IDENTIFIER "${COMMAND}" FUNCTION)
configure_file("${TEMPLATE}" "${OUTPUT_DIR}/completions/${COMMAND}" @ONLY)
