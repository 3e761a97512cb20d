# Run by CTest (SubsystemsRefuseController): a subsystem that includes the game
# controller's header, or the scenes' wiring, does not compile, since the
# include folders the subsystems are built with hold no such header. A
# subsystem's own header compiles with the same folders, so a refusal is the
# missing header and not a command that fails whatever it is given.
#   cmake -DCOMPILER=<c++> -DSTANDARD=<flag> -DINCLUDES=<dir|dir...> -DWORK=<folder> -P check_layer_refusal.cmake
string(REPLACE "|" ";" folders "${INCLUDES}")
set(flags ${STANDARD} -fsyntax-only)
foreach(folder IN LISTS folders)
  list(APPEND flags -I${folder})
endforeach()
file(MAKE_DIRECTORY ${WORK})

# <header> | compiles or refused
set(cases
  "themes/market.h|compiles"
  "game/menu.h|refused"
  "scenes/wiring/controller_tables.h|refused")

set(faults "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 header)
  list(GET fields 1 expected)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(probe ${WORK}/${name}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} ${flags} ${probe} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expected STREQUAL "compiles" AND NOT result EQUAL 0)
    string(APPEND faults "\n  ${header} should compile in a subsystem:\n${out}")
  elseif(expected STREQUAL "refused")
    string(FIND "${out}" "${header}" named)
    if(result EQUAL 0)
      string(APPEND faults "\n  ${header} compiles in a subsystem")
    elseif(named EQUAL -1)
      string(APPEND faults "\n  ${header} failed for another reason than its absence:\n${out}")
    endif()
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "The subsystems' include folders:${faults}")
endif()
message(STATUS "A subsystem sees neither the controller nor the scenes")
