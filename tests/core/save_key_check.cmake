# Configuring with a save key that is not exactly 32 printable ASCII characters must stop
# with a clear message, and the message must not repeat the key.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -P save_key_check.cmake
# The check sits before any package lookup, so each failing configure is quick.
set(bad_keys
  "short"
  "Kq7mWz3xNp8vLd2fTb6hYc9gJs4rXe5uX"  # 33 characters
  "Kq7mWz3xNp8vLd2fTb6hYc9gJs4rXeé"   # 32 bytes, but not ASCII
  "")
set(index 0)
foreach(key IN LISTS bad_keys)
  set(dir "${WORK_DIR}/case_${index}")
  file(REMOVE_RECURSE "${dir}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${dir}" -G "${GENERATOR}" "-DSAVE_KEY=${key}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE "${dir}")
  if(result EQUAL 0)
    message(FATAL_ERROR "case ${index}: configure accepted a bad SAVE_KEY")
  endif()
  if(NOT err MATCHES "SAVE_KEY must be exactly 32 printable ASCII characters")
    message(FATAL_ERROR "case ${index}: configure failed without the SAVE_KEY message:\n${err}")
  endif()
  if(NOT key STREQUAL "")
    string(FIND "${out}${err}" "${key}" found)
    if(NOT found EQUAL -1)
      message(FATAL_ERROR "case ${index}: the configure output shows the key")
    endif()
  endif()
  math(EXPR index "${index} + 1")
endforeach()
message(STATUS "every bad SAVE_KEY was refused")
