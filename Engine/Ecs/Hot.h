// Marks the few small functions on the per-component-change path that must
// be inlined into their callers whatever the compiler's size estimate says.
#pragma once

#if defined(__GNUC__)
#define ECS_HOT inline __attribute__((always_inline))
#define ECS_COLD __attribute__((noinline))
#else
#define ECS_HOT inline
#define ECS_COLD
#endif
