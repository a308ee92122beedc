#pragma once
// Reads of the shell's persisted values that hold up against a damaged store: a value of the wrong
// type (or a count below 0, or a time that is negative or not a number) is treated as absent, with
// one error line naming the key, and the game carries on with the absent value.

#include <string>

// An integer count; absent: 0.
int ReadStoredCount(const std::string& key);
// Seconds as a float; absent: 0.
float ReadStoredSeconds(const std::string& key);
// A text; absent: `absent`.
std::string ReadStoredText(const std::string& key, const std::string& absent);
