set(bench_sitemodel_LIBS vesk_sitemodel vesk_benchsupport Qt6::Widgets)
