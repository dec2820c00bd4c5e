# Configuring with a save key that is not exactly 32 ASCII characters must stop with a
# clear message, and the message must not repeat the key; any 32 ASCII characters pass.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -P save_key_check.cmake
# The check sits before any package lookup, so each failing configure is quick.
set(message_text "SAVE_KEY must be exactly 32 ASCII characters")

# Runs one configure with `key`; sets `result`, `out` and `err` in the caller.
function(configure_with key dir)
  file(REMOVE_RECURSE "${dir}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${dir}" -G "${GENERATOR}" "-DSAVE_KEY=${key}"
    RESULT_VARIABLE r OUTPUT_VARIABLE o ERROR_VARIABLE e)
  file(REMOVE_RECURSE "${dir}")
  set(result "${r}" PARENT_SCOPE)
  set(out "${o}" PARENT_SCOPE)
  set(err "${e}" PARENT_SCOPE)
endfunction()

set(bad_keys
  "short"
  "Kq7mWz3xNp8vLd2fTb6hYc9gJs4rXe5uX"  # 33 characters
  "Kq7mWz3xNp8vLd2fTb6hYc9gJs4rXeé"   # 32 bytes, but not ASCII
  "")
set(index 0)
foreach(key IN LISTS bad_keys)
  configure_with("${key}" "${WORK_DIR}/case_${index}")
  if(result EQUAL 0)
    message(FATAL_ERROR "case ${index}: configure accepted a bad SAVE_KEY")
  endif()
  if(NOT err MATCHES "${message_text}")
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

# A tab is an ASCII character like any other.
configure_with("Kq7mWz3xNp8vLd2f\tb6hYc9gJs4rXe5u" "${WORK_DIR}/case_ascii")
if(err MATCHES "${message_text}")
  message(FATAL_ERROR "a key of 32 ASCII characters was refused:\n${err}")
endif()
message(STATUS "a key of 32 ASCII characters was taken")
