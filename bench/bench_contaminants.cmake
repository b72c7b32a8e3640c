set(bench_contaminants_LIBS vesk_contaminants vesk_benchsupport Qt6::Widgets)
