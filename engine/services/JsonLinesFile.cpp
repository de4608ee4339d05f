/*
 * Appends lines to a file that is opened at the first append and then kept open. The first failure
 * to open or write raises a flag that turns later appends into no-ops, which callers can see
 * through healthy() or enabled() because append() returns nothing. A moved-from object has no
 * state left, so it may only be destroyed or assigned to.
 */
#include "engine/services/JsonLinesFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

struct JsonLinesFile::Impl {
    std::filesystem::path path;
    std::FILE* file = nullptr;
    bool failed = false; // reported once; later writes are skipped quietly

    ~Impl() {
        if (file) std::fclose(file);
    }
    void fail(std::string_view what) {
        if (!failed) Log::error(str(path.string(), ": ", what, ": ", std::strerror(errno)));
        failed = true;
    }
};

JsonLinesFile::JsonLinesFile() : impl_(std::make_unique<Impl>()) {}

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(path);
}

JsonLinesFile::~JsonLinesFile() = default;
JsonLinesFile::JsonLinesFile(JsonLinesFile&&) noexcept = default;
JsonLinesFile& JsonLinesFile::operator=(JsonLinesFile&&) noexcept = default;

void JsonLinesFile::append(std::string_view line) {
    Impl& d = *impl_;
    if (d.path.empty() || d.failed) return;
    if (!d.file) {
        std::error_code ec;
        // The error code is not looked at: if the directory is unavailable, the fopen below fails
        // and reports it.
        if (d.path.has_parent_path()) std::filesystem::create_directories(d.path.parent_path(), ec);
        // "e": close-on-exec, so an opener launched by Os never inherits the descriptor.
        d.file = std::fopen(d.path.c_str(), "abe");
        if (!d.file) {
            d.fail("cannot open for appending");
            return;
        }
    }
    // Line and newline are joined first so that they go out in a single fwrite.
    std::string whole(line);
    whole += '\n';
    if (std::fwrite(whole.data(), 1, whole.size(), d.file) != whole.size() || std::fflush(d.file) != 0)
        d.fail("write failed");
}

const std::filesystem::path& JsonLinesFile::path() const {
    return impl_->path;
}
bool JsonLinesFile::healthy() const {
    return !impl_->failed;
}
bool JsonLinesFile::enabled() const {
    return !impl_->path.empty() && !impl_->failed;
}

} // namespace engine
