# Runs scripts/check-layers on tests/layers-fixture, which holds one include
# that points upwards and one member function defined outside its class's
# folder, and expects it to fail and to name both.
execute_process(COMMAND ${CHECK_LAYERS} ${TREE} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "check-layers passed a tree with both faults")
endif()
foreach(expected
    "images/Window.cpp:3 includes app/"
    "app/WindowHandlers.cpp:8 defines a member of Window, whose class is in images/")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "check-layers did not say: ${expected}")
  endif()
endforeach()
