#pragma once
// Numbers in log lines and stored texts: a float as the shortest text that reads back as the same
// float ("0", "1", "0.5", "2.25").

#include <string>

namespace engine {

std::string ShortestFloatText(float value);

}  // namespace engine
