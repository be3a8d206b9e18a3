// The software GL driver's shader compiler allocates with one allocator and frees with another, inside the driver;
// AddressSanitizer would stop every test that draws. Our own code is still checked for every other fault.
extern "C" const char* __asan_default_options() {
    return "alloc_dealloc_mismatch=0";
}
