# Generates the C lexer and parser of one ANTLR 3 grammar; run as a build step with `cmake -P`.
#
# The grammar is kept in the source tree under a file name without the ".g" extension, which the antlr3 tool
# insists on. So the grammar is copied to <OUTPUT_DIR>/grammar/<GRAMMAR_NAME>.g and generated from there (the
# relative path is the one the tool writes into the recognisers), and the file name the recognisers report is
# then set back to <GRAMMAR_NAME>.
#
# Variables:
#   ANTLR3        the antlr3 tool
#   GRAMMAR       the grammar file in the source tree
#   GRAMMAR_NAME  the name the recognisers report as their grammar file (a relative path without ".g")
#   VOCAB_DIR     the folder holding the token vocabulary the grammar imports (tokenVocab option)
#   OUTPUT_DIR    where the generated files go
#   OUTPUTS       the generated .c files whose reported grammar file name is fixed

foreach(var ANTLR3 GRAMMAR GRAMMAR_NAME VOCAB_DIR OUTPUT_DIR OUTPUTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ZolvaAntlr3Generate: ${var} is not set")
  endif()
endforeach()

set(work_dir ${OUTPUT_DIR}/grammar)
set(grammar_copy ${work_dir}/${GRAMMAR_NAME}.g)
get_filename_component(grammar_copy_dir ${grammar_copy} DIRECTORY)
file(MAKE_DIRECTORY ${grammar_copy_dir})
file(COPY_FILE ${GRAMMAR} ${grammar_copy})

execute_process(
  COMMAND ${ANTLR3} -lib ${VOCAB_DIR} -fo ${OUTPUT_DIR} ${GRAMMAR_NAME}.g
  WORKING_DIRECTORY ${work_dir}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

# The tool's string templates print "template error" warnings for attributes the C target does not use; they say
# nothing about the grammar. Everything else the tool says is shown, and any "error(" fails the build.
string(REPLACE ";" "\\;" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(kept "")
foreach(line IN LISTS lines)
  if(line AND NOT line MATCHES "template error")
    string(APPEND kept "${line}\n")
  endif()
endforeach()
if(kept)
  message("${kept}")
endif()
if(NOT result EQUAL 0 OR kept MATCHES "error\\(")
  message(FATAL_ERROR "antlr3 failed on ${GRAMMAR} (exit code ${result})")
endif()

foreach(generated IN LISTS OUTPUTS)
  if(NOT EXISTS ${generated})
    message(FATAL_ERROR "antlr3 did not generate ${generated}")
  endif()
  file(READ ${generated} text)
  set(generated_name "fileName[] = \"${GRAMMAR_NAME}.g\";")
  string(FIND "${text}" "${generated_name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${generated} does not hold the grammar file name ${GRAMMAR_NAME}.g")
  endif()
  string(REPLACE "${generated_name}" "fileName[] = \"${GRAMMAR_NAME}\";" text "${text}")
  file(WRITE ${generated} "${text}")
endforeach()
