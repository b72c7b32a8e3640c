set(bench_rischifalda_LIBS vesk_risk)
