/*
 * Gives tests a scratch directory bound to the lifetime of an object, and two small helpers that
 * write and read text files.
 */
#pragma once
// A fresh directory per test under the system temporary directory, removed afterwards.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace services_test {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // The process id separates test programs running side by side, and the counter separates
        // objects within one process. An older process may have had the same id, so leftovers are
        // removed first.
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("gunrail-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // The overload with an error code does not throw on a file system error, which inside a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

inline std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text can be read as soon
    // as this returns.
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace services_test
