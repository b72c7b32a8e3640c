set(bench_grid_LIBS vesk_grid Qt6::Widgets)
