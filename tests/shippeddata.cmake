# cmake -DSOURCE=DIR -DOUT=DIR -P shippeddata.cmake
#
# Makes OUT hold the files of SOURCE/data as git holds them (its index), so the tests
# of the shipped files never see what a user saved into data/: a level of a new name,
# or one saved over a shipped level. Outside a git checkout data/ is taken as it is.
# Files that are already the same are left alone, so their time stamps stay.
cmake_minimum_required(VERSION 3.21)

set(staging ${OUT}.staging)
file(REMOVE_RECURSE ${staging})
execute_process(COMMAND git -C ${SOURCE} ls-files -- data
  OUTPUT_VARIABLE tracked RESULT_VARIABLE listed ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(listed EQUAL 0 AND tracked)
  string(REPLACE "\n" ";" tracked "${tracked}")
  execute_process(COMMAND git -C ${SOURCE} checkout-index --prefix=${staging}/ -- ${tracked}
    RESULT_VARIABLE written)
  if(NOT written EQUAL 0)
    message(FATAL_ERROR "git checkout-index could not write the shipped data into ${staging}")
  endif()
  set(from ${staging}/data)
else()
  message(STATUS "${SOURCE} is no git checkout: the tests take data/ as it is")
  set(from ${SOURCE}/data)
endif()

file(GLOB shipped RELATIVE ${from} ${from}/*)
file(GLOB present RELATIVE ${OUT} ${OUT}/*)
foreach(name ${present})
  if(NOT name IN_LIST shipped)
    file(REMOVE_RECURSE ${OUT}/${name})
  endif()
endforeach()
file(MAKE_DIRECTORY ${OUT})
foreach(name ${shipped})
  file(COPY_FILE ${from}/${name} ${OUT}/${name} ONLY_IF_DIFFERENT)
endforeach()
file(REMOVE_RECURSE ${staging})
