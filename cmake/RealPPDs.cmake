# The PPDs written by others that the tests and benchmarks read: files of Debian's
# openprinting-ppds, taken out of its driver program by tests/sweep/extract_debian_ppds.py
# into the build folder when the build first needs them (and again when the package
# changes). Gives the target yuld_real_ppds and YULD_REAL_PPDS_DIR, the folder that holds
# the files (in subfolders, as the driver names them). Included where they are read; the
# target is made once.

set(YULD_REAL_PPDS_DRIVER /usr/lib/cups/driver/openprinting-ppds)
set(YULD_REAL_PPDS_NAMES
    ppd/openprinting/Ricoh/PS/Ricoh-Pro_C7200S_Light_PS.ppd
    ppd/openprinting/Lexmark/Lexmark_XC4100_Series.ppd
    ppd/openprinting/Utax/Global/English/TA3206ci.ppd
    ppd/openprinting/Lanier/PS/Lanier-LD232c_PS.ppd)
set(YULD_REAL_PPDS_CACHE ${CMAKE_BINARY_DIR}/real-ppds)
set(YULD_REAL_PPDS_DIR ${YULD_REAL_PPDS_CACHE}/openprinting-ppds/ppd/openprinting)

if(NOT EXISTS ${YULD_REAL_PPDS_DRIVER})
  message(FATAL_ERROR "The tests and benchmarks read PPDs of Debian's openprinting-ppds, "
                      "which is not installed: apt-get install openprinting-ppds "
                      "(scripts/test installs it); the library alone builds with "
                      "-DYULD_BUILD_TESTS=OFF.")
endif()
if(TARGET yuld_real_ppds)
  return()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(yuld_extractor_arguments)
set(yuld_real_ppds_files)
foreach(name ${YULD_REAL_PPDS_NAMES})
  list(APPEND yuld_extractor_arguments --file=${name})
  list(APPEND yuld_real_ppds_files ${YULD_REAL_PPDS_CACHE}/openprinting-ppds/${name})
endforeach()
set(yuld_extractor ${CMAKE_SOURCE_DIR}/tests/sweep/extract_debian_ppds.py)
add_custom_command(
  OUTPUT ${yuld_real_ppds_files}
  COMMAND Python3::Interpreter ${yuld_extractor} ${YULD_REAL_PPDS_CACHE} ${YULD_REAL_PPDS_DRIVER}
          ${yuld_extractor_arguments}
  # The extractor keeps a cache whose stamp still matches; the outputs must look newer.
  COMMAND ${CMAKE_COMMAND} -E touch_nocreate ${yuld_real_ppds_files}
  DEPENDS ${yuld_extractor} ${YULD_REAL_PPDS_DRIVER}
  COMMENT "Taking the real PPDs out of openprinting-ppds"
  VERBATIM)
add_custom_target(yuld_real_ppds DEPENDS ${yuld_real_ppds_files})
