# The constants of src/special/j0.cpp and j1.cpp, every coefficient table included, in
# the order they appear. They were compared one by one with the reference bit patterns
# when they were written; these digests keep them so. A unit more or less in most
# entries moves no result bit anywhere, so no test of the functions would notice.
# cmake -DSRC_DIR=<src/special> -P check_bessel_tables.cmake
set(expected
  "j0.cpp" "b61141880b735f0c75b2fde2f5af65d11c191735f048ae229a9e8c71c8b4f60d"
  "j1.cpp" "9991893656c648e8706efae83f1cd11d54b6203f8f9d3029e833ea1562623a4b")
set(failed FALSE)
while(expected)
  list(POP_FRONT expected name want)
  file(READ ${SRC_DIR}/${name} source)
  string(REGEX MATCHALL "f32\\(0x[0-9a-f]+\\)" constants "${source}")
  list(LENGTH constants count)
  string(SHA256 got "${constants}")
  if(NOT got STREQUAL want)
    message(SEND_ERROR "the ${count} constants of ${name} changed: digest ${got}")
    set(failed TRUE)
  endif()
endwhile()
if(failed)
  message(FATAL_ERROR "constants differ from the checked ones")
endif()
