# Sourced before running sanitizer-built programs: every report fails the process.
# ASan: stop at the first error, leaks checked at exit (with our suppressions),
# stack use after return and initialisation order checked too.
_orvana_sanitize_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_odr_violation=2"
export LSAN_OPTIONS="suppressions=${_orvana_sanitize_dir}/lsan.supp:print_suppressions=0"
# UBSan: the build already makes every check fatal; this adds the stack.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
unset _orvana_sanitize_dir
