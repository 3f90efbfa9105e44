# Sanitizer settings shared by tools/ci-sanitize.sh and tools/ci-fuzz.sh (sourced, not run).
# $root is the repository root.
sanitize_build_folder() {
    # One clang build folder with AddressSanitizer, UndefinedBehaviorSanitizer and the coverage
    # libFuzzer needs: the sanitized suite and the fuzz targets share its libraries.
    cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
        -DKORVANE_SANITIZE=ON -DKORVANE_FUZZ=ON
}
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for symbolizer in llvm-symbolizer llvm-symbolizer-14; do
    if command -v "$symbolizer" >/dev/null 2>&1; then
        ASAN_SYMBOLIZER_PATH=$(command -v "$symbolizer")
        export ASAN_SYMBOLIZER_PATH
        break
    fi
done
