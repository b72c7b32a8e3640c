set(bench_targets_LIBS vesk_targets)
