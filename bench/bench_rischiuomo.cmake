set(bench_rischiuomo_LIBS vesk_risk vesk_benchsupport Qt6::Test)
