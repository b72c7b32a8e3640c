# The whole target here, not only its libraries: bench/innesta.sh includes
# this file into an older tree's bench/CMakeLists.txt.
add_executable(bench_confronto bench_confronto.cpp)
target_link_libraries(bench_confronto PRIVATE vesk_app vesk_registra vesk_benchsupport Qt6::Test)
target_compile_definitions(bench_confronto PRIVATE VESK_PROGRAM_DIR="${VESK_PROGRAM_DIR}")
add_dependencies(bench_confronto vesk_program_data)
