set(bench_contaminants_LIBS vesk_contaminants Qt6::Widgets)
