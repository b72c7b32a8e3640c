set(bench_fogli_LIBS vesk_fogli Qt6::Svg vesk_benchsupport)
