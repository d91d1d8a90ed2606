// The error a data file (template, scene, settings) raises when it does not load.
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A data file (template, scene, settings) failed to load. what() names the file and the field.
class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, const std::string& field, const std::string& problem)
        : std::runtime_error(file + ": " + (field.empty() ? "" : field + ": ") + problem), file_(file), field_(field) {}
    const std::string& File() const { return file_; }
    const std::string& Field() const { return field_; }

private:
    std::string file_, field_;
};

}  // namespace engine
