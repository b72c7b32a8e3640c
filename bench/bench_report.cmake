set(bench_report_LIBS vesk_stampa)
