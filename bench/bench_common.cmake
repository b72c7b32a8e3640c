set(bench_common_LIBS vesk_common)
