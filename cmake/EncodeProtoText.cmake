# Encodes one protobuf text file with protoc. A warning (a missing required field, say) fails
# the build: a text file says exactly what it means.
set(args)
foreach(dir ${PROTO_DIRS})
  list(APPEND args -I${dir})
endforeach()
execute_process(COMMAND ${PROTOC} --encode=${TYPE} ${args} ${PROTOS}
  INPUT_FILE ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  file(REMOVE ${OUT})
  message(FATAL_ERROR "protoc --encode=${TYPE} ${IN}: ${err}")
endif()
