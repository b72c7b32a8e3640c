set(bench_azioni_LIBS vesk_app vesk_registra vesk_benchsupport Qt6::Test)
