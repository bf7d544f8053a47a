# kestrix-cli: the scan from the shell. Core and platform only, no Qt.
add_executable(kestrix-cli
    ${CMAKE_CURRENT_LIST_DIR}/cli/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/CommandLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/ConsoleInterface.cpp
)
target_link_libraries(kestrix-cli PRIVATE kestrix_core kestrix_platform)
