# The constants of src/special/j0.cpp and j1.cpp, every coefficient table included, in
# the order they appear, and those of the asymptotic form they share. They were compared one by one with the reference bit patterns
# when they were written; these digests keep them so. A unit more or less in most
# entries moves no result bit anywhere, so no test of the functions would notice.
# cmake -DSRC_DIR=<src/special> -P check_bessel_tables.cmake
set(expected
  "j0.cpp" "28d522ec2918847fd7cc4abcb13852074ae9b08a34e6755956c056af2df2625d"
  "j1.cpp" "71a8b58febf1dafaa674129d39928138dfb375d904ca9e71b0a289a3513889ab"
  "bessel_asymptotic.hpp" "fb66e5fee1910a70b716d6e79c7c315b9a3f6486cd32d1e961a5ccf39a91bec5")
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
