#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace robustness {

// Any bytes as the game's sound file, through its real decoder with its caps
// and through the resampler a sink at another rate needs: either a refusal
// with its reason or one or two channels of whole frames, at a rate inside
// the caps, at most the longest sound that plays, every sample from -1 to 1;
// resampled, the same sound at the new rate, of the length that rate gives.
// Every broken rule, in words; empty when all held.
std::vector<std::string> checkWave(std::string_view bytes);

} // namespace robustness
