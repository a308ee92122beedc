/*
 * Provides tests with a private folder and with whole-file reads and writes to prepare and inspect
 * what lies in it.
 */
#pragma once
// A fresh folder under the system temp dir for one test, removed with everything in it when the
// test ends.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::testing {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp() overwrites the X's in place, so it needs this writable copy.
        std::string pattern = (std::filesystem::temp_directory_path() / "pixelbricks-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot create a temp folder from " << pattern;
        path_ = pattern;
    }
    ~TempFolder() {
        // The overload without an error code could throw out of the destructor and end the whole
        // run.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Gives an empty string if the file is missing.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces earlier content; the temporary stream closes the file before the function returns.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace engine::testing
