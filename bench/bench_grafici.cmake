set(bench_grafici_LIBS vesk_charts)
