# Copies the delivered data folders that exist into the program folder (run at build time), and the
# delivered empty database into adat/ when nothing stands there yet: an existing database is never touched.
foreach(dir nyelv szin jelentes)
  if(EXISTS ${SRC}/${dir})
    file(COPY ${SRC}/${dir} DESTINATION ${DST})
  endif()
endforeach()
foreach(file zetu_prg.rtf telepulesek.csv)
  if(EXISTS ${SRC}/${file})
    file(COPY ${SRC}/${file} DESTINATION ${DST})
  endif()
endforeach()
set(data_file ${DST}/adat/adatok.zdb)
if(NOT EXISTS ${data_file} AND NOT IS_SYMLINK ${data_file})
  file(MAKE_DIRECTORY ${DST}/adat)
  file(COPY_FILE ${EMPTY_DB} ${data_file}.uj)
  file(RENAME ${data_file}.uj ${data_file} NO_REPLACE RESULT renamed)
  # Without replacing, the rename links the new name and may leave the temporary one behind as well.
  if(EXISTS ${data_file}.uj)
    file(REMOVE ${data_file}.uj)
  endif()
endif()
# RENAME ... NO_REPLACE links the new name and keeps the old one (CMake 3.25), and a build stopped part-way
# leaves the copy: either way the temporary name goes, or every backup of the folder would store the
# database twice.
file(REMOVE ${data_file}.uj)
