#pragma once

#include <cstdint>

// The status every layer answers for success. One definition for the whole program: the event layer
// and the system queries both answer it, and two inline variables of one name but different types
// would be one object of the wrong size for some of their readers.
inline constexpr std::int32_t noErr = 0;
