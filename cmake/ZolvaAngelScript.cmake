# The script engine AngelScript and its add-ons (string, array, math, file, handle, any, dictionary, script
# builder), from Debian's angelscript-dev: the target zolva_angelscript, defined once for the platform stand-ins
# and the framework areas that include this file. Debian builds the engine and its add-ons with the engine's
# namespace (AngelScript::).
if(NOT TARGET zolva_angelscript)
  find_path(ZOLVA_ANGELSCRIPT_INCLUDE_DIR angelscript.h REQUIRED)
  find_library(ZOLVA_ANGELSCRIPT_LIBRARY angelscript REQUIRED)
  find_library(ZOLVA_ANGELSCRIPT_ADDON_LIBRARY angelscript-addon REQUIRED)
  add_library(zolva_angelscript INTERFACE)
  target_include_directories(zolva_angelscript SYSTEM INTERFACE ${ZOLVA_ANGELSCRIPT_INCLUDE_DIR})
  target_compile_definitions(zolva_angelscript INTERFACE AS_USE_NAMESPACE)
  target_link_libraries(zolva_angelscript INTERFACE ${ZOLVA_ANGELSCRIPT_ADDON_LIBRARY} ${ZOLVA_ANGELSCRIPT_LIBRARY})
endif()
