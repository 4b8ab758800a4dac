# Copies the delivered data folders that exist into the program folder (run at build time).
foreach(dir nyelv szin jelentes)
  if(EXISTS ${SRC}/${dir})
    file(COPY ${SRC}/${dir} DESTINATION ${DST})
  endif()
endforeach()
if(EXISTS ${SRC}/zetu_prg.rtf)
  file(COPY ${SRC}/zetu_prg.rtf DESTINATION ${DST})
endif()
