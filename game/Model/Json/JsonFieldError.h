// A JSON value that does not fit the field it is read into. Thrown while a record is read and turned
// into a ParseResult error by JsonSerializer; it never leaves the serializer.
#pragma once
#include <stdexcept>
#include <string>

namespace Quillmoor::Lanefall {

class JsonFieldError : public std::runtime_error {
public:
    JsonFieldError(const std::string& path, const std::string& problem)
        : std::runtime_error(path.empty() ? problem : path + ": " + problem), path_(path), problem_(problem) {}
    // Where the bad value sits, as "levels[2].topLeftCorner.x"; empty for the document itself.
    const std::string& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string path_, problem_;
};

}  // namespace Quillmoor::Lanefall
