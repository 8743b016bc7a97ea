# The product name and version are the project's own (its project() line), built into the
# one file that reports them, so a version change recompiles only that file.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/app_info.cpp PROPERTIES COMPILE_DEFINITIONS
  "HS_PRODUCT_NAME=\"${PROJECT_NAME}\";HS_APP_VERSION=\"${PROJECT_VERSION}\"")
