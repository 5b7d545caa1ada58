# Targets of the demo server's request reading: HTTP requests with their call envelopes, and TCP frames with
# their call messages. Included by CMakeLists.txt before it makes the targets of the list.
list(APPEND LENS_FUZZ_TARGETS
  server_http_request:ServerHttpRequestFuzz.cpp
  tcp_frame_request:TcpFrameRequestFuzz.cpp
)

# These read with the server's own code: link it once CMakeLists.txt has made the executables.
function(lens_link_server_fuzz_targets)
  foreach(name server_http_request tcp_frame_request)
    foreach(prefix fuzz_ replay_)
      if(TARGET ${prefix}${name})
        target_link_libraries(${prefix}${name} PRIVATE korvex_demo)
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER CALL lens_link_server_fuzz_targets)
