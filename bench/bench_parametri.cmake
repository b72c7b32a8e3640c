set(bench_parametri_LIBS vesk_parameters vesk_benchsupport Qt6::Widgets)
