set(bench_grafici_LIBS vesk_charts vesk_benchsupport Qt6::Test)
