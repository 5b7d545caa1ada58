# One interface target carries the settings every target of the project compiles with.
add_library(lens_strict INTERFACE)
target_compile_options(lens_strict INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  -Wmissing-declarations -Wcast-qual)
if(LENS_WERROR)
  target_compile_options(lens_strict INTERFACE -Werror)
endif()
target_compile_definitions(lens_strict INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CONTEXTLESS_CONNECT QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER)
