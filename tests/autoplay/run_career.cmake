# The whole career played by the bot: `gunrail --autoplay --headless` from an empty data directory must
# win every level from 1 to 10 (it prints each result as "autoplay: level N <GameOver>"), end with
# "autoplay: career complete", and leave the stored progress that career_settings.script expects. A
# second career from another empty directory must end in the same state (the bot plays on the fixed
# step and reads only the game's state, so it plays the same game).
file(REMOVE_RECURSE "${DATA_DIR}")
execute_process(COMMAND "${GUNRAIL}" --headless --autoplay --state-hash --data-dir "${DATA_DIR}" ${EXTRA_ARGS}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "autoplay: [^\n]*" lines "${out}")
string(REPLACE ";" "\n" report "${lines}")
message("${report}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}\n${err}")
endif()
set(missing "")
foreach(level RANGE 1 10)
  string(FIND "${out}" "autoplay: level ${level} LevelComplete\n" at)
  if(at EQUAL -1)
    list(APPEND missing ${level})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "levels not won: ${missing}")
endif()
string(FIND "${out}" "autoplay: career complete" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the career did not complete")
endif()
string(REGEX MATCH "state-hash: [0-9a-f]+" hash "${out}")
execute_process(COMMAND "${GUNRAIL}" --headless --script "${SETTINGS_SCRIPT}" --data-dir "${DATA_DIR}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "stored progress after the career, exit code ${code}:\n${out}${err}")
endif()
file(REMOVE_RECURSE "${DATA_DIR}-again")
execute_process(COMMAND "${GUNRAIL}" --headless --autoplay --state-hash --data-dir "${DATA_DIR}-again" ${EXTRA_ARGS}
                RESULT_VARIABLE code OUTPUT_VARIABLE again ERROR_VARIABLE err)
string(REGEX MATCH "state-hash: [0-9a-f]+" hash_again "${again}")
if(NOT hash OR NOT hash STREQUAL hash_again)
  message(FATAL_ERROR "a second career ended differently: '${hash}' then '${hash_again}'")
endif()
