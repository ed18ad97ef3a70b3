#pragma once

// A random draw as the rules use it; a test fixes the values.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform values from 0 up to but excluding 1, each drawn on its own.
    virtual double next() = 0;
};
