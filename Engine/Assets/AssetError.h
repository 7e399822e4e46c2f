#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Bad data: names the file, the JSON pointer of the offending value ("" for
// the whole document) and what was expected there. The message reads
// "Content/Configs/Ship.json: /fields/speed: expected a number, found a string".
class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string pointer, std::string problem)
        : std::runtime_error(file + ": " + (pointer.empty() ? "(document)" : pointer) + ": " + problem)
        , file_(std::move(file))
        , pointer_(std::move(pointer))
        , problem_(std::move(problem)) {}

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    std::string pointer_;
    std::string problem_;
};

} // namespace engine
