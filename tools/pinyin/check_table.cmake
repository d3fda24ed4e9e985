# Regenerates the GB 2312 second-level initials table and compares it with the committed one, so a hand edit
# or a generator change without regenerating shows up. Skipped (exit 77) without python3 or unicode-data.
#   cmake -DROOT=<source tree> -DOUT=<scratch file> -P check_table.cmake
set(_source /usr/share/unicode/Unihan_Readings.txt.bz2)
find_program(_python python3)
if(NOT _python OR NOT EXISTS ${_source})
  message("pinyin table: skipped, needs python3 and the unicode-data package")
  cmake_language(EXIT 77)
endif()
set(_committed ${ROOT}/framework/utils/Gb2312SecondLevelInitials.cpp)
execute_process(COMMAND ${_python} ${ROOT}/tools/pinyin/make_gb2312_initials.py ${_source}
  OUTPUT_FILE ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pinyin table: the generator failed (${rc}): ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${_committed} ${OUT} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "pinyin table: ${_committed} differs from the generator's output ${OUT}; "
                      "regenerate it as tools/pinyin/README.md says")
endif()
message(STATUS "pinyin table: matches the generator's output")
