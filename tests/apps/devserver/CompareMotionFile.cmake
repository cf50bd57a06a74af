# Encodes a motion file's text with protoc and fails unless the checked-in file has the same bytes.
execute_process(COMMAND ${PROTOC} --encode=CachedComposition -I ${PROTO_DIR} cachedComposition.proto
                INPUT_FILE ${TEXT} OUTPUT_FILE ${ENCODED} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "protoc could not encode ${TEXT}")
endif()
file(SHA256 ${ENCODED} encoded)
file(SHA256 ${CHECKED_IN} checked_in)
if(NOT encoded STREQUAL checked_in)
  message(FATAL_ERROR "${CHECKED_IN} is not protoc's encoding of ${TEXT}: run scripts/make-sample-art")
endif()
