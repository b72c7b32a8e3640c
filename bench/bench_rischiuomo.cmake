set(bench_rischiuomo_LIBS vesk_risk)
