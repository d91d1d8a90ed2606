// The folder the generated resources are written to. Files whose bytes are unchanged are left alone
// (so their times stay put), and files this run did not produce are removed, so the folder always
// holds exactly the current table's output: a folder listing never shows a stale avatar.
#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace generate {

class OutputFolder {
public:
    explicit OutputFolder(std::filesystem::path root);

    // Writes `bytes` to the resource path `path` ("Sprites/UI/Panel.png"), creating folders.
    // Throws std::runtime_error when the file cannot be written, or when the run already wrote it.
    void Write(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // Deletes every file with one of `extensions` under the root that this run did not write;
    // returns how many went.
    int RemoveStale(const std::vector<std::string>& extensions);

    int FilesWritten() const { return static_cast<int>(written_.size()); }
    int FilesChanged() const { return changed_; }
    std::uintmax_t BytesWritten() const { return bytes_; }

private:
    std::filesystem::path root_;
    std::set<std::filesystem::path> written_;
    int changed_ = 0;
    std::uintmax_t bytes_ = 0;
};

}  // namespace generate
