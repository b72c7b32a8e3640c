set(bench_rischifalda_LIBS vesk_risk vesk_benchsupport Qt6::Test)
