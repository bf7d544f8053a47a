# The GUI program.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_executable(kestrix ${CMAKE_CURRENT_SOURCE_DIR}/kestrix_main.cpp)
target_link_libraries(kestrix PRIVATE kestrix_ui kestrix_platform)
target_compile_definitions(kestrix PRIVATE KESTRIX_VERSION="${PROJECT_VERSION}")
