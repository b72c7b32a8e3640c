set(bench_sitemodel_LIBS vesk_sitemodel Qt6::Widgets)
