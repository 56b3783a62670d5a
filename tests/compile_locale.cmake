# Compiles one locale into a folder of its own, for LOCPATH:
#   cmake -DSOURCE=de_DE -DCHARMAP=UTF-8 -DOUTPUT=<folder>/de_DE.UTF-8 -P compile_locale.cmake
# A missing localedef or locale source (package locales) only warns here:
# the build goes on, and the tests that need the locale fail, naming it.
file(REMOVE_RECURSE ${OUTPUT})
get_filename_component(parent ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${parent})
execute_process(COMMAND localedef -i ${SOURCE} -f ${CHARMAP} ${OUTPUT}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
# localedef exits with 1 when it only warned; the locale is written then too.
if(NOT EXISTS ${OUTPUT}/LC_NUMERIC)
  message(WARNING "localedef could not compile ${SOURCE}.${CHARMAP} (${result}): ${output}"
    "Install the locales package; tests under that locale fail without it.")
endif()
