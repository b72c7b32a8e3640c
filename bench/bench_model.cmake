set(bench_model_LIBS vesk_model)
