set(bench_grid_LIBS vesk_grid vesk_benchsupport Qt6::Widgets)
