#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Asset;
class LayerTable;

// "the string \"abc\"", "the number 3", "an object" ...: what a value is,
// for error messages.
std::string DescribeJson(const nlohmann::json& value);

// Where a reader stands while it binds data to objects: the file and the
// JSON pointer of the value being read. Errors raised through it name both.
// Readers of scenes and assets derive from it to resolve references.
class ReadContext {
public:
    explicit ReadContext(std::string file)
        : file_(std::move(file)) {}
    virtual ~ReadContext() = default;
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }

    // Moves to another place, for readers that bind values in a later pass.
    void SetLocation(std::string file, std::string pointer) {
        file_ = std::move(file);
        pointer_ = std::move(pointer);
        lengths_.clear();
    }
    // The whole place, to come back to after reading elsewhere.
    struct Location {
        std::string file;
        std::string pointer;
        std::vector<std::size_t> lengths;
    };
    Location Save() const { return {file_, pointer_, lengths_}; }
    void Restore(Location location) {
        file_ = std::move(location.file);
        pointer_ = std::move(location.pointer);
        lengths_ = std::move(location.lengths);
    }

    void Push(std::string_view key);
    void Push(std::size_t index) { Push(std::string_view(std::to_string(index))); }
    void Pop();

    // Enters one object key or array index for the lifetime of the scope.
    class Scope {
    public:
        Scope(ReadContext& context, std::string_view key)
            : context_(context) {
            context_.Push(key);
        }
        Scope(ReadContext& context, std::size_t index)
            : context_(context) {
            context_.Push(index);
        }
        ~Scope() { context_.Pop(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& context_;
    };

    // Throws AssetError: "expected <expected>, found <what the value is>".
    [[noreturn]] void Expected(std::string_view expected, const nlohmann::json& found) const;
    // Throws AssetError with the given problem at the current pointer.
    [[noreturn]] void Fail(std::string problem) const;

    // The asset with this id, loaded if needed. The plain context has no
    // database and fails.
    virtual Asset& ResolveAsset(const std::string& id);
    // Whether some asset file has this id (for references loaded on demand).
    virtual bool AssetExists(const std::string& id) const;
    // The name a type is registered under, for messages.
    virtual std::string TypeNameOf(std::type_index type) const;
    // The project's layer names, for fields that name layers; null where the
    // reader has none.
    virtual const LayerTable* layers() const { return nullptr; }

private:
    std::string file_;
    std::string pointer_;
    std::vector<std::size_t> lengths_;
};

} // namespace engine
