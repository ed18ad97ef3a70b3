# Run by CPack on the staged tree: Debian keeps games in /usr/games. The programs
# find their files relative to themselves, and /usr/games is as deep as /usr/bin.
set(staged ${CPACK_TEMPORARY_DIRECTORY}/usr)
file(MAKE_DIRECTORY ${staged}/games)
foreach(program ${CPACK_KNABBEL_GAMES})
  file(RENAME ${staged}/bin/${program} ${staged}/games/${program})
endforeach()
file(GLOB left ${staged}/bin/*)
if(NOT left)
  file(REMOVE_RECURSE ${staged}/bin)
endif()
