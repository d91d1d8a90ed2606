/*
 * Writes files under one root and remembers each path, so that a final sweep can delete what the
 * run did not write. Call RemoveStale after the last Write, or files still to come count as stale.
 */
#include "tools/generate/OutputFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace generate {

namespace fs = std::filesystem;

OutputFolder::OutputFolder(fs::path root) : root_(std::move(root)) {
    std::error_code error;
    fs::create_directories(root_, error);
    if (error) throw std::runtime_error("cannot create " + root_.string() + ": " + error.message());
    // Only an existing folder can be made canonical, hence after the creation. Written paths and
    // listed paths then share one prefix and compare equal.
    root_ = fs::canonical(root_);
}

void OutputFolder::Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    fs::path file = (root_ / path).lexically_normal();
    if (!written_.insert(file).second) throw std::runtime_error("two entries write " + path);
    // Path and size are recorded before the comparison, so an unchanged file also counts as
    // written and survives the sweep.
    bytes_ += bytes.size();

    std::ifstream existing(file, std::ios::binary);
    if (existing) {
        std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
        if (old == bytes) return;
    }
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) throw std::runtime_error("cannot create " + file.parent_path().string() + ": " + error.message());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    ++changed_;
}

int OutputFolder::RemoveStale(const std::vector<std::string>& extensions) {
    // Collected first and deleted afterwards, so the directory is not altered while it is being
    // iterated.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        bool ours = std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
        if (ours && !written_.count(entry.path().lexically_normal())) stale.push_back(entry.path());
    }
    for (const auto& file : stale) fs::remove(file);
    return static_cast<int>(stale.size());
}

}  // namespace generate
