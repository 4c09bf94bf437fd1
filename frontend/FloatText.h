#pragma once
// Floats written the way the game's captions have always shown them.
#include <string>

// The shortest digits that read back as the same float, in plain notation for ordinary sizes
// ("90", "45.5", "0.1", "-3"), with an exponent from 1e-5 down and from 1e15 up ("1E-05", "1E+15").
std::string defaultFloatText(float value);
