# FAXORDERS_SANITIZE: every target (ours, generated code and the PDF module
# alike) built with the address and undefined-behaviour sanitizers, so one
# runtime sees the whole program. scripts/test.sh --sanitize turns it on.
option(FAXORDERS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(FAXORDERS_SANITIZE)
  # Unoptimised with line tables: quicker to build on a busy machine, and
  # every report points at the line where it happened.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O0 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
